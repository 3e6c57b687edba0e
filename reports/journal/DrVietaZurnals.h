#pragma once

// The selection window of the instruction journal: whose rows, the kind of
// instruction, who gives it, and which of the two layouts.

#include "reports/journal/JournalRequest.h"
#include "reports/scope/EmployeeScope.h"
#include "print/SelectionButtons.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace risks {

class ParticipantList;
class TDM;

class TfmDrVietaZurnals : public QDialog
{
    Q_OBJECT

public:
    explicit TfmDrVietaZurnals(TDM &dm, QWidget *parent = nullptr);

    // The showing: resets the window from the main window's state.
    void FormShow(const SelectionMainState &state);
    // What the controls ask for now, for the given layout; the scope's keys
    // are those of the controls (the picked employees for a choice).
    report::JournalRequest request(report::JournalForm form) const;
    const QList<qint64> &chosenEmployees() const { return employees->chosen(); }

    EmployeeScope *employees;
    QRadioButton *rbAll, *rbStrVien, *rbDarbinieksViens, *rbDarbinieksVisi;
    QComboBox *cbStrVien;
    QPushButton *buSaraksts;
    QLabel *lbDarbinieks;
    QLabel *Label3;
    QRadioButton *rbInstrVeidsSak, *rbInstrVeidsAtk, *rbInstrVeidsNepl, *rbInstrVeidsMerka;
    QCheckBox *chParaksts1, *chParaksts2, *chParaksts3;
    QLabel *lbAmats1, *lbAmats2, *lbUzvards1, *lbUzvards2;
    QLineEdit *edAmats1, *edAmats2, *edUzvards1, *edUzvards2;
    ParticipantList *lvDarb;
    QCheckBox *chDat;
    QLabel *Label1, *Label2;
    QLineEdit *edAtstarpe;
    QRadioButton *rbDrukatVelmo, *rbDrukatKovra;
    QPushButton *buSkatit, *buDrukat, *buSkatitAmats, *buDrukatAmats, *buCancel;

private:
    void createControls();
    void setEnglishCaptions();
    void showInstructor(int which, bool on);
    void chParaksts3Click(bool on);
    void run(report::JournalForm form, bool preview);
    QString tx(const char *latvian, const char *english) const;

    TDM &m_dm;
    SelectionMainState m_state;
    SelectionButtons m_buttons;
};

} // namespace risks
