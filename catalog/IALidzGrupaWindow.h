#pragma once

#include "catalog/DocCatalogWindow.h"

namespace risks {

class TDM;

// Personal-protective-equipment groups, over the data module's shared query.
class TfmIALidzGrupa : public TDocCatalogWindow
{
    Q_OBJECT

public:
    explicit TfmIALidzGrupa(TDM &dm, QWidget *parent = nullptr);

    CatalogGrid *gridIALidzGrupa;

protected:
    bool deleteDocRow(int key, const QString &doc) override;
};

} // namespace risks
