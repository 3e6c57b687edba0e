#pragma once

// Finds the workplaces, and the risks there, that carry a harmful factor.

#include "search/SearchWindow.h"

namespace risks {

class TfmMekletKait : public TSearchWindow
{
    Q_OBJECT

public:
    explicit TfmMekletKait(Workbench &main);

    QComboBox *cbKait;

protected:
    QList<SearchCandidate> readCandidates() override;
    QList<SearchRow> search(int key, int strVienID) override;
    bool hasRiskLevel() const override { return true; }
    bool mainTreeShowsItems() const override;
    bool matches(int level, int key, const TTreeNodeData &node) const override;
};

} // namespace risks
