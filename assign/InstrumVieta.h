#pragma once

// Gives chosen work tools to chosen workers of one workplace; as the
// instructions' window, with the tools' names and texts.

#include "assign/InstrVieta.h"

namespace risks {

class TfmInstrumVieta : public TWorkplaceItems
{
    Q_OBJECT

public:
    TfmInstrumVieta(Connection &connection, Dataset &workplaceGrid, QWidget *parent = nullptr);
    QTreeWidget *lvInstrum;
};

} // namespace risks
