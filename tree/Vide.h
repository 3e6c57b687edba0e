#pragma once

// "Darba vides apraksts": the name and the collective measures of a work
// environment, for a new environment and for editing one. OK closes without
// checks of its own; the command decides what an empty name means.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace risks {

class TfmVide : public QDialog
{
    Q_OBJECT

public:
    explicit TfmVide(QWidget *parent = nullptr);

    QLabel *lbVide, *lbPasakumi;
    QPlainTextEdit *meVide;
    QPlainTextEdit *mePasakumi;
    QPushButton *buOk;
    QPushButton *buCancel;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setTexts();
};

} // namespace risks
