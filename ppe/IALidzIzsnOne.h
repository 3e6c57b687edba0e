#pragma once

#include <QDialog>

class QDateEdit;
class QLineEdit;
class QPushButton;

namespace risks {

// Issuing pieces of one item: how many, when, and until when they are
// valid. "Labi" refuses more pieces than the stock the caller gave.
class TfmIALidzIzsnOne : public QDialog
{
    Q_OBJECT

public:
    explicit TfmIALidzIzsnOne(QWidget *parent = nullptr);

    // Pieces 1, issued on issued, valid until validUntil; at most remaining.
    void prepare(qint64 remaining, const QDate &issued, const QDate &validUntil);
    qint64 pieces() const;

    QLineEdit *edSkaits;
    QDateEdit *dpIzsniegts, *dpDerigs;
    QPushButton *buOk, *buCancel;

    void accept() override;

private:
    qint64 m_remaining = 0;
};

} // namespace risks
