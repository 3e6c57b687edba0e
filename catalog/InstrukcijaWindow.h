#pragma once

#include "catalog/DocCatalogWindow.h"

namespace risks {

class TDM;

// Instructions and certificates, over the data module's shared query.
class TfmInstrukcija : public TDocCatalogWindow
{
    Q_OBJECT

public:
    explicit TfmInstrukcija(TDM &dm, QWidget *parent = nullptr);

    CatalogGrid *gridInstrukcija;

protected:
    bool deleteDocRow(int key, const QString &doc) override;
};

} // namespace risks
