#pragma once

#include "catalog/ToolCatalogWindow.h"

namespace risks {

class Connection;

// True while some tool belongs to the group: such a group is kept.
bool toolGroupHasTools(const Connection &db, int groupId);

// The groups of work tools, sorted by name, on the data module's shared query.
class TfmInstrumGrupa : public TToolCatalogWindow
{
    Q_OBJECT

public:
    explicit TfmInstrumGrupa(TDM &dm, QWidget *parent = nullptr);

    Dataset *qInstrumentsGrupa;
    CatalogGrid *gridInstrGrupa;

protected:
    bool deleteRow(int key) override;
};

} // namespace risks
