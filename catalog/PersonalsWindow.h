#pragma once

#include "catalog/ToolCatalogWindow.h"

#include <QPointer>
#include <QStyledItemDelegate>

class QLabel;
class QLineEdit;

namespace risks {

// A key column shown by a name from a list and chosen from a drop-down of
// that list. The choice reaches the row as soon as it is made.
class LookupDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    LookupDelegate(Dataset *list, QString keyField, QString textField, QString editorName, QObject *parent);

    QString displayText(const QVariant &value, const QLocale &locale) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    QPointer<Dataset> m_list;
    QString m_keyField, m_textField, m_editorName;
};

// "Name (code)", or the name alone when there is no code.
QString shortFullAmats(const QVariant &amats, const QVariant &amatsKods);

// The older flat list of all employees, edited in place, sorted by unit and
// last name. Closing it removes leading and trailing blanks from the texts of
// every employee.
class TfmPersonals : public TToolCatalogWindow
{
    Q_OBJECT

public:
    explicit TfmPersonals(TDM &dm, QWidget *parent = nullptr);

    Dataset *qPersonals, *qStrVien, *qAmats;
    CatalogGrid *gridPersonals;
    QAction *&tbAlfabets = tbAkfabets;
    QAction *tbIALidz;
    QLineEdit *edAdrese1, *edAdrese2;

    // The equipment issued to the current employee.
    void tbIALidzClick();

protected:
    bool deleteRow(int key) override;
    void openData() override;
    void closeData() override;
    void done(int result) override;

private:
    void showAddress();
    void typeAddress(const QString &field, const QString &text);
    void applyOwnTexts();

    QLabel *m_lbAdrese1, *m_lbAdrese2;
};

} // namespace risks
