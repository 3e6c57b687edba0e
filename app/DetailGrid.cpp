/*
 * Shows a dataset read-only in a table. DetailGridModel maps a list of GridColumn entries onto
 * dataset fields and puts an extra column 0 in front for a document mark. DetailGrid builds the
 * model, sizes its columns and switches the model to a new dataset whenever its DataSource
 * announces one. The model resets whenever its dataset resets or is destroyed, and setEnglish
 * switches the headers between Latvian and English.
 */
#include "app/DetailGrid.h"

#include "app/Icons.h"
#include "data/Dati.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace risks {

DetailGridModel::DetailGridModel(QList<GridColumn> columns, QObject *parent)
    : QAbstractTableModel(parent), m_columns(std::move(columns))
{
}

void DetailGridModel::setDataset(Dataset *dataset)
{
    // Setting the same dataset again causes no reset.
    if (m_dataset == dataset)
        return;
    beginResetModel();
    // Every connection from the old dataset to this model is dropped, so its resets no longer
    // reach the grid.
    if (m_dataset)
        disconnect(m_dataset, nullptr, this, nullptr);
    m_dataset = dataset;
    if (dataset) {
        // The dataset is read anew as a whole; the grid follows.
        connect(dataset, &QAbstractItemModel::modelAboutToBeReset, this, &DetailGridModel::beginResetModel);
        connect(dataset, &QAbstractItemModel::modelReset, this, &DetailGridModel::endResetModel);
        // A reset makes the attached view ask for rows again once the dataset is gone.
        connect(dataset, &QObject::destroyed, this, [this] {
            beginResetModel();
            endResetModel();
        });
    }
    endResetModel();
}

void DetailGridModel::setEnglish(bool english)
{
    m_english = english;
    // All header sections are refreshed, including the untitled mark column.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int DetailGridModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat, and a closed dataset shows no rows.
    if (parent.isValid() || !m_dataset || !m_dataset->isOpen())
        return 0;
    return m_dataset->rowCount();
}

int DetailGridModel::columnCount(const QModelIndex &parent) const
{
    // Example: three GridColumns give four columns, column 0 being the mark.
    return parent.isValid() ? 0 : int(m_columns.size()) + 1;
}

QVariant DetailGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_dataset)
        return {};
    if (index.column() == 0) {
        if (role != Qt::DecorationRole)
            return {};
        // A dataset without a Doc field, or a Doc value of only spaces, gets the blank mark.
        const bool hasDoc = m_dataset->hasField(QStringLiteral("Doc"))
            && !m_dataset->value(index.row(), QStringLiteral("Doc")).toString().trimmed().isEmpty();
        return hasDoc ? documentMark() : blankMark();
    }
    if (role != Qt::DisplayRole)
        return {};
    // View column c reads field m_columns[c - 1]; view column 2 reads the second GridColumn.
    return m_dataset->value(index.row(), m_columns.at(index.column() - 1).field);
}

QVariant DetailGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Column 0 and any section past the last GridColumn have no title.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section <= 0 || section > m_columns.size())
        return {};
    const GridColumn &c = m_columns.at(section - 1);
    return m_english ? c.english : c.latvian;
}

DetailGrid::DetailGrid(const QString &name, DataSource *source, QList<GridColumn> columns, QWidget *parent)
    : QTableView(parent), m_model(new DetailGridModel(columns, this))
{
    setObjectName(name);
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
    // Each row is the font height plus 4 px.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    QHeaderView *header = horizontalHeader();
    header->setMinimumSectionSize(18);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    // The mark column is fixed at 18 px, the same as the minimum section width.
    header->resizeSection(0, 18);
    for (int i = 0; i < columns.size(); ++i) {
        // A positive width gives a user-resizable column at that width; zero or less stretches.
        if (columns.at(i).width > 0) {
            header->setSectionResizeMode(i + 1, QHeaderView::Interactive);
            header->resizeSection(i + 1, columns.at(i).width);
        } else {
            // The wide text column fills the grid.
            header->setSectionResizeMode(i + 1, QHeaderView::Stretch);
        }
    }
    if (source) {
        m_model->setDataset(source->dataSet());
        // A dataset replaced in the source is passed straight to the model.
        connect(source, &DataSource::dataSetChanged, m_model, &DetailGridModel::setDataset);
    }
}

void DetailGrid::setEnglish(bool english)
{
    m_model->setEnglish(english);
}

QString DetailGrid::cellText(int row, int dataColumn) const
{
    // dataColumn counts GridColumns from 0; the + 1 skips the mark column, and the default role
    // returns the displayed text.
    return m_model->data(m_model->index(row, dataColumn + 1)).toString();
}

void DetailGrid::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+Delete deletes nothing here.
    if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier)) {
        // Accepting the event keeps Ctrl+Delete from reaching the parent widgets.
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

} // namespace risks
