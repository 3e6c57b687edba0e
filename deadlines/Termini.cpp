/*
 * Shows the deadlines read from the database in a filterable grid, with counts, printing and an
 * Excel export. The whole list is read into m_all by reread(); applyFilter() narrows it by kind
 * and unit into DeadlineModel without touching the database, then refits the columns and retitles
 * the window. Changing the lead days, or a change reported for any name the ChangeFollower lists,
 * reads the list again. prepare() must run before showing, because it fills the unit filter, sets
 * m_unitKeys and the count date, and does the first read.
 */
#include "deadlines/Termini.h"
#include "shell/ChangeFollower.h"

#include "tree/Workbench.h"
#include "shell/Options.h"
#include "shell/User.h"
#include "data/Dati.h"
#include "data/Texts.h"
#include "deadlines/DeadlineList.h"
#include "print/ReportPreview.h"
#include "print/sheet/SaveSheet.h"

#include <QBrush>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// Index of the workplaces column, the one column fitColumns and spreadSpareWidth treat specially.
const int workplacesColumn = 3;

// The window is the main window's child: it prints with the main window's
// organisation, date and language.
PrintContext printContextOf(const QWidget *window)
{
    // qobject_cast gives null when there is no parent or the parent is not a Workbench, and then a
    // context from PrintContext::today is used.
    const auto *main = qobject_cast<const Workbench *>(window->parentWidget());
    return main ? main->printContext() : PrintContext::today(QString());
}

} // namespace

// DeadlineModel

void DeadlineModel::setRows(QList<Deadline> rows, bool english)
{
    // Rows and fields are replaced inside one reset, so attached views re-query row count, column
    // count and headings together.
    beginResetModel();
    m_rows = std::move(rows);
    m_fields = report::deadlineFields(english);
    endResetModel();
}

int DeadlineModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: no index has children, so any valid parent gets zero rows and zero columns.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DeadlineModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant DeadlineModel::data(const QModelIndex &index, int role) const
{
    // A row past the end can occur while a view still holds an index from before a reset; it gets
    // an empty value.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Deadline &d = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: {
        const QVariant value = m_fields.at(index.column()).value(d);
        // The edit role passes the field's typed value on unchanged; the display role turns the
        // same value into text through deadlineCellText.
        return role == Qt::EditRole ? value : QVariant(report::deadlineCellText(value));
    }
    case Qt::ToolTipRole:
        // A cell narrower than its text shows it whole here.
        return report::deadlineCellText(m_fields.at(index.column()).value(d));
    case Qt::ForegroundRole:
        // A negative daysLeft means the date has already passed, so daysLeft = -1 shows red and 0
        // does not.
        return d.daysLeft < 0 ? QVariant(QBrush(Qt::red)) : QVariant();
    case Qt::TextAlignmentRole:
        return index.column() == 5 || index.column() == 7 ? QVariant(Qt::AlignRight | Qt::AlignVCenter)
                                                          : QVariant(Qt::AlignLeft | Qt::AlignVCenter);
    default:
        return {};
    }
}

QVariant DeadlineModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    // A section past the last field gets an empty heading rather than an out-of-range access.
    return section < m_fields.size() ? m_fields.at(section).heading : QString();
}

// TfmTermini

