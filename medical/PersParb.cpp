/*
 * The planning window: a filter bar, a grid of the employees that pass the filter, the current
 * employee's six dates and a detail grid of their harmful factors. Every showing runs FormShow,
 * which fills the unit combo, resets the filters, opens the list and applies SetFiltrs. Each later
 * filter change reruns SetFiltrs, which recomputes the grid rows with filterExamRows and keeps the
 * current employee where possible. The current grid row drives qPersonals' current row, and
 * qPersParbKait follows it as its master. Hiding the window empties the grid and closes both
 * datasets.
 */
#include "medical/PersParb.h"
#include "shell/ChangeFollower.h"
#include "shell/WriteAccess.h"

#include "shell/Named.h"
#include "shell/DetailGrid.h"
#include "shell/Icons.h"
#include "tree/Workbench.h"
#include "shell/User.h"
#include "data/Dati.h"
#include "data/Texts.h"
#include "medical/ExamListModel.h"
#include "medical/MedicalWindows.h"
#include "medical/PersParbDatumi.h"
#include "medical/PersParbNosac.h"
#include "print/ReportDelivery.h"
#include "medical/ExamReports.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// Index 0 is the whole year and indexes 1..12 are the months, matching ExamFilter::month, which
// filter() takes straight from the combo's index.
const char *const monthsLv[] = {"Visi mēneši", "Janvāris", "Februāris", "Marts", "Aprīlis", "Maijs", "Jūnijs",
                                "Jūlijs", "Augusts", "Septembris", "Oktobris", "Novembris", "Decembris"};
const char *const monthsEn[] = {"All month", "January", "February", "March", "April", "May", "June",
                                "July", "August", "September", "October", "November", "December"};

// The year range offered: from 2003, or the earliest stored year when that is
// earlier, to ten years ahead of today, or the latest stored year when that
// is later, so that every stored next examination can be reached.
constexpr int kFirstYear = 2003;
constexpr int kYearsAhead = 10;

} // namespace

