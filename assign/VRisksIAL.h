#pragma once

// The protective-equipment groups of a workplace risk factor as a check list.
// Unlike the other two lists it builds itself when shown and saves itself:
// "Saglabāt" writes the changed ticks and closes.

#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace risks {

class TDM;

class TfmVRisksIAL : public QDialog
{
    Q_OBJECT

public:
    explicit TfmVRisksIAL(TDM &dm, QWidget *parent = nullptr);

    // The workplace risk factor the list is for; set before showing.
    int VRisksID = 0;

    QTreeWidget *lvIAL;
    QPushButton *buOk;
    QPushButton *buCancel;

    // Links every ticked group that is not present and unlinks every unticked
    // present one, in one transaction; the items then carry their new present
    // marks, so saving again in the same showing writes nothing. Re-runs the
    // risk factor's group query for the main window's grid.
    void SaveIzmainas();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setTexts();
    // Every group, the ones the risk factor has ticked and present.
    void FormShow();
    void buOkClick();

    TDM &m_dm;
};

} // namespace risks
