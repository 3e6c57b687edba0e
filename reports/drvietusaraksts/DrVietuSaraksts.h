#pragma once

// The workplace list: units, environments and workplaces of a scope,
// optionally with each workplace's picture and workers.

#include "reports/scope/ScopeChoice.h"
#include "print/SelectionButtons.h"
#include "reports/scope/WorkplaceListLayout.h"
#include "reports/scope/WorkplaceListSheet.h"

#include <QDialog>

class QCheckBox;

namespace risks {

class TDM;

namespace report {

struct DrVietuSarakstsRequest
{
    Scope scope;
    bool workers = false;  // chPers
    bool pictures = false; // chAttels
    bool titleDate = true;
    PrintContext context;
};

WorkplaceListForm drVietuSarakstsForm(const DrVietuSarakstsRequest &request);
std::optional<ReportDocument> buildDrVietuSaraksts(const Connection &db, const DrVietuSarakstsRequest &request,
                                                   const ReportRun &run);
// The workbook of the same workplaces; false when there are none.
bool drVietuSarakstsSheet(const Connection &db, const DrVietuSarakstsRequest &request, SheetSink &sink);

} // namespace report

class TfmDrVietuSaraksts : public QDialog
{
    Q_OBJECT

public:
    explicit TfmDrVietuSaraksts(TDM &dm, QWidget *parent = nullptr);

    void FormShow(const SelectionMainState &state);

    ScopeChoice *scope;
    QRadioButton *rbAll, *rbStrVien, *rbVide;
    QComboBox *cbStrVienPasak, *cbVidePasak;
    QCheckBox *chPers, *chAttels, *chDat;
    QPushButton *buSkatit, *buDrukat, *buCancel;

private:
    void buSkatitClick(bool preview);

    TDM &m_dm;
    SelectionButtons m_buttons;
    PrintContext m_context;
};

} // namespace risks
