#pragma once

// Choosing employees for a printout: every employee of the organisation in a
// check list without headers (name, unit), all unticked. The examination
// card uses it, and so do the reports that print for chosen employees.

#include "medical/ExamPlan.h"

#include <QDialog>

class QPushButton;
class QTreeWidget;

namespace risks {

class TfmPersParbNosacVisi : public QDialog
{
    Q_OBJECT

public:
    explicit TfmPersParbNosacVisi(QWidget *parent = nullptr);

    // One unticked row per employee, in the given order.
    void fill(const std::vector<EmployeeChoice> &employees);
    // The ticked employees' keys in list order.
    QList<int> chosen() const;
    // One entry per row in list order: the key when ticked, 0 when not.
    QList<int> marks() const;

    // Fills the list with every employee and shows it; the ticked keys after
    // OK, nothing after Cancel or Esc.
    QList<int> choose(const Connection &connection);

    QTreeWidget *lvPersonals;
    QPushButton *buOk;
    QPushButton *buCancel;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setTexts();
};

} // namespace risks
