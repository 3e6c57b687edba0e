#pragma once

// A read-only grid that shows chosen fields of whatever dataset its data
// source points at: a narrow first column with the document mark, then the
// data columns with their titles in the interface language.

#include "data/Dataset.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>

namespace risks {

class DataSource;

struct GridColumn
{
    QString field;
    QString latvian;
    QString english;
    int width = 0; // 0: the column takes the rest of the grid's width
};

class DetailGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    DetailGridModel(QList<GridColumn> columns, QObject *parent);

    void setDataset(Dataset *dataset);
    Dataset *dataset() const { return m_dataset; }
    void setEnglish(bool english);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<GridColumn> m_columns;
    QPointer<Dataset> m_dataset;
    bool m_english = false;
};

class DetailGrid : public QTableView
{
    Q_OBJECT

public:
    DetailGrid(const QString &name, DataSource *source, QList<GridColumn> columns, QWidget *parent = nullptr);

    Dataset *dataset() const { return m_model->dataset(); }
    void setEnglish(bool english);
    // The text shown in a cell of a data column (0 = first data column).
    QString cellText(int row, int dataColumn) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    DetailGridModel *m_model;
};

} // namespace risks
