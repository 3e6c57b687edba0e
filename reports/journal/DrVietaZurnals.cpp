/*
 * The selection window for the workplace instruction journal. createControls builds the scope,
 * instruction kind, signer, spacing and logo controls once. FormShow must come before use: it
 * stores the main window's state, whose context tx reads, and resets the controls. request turns
 * the controls into a JournalRequest. run delivers either one journal for the whole selection or,
 * after a confirmation, one document per picked employee from rows read once. In both cases the
 * workbook covers the whole selection.
 */
#include "reports/journal/DrVietaZurnals.h"

#include "shell/Named.h"
#include "shell/User.h"
#include "data/Dati.h"
#include "shell/DigitEdit.h"
#include "print/ReportDelivery.h"
#include "print/ReportOutput.h"
#include "reports/drvieta/DrVietaData.h"
#include "reports/scope/ParticipantList.h"
#include "reports/journal/JournalLayout.h"
#include "reports/journal/JournalSheet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

TfmDrVietaZurnals::TfmDrVietaZurnals(TDM &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("fmDrVietaZurnals"));
    createControls();
}

QString TfmDrVietaZurnals::tx(const char *latvian, const char *english) const
{
    // Uses the context FormShow stored; before FormShow it is the default state's context.
    return m_state.context.tx(QString::fromUtf8(latvian), QString::fromUtf8(english));
}

void TfmDrVietaZurnals::createControls()
{
    // The Latvian captions are set here. setEnglishCaptions replaces only some of them, so the
    // instruction kind buttons keep their Latvian text.
    setWindowTitle(u"Datu atlase DA instruktāžai darba vietā"_s);
    auto *layout = new QVBoxLayout(this);

    // Whose rows.
    employees = new EmployeeScope(
        m_dm.ADOConnection1, this, "rbAll",
        {{"rbDarbinieksViens", "Darbinieks - pēc izvēles, katram darbiniekam atsevišķs saraksts"},
         {"rbDarbinieksVisi", "Darbinieks - pēc izvēles, visi darbinieki vienotā sarakstā"}});
    rbAll = employees->rbAll;
    rbStrVien = employees->rbStrVien;
    // run tells the two modes apart by these buttons: option 0 gives a separate list per employee,
    // option 1 one shared list.
    rbDarbinieksViens = employees->pickOptions.at(0);
    rbDarbinieksVisi = employees->pickOptions.at(1);
    cbStrVien = employees->cbStrVien;
    buSaraksts = employees->buSaraksts;
    lbDarbinieks = employees->lbDarbinieks;
    layout->addWidget(employees->box());

    // The kind of instruction.
    auto *kind = new QGroupBox(this);
    auto *kindLayout = new QVBoxLayout(kind);
    Label3 = named(new QLabel(u"Instrukcijas veikšanas veids:"_s, kind), "Label3");
    // request copies the checked button's caption as the instruction kind, so these captions are
    // what the journal shows.
    rbInstrVeidsSak = named(new QRadioButton(u"Sākotnējā instruktāža"_s, kind), "rbInstrVeidsSak");
    rbInstrVeidsAtk = named(new QRadioButton(u"Atkārtotā instruktāža"_s, kind), "rbInstrVeidsAtk");
    rbInstrVeidsNepl = named(new QRadioButton(u"Neplānotā instruktāža"_s, kind), "rbInstrVeidsNepl");
    rbInstrVeidsMerka = named(new QRadioButton(u"Mērķa instruktāža"_s, kind), "rbInstrVeidsMerka");
    kindLayout->addWidget(Label3);
    for (QRadioButton *rb : {rbInstrVeidsSak, rbInstrVeidsAtk, rbInstrVeidsNepl, rbInstrVeidsMerka})
        kindLayout->addWidget(rb);
    layout->addWidget(kind);

    // Who gives it.
    chParaksts1 = named(new QCheckBox(u"Instruktāžu veic (pirmais darbinieks)"_s, this), "chParaksts1");
    chParaksts2 = named(new QCheckBox(u"Instruktāžu veic (otrais darbinieks)"_s, this), "chParaksts2");
    lbAmats1 = named(new QLabel(u"Amats"_s, this), "lbAmats1");
    lbAmats2 = named(new QLabel(u"Amats"_s, this), "lbAmats2");
    lbUzvards1 = named(new QLabel(u"Uzvārds"_s, this), "lbUzvards1");
    lbUzvards2 = named(new QLabel(u"Uzvārds"_s, this), "lbUzvards2");
    edAmats1 = signerEntry("edAmats1", this);
    edAmats2 = signerEntry("edAmats2", this);
    edUzvards1 = signerEntry("edUzvards1", this);
    edUzvards2 = signerEntry("edUzvards2", this);
    // FormShow never resets the signer entries, so edited positions stay from one showing to the
    // next.
    edAmats1->setText(u"Projekta vadītājs:"_s);
    edAmats2->setText(u"Arodveselības ārsts:"_s);
    auto *instructors = new QGridLayout;
    instructors->addWidget(chParaksts1, 0, 0, 1, 2);
    instructors->addWidget(lbAmats1, 1, 0);
    instructors->addWidget(lbUzvards1, 1, 1);
    instructors->addWidget(edAmats1, 2, 0);
    instructors->addWidget(edUzvards1, 2, 1);
    instructors->addWidget(chParaksts2, 0, 2, 1, 2);
    instructors->addWidget(lbAmats2, 1, 2);
    instructors->addWidget(lbUzvards2, 1, 3);
    instructors->addWidget(edAmats2, 2, 2);
    instructors->addWidget(edUzvards2, 2, 3);
    layout->addLayout(instructors);
    chParaksts3 = named(new QCheckBox(u"Instruktāžu veic (papildus darbinieki)"_s, this), "chParaksts3");
    layout->addWidget(chParaksts3);
    lvDarb = makeParticipantList(this);
    layout->addWidget(lvDarb);

    chDat = named(new QCheckBox(u"Drukāt datumu"_s, this), "chDat");
    layout->addWidget(chDat);
    auto *spacing = new QHBoxLayout;
    Label1 = named(new QLabel(u"Izdrukā palielināt attālumu starp struktūrvienību un darbinieku sarakstu par"_s, this),
                   "Label1");
    auto *spacingEntry = new DigitEdit("edAtstarpe", QStringLiteral("0"), 0, 9, this);
    edAtstarpe = spacingEntry;
    Label2 = named(new QLabel(u"vienībām"_s, this), "Label2");
    spacing->addWidget(Label1);
    spacing->addWidget(spacingEntry->withUpDown());
    spacing->addWidget(Label2);
    spacing->addStretch();
    layout->addLayout(spacing);

    layout->addWidget(makeLogoChoice(this, rbDrukatVelmo, rbDrukatKovra));

    // The standard preview and print buttons run the Names layout. The two extra buttons, created
    // in this order, run the Sample layout.
    m_buttons = SelectionButtons::add(
        this, layout, [this](bool preview) { run(report::JournalForm::Names, preview); },
        {{"buSkatitAmats", "Skatīt-Amats"}, {"buDrukatAmats", "Drukāt-Amats"}});
    rejectOnAnyEscape(this);
    buSkatit = m_buttons.buSkatit;
    buDrukat = m_buttons.buDrukat;
    buSkatitAmats = m_buttons.more.at(0);
    buDrukatAmats = m_buttons.more.at(1);
    buCancel = m_buttons.buCancel;

    connect(chParaksts1, &QCheckBox::toggled, this, [this](bool on) { showInstructor(1, on); });
    connect(chParaksts2, &QCheckBox::toggled, this, [this](bool on) { showInstructor(2, on); });
    connect(chParaksts3, &QCheckBox::toggled, this, &TfmDrVietaZurnals::chParaksts3Click);
    // The extra buttons go through runCommand as well, with preview for the first and printing for
    // the second.
    const auto sample = [this](QPushButton *b, bool preview) {
        connect(b, &QPushButton::clicked, this,
                [this, preview] { runCommand([=, this] { run(report::JournalForm::Sample, preview); }); });
    };
    sample(buSkatitAmats, true);
    sample(buDrukatAmats, false);
}

