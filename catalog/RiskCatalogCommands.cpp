#include "catalog/RiskCatalogCommands.h"

#include "catalog/RisksPasak.h"

#include "app/Main.h"
#include "app/User.h"
#include "catalog/CatalogWindows.h"
#include "data/Dati.h"

#include <QAction>

namespace risks {

TfmRisksPasak &fmRisksPasak(TfmMain &main)
{
    return catalogWindow<TfmRisksPasak>(main, "fmRisksPasak");
}

void connectRiskCatalogCommands(TfmMain &main)
{
    main.connectCommand(main.miPasak, [&main] {
        user().runModal(&fmRisksPasak(main));
        main.cbStrVienChange();
    });
}

} // namespace risks
