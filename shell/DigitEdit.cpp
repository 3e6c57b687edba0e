#include "shell/DigitEdit.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace risks {

DigitEdit::DigitEdit(const char *name, QString defaultText, QWidget *parent)
    : QLineEdit(parent), m_default(std::move(defaultText))
{
    setObjectName(QString::fromLatin1(name));
    setMaxLength(1);
    setFixedWidth(36);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]?")), this));
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (text().isEmpty())
            setText(m_default);
    });
}

void DigitEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        const int step = event->key() == Qt::Key_Up ? 1 : -1;
        setText(QString::number(std::clamp(text().toInt() + step, 0, 9)));
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DigitEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (text().isEmpty())
        setText(m_default);
}

} // namespace risks
