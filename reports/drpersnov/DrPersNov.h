#pragma once

// The selection window of the risk-related parameters report: the kind of
// item, optionally one item and one unit, and the long or short form. It
// only fills a request; buildDrPersNov reads and lays out the report.

#include "reports/drpersnov/DrPersNovRequest.h"
#include "print/SelectionButtons.h"
#include "reports/scope/SelectionState.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace risks {

class TDM;
class Dataset;

class TfmDrPersNov : public QDialog
{
    Q_OBJECT

public:
    explicit TfmDrPersNov(TDM &dm, QWidget *parent = nullptr);

    // The showing: every choice reset, the lists read afresh.
    void FormShow(const SelectionMainState &state);
    // What the controls ask for now.
    report::DrPersNovRequest request() const;

    QRadioButton *rbRisks, *rbKait, *rbIAL, *rbInstr, *rbInstrum;
    QComboBox *cbRisks, *cbKait, *cbIAL, *cbInstr, *cbInstrum;
    QToolButton *buRisks, *buKait, *buIAL, *buInstr, *buInstrum;
    QCheckBox *chPers, *chStrVien, *chDat;
    QComboBox *cbStrVien;
    QPushButton *buSkatit, *buDrukat, *buCancel;

private:
    struct Kind
    {
        report::PersNovKind kind;
        QRadioButton *option;
        QComboBox *list;
        QToolButton *clear;
    };
    QList<Kind> kinds() const;
    void createControls();
    void setEnglishCaptions();
    void showChosenList();
    void chPersClick();
    void buSkatitClick(bool preview);

    TDM &m_dm;
    SelectionMainState m_state;
    SelectionButtons m_buttons;
};

} // namespace risks
