/*
 * Builds a one-digit entry that sits in a small box beside two arrow buttons, and a helper that
 * lays a widget over a run of blanks in a label's text. The DigitEdit constructor moves the entry
 * into that box, so the box, not the entry, is what a layout receives. The arrow buttons, the Up
 * and Down keys and stepBy all clamp to the range, while finishing or leaving an emptied entry
 * puts the default back. TextGap is an event filter owned by the label: it places the inset
 * whenever the label is resized, shown or changes font, and adds blanks to the text when the gap
 * is too narrow.
 */
#include "shell/DigitEdit.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>

namespace risks {

namespace {

// The buttons take no focus, so a click leaves the focus and the typing in the entry; auto-repeat
// steps again and again while a button is held. Two stacked 11-pixel buttons stand 22 pixels tall.
QToolButton *arrowButton(QWidget *parent, Qt::ArrowType arrow, const QString &name)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setArrowType(arrow);
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setFixedSize(16, 11);
    return b;
}

// Keeps the inset over the gap whenever the label is laid out again.
class TextGap : public QObject
{
public:
    // With the label as QObject parent the filter is deleted with the label; making the inset the
    // label's child puts its geometry in the label's coordinates.
    TextGap(QLabel *label, QWidget *inset) : QObject(label), m_label(label), m_inset(inset)
    {
        inset->setParent(label);
        label->installEventFilter(this);
        place();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_label
            && (event->type() == QEvent::Resize || event->type() == QEvent::Show
                || event->type() == QEvent::FontChange))
            place();
        return QObject::eventFilter(watched, event);
    }

private:
    // The gap is the first run of two or more blanks. start measures up to and including its first
    // blank, and end up to but excluding its last, so one blank stays free on each side: for "no"
    // followed by ten blanks, room is eight blank widths.
    void place()
    {
        const QString text = m_label->text();
        const QRegularExpressionMatch gap = QRegularExpression(QStringLiteral(" {2,}")).match(text);
        const QFontMetrics metrics = m_label->fontMetrics();
        m_inset->adjustSize();
        const QSize size = m_inset->sizeHint();
        if (!gap.hasMatch()) {
            m_inset->hide();
            return;
        }
        const int start = metrics.horizontalAdvance(text.left(gap.capturedStart()) + QLatin1Char(' '));
        const int end = metrics.horizontalAdvance(text.left(gap.capturedEnd() - 1));
        const int room = end - start;
        // Too little room: the text after the gap moves on, the label widens.
        const int extra = std::max(0, size.width() - room);
        // Example: extra 13 pixels with a 4-pixel blank adds ceil(13/4)+1 = 5 blanks at the gap's
        // end. m_grownBy keeps the same shortfall from adding blanks a second time when place runs
        // again.
        if (extra > 0 && m_grownBy != extra) {
            m_grownBy = extra;
            const QString blanks(qCeil(qreal(extra) / std::max(1, metrics.horizontalAdvance(QLatin1Char(' ')))) + 1,
                                 QLatin1Char(' '));
            m_label->setText(text.left(gap.capturedEnd()) + blanks + text.mid(gap.capturedEnd()));
            return; // placed again as the label takes its new text
        }
        // The label is made at least as tall as the inset, so the inset is not cut off at the top
        // or bottom.
        m_label->setMinimumHeight(std::max(m_label->minimumHeight(), size.height()));
        const QRect contents = m_label->contentsRect();
        // The inset is centred horizontally in the room and vertically in the label's contents;
        // when it is wider than the room it starts at the room's left edge.
        const int x = contents.left() + start + std::max(0, (room - size.width()) / 2);
        m_inset->setGeometry(x, contents.top() + (contents.height() - size.height()) / 2, size.width(),
                             size.height());
        m_inset->show();
        m_inset->raise();
    }

    QLabel *m_label;
    QWidget *m_inset;
    int m_grownBy = 0;
};

} // namespace

DigitEdit::DigitEdit(const char *name, QString defaultText, int stepFrom, int stepTo, QWidget *parent)
    : QLineEdit(parent), m_default(std::move(defaultText)), m_from(stepFrom), m_to(stepTo)
{
    setObjectName(QString::fromLatin1(name));
    // A length of one and the "[0-9]?" validator together admit either one digit or nothing.
    setMaxLength(1);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]?")), this));
    setAlignment(Qt::AlignCenter);
    // One digit and the frame.
    setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00")) + 14);
    // editingFinished comes on Enter as well as on leaving the entry, so both give the default
    // back.
    connect(this, &QLineEdit::editingFinished, this, [this] {
        if (text().isEmpty())
            setText(m_default);
    });

    // Example: an entry named "edX" gives the box "UpDownX" and the buttons "buUpX" and "buDownX";
    // a name without "ed" is used whole.
    const QString base = objectName().startsWith(QLatin1String("ed")) ? objectName().mid(2) : objectName();
    m_box = new QWidget(parent);
    m_box->setObjectName(QStringLiteral("UpDown") + base);
    m_up = arrowButton(m_box, Qt::UpArrow, QStringLiteral("buUp") + base);
    m_down = arrowButton(m_box, Qt::DownArrow, QStringLiteral("buDown") + base);
    connect(m_up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepBy(-1); });
    auto *arrows = new QVBoxLayout;
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    arrows->addWidget(m_up);
    arrows->addWidget(m_down);
    auto *row = new QHBoxLayout(m_box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    // The entry becomes the box's child here, so the parent given to the constructor holds only
    // the box.
    setParent(m_box);
    row->addWidget(this);
    row->addLayout(arrows);
}

void DigitEdit::stepBy(int steps)
{
    // An empty entry steps from its default. Example: range 0 to 9 with text "9" and steps +1
    // gives 9, and with steps -3 it gives 6.
    const int current = (text().isEmpty() ? m_default : text()).toInt();
    setText(QString::number(std::clamp(current + steps, m_from, m_to)));
}

void DigitEdit::keyPressEvent(QKeyEvent *event)
{
    // The Up and Down keys are consumed here and never reach QLineEdit; every other key goes on to
    // it.
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        stepBy(event->key() == Qt::Key_Up ? 1 : -1);
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void DigitEdit::focusOutEvent(QFocusEvent *event)
{
    // The base handler runs first, and only then is an emptied entry refilled.
    QLineEdit::focusOutEvent(event);
    if (text().isEmpty())
        setText(m_default);
}

void placeInTextGap(QLabel *label, QWidget *inset)
{
    // The TextGap lives as the label's child, so nothing needs to keep the returned pointer.
    new TextGap(label, inset);
}

} // namespace risks
