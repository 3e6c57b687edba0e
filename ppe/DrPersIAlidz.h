#pragma once

// The selection window of the personnel protective-equipment assessment:
// a unit's employees or one employee, and what the report adds.

#include "ppe/PpeReportData.h"
#include "ppe/PpeSelection.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

namespace risks {

class TDM;

class TfmDrPersIAlidz : public QDialog
{
    Q_OBJECT

public:
    explicit TfmDrPersIAlidz(TDM &dm, QWidget *parent = nullptr);

    // The showing: the units of the main window, the options reset; the
    // mode stays as it was.
    void FormShow(const PpeMainState &state);
    report::PersIALidzRequest request() const;

    QRadioButton *rbStrVien, *rbPersonals;
    QComboBox *cbStrVien, *cbPersonals;
    QCheckBox *chDat, *chVisasGrupas, *chParaksts;
    QPushButton *buSkatit, *buDrukat, *buCancel;

private:
    void cbStrVienChange();
    void modeChanged();
    void buSkatitClick(bool preview);

    TDM &m_dm;
    PpeMainState m_state;
    QList<int> m_employeeKeys;
};

} // namespace risks
