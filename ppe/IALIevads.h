#pragma once

#include "ppe/IALidzData.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace risks {

// The item dialog: name, purchase date, bought and written-off pieces,
// validity (until a date, a period of months, or not entered yet), letter
// size, size in centimetres and description. "Saglabāt" closes only when
// the bought pieces cover the issued and written-off ones. Latvian in both
// interface languages.
class TfmIALIevads : public QDialog
{
    Q_OBJECT

public:
    explicit TfmIALIevads(QWidget *parent = nullptr);

    // The letter sizes offered, the blank first.
    static const QStringList &letterSizes();

    // A new item: nothing issued (-1), purchase date today, valid until today.
    void reset();
    // An existing item with the pieces issued so far.
    void fill(const IALidzItem &item, qint64 issued);
    // The dialog's values copied into the item (id and group kept).
    void copyInto(IALidzItem &item) const;
    qint64 issued() const { return m_issued; }

    QLineEdit *edIALidz;
    QCheckBox *chIegDatNezinams;
    QDateEdit *dpIegDat;
    QLineEdit *edSkaits, *edLikvidets;
    QRadioButton *rbDerigsLidz, *rbPeriods, *rbNavDerigums;
    QDateEdit *dpDerigums;
    QLineEdit *edPeriods;
    QComboBox *cbAugums;
    QLineEdit *edIzmers;
    QPlainTextEdit *meIALidzApraksts;
    QPushButton *buOk, *buCancel;

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    // The refusal of a number box whose text is no count of its field, naming
    // the field (which gets the focus); empty when all hold.
    QString numberProblem() const;
    void applyValidityMode();
    void applyPurchaseDate();

    qint64 m_issued = -1;
};

} // namespace risks
