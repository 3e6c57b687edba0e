/*
 * Selection dialog for the work-environment risk assessment. The constructor builds a ScopeChoice,
 * copies its radio buttons and lists into the public members, and adds the date tick and the
 * selection buttons. FormShow switches the caption language, stores the print context and shows
 * the scope for the given state. buSkatitClick then uses that stored context. previewEnvironment
 * skips the radio buttons and takes its context from the caller. Both hand deliverReport a report
 * builder and a workbook writer over one request.
 */
#include "reports/drvide/DrVideNovRisksWindow.h"

#include "data/Dati.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

TfmDrVideNovRisks::TfmDrVideNovRisks(TDM &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("fmDrVideNovRisks"));
    setWindowTitle(u"Datu atlase darba vides riska novērtējumam"_s);
    auto *layout = new QVBoxLayout(this);
    // The scope box gets the connection, the object names of its two lists, and six captions: the
    // three Latvian ones first, then the three English ones.
    scope = new ScopeChoice(dm.ADOConnection1, this, "cbStrVienNovert", "cbVideNovert",
                            {u"Atlasīt visus datus"_s, u"Atlasīt datus struktūrvienībai"_s, u"Atlasīt datus darba videi"_s,
                             u"Select data for all working areas"_s, u"Select data for department"_s,
                             u"Select data for working area"_s});
    rbAll = scope->rbAll;
    rbStrVien = scope->rbStrVien;
    rbVide = scope->rbVide;
    cbStrVienNovert = scope->unitList;
    cbVideNovert = scope->environmentList;
    layout->addWidget(scope->box());
    chDat = new QCheckBox(u"Drukāt datumu"_s, this);
    chDat->setObjectName(QStringLiteral("chDat"));
    chDat->setChecked(true); // the environment assessment window prints with it before any showing
    layout->addWidget(chDat);
    // Both action buttons end in buSkatitClick; the flag they pass is forwarded unchanged as
    // deliverReport's preview argument.
    m_buttons = SelectionButtons::add(this, layout, [this](bool preview) { buSkatitClick(preview); });
    buSkatit = m_buttons.buSkatit;
    buDrukat = m_buttons.buDrukat;
    buCancel = m_buttons.buCancel;
}

void TfmDrVideNovRisks::FormShow(const SelectionMainState &state)
{
    const bool english = state.context.english;
    setWindowTitle(english ? QStringLiteral("Select data for working area risk assessment")
                           : QString::fromUtf8("Datu atlase darba vides riska novērtējumam"));
    m_buttons.setEnglish(english);
    m_context = state.context;
    // The date tick is set again on every showing, so an untick from the last use does not carry
    // over.
    chDat->setChecked(true);
    scope->show(state, true);
}

void TfmDrVideNovRisks::buSkatitClick(bool preview)
{
    const std::optional<report::Scope> chosen = scope->scope();
    // With no usable scope nothing is built, previewed or written.
    if (!chosen)
        return;
    const report::DrVideRequest request{*chosen, chDat->isChecked(), m_context};
    const Connection &db = m_dm.ADOConnection1;
    // The builder and the workbook writer get the same request, so the report and the sheet cover
    // the same environments.
    deliverReport([&](const report::ReportRun &run) { return report::buildDrVideNovRisks(db, request, run); },
                  request.context, preview,
                  [&](report::SheetSink &sink) { return report::drVideNovRisksSheet(db, request, sink); });
}

void TfmDrVideNovRisks::previewEnvironment(int videID, const PrintContext &context)
{
    // The scope is made directly as one environment with unit 0, so the radio buttons and lists
    // play no part here.
    const report::DrVideRequest request{{report::ScopeKind::Environment, 0, videID}, chDat->isChecked(), context};
    const Connection &db = m_dm.ADOConnection1;
    deliverReport([&](const report::ReportRun &run) { return report::buildDrVideNovRisks(db, request, run); },
                  request.context, true,
                  [&](report::SheetSink &sink) { return report::drVideNovRisksSheet(db, request, sink); });
}

} // namespace risks
