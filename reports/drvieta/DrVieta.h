#pragma once

// The selection window of the workplace risk assessment: which workplaces,
// which layout and which optional parts. It only fills a request; the report
// itself is read and laid out by buildDrVieta.

#include "reports/drvieta/DrVietaRequest.h"
#include "print/SelectionButtons.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QPushButton;

namespace risks {

class ParticipantList;
class TDM;
class TickDateEdit;

// What the window takes from the main window each time it is shown.
struct DrVietaMainState
{
    int strVienID = 0;   // the unit chosen in cbStrVien, 0 when none
    QString unitName;    // its text
    int nodeLevel = -1;  // the selected node of tvVide: 0..2, -1 when none
    QString nodeText, parentText, grandparentText;
    int videID = 0, vietaID = 0; // from the node's TTreeNodeData
    QDate pickedDate;    // dpDatumsDruka when its tick box is ticked, else invalid
    PrintContext context;
};

class TfmDrVieta : public QDialog
{
    Q_OBJECT

public:
    explicit TfmDrVieta(TDM &dm, QWidget *parent = nullptr);

    // The showing: resets the window from the main window's state.
    void FormShow(const DrVietaMainState &state);
    // What the controls ask for now.
    report::DrVietaRequest request() const;

    QRadioButton *rbAll, *rbStrVien, *rbVide, *rbVieta;
    QCheckBox *chPers, *chRisks_NAV, *chCelonis, *chApraksts, *chAttels, *chPasakumi, *chRepNew, *chDrukatInstr, *chDat;
    QCheckBox *chParaksts1, *chParaksts2, *chParaksts30, *chParaksts4, *chParaksts3;
    QLabel *lbIestade1, *lbIestade2, *lbIestade30, *lbIestade4;
    QLabel *lbAmats1, *lbAmats2, *lbAmats30, *lbAmats4;
    QLabel *lbUzvards1, *lbUzvards2, *lbUzvards30, *lbUzvards4;
    QLineEdit *edIestade1, *edIestade2, *edIestade30, *edIestade4;
    QLineEdit *edAmats1, *edAmats2, *edAmats30, *edAmats4;
    QLineEdit *edUzvards1, *edUzvards2, *edUzvards30, *edUzvards4;
    TickDateEdit *dpDatums1, *dpDatums2, *dpDatums30, *dpDatums4;
    ParticipantList *lvDarb;
    QLabel *Label2, *Label3, *Label4, *Label5, *Label6;
    QLineEdit *edAtstarpe, *edlpp;
    QRadioButton *rbDrukatVelmo, *rbDrukatKovra;
    QPushButton *buSkatit, *buDrukat, *buCancel;

private:
    struct Block
    {
        QCheckBox *tick;
        QLabel *lbIestade, *lbAmats, *lbUzvards;
        QLineEdit *edIestade, *edAmats, *edUzvards;
        TickDateEdit *date;
    };
    void createControls();
    void setEnglishCaptions();
    void chParakstsClick(const Block &block);
    void chAprakstsClick();
    void chRepNewClick();
    void buSkatitClick(bool preview);
    QList<Block> blocks() const;

    TDM &m_dm;
    DrVietaMainState m_state;
    SelectionButtons m_buttons;
};

} // namespace risks
