/*
 * A read-only table model over named dataset fields. Through datasetRow and shownRows, a subclass
 * can filter or reorder the rows. When the mark is on, grid column 0 only shows a document icon
 * and data columns are shifted by one. The model connects to the dataset's reset and destroyed
 * signals, so views are reset whenever the dataset is reread or deleted. Header titles switch with
 * setEnglish.
 */
#include "shell/DatasetColumnsModel.h"

#include "shell/Icons.h"
#include "data/Dialect.h"

namespace risks {

DatasetColumnsModel::DatasetColumnsModel(QList<GridColumn> columns, DocumentMark mark, QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns)), m_mark(mark)
{
}

void DatasetColumnsModel::setDataset(Dataset *dataset)
{
    // Setting the same dataset again neither resets the model nor duplicates the connections.
    if (m_dataset == dataset)
        return;
    beginResetModel();
    // Drops every connection from the old dataset to this model before switching.
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    if (dataset) {
        // The dataset is read anew as a whole; the grid follows.
        connect(dataset, &QAbstractItemModel::modelAboutToBeReset, this, &DatasetColumnsModel::beginResetModel);
        connect(dataset, &QAbstractItemModel::modelReset, this, &DatasetColumnsModel::endResetModel);
        // QPointer has already cleared m_dataset by this point. The reset makes views ask again
        // and see zero rows.
        connect(dataset, &QObject::destroyed, this, [this] {
            beginResetModel();
            endResetModel();
        });
    }
    endResetModel();
}

void DatasetColumnsModel::setEnglish(bool english)
{
    m_english = english;
    // Only the titles change, so a header notice is enough and no reset is needed.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int DatasetColumnsModel::shownRows() const
{
    // A closed dataset or a missing one shows no rows.
    return m_dataset && m_dataset->isOpen() ? m_dataset->rowCount() : 0;
}

int DatasetColumnsModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: valid parents have no children.
    return parent.isValid() ? 0 : shownRows();
}

int DatasetColumnsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size()) + firstDataColumn();
}

QVariant DatasetColumnsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_dataset)
        return {};
    // Maps through the subclass, so a filtered grid reads the dataset row behind each grid row.
    const int row = datasetRow(index.row());
    if (index.column() < firstDataColumn()) {
        if (role != Qt::DecorationRole)
            return {};
        // The mark column only answers the decoration role. A row has a document when the dataset
        // has a Doc field whose text is not blank.
        const bool hasDoc = m_dataset->hasField(QStringLiteral("Doc"))
            && !m_dataset->value(row, QStringLiteral("Doc")).toString().trimmed().isEmpty();
        return hasDoc ? documentMark() : blankMark();
    }
    if (role != Qt::DisplayRole)
        return {};
    const GridColumn &c = m_columns.at(index.column() - firstDataColumn());
    const QVariant v = m_dataset->value(row, c.field);
    if (!c.date)
        return v;
    // Values that dateFromDb cannot turn into a valid date are shown as empty text rather than
    // raw.
    const QDate d = dateFromDb(v);
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QVariant DatasetColumnsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    // With the mark on, section 0 maps to -1 and has no title, and section 1 is the first
    // GridColumn.
    const int column = section - firstDataColumn();
    if (role != Qt::DisplayRole || column < 0 || column >= m_columns.size())
        return {};
    const GridColumn &c = m_columns.at(column);
    return m_english ? c.english : c.latvian;
}

} // namespace risks
