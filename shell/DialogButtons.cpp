/*
 * Small builders shared by dialogs: an OK and Cancel row, a text box of fixed size, a date picker
 * limited to the stored date range, and width fitting for line edits. There is also a way to hide
 * and show a date picker's text while keeping its value. Each builder sets the objectName of its
 * controls.
 */
#include "shell/DialogButtons.h"

#include "data/ValueRules.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace risks {

// The buttons are created without text, which the caller sets. OK is the dialog's default button,
// so Enter presses it. The leading widgets stay on the left and a stretch pushes the two buttons
// to the right.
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
    // Forty 'm' widths across, and `lines` line spacings plus 12 px down. For example, 3 lines at
    // 16 px spacing gives 60 px.
    box->setFixedSize(box->fontMetrics().horizontalAdvance(QLatin1Char('m')) * 40,
                      box->fontMetrics().lineSpacing() * lines + 12);
    return box;
}

void addOkCancel(QDialog *dialog, QVBoxLayout *layout, QPushButton *&ok, QPushButton *&cancel)
{
    layout->addLayout(okCancelRow(dialog, ok, cancel));
    // The dialog takes its layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
}

QDateEdit *datePicker(QWidget *parent, const char *name)
{
    // The picker starts at today's date.
    auto *picker = new QDateEdit(QDate::currentDate(), parent);
    picker->setObjectName(QLatin1String(name));
    picker->setCalendarPopup(true);
    picker->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    // The dates the database keeps; others cannot be typed or picked.
    picker->setDateRange(kFirstStoredDate, kLastStoredDate);
    return picker;
}

void fitToText(QLineEdit *entry, int minChars)
{
    const QFontMetrics metrics = entry->fontMetrics();
    // The width is that of the text, but at least minChars average characters. For example,
    // minChars 10 at an average of 7 px gives 70 px unless the text is wider.
    const int text = std::max(metrics.horizontalAdvance(entry->text()), minChars * metrics.averageCharWidth());
    // The frame and the text margins of the style, as a line edit's own size hint counts them.
    const int frame = entry->sizeHint().width() - metrics.horizontalAdvance(QLatin1Char('x')) * 17;
    // At least 8 px is added for the frame, even when the size hint leaves less.
    entry->setMinimumWidth(text + std::max(frame, 8));
    // Puts the cursor at the start so a long text shows its beginning.
    entry->setCursorPosition(0);
}

void showDate(QDateEdit *picker, bool shown)
{
    // The date is kept for when it counts again; only its text goes.
    if (QLineEdit *text = picker->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly))
        text->setVisible(shown);
}

bool isDateShown(const QDateEdit *picker)
{
    const QLineEdit *text = picker->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
    // A picker without an inner line edit counts as shown. isHidden reflects only an explicit
    // hide, so a picker inside a hidden dialog still reports that its date is shown.
    return !text || !text->isHidden();
}

} // namespace risks
