/*
 * Presents a dataset's rows as an editable grid in which one row at a time is typed and held apart
 * from the dataset until it is written. CatalogModel maps grid rows to dataset rows around a new
 * row and keeps typed values in m_values. CatalogDelegate tracks the open cell editor so commands
 * can commit it first. CatalogGrid turns row changes, clicks, keys and wheel notches into writes
 * of the pending row, and keeps the grid and the dataset's current row in step. m_syncing stops
 * the grid and the dataset from echoing each other's moves.
 */
#include "catalog/CatalogGrid.h"
#include "shell/WriteAccess.h"

#include "shell/Icons.h"
#include "shell/User.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/DbError.h"
#include "data/Schema.h"
#include "data/Texts.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QTimer>
#include <QWheelEvent>

namespace risks {

// Only strings are changed: " Riga " becomes "Riga", and "   " becomes a null QVariant, so a blank
// cell is stored as nothing rather than as spaces.
QVariant storedForm(const QVariant &v)
{
    if (v.metaType().id() != QMetaType::QString)
        return v;
    const QString s = v.toString().trimmed();
    return s.isEmpty() ? QVariant() : QVariant(s);
}

namespace {

// Null and whitespace-only text count alike, so clearing a cell that was stored as null is not
// taken as a change.
bool isBlank(const QVariant &v)
{
    return v.isNull() || (v.metaType().id() == QMetaType::QString && v.toString().trimmed().isEmpty());
}

bool isDateValue(const QVariant &v)
{
    const int t = v.metaType().id();
    return t == QMetaType::QDate || t == QMetaType::QDateTime;
}

} // namespace

// ---------------------------------------------------------------------------
// CatalogModel

CatalogModel::CatalogModel(Dataset *dataset, const QString &table, QList<CatalogColumn> columns,
                           bool documentColumn, QObject *parent)
    : QAbstractTableModel(parent), m_dataset(dataset), m_table(table), m_columns(std::move(columns)),
      m_documentColumn(documentColumn)
{
    // A table the schema does not know leaves m_keyField empty, so no column is then excluded from
    // editing as the key.
    if (const schema::Table *t = schema::table(table))
        m_keyField = t->key();
    // The marks are built once here because data() returns one of them for every document cell
    // that is painted.
    if (documentColumn) {
        m_documentMark = documentMark();
        m_blankMark = blankMark();
    }
    // The dataset is read as a whole (opened, re-queried, closed); the grid
    // follows it then and forgets a row that was being typed.
    connect(dataset, &Dataset::opened, this, &CatalogModel::datasetReread);
    connect(dataset, &Dataset::closed, this, &CatalogModel::datasetReread);
    // Destruction resets the model too, so it stops reporting rows from a dataset that is gone.
    connect(dataset, &QObject::destroyed, this, &CatalogModel::datasetReread);
}

void CatalogModel::setEnglish(bool english)
{
    m_english = english;
    // Only the headings depend on the language; the cells keep their values.
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

void CatalogModel::datasetReread()
{
    beginResetModel();
    // A reset drops the pending row, whether new or edited, because its grid position no longer
    // matches the re-read rows.
    m_newRow = -1;
    m_editedRow = -1;
    m_values.clear();
    endResetModel();
}

// With m_newRow = 2, grid rows 0 and 1 are dataset rows 0 and 1, grid row 2 is the new row (-1),
// and grid row 3 is dataset row 2.
int CatalogModel::datasetRow(int gridRow) const
{
    if (m_newRow < 0 || gridRow < m_newRow)
        return gridRow;
    return gridRow == m_newRow ? -1 : gridRow - 1;
}

// Inverse of datasetRow: with m_newRow = 2, dataset row 2 is shown at grid row 3, and a negative
// row stays -1.
int CatalogModel::gridRow(int datasetRow) const
{
    if (datasetRow < 0)
        return -1;
    return (m_newRow >= 0 && datasetRow >= m_newRow) ? datasetRow + 1 : datasetRow;
}

// At most one of m_newRow and m_editedRow is set, because setData refuses to edit an existing row
// while a new row exists.
int CatalogModel::pendingRow() const
{
    if (m_newRow >= 0)
        return m_newRow;
    return m_editedRow >= 0 ? gridRow(m_editedRow) : -1;
}

// A new row counts as modified only when some typed value is non-blank. An edited row counts once
// any field has been recorded, even if it was typed back to its stored value.
bool CatalogModel::isModified() const
{
    if (m_newRow >= 0)
        return std::any_of(m_values.cbegin(), m_values.cend(), [](const QVariant &v) { return !isBlank(v); });
    return m_editedRow >= 0 && !m_values.isEmpty();
}

void CatalogModel::startNewRow(int gridRow)
{
    // A second pending row is never started, and a closed dataset has no rows to place it among.
    if (pendingRow() >= 0 || !m_dataset || !m_dataset->isOpen())
        return;
    // The position is clamped, so rowCount() appends after the last row.
    gridRow = std::clamp(gridRow, 0, rowCount());
    beginInsertRows({}, gridRow, gridRow);
    m_newRow = gridRow;
    m_values.clear();
    endInsertRows();
    // The dataset is told a row is being inserted, so commands that read its state, such as
    // delete, can tell.
    m_dataset->setInserting(true);
}

void CatalogModel::cancel()
{
    if (m_newRow >= 0) {
        beginRemoveRows({}, m_newRow, m_newRow);
        m_newRow = -1;
        m_values.clear();
        endRemoveRows();
        if (m_dataset)
            m_dataset->setInserting(false);
    } else if (m_editedRow >= 0) {
        const int row = gridRow(m_editedRow);
        m_editedRow = -1;
        m_values.clear();
        // The row stays in place; only its cells are redrawn, showing the stored values again.
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    }
}

QVariantMap CatalogModel::typedValues() const
{
    QVariantMap out;
    for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
        out.insert(it.key(), storedForm(it.value()));
    return out;
}

void CatalogModel::addReference(const QString &field, const QString &table, const QString &latvianWhat,
                                const QString &englishWhat)
{
    // References are held in the order they are added.
    m_references.append({field, table, latvianWhat, englishWhat});
}

void CatalogModel::holdReferences(const QVariantMap &values) const
{
    const Connection &connection = m_dataset->connection();
    for (const Reference &r : m_references) {
        const auto it = values.constFind(r.field);
        // A cleared choice points nowhere, so nothing can go from under it.
        if (it == values.cend() || it->isNull() || it->toInt() <= 0)
            continue;
        // Each referenced row is share-locked inside the caller's transaction, so it cannot be
        // deleted before the commit. When it is already gone, the call is given a message naming
        // it, for the user to be told.
        connection.requireRow(r.table, it->toInt(), Connection::RowLock::Share,
                              goneMeanwhile(tx(r.latvianWhat, r.englishWhat)));
    }
}

int CatalogModel::post()
{
    // Returns 0 both when nothing is pending and when the pending row had nothing typed.
    if (!m_dataset || pendingRow() < 0)
        return 0;
    if (!isModified()) {
        // Nothing typed: a new row is dropped, an edited row is left as it is.
        cancel();
        return 0;
    }
    Connection &connection = m_dataset->connection();
    int key = 0;
    bool changedMeanwhile = false;
    if (m_newRow >= 0) {
        // Fixed new-row values come first and typed values replace them, so a typed field
        // overrides a fixed value of the same name.
        QVariantMap values = m_newRowValues ? m_newRowValues() : QVariantMap();
        values.insert(typedValues());
        connection.transact([&] {
            holdReferences(values);
            key = connection.insert(m_table, values);
        });
    } else {
        // The existing row is identified by its key, read before the reset below clears
        // m_editedRow.
        key = m_dataset->value(m_editedRow, m_keyField).toInt();
        // Written only over what the grid showed: another user's change to
        // the same fields meanwhile is kept and shown.
        QVariantMap read;
        for (auto it = m_values.cbegin(); it != m_values.cend(); ++it)
            read.insert(it.key(), m_dataset->value(m_editedRow, it.key()));
        const QVariantMap typed = typedValues();
        connection.transact([&] {
            holdReferences(typed);
            // A returned value from updateIfUnchanged marks a conflict; the user is told after the
            // re-read, which shows the other user's values.
            changedMeanwhile = connection.updateIfUnchanged(m_table, key, read, typed).has_value();
        });
    }
    // Written: the dataset is read afresh and the row is found by its key in
    // its sorted place.
    beginResetModel();
    m_newRow = -1;
    m_editedRow = -1;
    m_values.clear();
    endResetModel();
    m_dataset->requery();
    // The key was kept because the re-read sorts the rows and can place the written row at another
    // position.
    m_dataset->locate(m_keyField, key);
    if (changedMeanwhile)
        showChangedMeanwhile({});
    return key;
}

const CatalogColumn *CatalogModel::columnAt(int section) const
{
    // Subtracts the document column, so section 0 maps to no CatalogColumn when the mark column
    // exists.
    const int i = section - firstDataColumn();
    return (i >= 0 && i < m_columns.size()) ? &m_columns.at(i) : nullptr;
}

int CatalogModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !m_dataset || !m_dataset->isOpen())
        return 0;
    // The new row adds one grid row; the grid is empty while the dataset is closed.
    return m_dataset->rowCount() + (m_newRow >= 0 ? 1 : 0);
}

int CatalogModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size()) + firstDataColumn();
}

QVariant CatalogModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_dataset)
        return {};
    const int dsRow = datasetRow(index.row());
    // Typed values are shown only on the pending row; other rows read from the dataset.
    const bool pending = index.row() == pendingRow();
    const CatalogColumn *column = columnAt(index.column());
    if (!column) {
        // The document mark: the row has a document when Doc is not empty as stored.
        if (role != Qt::DecorationRole)
            return {};
        // A new row (dsRow -1) never shows the document mark.
        const bool hasDoc = dsRow >= 0 && !m_dataset->value(dsRow, QStringLiteral("Doc")).toString().isEmpty();
        return hasDoc ? m_documentMark : m_blankMark;
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        QVariant v;
        // A typed value wins over the stored one, even when it was typed back to blank.
        if (pending && m_values.contains(column->field))
            v = m_values.value(column->field);
        else if (dsRow >= 0) {
            const int c = m_dataset->fieldIndex(column->field);
            v = m_dataset->data(m_dataset->index(dsRow, c), Qt::DisplayRole);
        }
        // Numbers are edited as text, so what is typed reaches the check
        // that names the field instead of being held back by a spin box.
        if (role == Qt::EditRole && !isDateValue(v))
            return v.isNull() ? QString() : v.toString();
        // What is being typed is shown as typed.
        if (column->shown && !(pending && m_values.contains(column->field)))
            return column->shown(v);
        return v;
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column->alignment);
    default:
        return {};
    }
}

