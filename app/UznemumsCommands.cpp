/*
 * Opens the kept organisation dialog from the main window's menu, then brings the main window's
 * method display up to date from the database.
 */
#include "app/UznemumsCommands.h"

#include "app/KeptWindow.h"
#include "app/Main.h"
#include "app/Startup.h"
#include "app/User.h"
#include "app/Uznemums.h"
#include "app/UznemumsData.h"
#include "data/Dati.h"

#include <QLabel>

namespace risks {

TfmUznemums &fmUznemums(TfmMain &main)
{
    return keptWindow<TfmUznemums>(main, QStringLiteral("fmUznemums"), *DM);
}

void miOrganizacijaClick(TfmMain &main)
{
    const int before = main.NovertMetode;
    user().runModal(&fmUznemums(main));
    // The method is read from the database, not from the dialog, so a cancelled dialog finds the
    // stored method unchanged.
    const int method = readOrganisation(DM->ADOConnection1).NovertMetode;
    if (method <= 0)
        return;
    main.NovertMetode = method;
    main.stMetode->setText(riskMethodText(method));
    // A first choice, where before was 0, only updates the status text.
    if (before > 0 && before != method)
        main.cbStrVienChange();
}

void connectUznemumsCommands(TfmMain &main)
{
    main.connectCommand(main.miOrganizacija, [&main] { miOrganizacijaClick(main); });
}

} // namespace risks