TfmTermini::TfmTermini(TDM &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("fmTermini"));
    // Any reported change among these names re-reads the deadlines through runCommand; the
    // callback then returns true.
    new ChangeFollower(this, {u"Personals"_s, u"IALidz"_s, u"IALidzPers"_s, u"StrVien"_s, u"Vide"_s, u"Vieta"_s,
                              u"VPersonals"_s},
                       [this](const ChangeSet &) {
                           runCommand([this] { reread(); });
                           return true;
                       });
    setWindowTitle(tx(u"Termiņi"_s, u"Deadlines"_s));
    const bool english = isEnglish();

    cbVeids = new QComboBox(this);
    cbVeids->setObjectName(QStringLiteral("cbVeids"));
    cbVeids->addItem(tx(u"Visi veidi"_s, u"All kinds"_s));
    for (DeadlineKind kind :
         {DeadlineKind::MedicalExamination, DeadlineKind::IssuedEquipment, DeadlineKind::StockEquipment})
        cbVeids->addItem(deadlineKindText(kind, english));
    cbStrVien = new QComboBox(this);
    cbStrVien->setObjectName(QStringLiteral("cbStrVien"));
    cbStrVien->setMinimumWidth(240);
    edDienas = new QSpinBox(this);
    edDienas->setObjectName(QStringLiteral("edDienas"));
    edDienas->setRange(0, kMaxDeadlineLeadDays);

    m_model = new DeadlineModel(this);
    gridTermini = new QTableView(this);
    gridTermini->setObjectName(QStringLiteral("gridTermini"));
    gridTermini->setModel(m_model);
    gridTermini->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridTermini->setSelectionMode(QAbstractItemView::SingleSelection);
    // The grid is read-only; a double click is taken by the handler below instead of starting an
    // edit.
    gridTermini->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridTermini->verticalHeader()->hide();
    // Rows are one font line high plus 6 pixels of room.
    gridTermini->verticalHeader()->setDefaultSectionSize(gridTermini->fontMetrics().height() + 6);
    gridTermini->horizontalHeader()->setStretchLastSection(false);
    gridTermini->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);

    lbSkaits = new QLabel(this);
    lbSkaits->setObjectName(QStringLiteral("lbSkaits"));
    buDrukat = new QPushButton(tx(u"Drukāt"_s, u"Print"_s), this);
    buDrukat->setObjectName(QStringLiteral("buDrukat"));
    buExcel = new QPushButton(tx(u"Saglabāt kā Excel"_s, u"Save as Excel"_s), this);
    buExcel->setObjectName(QStringLiteral("buExcel"));
    buAizvert = new QPushButton(tx(u"Aizvērt"_s, u"Close"_s), this);
    buAizvert->setObjectName(QStringLiteral("buAizvert"));

    auto *filters = new QHBoxLayout;
    const auto label = [this](const char *name, const QString &text) {
        auto *l = new QLabel(text, this);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    filters->addWidget(label("lbVeids", tx(u"Veids:"_s, u"Kind:"_s)));
    filters->addWidget(cbVeids);
    filters->addSpacing(12);
    filters->addWidget(label("lbStrVien", tx(u"Struktūrvienība:"_s, u"Department:"_s)));
    filters->addWidget(cbStrVien);
    filters->addSpacing(12);
    filters->addWidget(label("lbDienas", tx(u"Dienas uz priekšu:"_s, u"Days ahead:"_s)));
    filters->addWidget(edDienas);
    filters->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lbSkaits, 1);
    buttons->addWidget(buDrukat);
    buttons->addWidget(buExcel);
    buttons->addWidget(buAizvert);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(gridTermini, 1);
    layout->addLayout(buttons);
    resize(1100, 600);

    // The kind and unit filters only narrow the rows already read, so they call applyFilter
    // directly.
    connect(cbVeids, &QComboBox::currentIndexChanged, this, &TfmTermini::applyFilter);
    connect(cbStrVien, &QComboBox::currentIndexChanged, this, &TfmTermini::applyFilter);
    // The lead days change which deadlines the database returns, so they trigger a full reread
    // instead of a refilter.
    connect(edDienas, &QSpinBox::valueChanged, this, [this] { runCommand([this] { reread(); }); });
    connect(gridTermini, &QAbstractItemView::doubleClicked, this,
            [this] { runCommand([this] { gridTerminiDblClick(); }); });
    connect(buDrukat, &QPushButton::clicked, this, [this] { runCommand([this] { buDrukatClick(); }); });
    connect(buExcel, &QPushButton::clicked, this, [this] { runCommand([this] { buExcelClick(); }); });
    connect(buAizvert, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmTermini::prepare(const QStringList &unitNames, const QList<int> &unitKeys, int leadDays,
                         const QDate &countDate)
{
    // An invalid count date falls back to today.
    m_countDate = countDate.isValid() ? countDate : QDate::currentDate();
    m_unitKeys = unitKeys;
    {
        // While blocked, clearing and refilling the filters and setting the days fire no
        // applyFilter or reread, so the single reread below runs once with the final values.
        const QSignalBlocker blockUnits(cbStrVien);
        const QSignalBlocker blockKinds(cbVeids);
        const QSignalBlocker blockDays(edDienas);
        cbStrVien->clear();
        cbStrVien->addItem(tx(u"Visas struktūrvienības"_s, u"All departments"_s));
        cbStrVien->addItems(unitNames);
        // Every unit and every kind: stock and employees without a unit
        // belong to none, and the counts agree with the start-up question.
        cbStrVien->setCurrentIndex(0);
        cbVeids->setCurrentIndex(0);
        edDienas->setValue(leadDays);
    }
    // reread ends in fitColumns, which sets m_workplacesWidth before the width sum below reads it.
    reread();
    // Room for the columns as their contents need (a long list of workplaces
    // up to a point), within the screen.
    QHeaderView *header = gridTermini->horizontalHeader();
    // The current workplaces section is swapped for its content width capped at 420, plus both
    // frames, a vertical scroll bar and 24 pixels. Sections of 700 outside workplaces, content of
    // 600, frames of 1 and a scroll bar of 17 give 700 + 420 + 2 + 17 + 24 = 1163.
    const int columns = header->length() - header->sectionSize(workplacesColumn) + std::min(m_workplacesWidth, 420)
        + 2 * gridTermini->frameWidth() + gridTermini->verticalScrollBar()->sizeHint().width() + 24;
    // Without a screen, 1400 is taken as the available width.
    const int screenWidth = screen() ? screen()->availableGeometry().width() : 1400;
    // The width stays at least 1100 and at most the screen width less 40. On a 1920 screen, 900
    // becomes 1100 and 1500 stays 1500; on a 1100 screen the upper bound is also 1100.
    resize(std::clamp(columns, 1100, std::max(1100, screenWidth - 40)), height());
}

int TfmTermini::leadDays() const
{
    return edDienas->value();
}

report::DeadlineView TfmTermini::view() const
{
    report::DeadlineView v{m_countDate, leadDays()};
    if (cbStrVien->currentIndex() > 0)
        v.unit = cbStrVien->currentText();
    // Index 0 is the "all kinds" entry, so -1 in view().kind means no kind filter.
    v.kind = cbVeids->currentIndex() - 1;
    return v;
}

void TfmTermini::reread()
{
    // Uses the same fallback to today as prepare, for a reread that comes before prepare has set
    // the count date.
    m_all = readDeadlines(m_dm.ADOConnection1, m_countDate.isValid() ? m_countDate : QDate::currentDate(), leadDays());
    applyFilter();
}

void TfmTermini::applyFilter()
{
    const int kind = cbVeids->currentIndex() - 1;
    const int unitIndex = cbStrVien->currentIndex() - 1;
    // Index 0 is "all departments"; unit 0 turns the unit test off. QList::value also yields 0
    // when the index lies past m_unitKeys.
    const int unit = unitIndex >= 0 ? m_unitKeys.value(unitIndex) : 0;
    QList<Deadline> shown;
    for (const Deadline &d : std::as_const(m_all))
        if ((kind < 0 || int(d.kind) == kind) && (!unit || d.strVienID == unit))
            shown.append(d);
    // The overdue and upcoming counts come from the filtered rows, so they follow the kind and
    // unit selected.
    const DeadlineCounts counts = countDeadlines(shown);
    m_model->setRows(shown, isEnglish());
    fitColumns();
    // Selecting the first row gives Enter and a double click a current row to act on.
    if (!shown.isEmpty())
        gridTermini->selectRow(0);
    lbSkaits->setText(tx(u"Nokavēti: %1    Tuvāko %2 dienu laikā: %3"_s, u"Overdue: %1    Within %2 days: %3"_s)
                          .arg(counts.overdue)
                          .arg(leadDays())
                          .arg(counts.upcoming));
    const bool english = isEnglish();
    setWindowTitle(report::deadlineTitle(english, leadDays()) + u" — "_s + report::deadlineViewText(view(), english));
    // Print and Excel are disabled when no row passes the filters.
    buDrukat->setEnabled(!shown.isEmpty());
    buExcel->setEnabled(!shown.isEmpty());
}

void TfmTermini::fitColumns()
{
    gridTermini->resizeColumnsToContents();
    // The content width is kept before spreadSpareWidth widens or narrows the column, because both
    // prepare and spreadSpareWidth need the unstretched figure.
    m_workplacesWidth = gridTermini->columnWidth(workplacesColumn);
    spreadSpareWidth();
}

void TfmTermini::spreadSpareWidth()
{
    // The workplaces, the one column whose text may run long (every workplace
    // of the employee), take the room the others leave, so the dates and days
    // stay in view; a list longer than that shows whole in its tooltip.
    QHeaderView *header = gridTermini->horizontalHeader();
    const int others = header->length() - header->sectionSize(workplacesColumn);
    // The column is never narrower than its content or its heading hint plus 120, whichever is
    // smaller. Content 500 with hint 180 gives a floor of 300.
    const int least = std::min(m_workplacesWidth, header->sectionSizeHint(workplacesColumn) + 120);
    // It then takes whatever the viewport leaves. With a viewport of 1000 and 700 for the others,
    // it gets 300; with a viewport of 800 it stays at the 300 floor, and the grid scrolls
    // sideways.
    header->resizeSection(workplacesColumn, std::max(least, gridTermini->viewport()->width() - others));
}

void TfmTermini::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // A new dialog width changes the viewport width, so the spare room is shared out again.
    spreadSpareWidth();
}

