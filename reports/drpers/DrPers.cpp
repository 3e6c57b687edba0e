#include "reports/drpers/DrPers.h"

#include "app/User.h"
#include "data/Dati.h"
#include "reports/ReportOutput.h"
#include "reports/drpers/DrPersLayout.h"
#include "reports/drpers/DrPersSheet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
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

    auto *scope = new QGroupBox(this);
    auto *scopeLayout = new QVBoxLayout(scope);
    rbVisi = named(new QRadioButton(s("Darbinieki - Visi"), scope), "rbVisi");
    rbStrVien = named(new QRadioButton(s("Darbinieki - pēc struktūrvienības"), scope), "rbStrVien");
    cbStrVien = named(new QComboBox(scope), "cbStrVien");
    cbStrVien->setMinimumWidth(320);
    rbDarbinieks = named(new QRadioButton(s("Darbinieki - pēc izvēles"), scope), "rbDarbinieks");
    buSaraksts = named(new QPushButton(style()->standardIcon(QStyle::SP_FileDialogDetailedView), s("Saraksts"), scope),
                       "buSaraksts");
    buSaraksts->setAutoDefault(false);
    lbDarbinieks = named(new QLabel(scope), "lbDarbinieks");
    QFont boldFont = lbDarbinieks->font();
    boldFont.setBold(true);
    lbDarbinieks->setFont(boldFont);
    scopeLayout->addWidget(rbVisi);
    scopeLayout->addWidget(rbStrVien);
    auto *unit = new QHBoxLayout;
    unit->addSpacing(20);
    unit->addWidget(cbStrVien, 1);
    scopeLayout->addLayout(unit);
    scopeLayout->addWidget(rbDarbinieks);
    auto *pick = new QHBoxLayout;
    pick->addSpacing(20);
    pick->addWidget(buSaraksts);
    pick->addWidget(lbDarbinieks, 1);
    scopeLayout->addLayout(pick);
    layout->addWidget(scope);

    chCelonis = named(new QCheckBox(s("Sarakstā parādīt risku cēloņus"), this), "chCelonis");
    chParaksts = named(new QCheckBox(s("Drukāt darbinieka paraksta vietu par iepazīšanos"), this), "chParaksts");
    chDat = named(new QCheckBox(s("Drukāt datumu"), this), "chDat");
    for (QCheckBox *c : {chCelonis, chParaksts, chDat})
        layout->addWidget(c);

    auto *buttons = new QHBoxLayout;
    buSkatit = named(new QPushButton(s("Skatīt"), this), "buSkatit");
    buDrukat = named(new QPushButton(s("Drukāt"), this), "buDrukat");
    buCancel = named(new QPushButton(s("Atcelt"), this), "buCancel");
    buttons->addStretch();
    for (QPushButton *b : {buSkatit, buDrukat, buCancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    // A unit chosen in the list does not tick rbStrVien by itself.
    connect(rbVisi, &QRadioButton::clicked, this, [this] {
        lbDarbinieks->clear();
        cbStrVien->setCurrentIndex(-1);
    });
    connect(rbDarbinieks, &QRadioButton::clicked, this, [this] { cbStrVien->setCurrentIndex(-1); });
    connect(rbStrVien, &QRadioButton::clicked, lbDarbinieks, &QLabel::clear);
    connect(buSaraksts, &QPushButton::clicked, this, [this] { runCommand([this] { buSarakstsClick(); }); });
    connect(buSkatit, &QPushButton::clicked, this, [this] { runCommand([this] { buSkatitClick(true); }); });
    connect(buDrukat, &QPushButton::clicked, this, [this] { runCommand([this] { buSkatitClick(false); }); });
    connect(buCancel, &QPushButton::clicked, this, &QDialog::reject);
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
    buSkatit->setText(s("Preview"));
    buDrukat->setText(s("Print"));
    buCancel->setText(s("Cancel"));
}

void TfmDrPers::FormShow(const EmployeeReportState &state)
{
    m_state = state;
    if (state.context.english)
        setEnglishCaptions();
    copyUnits(cbStrVien, state);
    QRadioButton *first = cbStrVien->currentIndex() < 0 ? rbVisi : rbStrVien;
    first->setChecked(true);
    first->setFocus();
    lbDarbinieks->clear();
    chParaksts->setChecked(true);
    chCelonis->setChecked(false);
    chDat->setChecked(true);
    m_chosen.clear();
}

void TfmDrPers::buSarakstsClick()
{
    rbDarbinieks->setChecked(true);
    lbDarbinieks->clear();
    m_chosen.clear();
    const std::optional<QList<qint64>> picked =
        pickEmployees(parentWidget() ? *parentWidget() : *this, m_dm.ADOConnection1, m_state.context.english);
    if (!picked)
        return;
    m_chosen = *picked;
    lbDarbinieks->setText(pickedEmployeesText(m_chosen.size(), m_state.context.english));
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
    if (rbStrVien->isChecked() && cbStrVien->currentIndex() < 0) {
        showError(tx("Kļūda", "Error"), tx("Nav izvēlēta struktūrvienība!", "The department must be selected!"));
        return;
    }
    if (rbDarbinieks->isChecked() && lbDarbinieks->text().isEmpty()) {
        showError(tx("Kļūda", "Error"), tx("Nav izvēlēts darbinieks!", "You employee must be selected!"));
        return;
    }
    report::DrPersRequest r = request();
    const Connection &db = m_dm.ADOConnection1;
    QString question;
    if (rbDarbinieks->isChecked()) {
        r.employees = m_chosen;
        const QString n = QString::number(r.employees.size());
        question = preview ? tx("Izdruka tiks parādīta tik reizes cik reizes ir atzīmēti darbinieki.",
                                "Prints will be shown as many times as employees are selected - ")
                           : tx("Izdruka tiks drukāta katram atzīmētajam darbiniekam.",
                                "Print will be printed for every selected employee.");
        if (preview && english)
            question += n + s(" times.");
        question += tx("\n\nVai turpināt?", "\n\nTo continue?");
    } else if (rbStrVien->isChecked()) {
        r.employees = report::readDrPersEmployees(db, chosenUnit(cbStrVien, m_state));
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
