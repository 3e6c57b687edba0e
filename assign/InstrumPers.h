#pragma once

// The work tools of one placement as a check list: tool group and tool name,
// without column headers; otherwise as the instructions' list.

#include "assign/InstrPers.h"

namespace risks {

class TfmInstrumPers : public TWorkerItemList
{
    Q_OBJECT

public:
    explicit TfmInstrumPers(QWidget *parent = nullptr);
    QTreeWidget *lvInstrum;
};

} // namespace risks
