/*
 * An item delegate that keeps a key in the model but shows the matching text from another dataset.
 * displayText maps a key to its text. createEditor fills a combo box with every row of the list,
 * using the text as the label and the key as item data. setEditorData and setModelData move the
 * key between the model and the combo. Rows are read only while the list is open.
 */
#include "catalog/LookupDelegate.h"

#include "data/Dataset.h"

#include <QComboBox>

namespace risks {

LookupDelegate::LookupDelegate(Dataset *list, QString keyField, QString textField, QString editorName,
                               QObject *parent)
    : QStyledItemDelegate(parent), m_list(list), m_keyField(std::move(keyField)), m_textField(std::move(textField)),
      m_editorName(std::move(editorName))
{
}

QString LookupDelegate::displayText(const QVariant &value, const QLocale &) const
{
    // The cell is blank when the list is missing or closed, when the key is null or empty, or when
    // the key is not found in the list.
    if (!m_list || !m_list->isOpen() || value.isNull() || value.toString().isEmpty())
        return {};
    // The key is compared as an int, so a stored "7" finds the row whose key field is 7.
    const int row = m_list->findRow(m_keyField, value.toInt());
    return row >= 0 ? m_list->value(row, m_textField).toString() : QString();
}

QWidget *LookupDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(m_editorName);
    combo->setMaxVisibleItems(m_visibleItems);
    if (m_list && m_list->isOpen()) {
        for (int r = 0; r < m_list->rowCount(); ++r)
            combo->addItem(m_list->value(r, m_textField).toString(), m_list->value(r, m_keyField));
    }
    // The method is const, but the connection needs a non-const receiver.
    auto *self = const_cast<LookupDelegate *>(this);
    // Committing on activation writes the choice to the model as soon as an item is picked,
    // without waiting for the editor to close.
    connect(combo, &QComboBox::activated, self, [self, combo] { emit self->commitData(combo); });
    return combo;
}

void LookupDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    const QString key = index.data(Qt::EditRole).toString();
    // An empty key leaves nothing selected. A key that is not in the list also gives -1 from
    // findData.
    combo->setCurrentIndex(key.isEmpty() ? -1 : combo->findData(key.toInt()));
}

void LookupDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    // With nothing selected, the model keeps its old value, so this editor never clears a key.
    if (combo->currentIndex() >= 0)
        model->setData(index, combo->currentData(), Qt::EditRole);
}

} // namespace risks
