#pragma once

// The selection window of the collective-measures report: the scope, the
// printout ("Izdruka Nr.1" or "Nr.2"), the workers and two signature lines.

#include "reports/scope/ScopeChoice.h"
#include "print/SelectionButtons.h"
#include "reports/scope/WorkplaceListLayout.h"
#include "reports/scope/WorkplaceListSheet.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace risks {

class TDM;

namespace report {

struct DrPasakumsRequest
{
    Scope scope;
    bool second = false;  // rbIzdruka2: the workplaces' own measures
    bool workers = false; // chPers
    std::array<ListSignature, 2> signatures;
    bool titleDate = true;
    PrintContext context;
};

WorkplaceListForm drPasakumsForm(const DrPasakumsRequest &request);
std::optional<ReportDocument> buildDrPasakums(const Connection &db, const DrPasakumsRequest &request,
                                              const ReportRun &run);
// The workbook of the same workplaces; false when there are none.
bool drPasakumsSheet(const Connection &db, const DrPasakumsRequest &request, SheetSink &sink);

} // namespace report

class TfmDrPasakums : public QDialog
{
    Q_OBJECT

public:
    explicit TfmDrPasakums(TDM &dm, QWidget *parent = nullptr);

    void FormShow(const SelectionMainState &state);
    // What the controls ask for now, scope aside.
    report::DrPasakumsRequest request() const;

    ScopeChoice *scope;
    QRadioButton *rbAll, *rbStrVien, *rbVide, *rbIzdruka1, *rbIzdruka2;
    QComboBox *cbStrVienPasak, *cbVidePasak;
    QCheckBox *chPers, *chParaksts1, *chParaksts2, *chDat;
    QLineEdit *edAmats1, *edUzvards1, *edAmats2, *edUzvards2;
    QLabel *lbAmats1, *lbAmats2, *lbUzvards1, *lbUzvards2, *lbSimb11, *lbSimb12, *lbSimb21, *lbSimb22;
    QPushButton *buSkatit, *buDrukat, *buCancel;

private:
    void setEnglish(bool english);
    void showSignature(int block);
    void buSkatitClick(bool preview);

    TDM &m_dm;
    SelectionButtons m_buttons;
    PrintContext m_context;
};

} // namespace risks