void TfmDrVietaZurnals::setEnglishCaptions()
{
    setWindowTitle(u"Select data for working place risk assessment"_s);
    rbAll->setText(u"Select all data"_s);
    rbStrVien->setText(u"Select data for department"_s);
    chParaksts1->setText(u"Print for the first signature"_s);
    chParaksts2->setText(u"Print for the second signature"_s);
    for (QLabel *l : {lbAmats1, lbAmats2})
        l->setText(u"Avocation"_s);
    for (QLabel *l : {lbUzvards1, lbUzvards2})
        l->setText(u"Last name"_s);
    chParaksts3->setText(u"Print additional employee's signature participated in the evaluation"_s);
    lvDarb->setHeaderLabels({u"Employee"_s, u"Avocation"_s, u"Department"_s});
    chDat->setText(u"Print date"_s);
    Label1->setText(u"Print extra space between department and working area. Add"_s);
    Label2->setText(u"extra space units"_s);
    m_buttons.setEnglish(true);
}

void TfmDrVietaZurnals::showInstructor(int which, bool on)
{
    // Any value other than 1 selects the second signer's label and entries.
    const QList<QWidget *> widgets = which == 1 ? QList<QWidget *>{lbAmats1, lbUzvards1, edAmats1, edUzvards1}
                                                : QList<QWidget *>{lbAmats2, lbUzvards2, edAmats2, edUzvards2};
    for (QWidget *w : widgets)
        w->setVisible(on);
}

void TfmDrVietaZurnals::chParaksts3Click(bool on)
{
    // Unticked, the list stays out of the way and out of reach.
    lvDarb->setVisible(on);
    lvDarb->setEnabled(on);
}

