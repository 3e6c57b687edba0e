/*
 * The print settings window for medical examination cards. It prints for one employee given by
 * setEmployee, or for a selection made in a list window, using the institution, kind of check-up,
 * reason, signer and print options set in its controls. ExamCardState holds either the single
 * employee's key or the marked keys of a selection, and employees() turns that into the keys to
 * print. Six buttons pair a page form with print or preview. For each employee, printCards builds
 * a request from the controls and hands it to report delivery, stopping at the first cancelled or
 * failed card. Each showing resets the options and reloads the signer names, and hiding drops the
 * selection.
 */
#include "medical/PersParbNosac.h"

#include "shell/DialogButtons.h"

#include "shell/Named.h"
#include "tree/Workbench.h"
#include "shell/User.h"
#include "tree/UznemumsData.h"
#include "data/Dati.h"
#include "data/Texts.h"
#include "medical/MedicalWindows.h"
#include "medical/PersParbNosacVisi.h"
#include "print/ReportDelivery.h"
#include "medical/ExamReports.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <tuple>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// The Latvian count texts of the selection; the window has no English form of them.
QString chosenCountText(int n)
{
    // For n = 3 this gives "Atlasīts(i) 3 darbinieks(i)". The text is Latvian whatever language tx
    // would pick elsewhere.
    return u"Atlasīts(i) "_s + QString::number(n) + u" darbinieks(i)"_s;
}

} // namespace

// Without a selection the result is the single employee, or empty when its key is 0 or less. With
// a selection only its positive keys are kept, in their order: {5, 0, 7} gives {5, 7}.
QList<int> ExamCardState::employees() const
{
    if (!isSelection())
        return personalsID > 0 ? QList<int>{personalsID} : QList<int>{};
    QList<int> out;
    for (int key : selection) {
        if (key > 0)
            out << key;
    }
    return out;
}

