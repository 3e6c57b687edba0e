#include "medical/PersParbDatumi.h"
#include "shell/WriteAccess.h"

#include "shell/DialogButtons.h"
#include "shell/User.h"
#include "data/Texts.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// The picker shows exactly the date it holds: a typed text that is no date
// is either not accepted or would be quietly turned into another day.
bool holdsTypedDate(const QDateEdit *picker)
{
    return picker->hasAcceptableInput() && picker->text() == picker->date().toString(picker->displayFormat());
}

} // namespace

TfmPersParbDatumi::TfmPersParbDatumi(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"fmPersParbDatumi"_s);
    setModal(true);

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(8);
    for (int i = 0; i < kExamDateCount; ++i) {
        const QString field = QString::fromLatin1(examDateFields()[i].field);
        auto *label = new QLabel(this);
        label->setObjectName(u"lb"_s + field);
        auto *picker = new QDateEdit(QDate::currentDate(), this);
        picker->setObjectName(u"dp"_s + field);
        picker->setDisplayFormat(u"dd.MM.yyyy"_s);
        picker->setCalendarPopup(true);
        picker->setMinimumWidth(130);
        picker->installEventFilter(this);
        // The blank box lies over the picker's text and leaves its drop-down
        // arrow free, so a date can still be chosen from the calendar.
        auto *box = new QLineEdit(picker);
        box->setObjectName(u"ed"_s + field);
        box->setReadOnly(true);
        box->setFocusPolicy(Qt::NoFocus);
        box->installEventFilter(this);
        auto *eraseButton = new QToolButton(this);
        eraseButton->setObjectName(u"buDzest"_s + field);
        eraseButton->setText(u"×"_s);
        eraseButton->setToolTip(u"Erase date"_s);
        eraseButton->setFocusPolicy(Qt::NoFocus);

        connect(eraseButton, &QToolButton::clicked, this, [this, i] { erase(i); });
        connect(picker, &QDateEdit::dateChanged, this, [this, i] {
            // Typing on to a real date takes back a refused text; the picker
            // falling back after losing the focus does not.
            if (m_pickers[i]->hasFocus())
                m_rejected[i].clear();
            // An empty date stays empty until one is chosen: a date the
            // calendar shows while it is open is not chosen yet.
            if (!m_pickers[i]->calendarWidget()->isVisible())
                cover(i, false);
        });
        // Choosing a date, even the very date shown, fills the field.
        const auto chosen = [this, i] {
            m_rejected[i].clear();
            cover(i, false);
        };
        connect(picker->calendarWidget(), &QCalendarWidget::clicked, this, chosen);
        connect(picker->calendarWidget(), &QCalendarWidget::activated, this, chosen);

        grid->addWidget(label, i, 0);
        grid->addWidget(picker, i, 1);
        grid->addWidget(eraseButton, i, 2);
        m_labels[i] = label;
        m_pickers[i] = picker;
        m_covers[i] = box;
        m_eraseButtons[i] = eraseButton;
    }
    dpPienDat = m_pickers[0];
    dpDatMedParbPed = m_pickers[1];
    dpDatMedParbNak = m_pickers[2];
    dpDatKaitigums = m_pickers[3];
    dpDatApstakli = m_pickers[4];
    dpDatPielikums = m_pickers[5];
    edPienDat = m_covers[0];
    edDatMedParbPed = m_covers[1];
    edDatMedParbNak = m_covers[2];
    edDatKaitigums = m_covers[3];
    edDatApstakli = m_covers[4];
    edDatPielikums = m_covers[5];

    QHBoxLayout *buttons = okCancelRow(this, buOk, buCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    setTexts();

    markWriting(buOk);
    connect(buOk, &QPushButton::clicked, this, &TfmPersParbDatumi::buOkClick);
    connect(buCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmPersParbDatumi::setTexts()
{
    setWindowTitle(tx(u"Medicīnisko pārbaužu datumi"_s, u"Date of medical inspection"_s));
    for (int i = 0; i < kExamDateCount; ++i)
        m_labels[i]->setText(tx(QString::fromUtf8(examDateFields()[i].latvian), QString::fromUtf8(examDateFields()[i].english)));
    buOk->setText(tx(u"Saglabāt"_s, u"Save"_s));
    buCancel->setText(tx(u"Atcelt"_s, u"Cancel"_s));
}

void TfmPersParbDatumi::setDates(const ExamDates &dates)
{
    for (int i = 0; i < kExamDateCount; ++i) {
        {
            const QSignalBlocker quiet(m_pickers[i]);
            m_pickers[i]->setDate(dates[i].isValid() ? dates[i] : QDate::currentDate());
        }
        m_rejected[i].clear();
        cover(i, !dates[i].isValid());
    }
}

ExamDates TfmPersParbDatumi::dates() const
{
    ExamDates out;
    for (int i = 0; i < kExamDateCount; ++i)
        out[i] = isErased(i) ? QDate() : m_pickers[i]->date();
    return out;
}

bool TfmPersParbDatumi::isErased(int index) const
{
    return !m_covers[size_t(index)]->isHidden();
}

void TfmPersParbDatumi::erase(int index)
{
    m_rejected[size_t(index)].clear();
    cover(index, true);
}

void TfmPersParbDatumi::cover(int index, bool covered)
{
    QLineEdit *box = m_covers[size_t(index)];
    box->setVisible(covered);
    if (covered) {
        placeCover(index);
        box->raise();
    }
}

void TfmPersParbDatumi::placeCover(int index)
{
    QDateEdit *picker = m_pickers[size_t(index)];
    const int arrow = picker->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, picker) + 2;
    m_covers[size_t(index)]->setGeometry(0, 0, std::max(0, picker->width() - arrow), picker->height());
}

void TfmPersParbDatumi::openCalendar(int index)
{
    QDateEdit *picker = m_pickers[size_t(index)];
    picker->setFocus(Qt::MouseFocusReason);
    // The picker opens its calendar for a press on its arrow, which the
    // blank box leaves free.
    const QPoint arrow(picker->width() - 4, picker->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, arrow, picker->mapToGlobal(arrow), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(picker, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, arrow, picker->mapToGlobal(arrow), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(picker, &release);
}

void TfmPersParbDatumi::buOkClick()
{
    for (int i = 0; i < kExamDateCount; ++i) {
        if (isErased(i))
            continue;
        QDateEdit *picker = m_pickers[i];
        if (holdsTypedDate(picker) && m_rejected[i].isEmpty())
            continue;
        const QString typed = m_rejected[i].isEmpty() ? picker->text() : m_rejected[i];
        m_rejected[i].clear();
        showWarning(warningTitle(),
                    tx(u"\"%1\" nav datums (%2).\nDatumi netika saglabāti."_s
                           .arg(typed, QString::fromUtf8(examDateFields()[i].latvian)),
                       u"\"%1\" is not a date (%2).\nThe dates were not saved."_s
                           .arg(typed, QString::fromUtf8(examDateFields()[i].english))));
        picker->setFocus();
        return;
    }
    accept();
}

void TfmPersParbDatumi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    setTexts();
    for (int i = 0; i < kExamDateCount; ++i)
        placeCover(i);
    if (parentWidget())
        move(parentWidget()->geometry().center() - rect().center());
    buOk->setFocus();
}

bool TfmPersParbDatumi::eventFilter(QObject *watched, QEvent *event)
{
    for (int i = 0; i < kExamDateCount; ++i) {
        if (watched == m_pickers[i]) {
            if (event->type() == QEvent::Resize)
                placeCover(i);
            // Remember a typed text that is no date before the picker
            // silently falls back to its previous date.
            else if (event->type() == QEvent::FocusOut && !holdsTypedDate(m_pickers[i]) && !isErased(i))
                m_rejected[i] = m_pickers[i]->text();
            // While empty, a turn of the wheel or a key does not make up a
            // date: a key opens the calendar to choose one from.
            else if (isErased(i) && event->type() == QEvent::Wheel)
                return true;
            else if (isErased(i) && event->type() == QEvent::KeyPress) {
                const int key = static_cast<QKeyEvent *>(event)->key();
                if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape || key == Qt::Key_Return
                    || key == Qt::Key_Enter || key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt
                    || key == Qt::Key_Meta || key == Qt::Key_AltGr)
                    return false;
                openCalendar(i);
                return true;
            }
        } else if (watched == m_covers[i] && event->type() == QEvent::MouseButtonPress) {
            // A click into the empty field opens the calendar; the field stays
            // empty until a date is chosen there.
            openCalendar(i);
            return true;
        } else if (watched == m_covers[i] && event->type() == QEvent::Wheel) {
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace risks
