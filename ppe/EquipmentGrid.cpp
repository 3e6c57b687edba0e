/*
 * Shows a Dataset as a read-only table. EquipmentGridModel exposes the dataset's rows through a
 * list of columns, after any leading picture-mark columns, and EquipmentGrid shows that model and
 * keeps its current row in step with the dataset's, both ways. The m_following flag stops the two
 * directions from feeding each other. addEquipmentItemTexts adds calculated text fields that
 * columns can name, and equipmentDescriptionBox builds a read-only box for a description text.
 */
#include "ppe/EquipmentGrid.h"

#include "shell/Icons.h"
#include "data/Dataset.h"
#include "data/DerivedTexts.h"

#include <QBrush>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>

namespace risks {

EquipmentGridModel::EquipmentGridModel(Dataset *dataset, QList<EquipmentColumn> columns, QString markField,
                                       QObject *parent)
    : QAbstractTableModel(parent), m_dataset(dataset), m_columns(std::move(columns)), m_markField(std::move(markField))
{
    // The dataset is read anew as a whole; the grid follows.
    connect(dataset, &QAbstractItemModel::modelAboutToBeReset, this, &EquipmentGridModel::beginResetModel);
    // Only the reset signals are forwarded, so the view refreshes its rows and counts when the
    // dataset resets as a whole.
    connect(dataset, &QAbstractItemModel::modelReset, this, &EquipmentGridModel::endResetModel);
}

void EquipmentGridModel::setTitle(int dataColumn, const QString &title)
{
    // dataColumn counts data columns only, and the header section is shifted by the mark columns;
    // e.g. data column 2 with one mark column is section 3.
    m_columns[dataColumn].title = title;
    const int section = dataColumn + markColumns();
    emit headerDataChanged(Qt::Horizontal, section, section);
}

int EquipmentGridModel::rowCount(const QModelIndex &parent) const
{
    // A missing or closed dataset shows as no rows, and a valid parent gives 0 because the table
    // is flat.
    if (parent.isValid() || !m_dataset || !m_dataset->isOpen())
        return 0;
    return m_dataset->rowCount();
}

int EquipmentGridModel::columnCount(const QModelIndex &parent) const
{
    // E.g. five data columns with a mark count of 1 make 6 columns.
    return parent.isValid() ? 0 : int(m_columns.size()) + markColumns();
}

QVariant EquipmentGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_dataset)
        return {};
    if (index.column() < markColumns()) {
        if (role != Qt::DecorationRole)
            return {};
        // Mark columns give only a decoration: pictureMark when the row's mark field reads 1,
        // blankMark for any other value, including a missing one, which toInt reads as 0.
        return m_dataset->value(index.row(), m_markField).toInt() == 1 ? pictureMark() : blankMark();
    }
    // Data columns are found by subtracting the mark columns, the same shift that setTitle and
    // cellText use.
    const EquipmentColumn &c = m_columns.at(index.column() - markColumns());
    switch (role) {
    case Qt::DisplayRole:
        return m_dataset->value(index.row(), c.field);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(c.alignment);
    case Qt::ForegroundRole:
        // Emphasised columns get red bold text on a pale background; other columns return nothing,
        // so the view's defaults apply.
        return c.emphasised ? QVariant(QBrush(Qt::red)) : QVariant();
    case Qt::BackgroundRole:
        return c.emphasised ? QVariant(QBrush(QColor(255, 250, 225))) : QVariant();
    case Qt::FontRole:
        if (c.emphasised) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}

QVariant EquipmentGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers, other roles and sections past the last column give nothing.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section >= columnCount())
        return {};
    if (section < markColumns())
        return QStringLiteral("Att.");
    return m_columns.at(section - markColumns()).title;
}

