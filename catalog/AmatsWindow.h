#pragma once

#include "catalog/ToolCatalogWindow.h"

namespace risks {

// The positions with their profession codes, sorted by name, on the data
// module's shared position query.
class TfmAmats : public TToolCatalogWindow
{
    Q_OBJECT

public:
    explicit TfmAmats(TDM &dm, QWidget *parent = nullptr);

    Dataset *qAmats;
    CatalogGrid *gridAmats;
    QAction *&tbAlfabets = tbAkfabets;

protected:
    bool deleteRow(int key) override;
};

} // namespace risks
