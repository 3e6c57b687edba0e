/*
 * Holds the collective-measures report's selection dialog and the functions that turn its request
 * into a printed report or a workbook. drPasakumsForm maps the request onto a WorkplaceListForm.
 * buildDrPasakums and drPasakumsSheet pass that form, with the workplaces read for the request's
 * scope, to the shared workplace-list layout or sheet. TfmDrPasakums builds its controls in the
 * constructor and resets them in FormShow. Its preview and print buttons gather request() and the
 * chosen scope and hand both builders to deliverReport.
 */
#include "reports/drvide/DrPasakums.h"

#include "shell/Named.h"
#include "data/Dati.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

namespace report {

WorkplaceListForm drPasakumsForm(const DrPasakumsRequest &r)
{
    const auto tx = [&r](const char *lv, const char *en) { return r.context.tx(QString::fromUtf8(lv), QString::fromUtf8(en)); };
    WorkplaceListForm form;
    // The layout's name tells printout 1 from printout 2.
    form.name = r.second ? QStringLiteral("QRepDrPasakums2") : QStringLiteral("QRepDrPasakums1");
    form.title = r.second ? tx("Darba aizsardzības pasākumi darba vietās", "Assessment of safety measures")
                          : tx("Kolektīvie darba aizsardzības pasākumi darba vidēm", "Assessment of safety measures");
    form.environmentLabel = tx("Darba vide:", "Working area:");
    form.workplaceLabel = tx("Darba vieta:", "Working place:");
    // Only printout 1 labels its measures; printout 2 numbers them instead.
    if (!r.second)
        form.measuresLabel = tx("Pasākumi:", "Safety measures:");
    form.workplaceRules = true;
    form.numberedMeasures = r.second;
    form.workers = r.workers;
    form.signatures = r.signatures;
    form.titleDate = r.titleDate;
    form.context = r.context;
    return form;
}

std::optional<ReportDocument> buildDrPasakums(const Connection &db, const DrPasakumsRequest &request,
                                              const ReportRun &run)
{
    const QList<ListedWorkplace> workplaces =
        readListedWorkplaces(db, request.scope, {request.workers, request.second, false}, run);
    if (workplaces.isEmpty())
        return std::nullopt;
    return layoutWorkplaceList(drPasakumsForm(request), workplaces, run);
}

bool drPasakumsSheet(const Connection &db, const DrPasakumsRequest &request, SheetSink &sink)
{
    // A workbook carries no pictures.
    return workplaceListSheet(drPasakumsForm(request),
                              readListedWorkplaces(db, request.scope, {request.workers, request.second, false}), sink);
}

} // namespace report

