#pragma once

#include "catalog/ToolCatalogWindow.h"

namespace risks {

// The work tools, each in one group, on the data module's shared query
// sorted by group and name. Tools are not deleted from here.
class TfmInstruments : public TToolCatalogWindow
{
    Q_OBJECT

public:
    explicit TfmInstruments(TDM &dm, QWidget *parent = nullptr);

    Dataset *qInstruments;
    CatalogGrid *gridInstruments;

protected:
    bool deleteRow(int key) override;
    void openData() override;
    void closeData() override;

private:
    bool m_openedGroups = false; // the group list was opened for this showing
};

} // namespace risks