bool CatalogModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    const CatalogColumn *column = columnAt(index.column());
    if (!index.isValid() || role != Qt::EditRole || !column || column->readOnly || !m_dataset)
        return false;
    // A negative dsRow means the new row, whose values are simply recorded.
    const int dsRow = datasetRow(index.row());
    if (dsRow < 0) {
        m_values.insert(column->field, value);
    } else {
        // One row is edited at a time; the grid writes it before another
        // row can be edited.
        if (m_newRow >= 0 || (m_editedRow >= 0 && m_editedRow != dsRow))
            return false;
        const QVariant stored = m_dataset->data(m_dataset->index(dsRow, m_dataset->fieldIndex(column->field)));
        const bool same = (isBlank(stored) && isBlank(value)) || stored.toString() == value.toString();
        // Re-entering the stored value into an untouched field does not mark the row as edited;
        // once the field is recorded, its value is replaced.
        if (same && !m_values.contains(column->field))
            return true;
        m_editedRow = dsRow;
        m_values.insert(column->field, value);
    }
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags CatalogModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const CatalogColumn *column = columnAt(index.column());
    // The key field is never editable, whatever the column says; names are compared ignoring case.
    if (column && !column->readOnly && column->field.compare(m_keyField, Qt::CaseInsensitive) != 0)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant CatalogModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const CatalogColumn *column = columnAt(section);
    if (!column)
        return QString();
    // A section without a column (the document mark) has an empty heading.
    return m_english ? column->english : column->latvian;
}