void TfmDrVietaZurnals::FormShow(const SelectionMainState &state)
{
    m_state = state;
    if (state.context.english)
        setEnglishCaptions();
    employees->show(state);
    rbInstrVeidsSak->setChecked(true);
    rbDrukatVelmo->setChecked(true);
    for (QCheckBox *c : {chParaksts1, chParaksts2, chParaksts3})
        c->setChecked(false);
    // Called directly because setChecked(false) emits toggled only when a box was ticked, e.g. on
    // the first showing the signer fields would otherwise stay visible.
    showInstructor(1, false);
    showInstructor(2, false);
    chParaksts3Click(false);
    chDat->setChecked(true);
    edAtstarpe->setText(QStringLiteral("0"));
    fillParticipantList(lvDarb, m_dm.ADOConnection1);
}

report::JournalRequest TfmDrVietaZurnals::request(report::JournalForm form) const
{
    using namespace report;
    JournalRequest r;
    r.form = form;
    // The scope stays at the request's default unless a unit is chosen or employees are being
    // picked. The unit wins when both hold.
    if (rbStrVien->isChecked()) {
        r.scope = JournalScope::Unit;
        r.strVienID = employees->chosenUnit();
    } else if (employees->picking()) {
        r.scope = JournalScope::Employees;
        r.employees = employees->chosen();
    }
    // The group box's radio buttons exclude each other, so at most one caption is taken.
    for (QRadioButton *rb : {rbInstrVeidsSak, rbInstrVeidsAtk, rbInstrVeidsNepl, rbInstrVeidsMerka})
        if (rb->isChecked())
            r.instructionKind = rb->text();
    if (chParaksts1->isChecked())
        r.instructors << edAmats1->text().trimmed() + QLatin1Char(' ') + edUzvards1->text().trimmed();
    if (chParaksts2->isChecked())
        r.instructors << edAmats2->text().trimmed() + QLatin1Char(' ') + edUzvards2->text().trimmed();
    if (chParaksts3->isChecked())
        for (const DrEmployeeChoice &e : lvDarb->participants()->ticked()) {
            const QString position = e.position.trimmed();
            // A participant without a position is given by caption alone; with one, e.g.
            // "Meistars" and "Ozols", it becomes "Meistars Ozols".
            r.instructors << ((position.isEmpty() ? QString() : position + QLatin1Char(' ')) + e.caption).trimmed();
        }
    r.titleDate = chDat->isChecked();
    // toInt gives 0 for text that is not a number.
    r.spacing = edAtstarpe->text().toInt();
    r.secondLogo = rbDrukatKovra->isChecked();
    r.rowDate = QDate::currentDate();
    r.context = m_state.context;
    return r;
}

void TfmDrVietaZurnals::run(report::JournalForm form, bool preview)
{
    using namespace report;
    // An incomplete employee choice stops the run before anything is read or asked.
    if (!employees->complete())
        return;
    const JournalRequest r = request(form);
    const Connection &db = m_dm.ADOConnection1;
    const ReportDestination destination = preview ? ReportDestination::Preview : ReportDestination::Printer;
    // One workbook of the whole selection, also when each employee gets a journal.
    const SheetBuild sheet = [&](SheetSink &sink) { return journalSheet(db, r, sink); };

    // Everything except one journal per employee (all data, a unit, or picked employees in one
    // list) goes out as a single document.
    if (!rbDarbinieksViens->isChecked()) {
        deliverReport([&](const ReportRun &run) { return buildJournal(db, r, run); }, r.context, preview, sheet);
        return;
    }

    // A journal of its own for each chosen employee, in the list's order.
    const QString question =
        (preview ? tx("Izdruka tiks parādīta tik reizes cik reizes ir atzīmēti darbinieki.",
                      "Prints will be shown as many times as employees are selected.")
                 : tx("Izdruka tiks drukāta katram atzīmētajam darbiniekam.",
                      "Print will be printed for every selected employee."))
        + tx("\n\nVai turpināt?", "\n\nContinue?");
    if (!ask(tx("Uzmanību!", "Warning!"), question))
        return;
    // The rows are read once for the whole request and then split by employee key, in the order
    // r.employees gives.
    const QList<JournalRow> rows = readJournalRows(db, r);
    for (qint64 key : r.employees) {
        JournalRequest one = r;
        // Each document's request names only its own employee.
        one.employees = {key};
        const ReportOutcome outcome = reportOutput().deliver(
            [&](const ReportRun &run) -> std::optional<ReportDocument> {
                JournalLayout layout(one, run);
                for (const JournalRow &row : rows)
                    if (row.personalsID == key)
                        layout.add(row);
                return layout.finish();
            },
            r.context, destination, sheet);
        // Any outcome but Done, such as a cancelled preview or print, skips the remaining
        // employees.
        if (outcome != ReportOutcome::Done)
            return;
    }
}

} // namespace risks
