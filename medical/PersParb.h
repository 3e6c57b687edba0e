#pragma once

// The planning of medical examinations: the employees narrowed by unit and
// by the year and month of their next examination (overdue ones included on
// request), the current employee's six dates and harmful factors, editing the
// dates, and the start of the card and list printouts.

#include "medical/ExamPlan.h"

#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;
class QTableView;
class QToolButton;

namespace risks {

class DataSource;
class DetailGrid;
class ExamListModel;
class TDM;

class TfmPersParb : public QDialog
{
    Q_OBJECT

public:
    TfmPersParb(TDM &dm, QWidget *parent);

    // The units offered besides "every unit", with their keys, and the one
    // chosen in the main window (0: none); taken at the next showing.
    void setUnits(const QStringList &names, const QList<int> &keys, int chosenKey);

    // Applies the filter of the controls to the employee list.
    void SetFiltrs();
    ExamFilter filter() const;
    // The current employee; 0 when the list is empty.
    int currentPersonalsID() const;
    // The list's employees in order, as keys.
    QList<int> listedPersonalsIDs() const;

    void buLabotDatClick();
    void tbPrintClick();
    // The examination list of the unit chosen in cbStrVien, or of all.
    void poPrintParbSarakstsClick();
    // The showing's reset of the controls and the list.
    void FormShow();

    // The window's own employee list and the current employee's harmful factors.
    Dataset *qPersonals;
    Dataset *qPersParbKait;

    QComboBox *cbStrVien;
    QToolButton *tbPrint;
    QMenu *pmPrint;
    QAction *poPrintParbKarte, *poPrintParbSaraksts;
    QCheckBox *chNakParbGads;
    QLabel *lbGads;
    QSpinBox *UpDownNakParbGads;
    QLineEdit *edNakParbGads; // the year field of the up-down control
    QLabel *lbMenesis;
    QComboBox *cbMenesis;
    QCheckBox *chVisi;
    QTableView *DBGrid1;
    DetailGrid *DBGrid3;
    QPushButton *buLabotDat;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setTexts();
    // Reads the list (again) and fits the year range to it; startYear sets
    // the year to next year.
    void openList(bool startYear);
    void showFilterControls(bool shown);
    void currentEmployeeChanged();
    void showDates();
    void updateCommands();

    TDM &m_dm;
    DataSource *m_dsPersParbKait;
    ExamListModel *m_list;
    std::array<QLabel *, kExamDateCount> m_dateCaptions{};
    std::array<QLabel *, kExamDateCount> m_dateValues{};
    QStringList m_unitNames;
    QList<int> m_unitKeys;
    int m_chosenUnit = 0;
    bool m_filling = false; // controls set by the window itself, not the user
};

} // namespace risks
