#include "catalog/RiskCatalogCommands.h"

#include "catalog/RisksPasak.h"

#include "app/Main.h"
#include "app/User.h"
#include "data/Dati.h"

#include <QAction>

namespace risks {

TfmRisksPasak &fmRisksPasak(TfmMain &main)
{
    auto *window = main.findChild<TfmRisksPasak *>(QStringLiteral("fmRisksPasak"), Qt::FindDirectChildrenOnly);
    if (!window) {
        window = new TfmRisksPasak(*DM, &main);
        window->setPrintContextSource(
            [&main] { return PrintContext{main.UznNosaukums, main.printoutDate(), main.Valoda == 1}; });
    }
    return *window;
}

void connectRiskCatalogCommands(TfmMain &main)
{
    main.connectCommand(main.miPasak, [&main] {
        user().runModal(&fmRisksPasak(main));
        main.cbStrVienChange();
    });
}

} // namespace risks
