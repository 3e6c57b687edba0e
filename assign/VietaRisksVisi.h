#pragma once

// The risk catalogue as a check list: the caller fills it with every risk,
// ticks the ones the workplace has, and reads the ticks after OK. A search
// marks the items whose risk name holds a text.

#include "assign/WorkplaceRisks.h"

#include <QDialog>
#include <QIcon>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace risks {

class TfmVietaRisksVisi : public QDialog
{
    Q_OBJECT

public:
    explicit TfmVietaRisksVisi(QWidget *parent = nullptr);

    QTreeWidget *lvRisks;
    QPushButton *buMeklet;
    QPushButton *buOk;
    QPushButton *buCancel;

    // One item per risk in the given order, unticked and not found; those
    // whose risk is in present are ticked and remembered as present.
    void fill(const std::vector<RiskChoice> &catalogue, const QSet<int> &present);

    // What an item remembers and shows.
    static int risksID(const QTreeWidgetItem *item);
    static bool isPresent(const QTreeWidgetItem *item);
    static bool isTicked(const QTreeWidgetItem *item);
    // 0 plain, 1 a search hit.
    static int imageIndex(const QTreeWidgetItem *item);

    // The items whose tick changed, in list order: newly ticked ones to add,
    // unticked present ones to remove.
    QList<ChecklistStep> changes() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setTexts();
    void buMekletClick();
    void setImage(QTreeWidgetItem *item, int image);
    void focusTopItem();

    QIcon m_images[2];
};

} // namespace risks
