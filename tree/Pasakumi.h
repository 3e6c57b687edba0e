#pragma once

// "Kolektīvie pasākumi": the collective measures of a work environment alone.

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace risks {

class TfmPasakumi : public QDialog
{
    Q_OBJECT

public:
    explicit TfmPasakumi(QWidget *parent = nullptr);

    QLabel *lbPasakumi;
    QPlainTextEdit *mePasakumi;
    QPushButton *buOk;
    QPushButton *buCancel;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setTexts();
};

} // namespace risks
