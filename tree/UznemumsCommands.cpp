#include "tree/UznemumsCommands.h"

#include "shell/KeptWindow.h"
#include "tree/Workbench.h"
#include "shell/User.h"
#include "tree/Uznemums.h"
#include "tree/UznemumsData.h"
#include "data/Dati.h"

#include <QLabel>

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
    if (before > 0 && before != method)
        main.cbStrVienChange();
}

void connectUznemumsCommands(Workbench &main)
{
    main.connectCommand(main.miOrganizacija, [&main] { miOrganizacijaClick(main); });
}

} // namespace risks
