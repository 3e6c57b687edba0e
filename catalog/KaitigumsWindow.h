#pragma once

#include "catalog/DocCatalogWindow.h"

namespace risks {

class TDM;

// The harmful factors, each with its regulation annex and examination
// period. The window keeps its own query, sorted by annex and name.
class TfmKaitigums : public TDocCatalogWindow
{
    Q_OBJECT

public:
    explicit TfmKaitigums(TDM &dm, QWidget *parent = nullptr);

    Dataset *qKaitigums;
    CatalogGrid *gridKait;

protected:
    bool deleteDocRow(int key, const QString &doc) override;
};

} // namespace risks
