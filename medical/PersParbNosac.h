#pragma once

// The options for printing examination cards, and whom the cards are for:
// one employee, or the employees chosen from the whole organisation.

#include "medical/ExamReportData.h"

#include <QDialog>
#include <QList>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace risks {

class TDM;

// Whom the cards are printed for. A selection keeps one entry per employee
// of the choice list, in its order: the key when chosen, 0 when not.
struct ExamCardState
{
    int personalsID = 0;
    QList<int> selection;

    bool isSelection() const { return !selection.isEmpty(); }
    // The employees to print, in list order.
    QList<int> employees() const;
};

class TfmPersParbNosac : public QDialog
{
    Q_OBJECT

public:
    TfmPersParbNosac(TDM &dm, QWidget *parent);

    // The cards are for this one employee.
    void setEmployee(int personalsID, const QString &name);
    const ExamCardState &cardState() const { return m_state; }
    // Asks for employees in the choice window; a confirmed choice of at
    // least one becomes the card state.
    void buSarakstsClick();
    // The showing's reset: the signers from the organisation record, the
    // options at their defaults; the medical institution is kept.
    void FormShow();
    // The card page of one employee as the options ask for it.
    report::ExamCardRequest cardRequest(int personalsID, report::ExamCardPage page) const;
    // The six buttons: the page of the card for each employee to print.
    void printCards(report::ExamCardPage page, bool preview);

    QLabel *lbDarbinieks;
    QPushButton *buSaraksts;
    QLabel *lbMedIestade;
    QLineEdit *edMedIest;
    QLabel *lbParbVeids;
    QRadioButton *RadioButton1, *RadioButton2, *RadioButton3;
    QLabel *lbIemesls, *lbIemeslsGarums;
    QLineEdit *edIemesls;
    QLabel *lbParaksts;
    QRadioButton *rbDevejs, *rbPersona;
    QLabel *lbAmats, *lbUzvards, *lbAmats1, *lbUzvards1;
    QLineEdit *edAmats, *edUzvards, *edAmats1, *edUzvards1;
    QCheckBox *chMainitProfesiju, *chDrukat1pielikums, *chDrukat2pielikums, *chDrukatMenesus;
    QPushButton *buOk11, *buOk12, *buOk13, *buOk21, *buOk22, *buOk23;
    QPushButton *buCancel;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void setTexts();

    TDM &m_dm;
    ExamCardState m_state;
};

} // namespace risks
