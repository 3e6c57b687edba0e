#pragma once

// The choice of what goes along with a pasted workplace: its name, count and
// description, and which of the copied workplace's workers and risk factors
// (with what hangs from them) to copy. Latvian texts only.

#include "assign/CopyPaste.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace risks {

class TfmCopyVieta : public QDialog
{
    Q_OBJECT

public:
    explicit TfmCopyVieta(QWidget *parent = nullptr);

    QLineEdit *edVieta, *edSkaits;
    QPlainTextEdit *meApraksts;
    QCheckBox *chDarb, *chInstr, *chInstrum, *chRisks, *chRNovert, *chKait, *chPasak, *chIAL;
    QPushButton *buOk, *buCancel;

    // Shows the copied workplace: its texts, and the masters ticked and
    // enabled exactly when it has something of their kind.
    void fill(const copypaste::WorkplaceSource &source);
    copypaste::WorkplaceFields fields() const;
    copypaste::WorkplaceParts parts() const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Dependants follow their master's tick.
    void chDarbClick();
    void chRisksClick();
};

} // namespace risks
