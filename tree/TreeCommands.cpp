/*
 * Builds, from the selected tree node and the copy buffer, a plain table of which tree menu items
 * are enabled, which pop-up items are shown and what the edit and delete items say.
 * treeCommandStates first turns every name from treeCommandNames off, then turns items on by the
 * node's level, its record and the picture flags. Each pop-up item's visibility is copied from its
 * menu item's enabled state through popupTwinName.
 */
#include "tree/TreeCommands.h"

#include "data/Texts.h"

namespace risks {

const QStringList &treeCommandNames()
{
    // Filled once by the lambda on the first call; later calls return the same list.
    static const QStringList names = [] {
        QStringList n;
        for (const char *name :
             {"miJVide", "miJVieta", "miJPersona", "miJRisks", "miJRisksVisi", "miCopyRisks", "miPasteRisks",
              "miJKait", "miJIALGrupa", "miJInstr", "miJInstrum", "miJIALidz", "miRSamPasak", "miLabot", "miDzest",
              "miCopy", "miPaste", "miPasakumi", "miNovertejums", "miVideNovert", "miVideBilde", "miVideBildeAdd",
              "miVideBildeShow", "miVideBildeDel", "miVideBildePrint", "miVietaBilde", "miVietaBildeAdd",
              "miVietaBildeShow", "miVietaBildeDel", "miVietaBildePrint"})
            n << QString::fromLatin1(name);
        return n;
    }();
    return names;
}

QString popupTwinName(const QString &menuItemName)
{
    // Drops the first two characters, whatever they are, so the name must carry a two-character
    // prefix: "miCopy" gives "poCopy".
    return QStringLiteral("po") + menuItemName.mid(2);
}

TreeCommandStates treeCommandStates(const TreeSelection &sel, const TCopyBuf &copyBuf)
{
    TreeCommandStates s;
    // Every name starts off, so any item not set below stays disabled, and the table always holds
    // every name.
    for (const QString &name : treeCommandNames())
        s.enabled.insert(name, false);
    // With no nodes only a new environment can be added; the pop-up table and both captions stay
    // empty, which leaves the captions as they are.
    if (sel.empty) {
        s.enabled[QStringLiteral("miJVide")] = true;
        return s;
    }

    const int L = sel.level;
    const TTreeNodeData &R = sel.data;
    const bool risk = isRiskNode(L, R);
    // An employee node is an item-level node whose record has PersonalsID of 1 or more.
    const bool employee = L == ItemLevel && R.PersonalsID >= 1;
    const auto set = [&s](const char *name, bool on) { s.enabled[QString::fromLatin1(name)] = on; };

    set("miJVide", true);
    set("miJVieta", L == EnvironmentLevel || L == WorkplaceLevel);
    for (const char *name : {"miJPersona", "miJRisks", "miJRisksVisi", "miCopy"})
        set(name, L == WorkplaceLevel);
    set("miCopyRisks", L == ItemLevel && R.VRisksID >= 1);
    set("miPasteRisks", L == WorkplaceLevel && copyBuf.CopyVRisksID >= 1);
    for (const char *name : {"miJKait", "miJIALGrupa", "miRSamPasak", "miNovertejums"})
        set(name, risk);
    set("miJInstr", L == WorkplaceLevel || employee);
    set("miJInstrum", L == WorkplaceLevel || employee);
    set("miJIALidz", employee);
    for (const char *name : {"miLabot", "miDzest", "miPasakumi"})
        set(name, true);
    set("miPaste", (L == EnvironmentLevel || L == WorkplaceLevel) && copyBuf.CopyVietaID >= 1);
    set("miVideNovert", L == EnvironmentLevel);
    set("miVideBilde", true);
    set("miVideBildeAdd", true);
    for (const char *name : {"miVideBildeShow", "miVideBildeDel", "miVideBildePrint"})
        set(name, sel.environmentHasPicture);
    set("miVietaBilde", L == WorkplaceLevel || L == ItemLevel);
    set("miVietaBildeAdd", L == WorkplaceLevel || L == ItemLevel);
    for (const char *name : {"miVietaBildeShow", "miVietaBildeDel", "miVietaBildePrint"})
        set(name, L != EnvironmentLevel && sel.workplaceHasPicture);

    // Each pop-up twin mirrors its menu item: poJVieta is visible exactly when miJVieta is
    // enabled.
    for (const char *name : {"miJVide", "miJVieta", "miJPersona", "miJRisks", "miJRisksVisi", "miJKait",
                             "miJIALGrupa", "miRSamPasak", "miJInstr", "miJInstrum", "miJIALidz", "miCopy"}) {
        const QString mi = QString::fromLatin1(name);
        s.popupVisible.insert(popupTwinName(mi), s.enabled.value(mi));
    }
    // Shown by level alone, even when nothing is copied and miPaste is disabled.
    s.popupVisible.insert(QStringLiteral("poPaste"), L == EnvironmentLevel || L == WorkplaceLevel);

    if (L == EnvironmentLevel) {
        s.labotCaption = tx(QStringLiteral("Labot darba vidi"), QStringLiteral("Edit working area"));
        s.dzestCaption = tx(QStringLiteral("Dzēst darba vidi"), QStringLiteral("Delete working area"));
    } else if (L == WorkplaceLevel) {
        s.labotCaption = tx(QStringLiteral("Labot darba vietu"), QStringLiteral("Edit working place"));
        s.dzestCaption = tx(QStringLiteral("Dzēst darba vietu"), QStringLiteral("Delete working place"));
    } else if (risk) {
        s.labotCaption = tx(QStringLiteral("Mainīt riska faktoru"), QStringLiteral("Change risk factor"));
        s.dzestCaption = tx(QStringLiteral("Dzēst riska faktoru"), QStringLiteral("Delete risk factor"));
    } else {
        s.labotCaption = tx(QStringLiteral("Mainīt darbinieku darba vietā"),
                            QStringLiteral("Change employee at working place"));
        s.dzestCaption = tx(QStringLiteral("Dzēst darbinieku darba vietā"),
                            QStringLiteral("Delete employee at working place"));
    }
    return s;
}

} // namespace risks