TfmPersParb::TfmPersParb(TDM &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(u"fmPersParb"_s);
    // The employees' dates as another user stores them; the dates being
    // changed are changed in a dialog of its own, over which nothing is
    // refreshed.
    new ChangeFollower(this, {u"Personals"_s, u"StrVien"_s, u"Amats"_s, u"Kaitigums"_s, u"VRisksKaitigums"_s},
                       [this](const ChangeSet &) {
                           // Only an open list is queried again, so a change arriving while the
                           // window is hidden reads nothing.
                           runCommand([this] {
                               if (qPersonals->isOpen())
                                   qPersonals->requery();
                           });
                           return true;
                       });
    setModal(true);
    resize(1100, 700);

    // Two lookup fields show each employee's unit and position names from the data module's
    // datasets; openList refreshes those datasets before each read.
    qPersonals = new Dataset(dm.ADOConnection1, u"qPersonals"_s, personalsSql(dm.ADOConnection1.dialect()), this);
    qPersonals->addLookupField(u"My_StrVien"_s, u"StrVienID"_s, dm.qStrVien, u"StrVienID"_s, u"StrVien"_s);
    qPersonals->addLookupField(u"My_Amats"_s, u"AmatsID"_s, dm.qAmats, u"AmatsID"_s, u"Amats"_s);
    // The factor query's :PersonalsID follows the current row of qPersonals through the master
    // link.
    qPersParbKait = new Dataset(dm.ADOConnection1, u"qPersParbKait"_s, &harmfulFactorsSql, this);
    qPersParbKait->setMaster(qPersonals, u"PersonalsID"_s, u"PersonalsID"_s);
    m_dsPersParbKait = new DataSource(u"dsPersParbKait"_s, qPersParbKait, this);

    // The bar of filters and the print button.
    cbStrVien = named(new QComboBox(this), "cbStrVien");
    cbStrVien->setMinimumWidth(260);
    cbStrVien->setMaxVisibleItems(25);
    pmPrint = new QMenu(this);
    pmPrint->setObjectName(u"pmPrint"_s);
    poPrintParbKarte = named(new QAction(this), "poPrintParbKarte");
    poPrintParbSaraksts = named(new QAction(this), "poPrintParbSaraksts");
    // The examination list is printed by its report; until it exists the
    // item cannot be used.
    pmPrint->addAction(poPrintParbKarte);
    pmPrint->addAction(poPrintParbSaraksts);
    tbPrint = named(new QToolButton(this), "tbPrint");
    tbPrint->setIcon(toolIcon(ToolIcon::Print));
    tbPrint->setMenu(pmPrint);
    tbPrint->setPopupMode(QToolButton::MenuButtonPopup);
    tbPrint->setAutoRaise(true);
    chNakParbGads = named(new QCheckBox(this), "chNakParbGads");
    lbGads = named(new QLabel(this), "lbGads");
    UpDownNakParbGads = named(new QSpinBox(this), "UpDownNakParbGads");
    // The spin box's own line edit is fetched by Qt's internal child name, so that it can be
    // renamed and made read-only.
    edNakParbGads = UpDownNakParbGads->findChild<QLineEdit *>(u"qt_spinbox_lineedit"_s, Qt::FindDirectChildrenOnly);
    edNakParbGads->setObjectName(u"edNakParbGads"_s);
    // The year is stepped, not typed.
    edNakParbGads->setReadOnly(true);
    lbMenesis = named(new QLabel(this), "lbMenesis");
    cbMenesis = named(new QComboBox(this), "cbMenesis");
    // Only the Latvian names are added here; setTexts then replaces each with the language in use.
    for (const char *m : monthsLv)
        cbMenesis->addItem(QString::fromUtf8(m));
    chVisi = named(new QCheckBox(this), "chVisi");
    auto *bar = new QHBoxLayout;
    bar->addWidget(cbStrVien);
    bar->addWidget(tbPrint);
    bar->addSpacing(8);
    bar->addWidget(chNakParbGads);
    bar->addWidget(lbGads);
    bar->addWidget(UpDownNakParbGads);
    bar->addWidget(lbMenesis);
    bar->addWidget(cbMenesis);
    bar->addWidget(chVisi);
    bar->addStretch(1);

    // The employees.
    m_list = new ExamListModel(qPersonals, this);
    DBGrid1 = named(new QTableView(this), "DBGrid1");
    DBGrid1->setModel(m_list);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->setWordWrap(false);
    DBGrid1->setAlternatingRowColors(true);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    DBGrid1->installEventFilter(this);
    // There are nine widths for the model's nine columns; a column added to the model needs a
    // width here as well.
    const int widths[] = {200, 80, 160, 160, 80, 80, 80, 80, 80};
    for (int c = 0; c < m_list->columnCount(); ++c)
        DBGrid1->horizontalHeader()->resizeSection(c, widths[c]);
    DBGrid1->horizontalHeader()->setStretchLastSection(true);

    // The current employee's dates and harmful factors.
    auto *dates = new QGridLayout;
    dates->setVerticalSpacing(2);
    // The labels follow the examDateFields order, so label i shows index i of ExamDates in
    // showDates.
    for (int i = 0; i < kExamDateCount; ++i) {
        const QString field = QString::fromLatin1(examDateFields()[i].field);
        m_dateCaptions[i] = new QLabel(this);
        m_dateCaptions[i]->setObjectName(u"lb"_s + field);
        m_dateValues[i] = new QLabel(this);
        m_dateValues[i]->setObjectName(u"st"_s + field);
        m_dateValues[i]->setFrameShape(QFrame::StyledPanel);
        // Wide enough for a dd.mm.yyyy date plus a margin.
        m_dateValues[i]->setMinimumWidth(fontMetrics().horizontalAdvance(u"00.00.00000"_s) + 8);
        QFont bold = m_dateValues[i]->font();
        bold.setBold(true);
        m_dateValues[i]->setFont(bold);
        dates->addWidget(m_dateCaptions[i], i, 0);
        dates->addWidget(m_dateValues[i], i, 1);
    }
    buLabotDat = named(new QPushButton(this), "buLabotDat");
    dates->addWidget(buLabotDat, kExamDateCount, 0, 1, 2, Qt::AlignLeft);
    // The stretch below the button keeps the date rows packed at the top.
    dates->setRowStretch(kExamDateCount + 1, 1);
    DBGrid3 = new DetailGrid(u"DBGrid3"_s, m_dsPersParbKait,
                             {{u"Pielikums"_s, u"Pielik.Nr."_s, u"Appendix"_s, 66},
                              {u"Kaitigums"_s, u"Kaitīgums"_s, u"Harm"_s, 0},
                              {u"ParbPeriods"_s, u"Periods"_s, u"Period"_s, 60}},
                             this);
    auto *lower = new QHBoxLayout;
    lower->addLayout(dates);
    lower->addWidget(DBGrid3, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(DBGrid1, 3);
    layout->addLayout(lower, 2);
    setTexts();

    // While FormShow sets the controls, m_filling stops each change from refiltering; FormShow
    // filters once at its end.
    const auto filterChanged = [this] {
        if (!m_filling)
            runCommand([this] { SetFiltrs(); });
    };
    connect(cbStrVien, &QComboBox::currentIndexChanged, this, filterChanged);
    // Toggling the next-examination choice shows or hides its controls, then refilters.
    connect(chNakParbGads, &QCheckBox::toggled, this, [this, filterChanged](bool on) {
        showFilterControls(on);
        filterChanged();
    });
    connect(UpDownNakParbGads, &QSpinBox::valueChanged, this, filterChanged);
    connect(cbMenesis, &QComboBox::currentIndexChanged, this, filterChanged);
    connect(chVisi, &QCheckBox::toggled, this, filterChanged);
    // Moving the grid's current row moves qPersonals' current row, and with it the factors and the
    // dates shown.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { runCommand([this] { currentEmployeeChanged(); }); });
    connect(DBGrid1, &QTableView::doubleClicked, this, [this] { runCommand([this] { buLabotDatClick(); }); });
    // A double click or Enter still shows the dates; their window then does not save.
    markWriting(buLabotDat);
    connect(buLabotDat, &QPushButton::clicked, this, [this] { runCommand([this] { buLabotDatClick(); }); });
    connect(tbPrint, &QToolButton::clicked, this, [this] { runCommand([this] { tbPrintClick(); }); });
    connect(poPrintParbKarte, &QAction::triggered, this, [this] { runCommand([this] { tbPrintClick(); }); });
    connect(poPrintParbSaraksts, &QAction::triggered, this,
            [this] { runCommand([this] { poPrintParbSarakstsClick(); }); });
}

void TfmPersParb::setTexts()
{
    setWindowTitle(tx(u"Personāla medicīniskās pārbaudes"_s, u"Medical inspections"_s));
    // Item 0 is the empty first entry FormShow adds, so it exists only once the combo has been
    // filled.
    if (cbStrVien->count() > 0)
        cbStrVien->setItemText(0, tx(u"Visas struktūrvienības "_s, u"All departments "_s));
    tbPrint->setToolTip(tx(u"Drukāt pārbaudes karti"_s, u"Print medical inspection checklist"_s));
    poPrintParbKarte->setText(tx(u"Drukāt pārbaudes karti"_s, u"Print medical inspection card"_s));
    poPrintParbSaraksts->setText(tx(u"Drukāt pārbaudes sarakstu"_s, u"Print medical inspection checklist"_s));
    chNakParbGads->setText(tx(u"       Nāk.med.apsk."_s, u"    Further med.insp."_s));
    lbGads->setText(tx(u"      Gads  "_s, u"      Year  "_s));
    lbMenesis->setText(tx(u"      Mēnesis  "_s, u"        Month  "_s));
    for (int m = 0; m < cbMenesis->count(); ++m)
        cbMenesis->setItemText(m, tx(QString::fromUtf8(monthsLv[m]), QString::fromUtf8(monthsEn[m])));
    chVisi->setText(tx(u"     Parādīt nokavētos"_s, u"           Show overdue"_s));
    // The grid column captions also switch with the language.
    m_list->setEnglish(isEnglish());
    DBGrid3->setEnglish(isEnglish());
    for (int i = 0; i < kExamDateCount; ++i)
        m_dateCaptions[i]->setText(tx(QString::fromUtf8(examDateFields()[i].latvian), QString::fromUtf8(examDateFields()[i].english)));
    buLabotDat->setText(tx(u"Labot datumus"_s, u"Edit date"_s));
}

void TfmPersParb::setUnits(const QStringList &names, const QList<int> &keys, int chosenKey)
{
    // These are kept until the next showing, when FormShow builds the combo from them.
    m_unitNames = names;
    m_unitKeys = keys;
    m_chosenUnit = chosenKey;
}

void TfmPersParb::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow runs on every showing, so each showing starts with fresh data and reset filters.
    runCommand([this] { FormShow(); });
}