TfmPersParbNosac::TfmPersParbNosac(TDM &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(u"fmPersParbNosac"_s);
    setModal(true);

    lbDarbinieks = named(new QLabel(this), "lbDarbinieks");
    QFont bold = lbDarbinieks->font();
    bold.setBold(true);
    lbDarbinieks->setFont(bold);
    buSaraksts = named(new QPushButton(this), "buSaraksts");
    auto *who = new QHBoxLayout;
    who->addWidget(lbDarbinieks, 1);
    who->addWidget(buSaraksts);

    lbMedIestade = named(new QLabel(this), "lbMedIestade");
    edMedIest = named(new QLineEdit(this), "edMedIest");

    lbParbVeids = named(new QLabel(this), "lbParbVeids");
    RadioButton1 = named(new QRadioButton(this), "RadioButton1");
    RadioButton2 = named(new QRadioButton(this), "RadioButton2");
    RadioButton3 = named(new QRadioButton(this), "RadioButton3");
    // The group keeps the three kinds of check-up exclusive, so at most one is checked;
    // cardRequest reads them in order.
    auto *kinds = new QButtonGroup(this);
    for (QRadioButton *b : {RadioButton1, RadioButton2, RadioButton3})
        kinds->addButton(b);
    lbIemesls = named(new QLabel(this), "lbIemesls");
    edIemesls = named(new QLineEdit(this), "edIemesls");
    // The limit matches the "50 simboli" note placed after the field.
    edIemesls->setMaxLength(50);
    lbIemeslsGarums = named(new QLabel(u"50 simboli"_s, this), "lbIemeslsGarums");
    auto *reason = new QHBoxLayout;
    reason->addWidget(lbIemesls);
    reason->addWidget(edIemesls, 1);
    reason->addWidget(lbIemeslsGarums);

    lbParaksts = named(new QLabel(this), "lbParaksts");
    rbDevejs = named(new QRadioButton(this), "rbDevejs");
    rbPersona = named(new QRadioButton(this), "rbPersona");
    // The employer and the authorised person form their own group, separate from the kinds of
    // check-up, so one of each can be checked at once.
    auto *signers = new QButtonGroup(this);
    signers->addButton(rbDevejs);
    signers->addButton(rbPersona);
    lbAmats = named(new QLabel(this), "lbAmats");
    lbUzvards = named(new QLabel(this), "lbUzvards");
    lbAmats1 = named(new QLabel(this), "lbAmats1");
    lbUzvards1 = named(new QLabel(this), "lbUzvards1");
    edAmats = named(new QLineEdit(this), "edAmats");
    edUzvards = named(new QLineEdit(this), "edUzvards");
    edAmats1 = named(new QLineEdit(this), "edAmats1");
    edUzvards1 = named(new QLineEdit(this), "edUzvards1");
    auto *signing = new QGridLayout;
    signing->addWidget(rbDevejs, 0, 0, 1, 4);
    signing->addWidget(lbAmats, 1, 0);
    signing->addWidget(edAmats, 1, 1);
    signing->addWidget(lbUzvards, 1, 2);
    signing->addWidget(edUzvards, 1, 3);
    signing->addWidget(rbPersona, 2, 0, 1, 4);
    signing->addWidget(lbAmats1, 3, 0);
    signing->addWidget(edAmats1, 3, 1);
    signing->addWidget(lbUzvards1, 3, 2);
    signing->addWidget(edUzvards1, 3, 3);

    chMainitProfesiju = named(new QCheckBox(u"Drukāt Profesijas vietā izvēlēto Amatu"_s, this), "chMainitProfesiju");
    chDrukat1pielikums = named(new QCheckBox(u"Drukāt kaitīguma 1.pielikumu"_s, this), "chDrukat1pielikums");
    chDrukat2pielikums = named(new QCheckBox(u"Drukāt kaitīguma 2.pielikumu"_s, this), "chDrukat2pielikums");
    chDrukatMenesus = named(new QCheckBox(u"Drukāt nākamās pārbaudes datumu kā mēnešu skaitu"_s, this),
                            "chDrukatMenesus");

    buOk11 = named(new QPushButton(this), "buOk11");
    buOk12 = named(new QPushButton(this), "buOk12");
    buOk13 = named(new QPushButton(this), "buOk13");
    buOk21 = named(new QPushButton(this), "buOk21");
    buOk22 = named(new QPushButton(this), "buOk22");
    buOk23 = named(new QPushButton(this), "buOk23");
    buCancel = named(new QPushButton(this), "buCancel");
    auto *print = new QGridLayout;
    print->addWidget(buOk11, 0, 0);
    print->addWidget(buOk12, 0, 1);
    print->addWidget(buOk13, 0, 2);
    print->addWidget(buOk21, 1, 0);
    print->addWidget(buOk22, 1, 1);
    print->addWidget(buOk23, 1, 2);
    print->addWidget(buCancel, 1, 3);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(who);
    layout->addWidget(lbMedIestade);
    layout->addWidget(edMedIest);
    layout->addSpacing(6);
    layout->addWidget(lbParbVeids);
    for (QRadioButton *b : {RadioButton1, RadioButton2, RadioButton3})
        layout->addWidget(b);
    layout->addLayout(reason);
    layout->addSpacing(6);
    layout->addWidget(lbParaksts);
    layout->addLayout(signing);
    layout->addSpacing(6);
    for (QCheckBox *c : {chMainitProfesiju, chDrukat1pielikums, chDrukat2pielikums, chDrukatMenesus})
        layout->addWidget(c);
    layout->addSpacing(6);
    layout->addLayout(print);
    setTexts();

    connect(buSaraksts, &QPushButton::clicked, this, [this] { runCommand([this] { buSarakstsClick(); }); });
    connect(buCancel, &QPushButton::clicked, this, &QDialog::reject);
    using report::ExamCardPage;
    // Each entry is a button, a page form and whether to preview. The first row of buttons prints
    // and the second shows the same three forms. The lambda captures page and preview by value, so
    // each button keeps its own pair after the loop.
    const QList<std::tuple<QPushButton *, ExamCardPage, bool>> pages{
        {buOk11, ExamCardPage::Normal, false}, {buOk12, ExamCardPage::Reduced, false},
        {buOk13, ExamCardPage::Second, false}, {buOk21, ExamCardPage::Normal, true},
        {buOk22, ExamCardPage::Reduced, true}, {buOk23, ExamCardPage::Second, true}};
    for (const auto &entry : pages) {
        const ExamCardPage page = std::get<1>(entry);
        const bool preview = std::get<2>(entry);
        connect(std::get<0>(entry), &QPushButton::clicked, this,
                [this, page, preview] { runCommand([this, page, preview] { printCards(page, preview); }); });
    }
}

