/*
 * The change history window and the table model behind its grid. Every change of scope, user,
 * record kind, either date or a date's tick goes through runCommand to reread, which builds a
 * HistoryRequest from the controls, reads the matching journal entries into HistoryModel and, for
 * a risk scope only, redraws the level chart. prepare must come before the window is used: it
 * stores the scopes, method and print context, and refills the controls with their signals
 * blocked, so the history is read once at its end. Preview hands that same request to the document
 * and workbook builders.
 */
#include "reports/history/Izmainas.h"

#include "data/Dati.h"
#include "data/Journal.h"
#include "data/Texts.h"
#include "print/ReportDelivery.h"
#include "reports/history/LevelChart.h"
#include "shell/TickDateEdit.h"
#include "shell/User.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

void HistoryModel::setRows(QList<JournalEntry> rows, bool english)
{
    // The reset brackets make attached views drop every old index and row count before the list is
    // swapped.
    beginResetModel();
    m_rows = std::move(rows);
    // Fields are rebuilt for the language, so headings and cell texts follow it on each reread.
    m_fields = report::historyFields(english);
    endResetModel();
}

int HistoryModel::rowCount(const QModelIndex &parent) const
{
    // A flat table: only the invisible root has rows, and any valid parent has none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int HistoryModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant HistoryModel::data(const QModelIndex &index, int role) const
{
    // The row test covers an index held by a view from before the last reset.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const JournalEntry &e = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        // The column's field pulls its value from the entry, and historyCellText turns it into the
        // shown text.
        return report::historyCellText(m_fields.at(index.column()).value(e));
    case Qt::ToolTipRole: {
        // The stored old and new values beside the line.
        QString tip = e.line;
        // The "Was" and "Became" lines are added only when valuesText gives non-empty text, so an
        // entry without stored values shows just its line.
        if (const QString before = journal::valuesText(e.oldValues); !before.isEmpty())
            tip += u"\n"_s + tx(u"Bija: "_s, u"Was: "_s) + before;
        if (const QString after = journal::valuesText(e.newValues); !after.isEmpty())
            tip += u"\n"_s + tx(u"Kļuva: "_s, u"Became: "_s) + after;
        return tip;
    }
    default:
        return {};
    }
}

QVariant HistoryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only the horizontal display role gets field headings; every other request goes to the base
    // class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_fields.size())
        return m_fields.at(section).heading;
    return QAbstractTableModel::headerData(section, orientation, role);
}

