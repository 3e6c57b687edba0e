#pragma once

// The selection window of the validity control of issued protective
// equipment: the control date and whether the printout date is printed.

#include "ppe/PpeReportData.h"
#include "ppe/PpeSelection.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QPushButton;

namespace risks {

class TDM;

class TfmDrNovecIAlidz : public QDialog
{
    Q_OBJECT

public:
    explicit TfmDrNovecIAlidz(TDM &dm, QWidget *parent = nullptr);

    // The showing: today as the control date, the date printed.
    void FormShow(const PpeMainState &state);
    report::NovecIALidzRequest request() const;

    QDateEdit *dpDatums;
    QCheckBox *chDat;
    QPushButton *buSkatit, *buDrukat, *buCancel;

private:
    TDM &m_dm;
    PrintContext m_context;
};

} // namespace risks
