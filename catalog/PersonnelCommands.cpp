#include "catalog/PersonnelCommands.h"

#include "app/KeptWindow.h"
#include "app/Main.h"
#include "app/User.h"
#include "catalog/CatalogWindows.h"
#include "catalog/AmatsWindow.h"
#include "catalog/PersWindow.h"
#include "catalog/PersonalsWindow.h"
#include "data/Dati.h"

#include <QComboBox>

namespace risks {

TfmAmats &fmAmats(TfmMain &main)
{
    return catalogWindow<TfmAmats>(main, "fmAmats");
}

void miAmatiClick(TfmMain &main)
{
    user().runModal(&fmAmats(main));
    main.cbStrVienChange();
}

TfmPersonals &fmPersonals(TfmMain &main)
{
    return catalogWindow<TfmPersonals>(main, "fmPersonals");
}

void miPersonalsClick(TfmMain &main)
{
    user().runModal(&fmPersonals(main));
    main.cbStrVienChange();
}

TfmPers &fmPers(TfmMain &main)
{
    return keptWindow<TfmPers>(main, QStringLiteral("fmPers"), *DM, main);
}

void miStrVienPersClick(TfmMain &main)
{
    user().runModal(&fmPers(main));
    // The held workplace may belong to a unit that is gone; a copied risk
    // factor is kept while the program runs.
    main.CopyBuf.CopyVietaID = 0;
    main.StrVienIDs.clear();
    {
        const QSignalBlocker quiet(main.cbStrVien);
        main.cbStrVien->clear();
        Rows q = DM->ADOConnection1.exec(QStringLiteral("SELECT StrVienID, StrVien FROM StrVien"));
        while (q.next()) {
            main.cbStrVien->addItem(q.value(1).toString());
            main.StrVienIDs << q.value(0).toString();
        }
        main.cbStrVien->setCurrentIndex(-1);
    }
    main.cbStrVienChange();
}

void connectPersonnelCommands(TfmMain &main)
{
    main.connectCommand(main.miStrVienPers, [&main] { miStrVienPersClick(main); });
    main.connectCommand(main.miPersonals, [&main] { miPersonalsClick(main); });
    main.connectCommand(main.miAmati, [&main] { miAmatiClick(main); });
}

} // namespace risks