void TfmPersParb::FormShow()
{
    m_filling = true;
    // The empty first item stands for every unit. Unit names therefore start at index 1, one above
    // the index of their key.
    cbStrVien->clear();
    cbStrVien->addItem(QString());
    cbStrVien->addItems(m_unitNames);
    setTexts();
    const int unitIndex = int(m_unitKeys.indexOf(m_chosenUnit));
    // For example, with keys {4,7,9} and chosen unit 7, index 2 is selected. An unknown or
    // non-positive key selects all units.
    cbStrVien->setCurrentIndex(m_chosenUnit > 0 && unitIndex >= 0 ? unitIndex + 1 : 0);
    cbMenesis->setCurrentIndex(0);
    chNakParbGads->setChecked(false);
    chVisi->setChecked(false);
    showFilterControls(false);
    m_filling = false;

    // openList(true) sets the year to next year before the first filter runs.
    openList(true);
    SetFiltrs();
    qPersParbKait->open();
    DBGrid1->setFocus();
}

void TfmPersParb::openList(bool startYear)
{
    // The unit and position names shown beside each employee are read afresh.
    for (Dataset *lookup : {m_dm.qStrVien, m_dm.qAmats})
        lookup->isOpen() ? lookup->requery() : lookup->open();
    qPersonals->isOpen() ? qPersonals->requery() : qPersonals->open();

    const int thisYear = QDate::currentDate().year();
    int first = kFirstYear;
    int last = thisYear + kYearsAhead;
    const int yearColumn = qPersonals->fieldIndex(u"YY"_s);
    for (int r = 0; r < qPersonals->rowCount(); ++r) {
        const QVariant y = qPersonals->value(r, yearColumn);
        if (!y.isNull()) {
            first = std::min(first, y.toInt());
            last = std::max(last, y.toInt());
        }
    }
    // Signals are blocked so that changing the range or the value does not start SetFiltrs; both
    // callers filter once afterwards.
    const QSignalBlocker quiet(UpDownNakParbGads);
    UpDownNakParbGads->setRange(first, last);
    // Only the first opening sets next year. After an edit the chosen year stays, and setRange
    // clamps it if it has fallen outside the range.
    if (startYear)
        UpDownNakParbGads->setValue(thisYear + 1);
}