void TfmTermini::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Spreads the room again using the viewport width the dialog has when it is shown.
    spreadSpareWidth();
}

void TfmTermini::gridTerminiDblClick()
{
    const QModelIndex current = gridTermini->currentIndex();
    if (!current.isValid() || !handle)
        return;
    // The row is taken from the model's filtered rows, matching what the grid shows. A true result
    // closes the dialog with accept.
    if (handle(m_model->rows().at(current.row())))
        accept();
    else
        reread(); // what was handled may have changed the deadlines
}

void TfmTermini::buDrukatClick()
{
    const PrintContext context = printContextOf(this);
    const QList<Deadline> rows = shownRows();
    const report::DeadlineView shownView = view();
    previewReport(report::deadlineList(rows, shownView, report::ReportRun(context)), this,
                  [rows, shownView, context](report::SheetSink &sink) {
                      report::deadlineSheet(sink, rows, shownView, context.english);
                      return true;
                  },
                  context);
}

void TfmTermini::buExcelClick()
{
    const PrintContext context = printContextOf(this);
    const QList<Deadline> rows = shownRows();
    const report::DeadlineView shownView = view();
    report::saveSheetAs(
        [&](report::SheetSink &sink) {
            report::deadlineSheet(sink, rows, shownView, context.english);
            return true;
        },
        context, report::deadlineTitle(context.english, shownView.leadDays));
}

void TfmTermini::keyPressEvent(QKeyEvent *event)
{
    // Enter in the grid acts as a double click on the current row; Enter elsewhere and every other
    // key go to QDialog's own handling.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && gridTermini->hasFocus()) {
        runCommand([this] { gridTerminiDblClick(); });
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace risks
