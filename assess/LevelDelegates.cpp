/*
 * Delegates for the environment assessment grid. OneDecimalDelegate formats numeric cells through
 * formatLevel and right-aligns them. EllipsisDelegate paints the same text beside a push-button it
 * draws itself, and turns a click on that button, or any double click, into buttonClicked.
 */
#include "assess/LevelDelegates.h"

#include "data/EnvironmentScales.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace risks {

QString OneDecimalDelegate::displayText(const QVariant &value, const QLocale &) const
{
    if (value.isNull() || value.toString().isEmpty())
        return {};
    bool ok = false;
    const double v = value.toDouble(&ok);
    // Narrowing to float and back drops the digits beyond float precision before formatLevel sees
    // the value. A text that is not a number is shown unchanged.
    return ok ? formatLevel(double(float(v)), 0) : value.toString();
}

void OneDecimalDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
}

QRect EllipsisDelegate::buttonRect(const QRect &cell)
{
    // The button is square and two pixels shorter than the cell, but never under 12. For a
    // 20-pixel cell it is 18 by 18, one pixel below the top and ending one pixel inside the right
    // edge.
    const int side = std::max(cell.height() - 2, 12);
    return QRect(cell.right() - side, cell.top() + 1, side, side);
}

void EllipsisDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem textOption = option;
    // The text ends two pixels left of the button, so it never runs under it.
    textOption.rect.setRight(buttonRect(option.rect).left() - 2);
    OneDecimalDelegate::paint(painter, textOption, index);

    QStyleOptionButton button;
    button.rect = buttonRect(option.rect);
    button.text = QStringLiteral("...");
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_PushButton, &button, painter, widget);
}

bool EllipsisDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && buttonRect(option.rect).contains(mouse->position().toPoint())) {
            emit buttonClicked(index);
            return true;
        }
        break;
    }
    // A double click anywhere in the cell also emits buttonClicked and is consumed, so the base
    // delegate never acts on it.
    case QEvent::MouseButtonDblClick:
        emit buttonClicked(index);
        return true;
    default:
        break;
    }
    return OneDecimalDelegate::editorEvent(event, model, option, index);
}

} // namespace risks