void TfmPersParb::showFilterControls(bool shown)
{
    for (QWidget *w : std::initializer_list<QWidget *>{lbGads, UpDownNakParbGads, lbMenesis, cbMenesis, chVisi})
        w->setVisible(shown);
}

ExamFilter TfmPersParb::filter() const
{
    ExamFilter f;
    const int unit = cbStrVien->currentIndex();
    // Index 0, and any index beyond the keys, leaves strVienID at 0, which means every unit.
    if (unit > 0 && unit <= m_unitKeys.size())
        f.strVienID = m_unitKeys.at(unit - 1);
    f.byNextExam = chNakParbGads->isChecked();
    f.year = UpDownNakParbGads->value();
    // currentIndex is -1 on an empty combo, and max maps that to the whole year.
    f.month = std::max(0, cbMenesis->currentIndex());
    f.overdue = chVisi->isChecked();
    return f;
}

void TfmPersParb::SetFiltrs()
{
    // Change signals can arrive before FormShow opens the list or after hideEvent closes it; in
    // both cases nothing is done.
    if (!qPersonals->isOpen())
        return;
    // The ID is read before setRows, because currentPersonalsID checks the old row list.
    const int keep = currentPersonalsID();
    m_list->setRows(filterExamRows(*qPersonals, filter()));
    // The current employee stays current while the list still shows them.
    int row = keep > 0 ? m_list->gridRowOf(qPersonals->findRow(u"PersonalsID"_s, keep)) : -1;
    if (row < 0 && m_list->rowCount() > 0)
        row = 0;
    if (row >= 0)
        DBGrid1->setCurrentIndex(m_list->index(row, 0));
    // Resetting the list leaves no current cell, which no signal reports.
    currentEmployeeChanged();
    updateCommands();
}

void TfmPersParb::currentEmployeeChanged()
{
    const QModelIndex current = DBGrid1->currentIndex();
    const int row = current.isValid() ? m_list->datasetRow(current.row()) : -1;
    // A new row is set only when it differs; an invalid grid index gives -1, which leaves no
    // current employee.
    if (row != qPersonals->currentRow())
        qPersonals->setCurrentRow(row); // the harmful factors follow
    showDates();
}

