#pragma once

// The choice of what goes along with a pasted risk factor: the copied risk's
// catalogue texts, read-only, and which of its parts to copy. Latvian texts
// only.

#include "assign/CopyPaste.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace risks {

class TfmCopyRisks : public QDialog
{
    Q_OBJECT

public:
    explicit TfmCopyRisks(QWidget *parent = nullptr);

    QLineEdit *edRisks, *edCelonis, *edNovertejums;
    QCheckBox *chRNovert, *chKait, *chPasak, *chIAL;
    QPushButton *buOk, *buCancel;

    // Shows the texts with every part ticked and enabled.
    void fill(const copypaste::RiskSourceTexts &texts);
    copypaste::RiskParts parts() const;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace risks
