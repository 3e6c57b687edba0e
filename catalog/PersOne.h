#pragma once

#include <QDate>
#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace risks {

class Connection;

// One employee's record. The caller fills the unit selector with the main
// window's unit names (their keys in the same order), opens a record or a new
// one and runs the dialog modally; Saglabāt writes the record and the dialog
// closes only when it was written. A refused value (a text too long, a size
// above 99) is shown and the record stays in editing.
class TfmPersOne : public QDialog
{
    Q_OBJECT

public:
    explicit TfmPersOne(Connection &db, QWidget *parent = nullptr);

    // The units the employee can belong to: names and keys in the same order.
    void setUnits(const QStringList &names, const QStringList &ids);
    // An existing employee, or a new one in the unit; dates not set show today.
    void openRecord(int personalsId);
    void openNew(int strVienId);

    int personalsId() const { return m_personalsId; } // the new key after a new one is saved
    int chosenUnit() const;                           // 0 when none is chosen
    QString employeeName() const;

    // The dates in the order of the fields below; a date that is not set is a null date.
    static constexpr int dateCount = 6;
    static const char *const dateFields[dateCount];
    bool dateSet(int i) const { return m_dateSet[i]; }
    QDate date(int i) const;
    // Marks a date as not set, as the button beside it does.
    void clearDate(int i);
    // Picks a date as the calendar does: the date then counts.
    void pickDate(int i, const QDate &date);

    QComboBox *cbStrVienPers, *cbAmats;
    QLineEdit *edNumurs, *edVards, *edUzvards, *edPersKods, *edAdrese1, *edAdrese2, *edApavi, *edApgerbs;
    QDateEdit *dpDates[dateCount];
    QLineEdit *edDateMarks[dateCount]; // the blank over a picker whose date is not set
    QToolButton *buDateClear[dateCount];
    QPushButton *buSaglabat, *buAtcelt;
    QLabel *lbCitsLietotajs; // another user changed or deleted the record meanwhile

    void accept() override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void loadPositions(const QVariant &current);
    void setDateSet(int i, bool set);
    void placeMarks();
    QVariantMap typedValues() const; // throws InputError for a refused size
    bool storedRecordChanged() const;

    Connection &m_db;
    QStringList m_unitIds;
    int m_personalsId = 0;
    QVariantMap m_read; // the record as shown, for the save to compare with
    bool m_dateSet[dateCount] = {};
};

} // namespace risks