TfmIzmainas::TfmIzmainas(TDM &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(u"fmIzmainas"_s);
    resize(980, 640);
    cbApgabals = new QComboBox(this);
    cbApgabals->setObjectName(u"cbApgabals"_s);
    cbLietotajs = new QComboBox(this);
    cbLietotajs->setObjectName(u"cbLietotajs"_s);
    cbVeids = new QComboBox(this);
    cbVeids->setObjectName(u"cbVeids"_s);
    dpNo = new TickDateEdit(u"dpNo"_s, this);
    dpLidz = new TickDateEdit(u"dpLidz"_s, this);
    gridIzmainas = new QTableView(this);
    gridIzmainas->setObjectName(u"gridIzmainas"_s);
    m_model = new HistoryModel(this);
    gridIzmainas->setModel(m_model);
    gridIzmainas->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridIzmainas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gridIzmainas->setWordWrap(false);
    gridIzmainas->verticalHeader()->hide();
    gridIzmainas->horizontalHeader()->setStretchLastSection(true);
    grNovertejums = new LevelChart(this);
    grNovertejums->setObjectName(u"grNovertejums"_s);
    lbSkaits = new QLabel(this);
    lbSkaits->setObjectName(u"lbSkaits"_s);
    buSkatit = new QPushButton(this);
    buSkatit->setObjectName(u"buSkatit"_s);
    buAizvert = new QPushButton(this);
    buAizvert->setObjectName(u"buAizvert"_s);

    auto *filters = new QFormLayout;
    auto *dates = new QHBoxLayout;
    dates->addWidget(dpNo);
    dates->addWidget(new QLabel(u"–"_s, this));
    dates->addWidget(dpLidz);
    dates->addStretch();
    auto *scopeLabel = new QLabel(this), *datesLabel = new QLabel(this), *userLabel = new QLabel(this),
         *kindLabel = new QLabel(this);
    filters->addRow(scopeLabel, cbApgabals);
    filters->addRow(datesLabel, dates);
    filters->addRow(userLabel, cbLietotajs);
    filters->addRow(kindLabel, cbVeids);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lbSkaits);
    buttons->addStretch();
    buttons->addWidget(buSkatit);
    buttons->addWidget(buAizvert);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filters);
    layout->addWidget(gridIzmainas, 3);
    layout->addWidget(grNovertejums, 1);
    layout->addLayout(buttons);

    setWindowTitle(tx(u"Izmaiņu vēsture"_s, u"Change history"_s));
    scopeLabel->setText(tx(u"Kam:"_s, u"For:"_s));
    datesLabel->setText(tx(u"Laiks no – līdz:"_s, u"From – to:"_s));
    userLabel->setText(tx(u"Lietotājs:"_s, u"User:"_s));
    kindLabel->setText(tx(u"Ieraksti:"_s, u"Records:"_s));
    buSkatit->setText(tx(u"Skatīt"_s, u"Preview"_s));
    buAizvert->setText(tx(u"Aizvērt"_s, u"Close"_s));
    cbVeids->addItem(tx(u"(visi)"_s, u"(all)"_s));
    for (const RecordKind &k : recordKinds())
        cbVeids->addItem(tx(k.latvian, k.english), k.table);

    // Each filter change rereads the whole history with the new request.
    const auto changed = [this] { runCommand([this] { reread(); }); };
    connect(cbApgabals, &QComboBox::currentIndexChanged, this, changed);
    connect(cbLietotajs, &QComboBox::currentIndexChanged, this, changed);
    connect(cbVeids, &QComboBox::currentIndexChanged, this, changed);
    connect(dpNo, &QDateEdit::dateChanged, this, changed);
    connect(dpLidz, &QDateEdit::dateChanged, this, changed);
    // Ticking a date on or off changes what checkedDate gives without emitting dateChanged, so the
    // tick button, when the edit has one, also triggers a reread.
    for (TickDateEdit *d : {dpNo, dpLidz})
        if (auto *tick = d->findChild<QAbstractButton *>())
            connect(tick, &QAbstractButton::toggled, this, changed);
    connect(buSkatit, &QPushButton::clicked, this, [this] { runCommand([this] { buSkatitClick(); }); });
    connect(buAizvert, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmIzmainas::prepare(const QList<HistoryScope> &scopes, int chosen, int method, const PrintContext &context)
{
    m_scopes = scopes;
    m_method = method;
    m_context = context;
    {
        // The blockers stop clear and setCurrentIndex on each control from each starting a reread
        // while the others are still half set.
        const QSignalBlocker a(cbApgabals), b(cbLietotajs), c(cbVeids), d(dpNo), e(dpLidz);
        cbApgabals->clear();
        for (const HistoryScope &s : scopes)
            cbApgabals->addItem(s.text);
        // An out-of-range choice is pinned to the list, e.g. chosen 7 with three scopes picks
        // index 2.
        cbApgabals->setCurrentIndex(std::clamp(chosen, 0, int(scopes.size()) - 1));
        cbVeids->setCurrentIndex(0);
        dpNo->setChecked(false);
        dpLidz->setChecked(false);
        fillUsers();
    }
    // The one reread, after the blockers have gone out of scope, so the history and chart match
    // the reset filters.
    reread();
}

void TfmIzmainas::fillUsers()
{
    cbLietotajs->clear();
    // Item 0 is "(all)", which request reads as no user filter.
    cbLietotajs->addItem(tx(u"(visi)"_s, u"(all)"_s));
    cbLietotajs->addItems(journalUsers(m_dm.ADOConnection1));
    cbLietotajs->setCurrentIndex(0);
}

report::HistoryRequest TfmIzmainas::request() const
{
    report::HistoryRequest r;
    const int i = cbApgabals->currentIndex();
    // When no valid scope is chosen, the filter keeps its default scope and key and the scope text
    // stays empty.
    if (i >= 0 && i < m_scopes.size()) {
        r.filter.scope = m_scopes.at(i).scope;
        r.filter.key = m_scopes.at(i).key;
        r.scopeText = m_scopes.at(i).text;
    }
    r.filter.from = dpNo->checkedDate();
    r.filter.to = dpLidz->checkedDate();
    // Only a real user name is passed; the "(all)" item at index 0 never becomes a filter.
    if (cbLietotajs->currentIndex() > 0)
        r.filter.user = cbLietotajs->currentText();
    // The "(all)" item carries no data and gives an empty table name, while each record kind
    // carries its table.
    r.filter.table = cbVeids->currentData().toString();
    return r;
}

void TfmIzmainas::reread()
{
    const report::HistoryRequest r = request();
    m_model->setRows(journalEntries(m_dm.ADOConnection1, r.filter), isEnglish());
    lbSkaits->setText(countText(m_model->rowCount(), u"ieraksts"_s, u"ieraksti"_s, u"entry"_s, u"entries"_s));
    // The chart is shown only for a workplace risk. Method 1 draws levels up to 5 the right way
    // up; any other method uses 20 levels with 1 the gravest, and the step is drawn up to now.
    const bool risk = r.filter.scope == JournalFilter::Scope::Risk;
    grNovertejums->setVisible(risk);
    if (risk)
        grNovertejums->setPoints(riskLevelHistory(m_dm.ADOConnection1, r.filter.key, m_method), m_method == 1 ? 5 : 20,
                                 m_method != 1, QDateTime::currentDateTime());
    // Columns are sized after the rows are in, so widths fit the texts just read.
    gridIzmainas->resizeColumnsToContents();
}

QList<JournalEntry> TfmIzmainas::shownRows() const
{
    return m_model->rows();
}

void TfmIzmainas::buSkatitClick()
{
    // The request is captured by value, so the report uses the filters as they stand at the click.
    // English follows the print context, not the window's own language.
    const report::HistoryRequest r = request();
    const Connection &db = m_dm.ADOConnection1;
    const bool english = m_context.english;
    deliverReport([&db, r](const report::ReportRun &run) { return report::QRepIzmainas(db, r, run); }, m_context, true,
                  [&db, r, english](report::SheetSink &sink) { return report::historySheet(db, r, sink, english); });
}

void TfmIzmainas::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Focus goes to the grid only after the base class has shown the window.
    gridIzmainas->setFocus();
}

} // namespace risks
