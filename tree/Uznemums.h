#pragma once

// "Organizācija": the organisation's address, its head and authorised person,
// and the risk-assessment method of the whole database.

#include <QDialog>
#include "tree/UznemumsData.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace risks {

class TDM;

class TfmUznemums : public QDialog
{
    Q_OBJECT

public:
    explicit TfmUznemums(TDM &dm, QWidget *parent = nullptr);

    QLabel *lbPadoms; // the first start's line on what to fill in first; hidden otherwise
    QLabel *lbAdrese, *lbVadAmats, *lbVadUzvards, *lbPersAmats, *lbPersUzvards, *lbNovertMet;
    QLineEdit *edAdrese;
    QLineEdit *edVadAmats;
    QLineEdit *edVadUzvards;
    QLineEdit *edPersAmats;
    QLineEdit *edPersUzvards;
    QComboBox *cNovertMet; // the method list; a typed text that names no entry chooses none
    QPushButton *buOk;
    QPushButton *buCancel;

    // The chosen entry (0 to 2), -1 when none.
    int chosenMethodEntry() const;
    // Shows the first start's line above the fields until turned off.
    void setGuide(bool on);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setTexts();
    void FormShow();
    void buOkClick();

    TDM &m_dm;
    OrganisationRecord m_read; // as shown, for the save to compare with
};

} // namespace risks
