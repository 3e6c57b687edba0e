/*
 * Builds the workplace list report and its workbook from a dialog's choices. The dialog gathers a
 * scope and three checkboxes into a DrVietuSarakstsRequest. buSkatitClick hands that request to
 * deliverReport with two callbacks: one lays out the printed document and the other writes the
 * sheet. Both read the workplaces with readListedWorkplaces and take one WorkplaceListForm from
 * drVietuSarakstsForm. As a result, the printed list and the workbook carry the same titles and
 * options.
 */
#include "reports/drvietusaraksts/DrVietuSaraksts.h"

#include "data/Dati.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

namespace report {

WorkplaceListForm drVietuSarakstsForm(const DrVietuSarakstsRequest &r)
{
    // Each text picks Latvian or English through the request's own print context, so the form
    // follows the language the request was made in.
    const auto tx = [&r](const char *lv, const char *en) { return r.context.tx(QString::fromUtf8(lv), QString::fromUtf8(en)); };
    WorkplaceListForm form;
    form.name = QStringLiteral("QRepDrVietuSaraksts");
    form.title = tx("Darba vietu saraksts", "Working place list");
    form.environmentLabel = tx("Darba vide:", "Working area:");
    form.workplaceLabel = tx("Darba vieta:", "Working place:");
    form.environmentRules = true;
    form.underlinedWorkplace = true;
    form.pictures = r.pictures;
    form.workers = r.workers;
    form.emptyLineWithoutWorkers = true;
    form.titleDate = r.titleDate;
    form.context = r.context;
    return form;
}

std::optional<ReportDocument> buildDrVietuSaraksts(const Connection &db, const DrVietuSarakstsRequest &request,
                                                   const ReportRun &run)
{
    // The read options are the workers choice, false, and the pictures choice; the run is passed
    // along with them to the read.
    const QList<ListedWorkplace> workplaces =
        readListedWorkplaces(db, request.scope, {request.workers, false, request.pictures}, run);
    // A scope with no workplaces yields no document instead of an empty one.
    if (workplaces.isEmpty())
        return std::nullopt;
    return layoutWorkplaceList(drVietuSarakstsForm(request), workplaces, run);
}

bool drVietuSarakstsSheet(const Connection &db, const DrVietuSarakstsRequest &request, SheetSink &sink)
{
    // A workbook carries no pictures.
    return workplaceListSheet(drVietuSarakstsForm(request),
                              readListedWorkplaces(db, request.scope, {request.workers, false, false}), sink);
}

} // namespace report

TfmDrVietuSaraksts::TfmDrVietuSaraksts(TDM &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("fmDrVietuSaraksts"));
    setWindowTitle(u"Datu atlase darba vietu sarakstam"_s);
    auto *layout = new QVBoxLayout(this);
    // ScopeChoice builds the radio buttons and the unit and environment lists over the connection;
    // the captions are given as three Latvian ones followed by three English ones.
    scope = new ScopeChoice(dm.ADOConnection1, this, "cbStrVienPasak", "cbVidePasak",
                            {u"Atlasīt visus datus"_s, u"Atlasīt datus struktūrvienībai"_s, u"Atlasīt datus darba videi"_s,
                             u"Select all data"_s, u"Select data for department"_s, QString()});
    // The dialog exposes the ScopeChoice's widgets under its own member names, so code that
    // reaches rbAll or cbStrVienPasak on the dialog gets the same widgets.
    rbAll = scope->rbAll;
    rbStrVien = scope->rbStrVien;
    rbVide = scope->rbVide;
    cbStrVienPasak = scope->unitList;
    cbVidePasak = scope->environmentList;
    layout->addWidget(scope->box());
    // Each checkbox gets its Latvian caption and an object name and is appended to the vertical
    // layout in call order, below the scope box.
    const auto check = [this, layout](const char *caption, const char *name) {
        auto *c = new QCheckBox(QString::fromUtf8(caption), this);
        c->setObjectName(QString::fromLatin1(name));
        layout->addWidget(c);
        return c;
    };
    chPers = check("Parādīt personālu darba vietās", "chPers");
    chAttels = check("Parādīt darba vietas attēlus", "chAttels");
    chDat = check("Drukāt datumu", "chDat");
    // The view and print buttons both call buSkatitClick, and the flag tells a preview from a
    // print.
    m_buttons = SelectionButtons::add(this, layout, [this](bool preview) { buSkatitClick(preview); });
    buSkatit = m_buttons.buSkatit;
    buDrukat = m_buttons.buDrukat;
    buCancel = m_buttons.buCancel;
}

void TfmDrVietuSaraksts::FormShow(const SelectionMainState &state)
{
    const bool english = state.context.english;
    setWindowTitle(english ? QStringLiteral("Select data for working place")
                           : QString::fromUtf8("Datu atlase darba vietu sarakstam"));
    chPers->setText(english ? QStringLiteral("Show with personnel") : QString::fromUtf8("Parādīt personālu darba vietās"));
    m_buttons.setEnglish(english);
    // The context is kept for the next click, and each show resets the checks: personnel off,
    // pictures off, date on.
    m_context = state.context;
    chPers->setChecked(false);
    chAttels->setChecked(false);
    chDat->setChecked(true);
    // Nothing is preselected: with a node selected the user picks the unit
    // and then the environment.
    scope->show(state, false);
}

void TfmDrVietuSaraksts::buSkatitClick(bool preview)
{
    const std::optional<report::Scope> chosen = scope->scope();
    // With no scope chosen, the click does nothing.
    if (!chosen)
        return;
    const report::DrVietuSarakstsRequest r{*chosen, chPers->isChecked(), chAttels->isChecked(), chDat->isChecked(),
                                          m_context};
    const Connection &db = m_dm.ADOConnection1;
    // Both callbacks build from the same request and connection, so preview, print and workbook
    // draw on one set of choices.
    deliverReport([&](const report::ReportRun &run) { return report::buildDrVietuSaraksts(db, r, run); }, r.context,
                  preview, [&](report::SheetSink &sink) { return report::drVietuSarakstsSheet(db, r, sink); });
}

} // namespace risks
