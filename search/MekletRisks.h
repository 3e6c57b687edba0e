#pragma once

// Finds the workplaces where a catalogue risk was assigned.

#include "search/SearchWindow.h"

namespace risks {

class TfmMekletRisks : public TSearchWindow
{
    Q_OBJECT

public:
    explicit TfmMekletRisks(Workbench &main);

    QComboBox *cbRisks;

protected:
    QList<SearchCandidate> readCandidates() override;
    QList<SearchRow> search(int key, int strVienID) override;
    bool mainTreeShowsItems() const override;
    bool matches(int level, int key, const TTreeNodeData &node) const override;
};

} // namespace risks
