#pragma once

// Finds where an employee works: by name from the list, or by the beginning
// of the employee number.

#include "search/SearchWindow.h"

class QLineEdit;
class QRadioButton;

namespace risks {

class TfmMekletPers : public TSearchWindow
{
    Q_OBJECT

public:
    explicit TfmMekletPers(Workbench &main);

    QComboBox *cbPers;
    QRadioButton *RadioButton1; // by surname
    QRadioButton *RadioButton2; // by number
    QLineEdit *edNum;

protected:
    QList<SearchCandidate> readCandidates() override;
    QWidget *emptyInput() override;
    QString missingInputMessage() const override;
    QList<SearchRow> search(int key, int strVienID) override;
    bool mainTreeShowsItems() const override;
    bool matches(int level, int key, const TTreeNodeData &node) const override;
    void prepare() override;

private:
    void bySurname();
    void byNumber();
};

} // namespace risks
