#pragma once

// The employee picker: every employee of the organisation in a grid on the
// data module's qPersonals. The caller puts qPersonals on the employee to
// start from and reads its current row after OK; choose() does both.

#include <QDialog>
#include <QTableView>

class QPushButton;

namespace risks {

class Dataset;
class TDM;

// The employee grid: whole rows, and no employee is deleted from here.
class PersonPickGrid : public QTableView
{
    Q_OBJECT

public:
    using QTableView::QTableView;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

class TfmVietaPers : public QDialog
{
    Q_OBJECT

public:
    explicit TfmVietaPers(TDM &dm, QWidget *parent = nullptr);

    PersonPickGrid *gridPersonals;
    QPushButton *buOk;
    QPushButton *buCancel;

    // Opens (or reads afresh) qPersonals with the lists its columns look up,
    // stands on currentPersonalsID when it is listed, and shows the window
    // through the user. Returns the chosen employee's PersonalsID, or 0 when
    // the window was not closed with OK or lists nobody.
    int choose(int currentPersonalsID = 0);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setTexts();
    void selectCurrentRow();

    TDM &m_dm;
};

// Opens qStrVien, qAmats and then qPersonals, or reads them afresh when open,
// so an employee's unit and position are looked up from current rows.
void openPersonnel(TDM &dm);

} // namespace risks
