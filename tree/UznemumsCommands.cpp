/*
 * Connects the organisation window to the main window. The window is created once and kept.
 * miOrganizacijaClick shows it modally and then rereads the stored method for the status bar.
 * guideFirstStart opens it with the hint only while Uznemums has no rows.
 */
#include "tree/UznemumsCommands.h"

#include "shell/KeptWindow.h"
#include "tree/Workbench.h"
#include "shell/User.h"
#include "tree/Uznemums.h"
#include "tree/UznemumsData.h"
#include "data/Dati.h"

#include <QLabel>
#include <QScopeGuard>

namespace risks {

TfmUznemums &fmUznemums(Workbench &main)
{
    return keptWindow<TfmUznemums>(main, QStringLiteral("fmUznemums"), *DM);
}

void miOrganizacijaClick(Workbench &main)
{
    const int before = main.NovertMetode;
    user().runModal(&fmUznemums(main));
    const int method = readOrganisation(DM->ADOConnection1).NovertMetode;
    if (method <= 0)
        return;
    main.NovertMetode = method;
    main.stMetode->setText(riskMethodText(method));
    // A method stored for the first time only updates the status bar; replacing one, such as 1 by
    // 3, also rebuilds the tree.
    if (before > 0 && before != method)
        main.cbStrVienChange();
}

bool guideFirstStart(Workbench &main)
{
    const bool recorded =
        DM->ADOConnection1.scalar(QStringLiteral("SELECT COUNT(*) FROM Uznemums")).toInt() > 0;
    if (recorded)
        return false;
    TfmUznemums &window = fmUznemums(main);
    window.setGuide(true);
    const auto plain = qScopeGuard([&window] { window.setGuide(false); });
    miOrganizacijaClick(main);
    return true;
}

void connectUznemumsCommands(Workbench &main)
{
    main.connectCommand(main.miOrganizacija, [&main] { miOrganizacijaClick(main); });
}

} // namespace risks
