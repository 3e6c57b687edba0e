#pragma once

#include "data/Dataset.h"

#include <QPointer>
#include <QStyledItemDelegate>

namespace risks {

// A key column shown by a name from a list and chosen from a drop-down of
// that list. The choice reaches the row as soon as it is made, so a command
// started next writes it.
class LookupDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    LookupDelegate(Dataset *list, QString keyField, QString textField, QString editorName, QObject *parent);

    // How many names the drop-down shows before it scrolls.
    void setVisibleItems(int count) { m_visibleItems = count; }

    QString displayText(const QVariant &value, const QLocale &locale) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    QPointer<Dataset> m_list;
    QString m_keyField, m_textField, m_editorName;
    int m_visibleItems = 25;
};

} // namespace risks
