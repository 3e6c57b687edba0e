/*
 * The selection window of the personnel risk assessment. An EmployeeScope chooses everyone, one
 * unit or picked employees; three check boxes choose the optional parts; and the shared preview
 * and print buttons both lead to buSkatitClick. FormShow must run before each showing, because it
 * stores the main window's state, which tx, the captions and the request all read. buSkatitClick
 * resolves the employee keys, asks the user to confirm how many reports will follow, and then
 * delivers one report per employee through the report output.
 */
#include "reports/drpers/DrPers.h"

#include "shell/Named.h"
#include "shell/User.h"
#include "data/Dati.h"
#include "print/ReportOutput.h"
#include "reports/drpers/DrPersLayout.h"
#include "reports/drpers/DrPersSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

TfmDrPers::TfmDrPers(TDM &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("fmDrPers"));
    createControls();
}

QString TfmDrPers::tx(const char *latvian, const char *english) const
{
    // Chooses between the two texts through the context stored by FormShow.
    return m_state.context.tx(QString::fromUtf8(latvian), QString::fromUtf8(english));
}

void TfmDrPers::createControls()
{
    setWindowTitle(u"Datu atlase personāla riska novērtējumam"_s);
    auto *layout = new QVBoxLayout(this);

    // The scope box builds the radio buttons, the unit combo and the list button. The window keeps
    // its own pointers to them under its public member names.
    employees = new EmployeeScope(m_dm.ADOConnection1, this, "rbVisi",
                                   {{"rbDarbinieks", "Darbinieki - pēc izvēles"}});
    rbVisi = employees->rbAll;
    rbStrVien = employees->rbStrVien;
    rbDarbinieks = employees->pickOptions.first();
    cbStrVien = employees->cbStrVien;
    buSaraksts = employees->buSaraksts;
    lbDarbinieks = employees->lbDarbinieks;
    layout->addWidget(employees->box());

    chCelonis = named(new QCheckBox(u"Sarakstā parādīt risku cēloņus"_s, this), "chCelonis");
    chParaksts = named(new QCheckBox(u"Drukāt darbinieka paraksta vietu par iepazīšanos"_s, this), "chParaksts");
    chDat = named(new QCheckBox(u"Drukāt datumu"_s, this), "chDat");
    for (QCheckBox *c : {chCelonis, chParaksts, chDat})
        layout->addWidget(c);

    // Both the preview and the print button call buSkatitClick, told apart by the preview flag.
    m_buttons = SelectionButtons::add(this, layout, [this](bool preview) { buSkatitClick(preview); });
    rejectOnAnyEscape(this);
    buSkatit = m_buttons.buSkatit;
    buDrukat = m_buttons.buDrukat;
    buCancel = m_buttons.buCancel;
}

void TfmDrPers::setEnglishCaptions()
{
    setWindowTitle(u"Select data for personnel risk assessment"_s);
    rbVisi->setText(u"Employees - all"_s);
    rbStrVien->setText(u"Employees - from selected department"_s);
    rbDarbinieks->setText(u"Employees"_s);
    buSaraksts->setText(u"List"_s);
    chCelonis->setText(u"Show the causes of risk"_s);
    chParaksts->setText(u"Print employee's signature on the disclosure"_s);
    chDat->setText(u"Print date"_s);
    m_buttons.setEnglish(true);
}

void TfmDrPers::FormShow(const SelectionMainState &state)
{
    m_state = state;
    if (state.context.english)
        setEnglishCaptions();
    employees->show(state);
    // The check boxes are reset on every showing: signature and date on, causes off.
    chParaksts->setChecked(true);
    chCelonis->setChecked(false);
    chDat->setChecked(true);
}

report::DrPersRequest TfmDrPers::request() const
{
    report::DrPersRequest r;
    r.causes = chCelonis->isChecked();
    r.acknowledgement = chParaksts->isChecked();
    r.titleDate = chDat->isChecked();
    r.context = m_state.context;
    return r;
}

void TfmDrPers::buSkatitClick(bool preview)
{
    const bool english = m_state.context.english;
    if (!employees->complete())
        return;
    report::DrPersRequest r = request();
    const Connection &db = m_dm.ADOConnection1;
    QString question;
    // Each scope fills r.employees with keys and builds its confirmation text. Only the English
    // preview text for picked employees ends mid-sentence and gets the count appended, for example
    // "... selected - 3 times.".
    if (rbDarbinieks->isChecked()) {
        r.employees = employees->chosen();
        const QString n = QString::number(r.employees.size());
        question = preview ? tx("Izdruka tiks parādīta tik reizes cik reizes ir atzīmēti darbinieki.",
                                "Prints will be shown as many times as employees are selected - ")
                           : tx("Izdruka tiks drukāta katram atzīmētajam darbiniekam.",
                                "Print will be printed for every selected employee.");
        if (preview && english)
            question += n + u" times."_s;
        question += tx("\n\nVai turpināt?", "\n\nTo continue?");
    } else if (rbStrVien->isChecked()) {
        // A unit's employees are read by its unit key; the last branch passes 0, which reads the
        // whole organisation.
        r.employees = report::readDrPersEmployees(db, employees->chosenUnit());
        const QString n = QString::number(r.employees.size());
        question = preview ? tx("Izdruka tiks parādīta tik reizes, cik struktūrvienībā ir darbinieki - ",
                                "Prints will be shown as many times as employees are in the department - ")
                                 + n + tx(" reizes.", " times.")
                           : tx("Izdruka tiks drukāta katram struktūrvienības darbiniekam.",
                                "Print will be printed for every employee of selected deparment.");
        question += tx("\n\nVai turpināt?", "\n\nTo continue?");
    } else {
        // These two questions have no English form.
        r.employees = report::readDrPersEmployees(db, 0);
        question = preview ? u"Izdruka tiks parādīta tik reizes, cik organizācijā  ir darbinieki - "_s
                                 + QString::number(r.employees.size()) + u" reizes."_s
                           : u"Izdruka tiks drukāta katram organizācijas darbiniekam."_s;
        question += u"\n\nVai turpināt?"_s;
    }
    // Nobody to report on: say so rather than ask about 0 reports.
    if (r.employees.isEmpty()) {
        showError(tx("Kļūda", "Error"), tx("Dati nav atrasti!", "Data not found!"));
        return;
    }
    // With the all scope the title stays Latvian, matching its Latvian-only question.
    if (!ask(rbVisi->isChecked() ? u"Uzmanību!"_s : tx("Uzmanību!", "Warning!"), question))
        return;

    // One preview or print job per employee; stopping one stops the rest.
    // Each preview saves the one workbook of all of them.
    const ReportDestination destination = preview ? ReportDestination::Preview : ReportDestination::Printer;
    // The sheet is built from the whole request r, not from the employee currently being
    // delivered.
    const report::SheetBuild sheet = [&](report::SheetSink &sink) { return report::drPersSheet(db, r, sink); };
    report::runDrPers(db, r, [&](const report::DrPersEmployee &employee) {
        const ReportOutcome outcome = reportOutput().deliver(
            [&](const report::ReportRun &run) -> std::optional<report::ReportDocument> {
                return report::layoutDrPers(employee, r, run);
            },
            r.context, destination, sheet);
        // Any outcome other than Done returns false, and runDrPers then stops before the next
        // employee.
        return outcome == ReportOutcome::Done;
    });
}

} // namespace risks
