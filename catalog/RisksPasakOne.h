#pragma once

#include "catalog/RiskCatalog.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace risks {

// One entry of the risk catalogue: factor, risk with its cause and criteria,
// or a reduction measure. The caller fills the boxes, chooses which are shown
// and which can be edited, runs the dialog modally and reads the boxes back.
// OK refuses a text that is too long for its field (after trimming) with a
// message and stays open.
class TfmRisksPasakOne : public QDialog
{
    Q_OBJECT

public:
    enum class Box { Faktors, Risks, Celonis, Novertejums, Pasak };
    enum class BoxState { Hidden, ReadOnly, Editable };
    // The entry being entered: decides the states of all five boxes.
    //   factor:  factor editable, the rest hidden;
    //   risk:    factor read-only, risk, cause and criteria editable, measure hidden;
    //   measure: factor, risk, cause and criteria read-only, measure editable.
    using Entry = catalog::Entry;
    // Window caption: "Riska samazināšanas pasākums", "Jauns riska
    // samazināšanas pasākums" or "Riska samazināšanas pasākuma labošana".
    enum class Caption { Default, New, Edit };

    struct Texts
    {
        QString Faktors;
        QString Risks;
        QString Celonis;
        QString Novertejums;
        QString Pasak;
    };

    explicit TfmRisksPasakOne(QWidget *parent = nullptr);

    // Fills all five boxes and sets their states and the caption.
    void prepare(Entry entry, const Texts &texts, Caption caption);
    void setBoxState(Box box, BoxState state);
    BoxState boxState(Box box) const;
    void setCaption(Caption caption);

    // The boxes as typed (not trimmed).
    Texts texts() const;
    QString text(Box box) const;

    QLabel *lbFaktors;
    QLabel *lbRisks;
    QLabel *lbCelonis;
    QLabel *lbNovertejums;
    QLabel *lbPasak;
    QLineEdit *edFaktors;
    QLineEdit *edRisks;
    QLineEdit *edCelonis;
    QLineEdit *edNovertejums;
    QLineEdit *edPasak;
    QPushButton *buSaglabat;
    QPushButton *buAtcelt;

    void accept() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLineEdit *edit(Box box) const;
    QLabel *label(Box box) const;
    // The first editable box whose trimmed text is longer than its field, or null.
    QLineEdit *tooLong(QString *message) const;
};

} // namespace risks