// ---------------------------------------------------------------------------
// CatalogDelegate

QWidget *CatalogDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                       const QModelIndex &index) const
{
    QWidget *editor = QStyledItemDelegate::createEditor(parent, option, index);
    // Only the latest editor is remembered; the view opens one editor at a time here.
    m_editor = editor;
    return editor;
}

void CatalogDelegate::destroyEditor(QWidget *editor, const QModelIndex &index) const
{
    // Cleared only when the editor being destroyed is the remembered one, so an older editor
    // cannot clear a newer one.
    if (m_editor == editor)
        m_editor = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
}

// ---------------------------------------------------------------------------
// CatalogGrid

CatalogGrid::CatalogGrid(const QString &name, Dataset *dataset, const QString &table, QList<CatalogColumn> columns,
                         bool documentColumn, QWidget *parent)
    : QTableView(parent),
      m_model(new CatalogModel(dataset, table, columns, documentColumn, this)),
      m_delegate(new CatalogDelegate(this))
{
    setObjectName(name);
    setModel(m_model);
    setItemDelegate(m_delegate);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // AnyKeyPressed lets typing open the editor; keyPressEvent relies on this when it starts the
    // first row of an empty grid.
    setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                    | QAbstractItemView::AnyKeyPressed | QAbstractItemView::SelectedClicked);
    setTabKeyNavigation(true);
    verticalHeader()->setVisible(false);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(20);

    QHeaderView *header = horizontalHeader();
    header->setHighlightSections(false);
    const int first = m_model->firstDataColumn();
    // The mark column keeps a fixed 22 px width.
    if (documentColumn) {
        header->setSectionResizeMode(0, QHeaderView::Fixed);
        header->resizeSection(0, 22);
    }
    bool stretched = false;
    // Columns with a width get it. The first zero-width column stretches, and later zero-width
    // ones keep the default size. When no column is zero-width, the last section stretches.
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).width > 0) {
            header->resizeSection(first + i, columns.at(i).width);
        } else if (!stretched) {
            header->setSectionResizeMode(first + i, QHeaderView::Stretch);
            stretched = true;
        }
    }
    if (!stretched)
        header->setStretchLastSection(true);
    fitHeadings();

    connect(dataset, &Dataset::afterScroll, this, &CatalogGrid::datasetMoved);
    // markWriting is passed the grid itself, so it is handled like other commands that write.
    markWriting(this);
}

void CatalogGrid::fitHeadings()
{
    // A column of a given width widens where its heading, in the language
    // shown, needs more.
    QHeaderView *header = horizontalHeader();
    for (int section = 0; section < header->count(); ++section) {
        // Only Interactive sections are widened; stretched and fixed sections keep their sizes.
        if (header->sectionResizeMode(section) == QHeaderView::Interactive
            && header->sectionSize(section) < header->sectionSizeHint(section))
            header->resizeSection(section, header->sectionSizeHint(section));
    }
}

void CatalogGrid::setEnglish(bool english)
{
    m_model->setEnglish(english);
    fitHeadings();
}

int CatalogGrid::editColumn(int column) const
{
    // Any column outside the data columns, including -1 and the mark column, falls back to the
    // first data column.
    if (column < m_model->firstDataColumn() || column >= m_model->columnCount())
        return m_model->firstDataColumn();
    return column;
}

void CatalogGrid::setGridRow(int row, int column)
{
    // While this flag is set, currentChanged and datasetMoved ignore the move, so a move made here
    // is not sent back to the dataset or written out.
    QScopedValueRollback guard(m_syncing, true);
    if (row < 0 || row >= m_model->rowCount()) {
        selectionModel()->clearCurrentIndex();
        return;
    }
    // A negative column keeps the column the user was in.
    const int c = editColumn(column >= 0 ? column : currentIndex().column());
    setCurrentIndex(m_model->index(row, c));
}

void CatalogGrid::followDataset()
{
    if (Dataset *d = dataset())
        setGridRow(m_model->gridRow(d->currentRow()));
}

