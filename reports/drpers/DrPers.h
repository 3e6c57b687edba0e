#pragma once

// The selection window of the personnel risk assessment: whose reports and
// which optional parts. Each employee's report is previewed or printed on
// its own, one after the other.

#include "reports/drpers/DrPersRequest.h"
#include "reports/scope/EmployeeScope.h"
#include "print/SelectionButtons.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace risks {

class TDM;

class TfmDrPers : public QDialog
{
    Q_OBJECT

public:
    explicit TfmDrPers(TDM &dm, QWidget *parent = nullptr);

    // The showing: resets the window from the main window's state.
    void FormShow(const SelectionMainState &state);
    // The options of the controls; the employees are chosen when running.
    report::DrPersRequest request() const;
    // The employees picked with buSaraksts and confirmed.
    const QList<qint64> &chosenEmployees() const { return employees->chosen(); }

    EmployeeScope *employees;
    QRadioButton *rbVisi, *rbStrVien, *rbDarbinieks;
    QComboBox *cbStrVien;
    QPushButton *buSaraksts;
    QLabel *lbDarbinieks;
    QCheckBox *chCelonis, *chParaksts, *chDat;
    QPushButton *buSkatit, *buDrukat, *buCancel;

private:
    void createControls();
    void setEnglishCaptions();
    void buSkatitClick(bool preview);
    QString tx(const char *latvian, const char *english) const;

    TDM &m_dm;
    SelectionMainState m_state;
    SelectionButtons m_buttons;
};

} // namespace risks
