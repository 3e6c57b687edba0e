#pragma once

// The harmful factors of a workplace risk factor as a check list: the caller
// fills it with every harmful factor, ticking the ones the risk factor has,
// and reads the changed ticks after OK.

#include "assign/RiskLinks.h"

#include <QDialog>
#include <QSet>

class QPushButton;
class QTreeWidget;

namespace risks {

class TfmVRisksKait : public QDialog
{
    Q_OBJECT

public:
    explicit TfmVRisksKait(QWidget *parent = nullptr);

    QTreeWidget *lvKait;
    QPushButton *buOk;
    QPushButton *buCancel;

    // One unticked item per harmful factor in the given order; those in
    // present are ticked and remembered as present.
    void fill(const std::vector<links::HarmChoice> &catalogue, const QSet<int> &present);

    // The items whose tick differs from their present mark, in list order.
    QList<links::LinkChange> changes() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setTexts();
};

} // namespace risks