void CatalogGrid::datasetMoved()
{
    Dataset *d = dataset();
    // While a new row is typed the grid stays on it, whatever the dataset
    // reports.
    if (m_syncing || !d || m_model->newRow() >= 0)
        return;
    const int row = m_model->gridRow(d->currentRow());
    // Setting the index again is skipped when the row already matches, so the column the user is
    // in stays.
    if (row != currentIndex().row())
        setGridRow(row);
}

void CatalogGrid::commitEditor()
{
    if (QWidget *editor = m_delegate->openEditor()) {
        // The typed text reaches the model through setData before the editor closes; NoHint leaves
        // the focus where it is.
        commitData(editor);
        closeEditor(editor, QAbstractItemDelegate::NoHint);
    }
}

bool CatalogGrid::post()
{
    commitEditor();
    // Returns true when nothing is pending, so callers can call post() before any command.
    if (m_model->pendingRow() < 0)
        return true;
    bool written = false;
    // A refused value is told to the user; the row keeps what was typed.
    runCommand([&] {
        m_model->post();
        // written stays false when the model's write throws out of the lambda.
        written = true;
    });
    if (!written)
        QTimer::singleShot(0, this, &CatalogGrid::restorePendingRow);
    return written;
}

void CatalogGrid::cancel()
{
    // RevertModelCache drops the editor's text instead of committing it.
    if (QWidget *editor = m_delegate->openEditor())
        closeEditor(editor, QAbstractItemDelegate::RevertModelCache);
    const bool wasNew = m_model->newRow() >= 0;
    m_model->cancel();
    // Removing a new row shifts the rows after it, so the grid is put back on the dataset's
    // current row.
    if (wasNew)
        followDataset();
}

int CatalogGrid::leavePendingRow(int target)
{
    Dataset *d = dataset();
    // The target is remembered by its key: writing re-reads the rows and
    // may move it.
    const int targetRow = m_model->datasetRow(target);
    const QVariant targetKey = targetRow >= 0 ? d->value(targetRow, m_model->keyField()) : QVariant();
    // An untouched new row is dropped without writing. The target's dataset row was read before
    // the drop, and with no new row it maps back to the same grid row.
    if (m_model->newRow() >= 0 && !m_model->isModified()) {
        m_model->cancel();
        return m_model->gridRow(targetRow);
    }
    if (!post())
        return -1;
    // When the target was the new row itself, there is no key; the dataset's current row is used,
    // which post() left on the written row.
    const int row = targetKey.isValid() ? d->findRow(m_model->keyField(), targetKey) : d->currentRow();
    return m_model->gridRow(row >= 0 ? row : d->currentRow());
}

void CatalogGrid::restorePendingRow()
{
    const int row = m_model->pendingRow();
    if (row >= 0 && currentIndex().row() != row)
        setGridRow(row);
}

void CatalogGrid::moveToRow(int row)
{
    // std::clamp would be undefined with a hi of -1, hence the empty check.
    if (m_model->rowCount() == 0)
        return;
    row = std::clamp(row, 0, m_model->rowCount() - 1);
    const int pending = m_model->pendingRow();
    // Leaving a pending row writes it first, and the target is then taken from where that write
    // placed it.
    if (pending >= 0 && pending != row) {
        row = leavePendingRow(row);
        if (row < 0)
            return;
    }
    setCurrentIndex(m_model->index(row, editColumn(currentIndex().column())));
}

void CatalogGrid::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    // The base commits an editor left open in the previous cell.
    QTableView::currentChanged(current, previous);
    // Moves within a row, and moves the grid makes itself, do not touch the dataset or write the
    // row.
    if (m_syncing || !current.isValid() || current.row() == previous.row())
        return;
    int target = current.row();
    const int pending = m_model->pendingRow();
    if (pending >= 0 && pending != target) {
        target = leavePendingRow(target);
        if (target < 0)
            return; // the grid goes back to the row once the message is read
        // The write re-read the rows, so the view is moved to where the target now stands; the
        // guard makes the nested currentChanged return at once.
        setGridRow(target, current.column());
    }
    QScopedValueRollback guard(m_syncing, true);
    const int row = m_model->datasetRow(target);
    // The new row has no dataset row, so the dataset's current row is left as it was.
    if (row >= 0)
        dataset()->setCurrentRow(row);
}