// Controls stack top to bottom: scope box, printout choice, personnel tick, the two signature
// blocks, date tick, buttons.
TfmDrPasakums::TfmDrPasakums(TDM &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("fmDrPasakums"));
    setWindowTitle(u"Datu atlase kolektīvo aizsardzības pasākumu novērtējumam"_s);
    auto *layout = new QVBoxLayout(this);
    // The two names go to the unit and environment lists; the six captions are the three choices
    // in Latvian, then in English.
    scope = new ScopeChoice(dm.ADOConnection1, this, "cbStrVienPasak", "cbVidePasak",
                            {u"Atlasīt visus datus"_s, u"Atlasīt datus struktūrvienībai"_s, u"Atlasīt datus darba videi"_s,
                             u"Select all data"_s, u"Select data for department"_s, u"Select data for working area"_s});
    // The public pointers alias the scope box's own controls, so they are reachable under these
    // names.
    rbAll = scope->rbAll;
    rbStrVien = scope->rbStrVien;
    rbVide = scope->rbVide;
    cbStrVienPasak = scope->unitList;
    cbVidePasak = scope->environmentList;
    layout->addWidget(scope->box());

    auto *printouts = new QWidget(this);
    auto *printoutLayout = new QVBoxLayout(printouts);
    rbIzdruka1 = named(new QRadioButton(u"Izdruka Nr.1 - Kolektīvie darba aizsardzības pasākumi darba vidēm"_s, printouts),
                       "rbIzdruka1");
    rbIzdruka2 = named(new QRadioButton(u"Izdruka Nr.2 - Darba aizsardzības pasākumi darba vietās"_s, printouts),
                       "rbIzdruka2");
    printoutLayout->addWidget(rbIzdruka1);
    printoutLayout->addWidget(rbIzdruka2);
    layout->addWidget(printouts);
    chPers = named(new QCheckBox(u"Parādīt kopā ar personālu"_s, this), "chPers");
    layout->addWidget(chPers);

    auto *grid = new QGridLayout;
    // Builds one signature block over three grid rows: the tick spanning three columns, then a
    // position row and a surname row, each with its edit and a "50 simboli" note. Both edits are
    // capped at 50 characters, and initial prefills the position.
    const auto block = [&](int row, const char *tick, const char *caption, QCheckBox *&ch, const char *amats,
                           QLabel *&lbAmats, QLineEdit *&edAmats, const char *simbA, QLabel *&lbSimbA, const char *uzv,
                           QLabel *&lbUzvards, QLineEdit *&edUzvards, const char *simbU, QLabel *&lbSimbU,
                           const char *lbA, const char *lbU, const char *initial) {
        ch = named(new QCheckBox(QString::fromUtf8(caption), this), tick);
        lbAmats = named(new QLabel(u"Amats"_s, this), lbA);
        edAmats = named(new QLineEdit(QString::fromUtf8(initial), this), amats);
        lbSimbA = named(new QLabel(u"50 simboli"_s, this), simbA);
        lbUzvards = named(new QLabel(u"Uzvārds"_s, this), lbU);
        edUzvards = named(new QLineEdit(this), uzv);
        lbSimbU = named(new QLabel(u"50 simboli"_s, this), simbU);
        for (QLineEdit *e : {edAmats, edUzvards})
            e->setMaxLength(50);
        grid->addWidget(ch, row, 0, 1, 3);
        grid->addWidget(lbAmats, row + 1, 0);
        grid->addWidget(edAmats, row + 1, 1);
        grid->addWidget(lbSimbA, row + 1, 2);
        grid->addWidget(lbUzvards, row + 2, 0);
        grid->addWidget(edUzvards, row + 2, 1);
        grid->addWidget(lbSimbU, row + 2, 2);
    };
    // The first block takes rows 0 to 2, the second rows 3 to 5.
    block(0, "chParaksts1", "Drukāt pirmo parakstu", chParaksts1, "edAmats1", lbAmats1, edAmats1, "lbSimb11", lbSimb11,
          "edUzvards1", lbUzvards1, edUzvards1, "lbSimb12", lbSimb12, "lbAmats1", "lbUzvards1", "Projekta vadītājs:");
    block(3, "chParaksts2", "Drukāt otro parakstu", chParaksts2, "edAmats2", lbAmats2, edAmats2, "lbSimb21", lbSimb21,
          "edUzvards2", lbUzvards2, edUzvards2, "lbSimb22", lbSimb22, "lbAmats2", "lbUzvards2", "Arodveselības ārsts:");
    // Only the edit column takes extra width.
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);
    chDat = named(new QCheckBox(u"Drukāt datumu"_s, this), "chDat");
    layout->addWidget(chDat);
    // Both preview and print end in buSkatitClick, told apart by the flag.
    m_buttons = SelectionButtons::add(this, layout, [this](bool preview) { buSkatitClick(preview); });
    buSkatit = m_buttons.buSkatit;
    buDrukat = m_buttons.buDrukat;
    buCancel = m_buttons.buCancel;

    // Toggling a signature tick shows or hides that block's six widgets.
    connect(chParaksts1, &QCheckBox::toggled, this, [this] { showSignature(0); });
    connect(chParaksts2, &QCheckBox::toggled, this, [this] { showSignature(1); });
}

