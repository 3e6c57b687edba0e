/*
 * Searches for a harmful factor picked from a list and finds the workplaces, and the risks in
 * them, that carry it. This class gives its base search window the combo's candidates from the
 * harmful-factor table, the harm query, the check that the main tree shows risks, and the rule for
 * matching tree nodes at each level.
 */
#include "search/MekletKait.h"

#include "tree/Workbench.h"
#include "tree/WorkplaceTree.h"
#include "data/Dati.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

namespace risks {

TfmMekletKait::TfmMekletKait(Workbench &main)
    : TSearchWindow(main, "fmMekletKait", QStringLiteral("Meklēt kaitīgumu"), "cbKait",
                    {QStringLiteral("Nav ievadīts kaitīgums!"), QStringLiteral("Kaitīgums darba vietās nav atrasts!"),
                     QStringLiteral("Kaitīgums struktūrvienības darba vietās nav atrasts!"),
                     QStringLiteral("Kaitīguma meklēšana nav iespējama, jo galvenajā sarakstā ieslēgts režīms "
                                    "<Nerādīt risku>!"),
                     QStringLiteral("Risks nav atrasts!")})
{
    cbKait = combo;
    auto *label = new QLabel(QStringLiteral("Kaitīgums"), this);
    label->setBuddy(cbKait);
    inputRow->addWidget(label);
    inputRow->addWidget(cbKait, 1);
}

QList<SearchCandidate> TfmMekletKait::readCandidates()
{
    return readHarmCandidates(DM->ADOConnection1);
}

QList<SearchRow> TfmMekletKait::search(int key, int strVienID)
{
    return findPlaces(DM->ADOConnection1, SearchKind::Harm, key, {}, strVienID);
}

bool TfmMekletKait::mainTreeShowsItems() const
{
    return m_main.chRisks->isChecked();
}

// Level 1 compares the environment key, level 2 the workplace key and any deeper level the
// assigned risk's key, so a harm hit can reach down to the risk under its workplace.
bool TfmMekletKait::matches(int level, int key, const TTreeNodeData &node) const
{
    if (level == 1)
        return node.VideID == key;
    // The workplace's own node comes before its children in tree order.
    return level == 2 ? node.VietaID == key : node.VRisksID == key;
}

} // namespace risks
