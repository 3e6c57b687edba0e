#pragma once

// How the environment assessment grid shows its numbers: scale values and
// levels with one decimal and a decimal point, whatever the system's locale;
// the level column also carries a small "..." button that opens the scales.

#include <QStyledItemDelegate>

namespace risks {

class OneDecimalDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &value, const QLocale &locale) const override;
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};

class EllipsisDelegate : public OneDecimalDelegate
{
    Q_OBJECT

public:
    using OneDecimalDelegate::OneDecimalDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    static QRect buttonRect(const QRect &cell);

signals:
    // The button was clicked, or the cell double-clicked.
    void buttonClicked(const QModelIndex &index);
};

} // namespace risks