EquipmentGrid::EquipmentGrid(const QString &name, Dataset *dataset, QList<EquipmentColumn> columns,
                             QString markField, QWidget *parent)
    : QTableView(parent), m_model(new EquipmentGridModel(dataset, columns, std::move(markField), this))
{
    setObjectName(name);
    setModel(m_model);
    // Rows cannot be edited, and one whole row is selected at a time, matching the dataset's
    // single current row.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setWordWrap(false);
    verticalHeader()->hide();
    // Row height is the font height plus 4 pixels; e.g. a 16-pixel font gives 20-pixel rows.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    QHeaderView *header = horizontalHeader();
    header->setMinimumSectionSize(18);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const int marks = m_model->markColumns();
    if (marks) {
        // As wide as its heading or its mark, whichever needs more.
        header->setSectionResizeMode(0, QHeaderView::Fixed);
        // E.g. a heading hint of 30 pixels and a 16-pixel mark give max(30, 22) = 30.
        header->resizeSection(0, std::max(header->sectionSizeHint(0), blankMark().width() + 6));
    }
    for (int i = 0; i < columns.size(); ++i) {
        // A width of 0 or less makes the column stretch to share the spare space.
        if (columns.at(i).width > 0) {
            // The given width, or more where the heading needs it.
            header->setSectionResizeMode(i + marks, QHeaderView::Interactive);
            header->resizeSection(i + marks, std::max(columns.at(i).width, header->sectionSizeHint(i + marks)));
        } else {
            header->setSectionResizeMode(i + marks, QHeaderView::Stretch);
        }
    }
    // The user's row becomes the dataset's current row, and the other way round.
    connect(selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex &current) {
        Dataset *rows = m_model->dataset();
        if (!m_following && rows && current.isValid() && current.row() != rows->currentRow())
            rows->setCurrentRow(current.row());
    });
    // The same dataset that the model reads; a scroll there moves the view's selection.
    connect(dataset, &Dataset::afterScroll, this, &EquipmentGrid::followDataset);
}

QString EquipmentGrid::cellText(int row, int dataColumn) const
{
    // Callers give a data-column number, and the mark columns are added here so they need not know
    // of them; the result is the display text.
    return m_model->data(m_model->index(row, dataColumn + m_model->markColumns())).toString();
}

void EquipmentGrid::followDataset()
{
    const int row = dataset()->currentRow();
    // Returns early when the view already shows the dataset's row, e.g. right after the view
    // itself set it.
    if (row == currentIndex().row())
        return;
    m_following = true;
    // A row below 0 clears the view's current index instead of selecting a row.
    if (row < 0)
        setCurrentIndex({});
    else
        selectRow(row);
    m_following = false;
}

void EquipmentGrid::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+Delete deletes nothing here.
    if (event->key() == Qt::Key_Delete && (event->modifiers() & Qt::ControlModifier)) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void addEquipmentItemTexts(Dataset *items)
{
    // A count shown blank when it is 0.
    const auto blankWhenZero = [](const QString &field) -> Dataset::Calculation {
        // Each field name is captured by value, so every calculated field keeps its own copy.
        return [field](const Dataset &d, int row) -> QVariant {
            const qint64 n = d.value(row, field).toLongLong();
            // E.g. 0 gives an empty text and 12 gives "12"; a value that converts to no number
            // reads as 0 and is also blank.
            return n == 0 ? QString() : QString::number(n);
        };
    };
    // Each calculated field reads the stored fields of the same row and turns them into display
    // text through the helpers of DerivedTexts.
    items->addCalculatedField(QStringLiteral("My_IegDat"), [](const Dataset &d, int row) -> QVariant {
        return dateText(d.value(row, QStringLiteral("IegDat")));
    });
    items->addCalculatedField(QStringLiteral("My_Derigums"), [](const Dataset &d, int row) -> QVariant {
        return validityText(d.value(row, QStringLiteral("Periods")), d.value(row, QStringLiteral("Derigums")));
    });
    items->addCalculatedField(QStringLiteral("My_Izmeri"), [](const Dataset &d, int row) -> QVariant {
        return sizeText(d.value(row, QStringLiteral("Augums")), d.value(row, QStringLiteral("Izmers")));
    });
    items->addCalculatedField(QStringLiteral("My_Skaits"), blankWhenZero(QStringLiteral("Skaits")));
    items->addCalculatedField(QStringLiteral("My_Likvidets"), blankWhenZero(QStringLiteral("Likvidets")));
}

QPlainTextEdit *equipmentDescriptionBox(QWidget *parent)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QStringLiteral("meIALidzApraksts"));
    box->setReadOnly(true);
    box->setMaximumHeight(70);
    return box;
}

} // namespace risks