void CatalogGrid::insertRow()
{
    if (!writesAllowed())
        return;
    // An untouched new row already exists, so the grid stays on it rather than adding another.
    if (m_model->newRow() >= 0 && !m_model->isModified())
        return;
    // A refused write keeps the grid on the pending row, and no new row is started.
    if (!post())
        return;
    int row = currentIndex().row();
    // With no current row the new row goes to the top.
    if (row < 0)
        row = 0;
    m_model->startNewRow(row);
    setGridRow(row, m_model->firstDataColumn());
}

void CatalogGrid::appendRow()
{
    if (!writesAllowed())
        return;
    if (m_model->newRow() >= 0 && !m_model->isModified())
        return;
    if (!post())
        return;
    // rowCount() is taken after the write, so the new row goes after the re-read rows.
    const int row = m_model->rowCount();
    m_model->startNewRow(row);
    setGridRow(row, m_model->firstDataColumn());
}

void CatalogGrid::keyPressEvent(QKeyEvent *event)
{
    // The keypad modifier is ignored, so keypad Insert and Down act like the main keys.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    // Rows are deleted only through the window's delete command.
    if (event->key() == Qt::Key_Delete && (mods & Qt::ControlModifier)) {
        event->accept();
        return;
    }
    if (state() != QAbstractItemView::EditingState && mods == Qt::NoModifier) {
        if (event->key() == Qt::Key_Insert) {
            insertRow();
            event->accept();
            return;
        }
        const int rows = m_model->rowCount();
        // Down on the last row, or in an empty grid, appends a new row instead of doing nothing.
        if (event->key() == Qt::Key_Down && (rows == 0 || currentIndex().row() == rows - 1)) {
            appendRow();
            event->accept();
            return;
        }
        // Typing into an empty catalogue starts its first row.
        if (rows == 0 && !event->text().isEmpty() && event->text().at(0).isPrint())
            appendRow();
    }
    QTableView::keyPressEvent(event);
}

void CatalogGrid::mousePressEvent(QMouseEvent *event)
{
    // Leaving the row being typed writes it first; the click then lands on
    // the row it meant, wherever the write moved it.
    const QModelIndex clicked = indexAt(event->position().toPoint());
    const int pending = m_model->pendingRow();
    if (pending >= 0 && clicked.isValid() && clicked.row() != pending) {
        // The open editor is committed first, so the text typed in it is part of the row that is
        // written.
        commitEditor();
        const int row = leavePendingRow(clicked.row());
        if (row >= 0)
            setCurrentIndex(m_model->index(row, editColumn(clicked.column())));
        // The click is used up here: the base would otherwise act on an index that the write may
        // have moved.
        event->accept();
        return;
    }
    QTableView::mousePressEvent(event);
}

void CatalogGrid::wheelEvent(QWheelEvent *event)
{
    // A notch moves the current row by the system's wheel-scroll line count,
    // forward when the wheel turns towards the user.
    event->accept();
    // Deltas below a full notch are kept, so a touchpad's small steps add up: 60 then 60 make one
    // notch of 120.
    m_wheelRemainder += event->angleDelta().y();
    const int notches = m_wheelRemainder / QWheelEvent::DefaultDeltasPerStep;
    m_wheelRemainder -= notches * QWheelEvent::DefaultDeltasPerStep;
    if (notches == 0 || m_model->rowCount() == 0)
        return;
    const int current = std::max(currentIndex().row(), 0);
    // With 3 lines per notch, one notch away from the user (+120) from row 10 goes to row 7;
    // moveToRow writes the row being left.
    moveToRow(current - notches * QApplication::wheelScrollLines());
}

QString CatalogGrid::cellText(int row, int dataColumn) const
{
    // Reads the Display role, so the column's formatter is applied as on screen.
    return m_model->data(m_model->index(row, m_model->firstDataColumn() + dataColumn)).toString();
}

} // namespace risks
