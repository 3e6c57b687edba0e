#pragma once

// A read-only grid over one dataset of the equipment windows: chosen fields
// (stored or calculated) with titles, an optional first column with the
// picture mark, whole-row selection that moves the dataset's current row,
// and emphasised columns (bold red on a pale background).

#include "data/Dataset.h"

#include <QAbstractTableModel>
#include <QPointer>
#include <QTableView>

class QPlainTextEdit;

namespace risks {

// The texts the equipment item grids show for a row of their dataset:
// My_IegDat, My_Derigums, My_Izmeri, and My_Skaits and My_Likvidets blank
// when 0.
void addEquipmentItemTexts(Dataset *items);
// The read-only description of the current item under such a grid.
QPlainTextEdit *equipmentDescriptionBox(QWidget *parent);

struct EquipmentColumn
{
    QString field;
    QString title; // may hold a line break: a heading on two lines
    int width = 0; // 0: the column takes the rest of the grid's width
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool emphasised = false;
};

class EquipmentGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    // markField: a field that is 1 for rows with a picture; empty for no mark column.
    EquipmentGridModel(Dataset *dataset, QList<EquipmentColumn> columns, QString markField, QObject *parent);

    Dataset *dataset() const { return m_dataset; }
    int markColumns() const { return m_markField.isEmpty() ? 0 : 1; }
    void setTitle(int dataColumn, const QString &title);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QPointer<Dataset> m_dataset;
    QList<EquipmentColumn> m_columns;
    QString m_markField;
};

class EquipmentGrid : public QTableView
{
    Q_OBJECT

public:
    EquipmentGrid(const QString &name, Dataset *dataset, QList<EquipmentColumn> columns, QString markField = {},
                  QWidget *parent = nullptr);

    Dataset *dataset() const { return m_model->dataset(); }
    EquipmentGridModel *gridModel() const { return m_model; }
    // The text shown in a cell of a data column (0 = first data column).
    QString cellText(int row, int dataColumn) const;
    // The grid's row follows the dataset's current row.
    void followDataset();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    EquipmentGridModel *m_model;
    bool m_following = false;
};

} // namespace risks
