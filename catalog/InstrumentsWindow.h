#pragma once

#include "catalog/ToolCatalogWindow.h"

#include <QPointer>
#include <QStyledItemDelegate>

namespace risks {

// The group column of the tool grid: shows the group's name for the stored
// key and offers the groups in a drop-down list. The choice reaches the row
// as soon as it is made, so a command started next writes it.
class ToolGroupDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    ToolGroupDelegate(Dataset *groups, QObject *parent);

    QString displayText(const QVariant &value, const QLocale &locale) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    QPointer<Dataset> m_groups;
};

// The work tools, each in one group, on the data module's shared query
// sorted by group and name. Tools are not deleted from here.
class TfmInstruments : public TToolCatalogWindow
{
    Q_OBJECT

public:
    explicit TfmInstruments(TDM &dm, QWidget *parent = nullptr);

    Dataset *qInstruments;
    CatalogGrid *gridInstruments;

protected:
    bool deleteRow(int key) override;
    void openData() override;
    void closeData() override;

private:
    bool m_openedGroups = false; // the group list was opened for this showing
};

} // namespace risks
