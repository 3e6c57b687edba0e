/*
 * Wires the risk catalogue command: the catalogue window runs modally, then the unit selection
 * runs again so the tree shows changed names.
 */
#include "catalog/RiskCatalogCommands.h"

#include "catalog/RisksPasak.h"

#include "tree/Workbench.h"
#include "shell/User.h"
#include "catalog/CatalogWindows.h"
#include "data/Dati.h"

#include <QAction>

namespace risks {

TfmRisksPasak &fmRisksPasak(Workbench &main)
{
    return catalogWindow<TfmRisksPasak>(main, "fmRisksPasak");
}

void connectRiskCatalogCommands(Workbench &main)
{
    main.connectCommand(main.miPasak, [&main] {
        user().runModal(&fmRisksPasak(main));
        main.cbStrVienChange();
    });
}

} // namespace risks
