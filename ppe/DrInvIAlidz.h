#pragma once

// The selection window of the protective-equipment inventory list: the
// purchase period and whether items bought as 0 pieces are listed.

#include "ppe/PpeReportData.h"
#include "ppe/PpeSelection.h"

#include <QDialog>

class QCheckBox;
class QDateEdit;
class QPushButton;

namespace risks {

class TDM;

class TfmDrInvIAlidz : public QDialog
{
    Q_OBJECT

public:
    explicit TfmDrInvIAlidz(TDM &dm, QWidget *parent = nullptr);

    // The showing: this year's period, the options reset.
    void FormShow(const PpeMainState &state);
    report::InvIALidzRequest request() const;

    QDateEdit *dpNo, *dpLidz;
    QCheckBox *chNulle, *chDat;
    QPushButton *buSkatit, *buDrukat, *buCancel;

private:
    TDM &m_dm;
    PrintContext m_context;
};

} // namespace risks
