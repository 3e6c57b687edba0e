/*
 * Searches for a risk picked from the risk catalogue and finds the workplaces where it was
 * assigned. This class gives its base search window the candidates from the risk table, the risk
 * query, the check that the main tree shows risks, and node matching.
 */
#include "search/MekletRisks.h"

#include "tree/Workbench.h"
#include "tree/WorkplaceTree.h"
#include "data/Dati.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace risks {

TfmMekletRisks::TfmMekletRisks(Workbench &main)
    : TSearchWindow(main, "fmMekletRisks", QStringLiteral("Meklēt risku"), "cbRisks",
                    {QStringLiteral("Nav ievadīts risks!"), QStringLiteral("Risks darba vietās nav atrasts!"),
                     QStringLiteral("Risks struktūrvienības darba vietās nav atrasts!"),
                     QStringLiteral("Riska meklēšana nav iespējama, jo galvenajā sarakstā ieslēgts režīms "
                                    "<Nerādīt risku>!"),
                     QStringLiteral("Risks nav atrasts!")})
{
    cbRisks = combo;
    auto *label = new QLabel(QStringLiteral("Risks"), this);
    label->setBuddy(cbRisks);
    inputRow->addWidget(label);
    inputRow->addWidget(cbRisks, 1);
}

QList<SearchCandidate> TfmMekletRisks::readCandidates()
{
    return readRiskCandidates(DM->ADOConnection1);
}

QList<SearchRow> TfmMekletRisks::search(int key, int strVienID)
{
    return findPlaces(DM->ADOConnection1, SearchKind::Risk, key, {}, strVienID);
}

bool TfmMekletRisks::mainTreeShowsItems() const
{
    return m_main.chRisks->isChecked();
}

// Level 1 nodes match by environment key; every deeper node is compared by its assigned-risk key.
bool TfmMekletRisks::matches(int level, int key, const TTreeNodeData &node) const
{
    return level == 1 ? node.VideID == key : node.VRisksID == key;
}

} // namespace risks
