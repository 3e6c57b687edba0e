#include "reports/drpers/DrPers.h"

#include "app/User.h"
#include "data/Dati.h"
#include "reports/ReportOutput.h"
#include "reports/drpers/DrPersLayout.h"
#include "reports/drpers/DrPersSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace risks {

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

template <typename W>
W *named(W *widget, const char *name)
{
    widget->setObjectName(QString::fromLatin1(name));
    return widget;
}

} // namespace

TfmDrPers::TfmDrPers(TDM &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("fmDrPers"));
    createControls();
}

QString TfmDrPers::tx(const char *latvian, const char *english) const
{
    return m_state.context.tx(s(latvian), s(english));
}

void TfmDrPers::createControls()
{
    setWindowTitle(s("Datu atlase personāla riska novērtējumam"));
    auto *layout = new QVBoxLayout(this);

    employees = new EmployeeScope(m_dm.ADOConnection1, this, "rbVisi",
                                   {{"rbDarbinieks", "Darbinieki - pēc izvēles"}});
    rbVisi = employees->rbAll;
    rbStrVien = employees->rbStrVien;
    rbDarbinieks = employees->pickOptions.first();
    cbStrVien = employees->cbStrVien;
    buSaraksts = employees->buSaraksts;
    lbDarbinieks = employees->lbDarbinieks;
    layout->addWidget(employees->box());

    chCelonis = named(new QCheckBox(s("Sarakstā parādīt risku cēloņus"), this), "chCelonis");
    chParaksts = named(new QCheckBox(s("Drukāt darbinieka paraksta vietu par iepazīšanos"), this), "chParaksts");
    chDat = named(new QCheckBox(s("Drukāt datumu"), this), "chDat");
    for (QCheckBox *c : {chCelonis, chParaksts, chDat})
        layout->addWidget(c);

    m_buttons = SelectionButtons::add(this, layout, [this](bool preview) { buSkatitClick(preview); });
    buSkatit = m_buttons.buSkatit;
    buDrukat = m_buttons.buDrukat;
    buCancel = m_buttons.buCancel;
}

void TfmDrPers::setEnglishCaptions()
{
    setWindowTitle(s("Select data for personnel risk assessment"));
    rbVisi->setText(s("Employees - all"));
    rbStrVien->setText(s("Employees - from selected department"));
    rbDarbinieks->setText(s("Employees"));
    buSaraksts->setText(s("List"));
    chCelonis->setText(s("Show the causes of risk"));
    chParaksts->setText(s("Print employee's signature on the disclosure"));
    chDat->setText(s("Print date"));
    m_buttons.setEnglish(true);
}

void TfmDrPers::FormShow(const SelectionMainState &state)
{
    m_state = state;
    if (state.context.english)
        setEnglishCaptions();
    employees->show(state);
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
    if (rbDarbinieks->isChecked()) {
        r.employees = employees->chosen();
        const QString n = QString::number(r.employees.size());
        question = preview ? tx("Izdruka tiks parādīta tik reizes cik reizes ir atzīmēti darbinieki.",
                                "Prints will be shown as many times as employees are selected - ")
                           : tx("Izdruka tiks drukāta katram atzīmētajam darbiniekam.",
                                "Print will be printed for every selected employee.");
        if (preview && english)
            question += n + s(" times.");
        question += tx("\n\nVai turpināt?", "\n\nTo continue?");
    } else if (rbStrVien->isChecked()) {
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
        question = preview ? s("Izdruka tiks parādīta tik reizes, cik organizācijā  ir darbinieki - ")
                                 + QString::number(r.employees.size()) + s(" reizes.")
                           : s("Izdruka tiks drukāta katram organizācijas darbiniekam.");
        question += s("\n\nVai turpināt?");
    }
    // Nobody to report on: say so rather than ask about 0 reports.
    if (r.employees.isEmpty()) {
        showError(tx("Kļūda", "Error"), tx("Dati nav atrasti!", "Data not found!"));
        return;
    }
    if (!ask(rbVisi->isChecked() ? s("Uzmanību!") : tx("Uzmanību!", "Warning!"), question))
        return;

    // One preview or print job per employee; stopping one stops the rest.
    // Each preview saves the one workbook of all of them.
    const ReportDestination destination = preview ? ReportDestination::Preview : ReportDestination::Printer;
    const report::SheetBuild sheet = [&](report::SheetSink &sink) { return report::drPersSheet(db, r, sink); };
    report::runDrPers(db, r, [&](const report::DrPersEmployee &employee) {
        const ReportOutcome outcome = reportOutput().deliver(
            [&](const report::ReportRun &run) -> std::optional<report::ReportDocument> {
                return report::layoutDrPers(employee, r, run);
            },
            r.context, destination, sheet);
        return outcome == ReportOutcome::Done;
    });
}

void TfmDrPers::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace risks
