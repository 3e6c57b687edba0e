#pragma once

// The reduction measures of a workplace risk factor as a check list over the
// catalogue measures of its risk, with the risk's texts above it. New measures
// can be entered and the texts of listed ones changed; nothing is stored until
// the caller saves the items after OK, so Cancel loses them.

#include "assign/RiskLinks.h"

#include <QDialog>
#include <QSet>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace risks {

class TfmRisksPasakOne;

class TfmVRisksPasak : public QDialog
{
    Q_OBJECT

public:
    explicit TfmVRisksPasak(QWidget *parent = nullptr);

    QLabel *lbFaktors, *lbRisks, *lbCelonis, *lbNovertejums;
    QLineEdit *edFaktors, *edRisks, *edCelonis, *edNovertejums;
    QTreeWidget *lvPasak;
    QPushButton *buJauns;
    QPushButton *buLabot;
    QPushButton *buOk;
    QPushButton *buCancel;
    // The single-measure dialog, kept with this window.
    TfmRisksPasakOne *fmRisksPasakOne;

    // The risk's texts, then one unticked item per measure in the given order;
    // those in present are ticked and remembered as present.
    void fill(const links::RiskTexts &risk, const std::vector<links::MeasureChoice> &measures,
              const QSet<int> &present);

    // Every item as the user left it, in list order.
    QList<links::MeasureItem> items() const;

    // "Jauns pasākums": a new unticked item (key 0) unless an item already
    // has the trimmed text.
    void buJaunsClick();
    // "Labot pasākumu", double click and Enter: changes the selected item's text.
    void buLabotClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Opens the single-measure dialog on a text; the entered text when it
    // closes with OK.
    std::optional<QString> askMeasureText(const QString &text);
    QTreeWidgetItem *addItem(int risksPasakID, const QString &text, bool present);
};

} // namespace risks
