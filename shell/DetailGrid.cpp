/*
 * A read-only table view over a DatasetColumnsModel that always has the document-mark column.
 * Column widths come from the GridColumn list, offset by one for the mark, and columns with width
 * 0 stretch. The grid follows its data source's dataset, so the grid changes data when the source
 * switches datasets.
 */
#include "shell/DetailGrid.h"

#include "data/Dati.h"

#include <QHeaderView>
#include <QKeyEvent>

namespace risks {

DetailGrid::DetailGrid(const QString &name, DataSource *source, QList<GridColumn> columns, QWidget *parent)
    : QTableView(parent), m_model(new DatasetColumnsModel(columns, DatasetColumnsModel::DocumentMark::FirstColumn, this))
{
    setObjectName(name);
    setModel(m_model);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    setAlternatingRowColors(true);
    verticalHeader()->hide();
    // Rows are one font line high plus 4 px.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    QHeaderView *header = horizontalHeader();
    header->setMinimumSectionSize(18);
    // The mark column is fixed at 18 px and cannot be resized by the user.
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->resizeSection(0, 18);
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).width > 0) {
            // GridColumn i is grid section i + 1, because section 0 holds the mark.
            header->setSectionResizeMode(i + 1, QHeaderView::Interactive);
            header->resizeSection(i + 1, columns.at(i).width);
        } else {
            // The wide text column fills the grid.
            header->setSectionResizeMode(i + 1, QHeaderView::Stretch);
        }
    }
    if (source) {
        m_model->setDataset(source->dataSet());
        // Every later dataset switch of the source is passed straight to the model.
        connect(source, &DataSource::dataSetChanged, m_model, &DatasetColumnsModel::setDataset);
    }
}

void DetailGrid::setEnglish(bool english)
{
    m_model->setEnglish(english);
}

QString DetailGrid::cellText(int row, int dataColumn) const
{
    // dataColumn 0 is grid column 1, since column 0 holds the document mark.
    return m_model->data(m_model->index(row, dataColumn + 1)).toString();
}

void DetailGrid::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+Delete deletes nothing here.
    if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier)) {
        event->accept();
        return;
    }
    // All other keys get the table view's usual handling.
    QTableView::keyPressEvent(event);
}

} // namespace risks