void TfmPersParb::showDates()
{
    const int row = qPersonals->currentRow();
    // With no current row, every date label is emptied.
    const ExamDates dates = row >= 0 ? examDatesOf(*qPersonals, row) : ExamDates{};
    for (int i = 0; i < kExamDateCount; ++i)
        m_dateValues[i]->setText(dates[i].isValid() ? dates[i].toString(u"dd.MM.yyyy"_s) : QString());
}

void TfmPersParb::updateCommands()
{
    // Only the commands that act on the current employee depend on the list having rows.
    const bool rows = m_list->rowCount() > 0;
    tbPrint->setEnabled(rows);
    poPrintParbKarte->setEnabled(rows);
    buLabotDat->setEnabled(rows);
}

int TfmPersParb::currentPersonalsID() const
{
    if (!qPersonals->isOpen() || qPersonals->currentRow() < 0)
        return 0;
    // A row hidden by the filter can still be qPersonals' current row. It counts as no employee,
    // so the commands act only on someone shown.
    if (m_list->gridRowOf(qPersonals->currentRow()) < 0)
        return 0;
    return qPersonals->value(u"PersonalsID"_s).toInt();
}

QList<int> TfmPersParb::listedPersonalsIDs() const
{
    QList<int> out;
    const int key = qPersonals->fieldIndex(u"PersonalsID"_s);
    // The IDs come in grid order, each read through the dataset row its grid row stands for.
    for (int row : m_list->rows())
        out << qPersonals->value(row, key).toInt();
    return out;
}

void TfmPersParb::buLabotDatClick()
{
    const int id = currentPersonalsID();
    if (id <= 0)
        return;
    // The dates window is kept under the main window, not under this dialog.
    TfmPersParbDatumi &window = fmPersParbDatumi(*parentWidget());
    // The dates as read are kept, so that saveExamDates can tell whether another user changed them
    // meanwhile.
    const ExamDates read = examDatesOf(*qPersonals, qPersonals->currentRow());
    window.setDates(read);
    if (user().runModal(&window) != QDialog::Accepted)
        return;
    const bool saved = saveExamDates(m_dm.ADOConnection1, id, read, window.dates());
    if (!saved)
        showChangedMeanwhile({}); // the list below shows the dates as stored now
    // The row is read again so its month, year and day are fresh; the
    // employee may leave the list under the filter.
    openList(false);
    SetFiltrs();
}

void TfmPersParb::tbPrintClick()
{
    const int id = currentPersonalsID();
    if (id <= 0)
        return;
    TfmPersParbNosac &card = fmPersParbNosac(*parentWidget());
    // UzvVar gives the name shown by the card window.
    card.setEmployee(id, qPersonals->value(u"UzvVar"_s).toString());
    user().runModal(&card);
}

void TfmPersParb::poPrintParbSarakstsClick()
{
    report::ExamListRequest r;
    // The list report takes only the filter's unit; the year, month and overdue choices do not
    // narrow it.
    r.strVienID = filter().strVienID;
    const auto *main = qobject_cast<const Workbench *>(parentWidget());
    // Without the main window as parent, the print context falls back to today with an empty text.
    r.context = main ? main->printContext() : PrintContext::today(QString());
    const Connection &db = m_dm.ADOConnection1;
    // deliverReport receives both a page builder and a sheet writer over the same request.
    deliverReport([&](const report::ReportRun &run) { return report::buildExamList(db, r, run); }, r.context, true,
                  [&](report::SheetSink &sink) { return report::examListSheet(db, r, sink); });
}

void TfmPersParb::hideEvent(QHideEvent *event)
{
    // Closing forgets the rows and the filter.
    m_list->setRows({});
    // The factors close before their master list.
    qPersParbKait->close();
    qPersonals->close();
    QDialog::hideEvent(event);
}

bool TfmPersParb::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl+Delete is swallowed, so the grid does nothing with it.
        if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier))
            return true; // deletes nothing here
        // Plain Enter opens the dates window like a double click; with any modifier the key passes
        // on to the grid.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && key->modifiers() == Qt::NoModifier) {
            runCommand([this] { buLabotDatClick(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace risks
