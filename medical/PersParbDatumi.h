#pragma once

// The six examination dates of one employee: a date picker per date, a
// button that erases it and a blank box that covers the picker while the
// date is empty. Save accepts only when every shown picker holds a real
// date; the caller writes the dates.

#include "medical/ExamPlan.h"

#include <QDialog>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace risks {

class TfmPersParbDatumi : public QDialog
{
    Q_OBJECT

public:
    explicit TfmPersParbDatumi(QWidget *parent = nullptr);

    // Each picker takes its date, or today covered by the blank box when empty.
    void setDates(const ExamDates &dates);
    // The pickers' days; an invalid date where the blank box covers the picker.
    ExamDates dates() const;
    bool isErased(int index) const;
    void erase(int index);

    QDateEdit *dpPienDat, *dpDatMedParbPed, *dpDatMedParbNak, *dpDatKaitigums, *dpDatApstakli, *dpDatPielikums;
    QLineEdit *edPienDat, *edDatMedParbPed, *edDatMedParbNak, *edDatKaitigums, *edDatApstakli, *edDatPielikums;
    QPushButton *buOk;
    QPushButton *buCancel;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setTexts();
    void buOkClick();
    void cover(int index, bool covered);
    void placeCover(int index);
    // Opens the picker's calendar, as a click on its arrow does.
    void openCalendar(int index);

    std::array<QLabel *, kExamDateCount> m_labels{};
    std::array<QDateEdit *, kExamDateCount> m_pickers{};
    std::array<QLineEdit *, kExamDateCount> m_covers{};
    std::array<QToolButton *, kExamDateCount> m_eraseButtons{};
    // Text typed into a picker that was not a date; the picker fell back to
    // its previous date when it lost the focus, so Save must still refuse.
    std::array<QString, kExamDateCount> m_rejected{};
};

} // namespace risks
