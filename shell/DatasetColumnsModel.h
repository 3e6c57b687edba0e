#pragma once

// A read-only table over chosen fields of a dataset, with the column titles
// in the interface language: the model of the detail grids, the pick lists
// and the planning window's employee list. It follows the dataset when it
// is read anew. Optionally a narrow first column shows the document mark of
// the row, and a subclass may show only some of the dataset's rows.

#include "data/Dataset.h"

#include <QAbstractTableModel>
#include <QPointer>

namespace risks {

struct GridColumn
{
    QString field;
    QString latvian;
    QString english;
    int width = 0;     // 0: the column takes the rest of the grid's width
    bool date = false; // shown as dd.mm.yyyy, empty when not a date
};

class DatasetColumnsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class DocumentMark { None, FirstColumn };

    DatasetColumnsModel(QList<GridColumn> columns, DocumentMark mark, QObject *parent);

    void setDataset(Dataset *dataset);
    Dataset *dataset() const { return m_dataset; }
    const QList<GridColumn> &columns() const { return m_columns; }
    // The grid column of the first data column (1 behind the document mark).
    int firstDataColumn() const { return m_mark == DocumentMark::FirstColumn ? 1 : 0; }
    void setEnglish(bool english);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

protected:
    // The dataset row shown at a grid row; all rows in order unless a
    // subclass filters them.
    virtual int datasetRow(int gridRow) const { return gridRow; }
    virtual int shownRows() const;

private:
    QList<GridColumn> m_columns;
    DocumentMark m_mark;
    QPointer<Dataset> m_dataset;
    bool m_english = false;
};

} // namespace risks