void TfmPersParbNosac::setTexts()
{
    setWindowTitle(tx(u"Pārbaudes kartes drukāšanas nosacījumi"_s, u"Medical inspection card"_s));
    buSaraksts->setText(tx(u"Saraksts"_s, u"List"_s));
    lbMedIestade->setText(tx(u"Medicīnas iestādes nosaukums:"_s, u"Name of medical organization"_s));
    lbParbVeids->setText(tx(u"Veselības pārbaudes veids:"_s, u"Type of medical check up"_s));
    RadioButton1->setText(tx(u"10.1.pirmreizējā veselības pārbaude"_s, u"First time check up"_s));
    RadioButton2->setText(tx(u"10.2.ārpuskārtas veselības pārbaude"_s, u"Extraordinary check up"_s));
    RadioButton3->setText(tx(u"10.3.periodiskā veselības pārbaude"_s, u"Periodic check up"_s));
    lbIemesls->setText(tx(u"Iemesls:"_s, u"Cause"_s));
    lbParaksts->setText(tx(u"Medicīnisko karti paraksta:"_s, u"Approval person signature"_s));
    rbDevejs->setText(tx(u"Darba devējs"_s, u"Employer"_s));
    rbPersona->setText(tx(u"Darba devējs pilnvarotā persona"_s, u"Authorized person of Employer"_s));
    for (QLabel *l : {lbAmats, lbAmats1})
        l->setText(tx(u"Amats"_s, u"Avocation"_s));
    for (QLabel *l : {lbUzvards, lbUzvards1})
        l->setText(tx(u"Uzvārds"_s, u"Surname"_s));
    buOk11->setText(tx(u"Drukāt 1.lp. (norm.)  "_s, u"Print 1st page (normal)"_s));
    buOk12->setText(tx(u"Drukāt 1.lp. (samaz.)"_s, u"Print 1st page (reduced)"_s));
    buOk13->setText(tx(u"Drukāt 2.lp."_s, u"Print 2nd page"_s));
    buOk21->setText(tx(u"Skatīt 1.lp. (norm.)  "_s, u"Show 1st page (normal)"_s));
    buOk22->setText(tx(u"Skatīt 1.lp. (samaz.)"_s, u"Show 1st page (reduced)"_s));
    buOk23->setText(tx(u"Skatīt 2.lp."_s, u"Show 2nd page"_s));
    buCancel->setText(tx(u"Aizvērt"_s, u"Close"_s));
}

void TfmPersParbNosac::setEmployee(int personalsID, const QString &name)
{
    // A new employee replaces the whole state, so any earlier selection is dropped with it.
    m_state = ExamCardState{personalsID, {}};
    lbDarbinieks->setText(name);
}

void TfmPersParbNosac::buSarakstsClick()
{
    // The list window is filled afresh from the database on every click. Cancelling it, choosing
    // nobody or declining the question leaves both the state and the label unchanged.
    TfmPersParbNosacVisi &choice = fmPersParbNosacVisi(*parentWidget());
    choice.fill(readEmployeeChoices(m_dm.ADOConnection1));
    if (user().runModal(&choice) != QDialog::Accepted)
        return;
    // The stored selection is marks(), while the count shown and asked about is chosen().size().
    // employees() later skips any non-positive keys among the marks.
    const QList<int> marks = choice.marks();
    const int n = int(choice.chosen().size());
    if (n <= 0)
        return;
    // The question has no English form, so neither has its title.
    if (!ask(u"Uzmanību!"_s, u"Sarakstā atzīmēts(i) "_s + QString::number(n) + u" darbinieks(i).\nVai turpināt?"_s))
        return;
    m_state.selection = marks;
    lbDarbinieks->setText(chosenCountText(n));
}

void TfmPersParbNosac::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
    // The window is centred on its parent only after the base showing and FormShow have run.
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
}

