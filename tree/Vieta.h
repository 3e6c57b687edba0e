#pragma once

// "Darba vieta": the name, the number of places and the description of a
// workplace, for a new workplace and for editing one. OK closes without
// checks of its own.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace risks {

class TfmVieta : public QDialog
{
    Q_OBJECT

public:
    explicit TfmVieta(QWidget *parent = nullptr);

    QLabel *lbVieta, *lbSkaits, *lbApraksts;
    QLineEdit *edVieta;
    QLineEdit *edSkaits; // digits only
    QPlainTextEdit *meApraksts;
    QPushButton *buOk;
    QPushButton *buCancel;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setTexts();
};

} // namespace risks
