#pragma once

// The selection window of the work-environment risk assessment.

#include "reports/drvide/DrVideNovRisks.h"
#include "reports/scope/ScopeChoice.h"
#include "print/SelectionButtons.h"

#include <QDialog>

class QCheckBox;

namespace risks {

class TDM;

class TfmDrVideNovRisks : public QDialog
{
    Q_OBJECT

public:
    explicit TfmDrVideNovRisks(TDM &dm, QWidget *parent = nullptr);

    void FormShow(const SelectionMainState &state);
    // Previews the report of one environment, as the environment assessment
    // window's print button does; the title date follows chDat.
    void previewEnvironment(int videID, const PrintContext &context);

    ScopeChoice *scope;
    QRadioButton *rbAll, *rbStrVien, *rbVide;
    QComboBox *cbStrVienNovert, *cbVideNovert;
    QCheckBox *chDat;
    QPushButton *buSkatit, *buDrukat, *buCancel;

private:
    void buSkatitClick(bool preview);

    TDM &m_dm;
    SelectionButtons m_buttons;
    PrintContext m_context;
};

} // namespace risks
