#pragma once

// What the tool-group, tool, position and employee-list windows share: the
// catalogue grid with re-sort, delete and print on the toolbar. No
// documents are attached to these catalogues.

#include "catalog/CatalogGridWindow.h"

namespace risks {

using ToolCatalogSetup = CatalogGridSetup;

class TToolCatalogWindow : public TCatalogGridWindow
{
    Q_OBJECT

public:
    // Delete is enabled exactly when there are rows and none is being typed.
    void updateCommandStates() override;

protected:
    TToolCatalogWindow(const ToolCatalogSetup &setup, TDM &dm, Dataset *dataset, QWidget *parent);
};

} // namespace risks