// The "50 simboli" notes are the only block labels that keep their text in both languages.
void TfmDrPasakums::setEnglish(bool english)
{
    const auto tx = [english](const char *lv, const char *en) { return english ? QString::fromUtf8(en) : QString::fromUtf8(lv); };
    setWindowTitle(tx("Datu atlase kolektīvo aizsardzības pasākumu novērtējumam",
                      "Select data for safety measures assessment"));
    rbIzdruka1->setText(tx("Izdruka Nr.1 - Kolektīvie darba aizsardzības pasākumi darba vidēm",
                           " List No.1 - Collective protection measures working environments"));
    rbIzdruka2->setText(tx("Izdruka Nr.2 - Darba aizsardzības pasākumi darba vietās",
                           " List No.2 - Occupational health and safety measures ar workplaces"));
    chPers->setText(tx("Parādīt kopā ar personālu", "Show with personnel"));
    chParaksts1->setText(tx("Drukāt pirmo parakstu", "Print for the first signature"));
    chParaksts2->setText(tx("Drukāt otro parakstu", "Print for the second signature"));
    for (QLabel *l : {lbAmats1, lbAmats2})
        l->setText(tx("Amats", "Avocation"));
    for (QLabel *l : {lbUzvards1, lbUzvards2})
        l->setText(tx("Uzvārds", "Last name"));
    chDat->setText(tx("Drukāt datumu", "Print date"));
    m_buttons.setEnglish(english);
}

// Block 0 is the first signature; any other value is the second.
void TfmDrPasakums::showSignature(int block)
{
    const bool on = (block == 0 ? chParaksts1 : chParaksts2)->isChecked();
    const QList<QWidget *> parts = block == 0
                                       ? QList<QWidget *>{lbAmats1, edAmats1, lbSimb11, lbUzvards1, edUzvards1, lbSimb12}
                                       : QList<QWidget *>{lbAmats2, edAmats2, lbSimb21, lbUzvards2, edUzvards2, lbSimb22};
    for (QWidget *w : parts)
        w->setVisible(on);
}

// Each opening resets the choices: date on, personnel and both signatures off, printout 1.
// showSignature is called directly because setChecked(false) on a box that is already unchecked
// emits no toggled signal, so the blocks could stay visible otherwise.
void TfmDrPasakums::FormShow(const SelectionMainState &state)
{
    setEnglish(state.context.english);
    // Kept for request(), which copies it into every report request.
    m_context = state.context;
    chDat->setChecked(true);
    chPers->setChecked(false);
    chParaksts1->setChecked(false);
    chParaksts2->setChecked(false);
    showSignature(0);
    showSignature(1);
    rbIzdruka1->setChecked(true);
    scope->show(state, true);
}

// scope is left at its default; buSkatitClick fills it in.
report::DrPasakumsRequest TfmDrPasakums::request() const
{
    report::DrPasakumsRequest r;
    r.second = rbIzdruka2->isChecked();
    r.workers = chPers->isChecked();
    r.signatures[0] = {chParaksts1->isChecked(), edAmats1->text(), edUzvards1->text()};
    r.signatures[1] = {chParaksts2->isChecked(), edAmats2->text(), edUzvards2->text()};
    r.titleDate = chDat->isChecked();
    r.context = m_context;
    return r;
}

void TfmDrPasakums::buSkatitClick(bool preview)
{
    const std::optional<report::Scope> chosen = scope->scope();
    // When the scope control yields no scope, nothing is delivered.
    if (!chosen)
        return;
    report::DrPasakumsRequest r = request();
    r.scope = *chosen;
    const Connection &db = m_dm.ADOConnection1;
    deliverReport([&](const report::ReportRun &run) { return report::buildDrPasakums(db, r, run); }, r.context,
                  preview, [&](report::SheetSink &sink) { return report::drPasakumsSheet(db, r, sink); });
}

} // namespace risks
