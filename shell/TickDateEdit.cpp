/*
 * Adds a check box to a QDateEdit, placed at the left inside the edit's own frame. A left text
 * margin moves the date text past the box, and both size hints grow by the same room. Ticking the
 * box enables or disables the line edit, and checkedDate gives the date only while the box is
 * ticked.
 */
#include "shell/TickDateEdit.h"

#include <QCheckBox>
#include <QLineEdit>

namespace risks {

TickDateEdit::TickDateEdit(const QString &objectName, QWidget *parent) : QDateEdit(parent)
{
    setObjectName(objectName);
    setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    setCalendarPopup(true);
    m_tick = new QCheckBox(this);
    m_tick->setObjectName(objectName + QStringLiteral("Tick"));
    m_tick->setChecked(true);
    // The box is centred vertically in the edit's hinted height, which already counts the tick
    // room because m_tick is set by now.
    m_tick->move(4, (sizeHint().height() - m_tick->sizeHint().height()) / 2);
    lineEdit()->setTextMargins(tickRoom(), 0, 0, 0);
    // Only the text part is greyed; the check box itself stays enabled, so it can be ticked again.
    connect(m_tick, &QCheckBox::toggled, lineEdit(), &QWidget::setEnabled);
}

bool TickDateEdit::isChecked() const
{
    return m_tick->isChecked();
}

void TickDateEdit::setChecked(bool on)
{
    m_tick->setChecked(on);
}

QDate TickDateEdit::checkedDate() const
{
    return isChecked() ? date() : QDate();
}

int TickDateEdit::tickRoom() const
{
    // The room is zero while m_tick is still null, so a size hint asked for before the box exists
    // counts no extra width.
    return m_tick ? m_tick->sizeHint().width() + 4 : 0;
}

QSize TickDateEdit::sizeHint() const
{
    return QDateEdit::sizeHint() + QSize(tickRoom(), 0);
}

QSize TickDateEdit::minimumSizeHint() const
{
    return QDateEdit::minimumSizeHint() + QSize(tickRoom(), 0);
}

} // namespace risks
