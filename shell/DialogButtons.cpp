#include "shell/DialogButtons.h"

#include <QDateEdit>
#include <QDialog>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace risks {

QHBoxLayout *okCancelRow(QWidget *dialog, QPushButton *&ok, QPushButton *&cancel,
                         std::initializer_list<QWidget *> leading)
{
    ok = new QPushButton(dialog);
    ok->setObjectName(QStringLiteral("buOk"));
    ok->setDefault(true);
    cancel = new QPushButton(dialog);
    cancel->setObjectName(QStringLiteral("buCancel"));
    auto *row = new QHBoxLayout;
    for (QWidget *w : leading)
        row->addWidget(w);
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

QPlainTextEdit *fixedTextBox(QWidget *dialog, const char *name, int lines)
{
    auto *box = new QPlainTextEdit(dialog);
    box->setObjectName(QString::fromLatin1(name));
    box->setTabChangesFocus(true);
    box->setFixedSize(box->fontMetrics().horizontalAdvance(QLatin1Char('m')) * 40,
                      box->fontMetrics().lineSpacing() * lines + 12);
    return box;
}

void addOkCancel(QDialog *dialog, QVBoxLayout *layout, QPushButton *&ok, QPushButton *&cancel)
{
    layout->addLayout(okCancelRow(dialog, ok, cancel));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

QDateEdit *datePicker(QWidget *parent, const char *name)
{
    auto *picker = new QDateEdit(QDate::currentDate(), parent);
    picker->setObjectName(QLatin1String(name));
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    return picker;
}

} // namespace risks
