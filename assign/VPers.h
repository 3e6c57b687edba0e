#pragma once

// Every employee of the organisation as a check list: the caller fills it,
// ticking the employees placed at the workplace, and reads the ticks after
// OK. Each item remembers its employee's key and whether it was ticked when
// the list was filled. Latvian texts only.

#include <QDialog>
#include <QList>
#include <QSet>
#include <vector>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace risks {

// An employee as the check list shows it.
struct PersonChoice
{
    int PersonalsID = 0;
    QString UzvVar;
    QString Numurs;
    QString Amats;   // the position with its profession code
    QString StrVien; // the employee's structural unit
};

class TfmVPers : public QDialog
{
    Q_OBJECT

public:
    explicit TfmVPers(QWidget *parent = nullptr);

    QTreeWidget *lvPers;
    QPushButton *buOk;
    QPushButton *buCancel;

    // Columns of lvPers; the last two are hidden and carry the item's data.
    enum Column { ColName, ColNumurs, ColAmats, ColStrVien, ColPersonalsID, ColWasSelected, ColumnCount };

    // One item per employee in the given order, marked "N" and unticked;
    // those in present are ticked and marked "Y".
    void fill(const std::vector<PersonChoice> &people, const QSet<int> &present);

    static int personalsID(const QTreeWidgetItem *item);
    static bool wasSelected(const QTreeWidgetItem *item);
    static bool isTicked(const QTreeWidgetItem *item);
    QTreeWidgetItem *itemOf(int personalsID) const; // null when not listed

    // Items whose tick changed, in list order.
    QList<const QTreeWidgetItem *> newlyTicked() const;
    QList<const QTreeWidgetItem *> unticked() const;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace risks