void TfmPersParbNosac::FormShow()
{
    setTexts();
    // The signer fields are reloaded from the organisation record on every showing: the head's
    // position and surname, and the authorised person's. Edits made during the previous showing
    // are overwritten.
    runCommand([this] {
        const OrganisationRecord org = readOrganisation(m_dm.ADOConnection1);
        edAmats->setText(org.VadAmats);
        edUzvards->setText(org.VadUzvards);
        edAmats1->setText(org.PersAmats);
        edUzvards1->setText(org.PersUzvards);
    });
    for (QLineEdit *entry : {edAmats, edUzvards, edAmats1, edUzvards1})
        fitToText(entry, 25);
    // The medical institution is kept from the previous card.
    edIemesls->clear();
    // Each showing starts from periodic check-up, the employer as signer, profession printed as
    // is, both annexes on and the next date printed as months.
    RadioButton3->setChecked(true);
    rbDevejs->setChecked(true);
    chMainitProfesiju->setChecked(false);
    chDrukatMenesus->setChecked(true);
    chDrukat1pielikums->setChecked(true);
    chDrukat2pielikums->setChecked(true);
}

report::ExamCardRequest TfmPersParbNosac::cardRequest(int personalsID, report::ExamCardPage page) const
{
    report::ExamCardRequest r;
    r.personalsID = personalsID;
    r.page = page;
    r.institution = edMedIest->text();
    // RadioButton1 gives First and RadioButton2 gives Extraordinary. Anything else gives Periodic,
    // including the case where no kind is checked.
    r.kind = RadioButton1->isChecked()   ? report::ExamKind::First
             : RadioButton2->isChecked() ? report::ExamKind::Extraordinary
                                         : report::ExamKind::Periodic;
    r.reason = edIemesls->text();
    // The head's fields are used unless the authorised person is checked, so with neither signer
    // checked the employer's position and surname go on the card.
    const bool head = !rbPersona->isChecked();
    r.signerPosition = (head ? edAmats : edAmats1)->text();
    r.signerName = (head ? edUzvards : edUzvards1)->text();
    r.positionForProfession = chMainitProfesiju->isChecked();
    r.annex1 = chDrukat1pielikums->isChecked();
    r.annex2 = chDrukat2pielikums->isChecked();
    r.monthsText = chDrukatMenesus->isChecked();
    r.today = QDate::currentDate();
    // The print context comes from the parent when it is a Workbench. Otherwise today's context is
    // built with an empty string.
    const auto *main = qobject_cast<const Workbench *>(parentWidget());
    r.context = main ? main->printContext() : PrintContext::today(QString());
    return r;
}

void TfmPersParbNosac::printCards(report::ExamCardPage page, bool preview)
{
    // With no employees a warning is shown and nothing is printed or previewed.
    const QList<int> employees = m_state.employees();
    if (employees.isEmpty()) {
        showWarning(u"Uzmanību!"_s, u"Nav izvēlēts neviens darbinieks!"_s);
        return;
    }
    // Printing a selection may show each card first; previewing always does.
    if (m_state.isSelection() && !preview)
        preview = ask(u"Uzmanību!"_s, u"Vai parādīt katru izdruku skatīšanās režīmā?"_s);
    const Connection &db = m_dm.ADOConnection1;
    // Every card's preview saves the one workbook of all the chosen employees.
    const report::ExamCardRequest options = cardRequest(0, page);
    // The lambda captures db, employees and options by reference. It is only used by deliverReport
    // calls inside the loop below, while those locals still exist.
    const report::SheetBuild sheet = [&](report::SheetSink &sink) {
        return report::examCardSheet(db, employees, options, sink);
    };
    // One delivery is made per employee, in the order employees() returns them. Each delivery gets
    // its own request, but all share the same preview choice and sheet.
    for (int personalsID : employees) {
        const report::ExamCardRequest r = cardRequest(personalsID, page);
        const ReportOutcome outcome = deliverReport(
            [&](const report::ReportRun &run) { return report::buildExamCard(db, r, run); }, r.context, preview, sheet);
        // A cancelled or failed card stops the run, and the employees after it are not printed.
        // Any other outcome goes on to the next card.
        if (outcome == ReportOutcome::Cancelled || outcome == ReportOutcome::Failed)
            break;
    }
}

void TfmPersParbNosac::hideEvent(QHideEvent *event)
{
    // The chosen employees are for this showing only.
    m_state.selection.clear();
    QDialog::hideEvent(event);
}

} // namespace risks
