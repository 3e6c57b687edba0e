#pragma once

#include "deadlines/DeadlineList.h"

#include <QAbstractTableModel>
#include <QDialog>
#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableView;

namespace risks {

class TDM;

// The rows of the deadlines grid; overdue ones in red.
class DeadlineModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(QList<Deadline> rows, bool english);
    const QList<Deadline> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    // The display role shows texts; the edit role gives the typed values
    // (dates, numbers), as a spreadsheet takes them.
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<Deadline> m_rows;
    report::SheetFields<Deadline> m_fields = report::deadlineFields(false);
};

// "Termiņi": what falls due within the lead time or is overdue, by date,
// narrowed by kind and unit. A double click (or Enter) goes to where the
// duty is handled: the employee's node in the tree for an examination, the
// employee's equipment for an issue, the equipment catalogue for stock.
class TfmTermini : public QDialog
{
    Q_OBJECT

public:
    explicit TfmTermini(TDM &dm, QWidget *parent = nullptr);

    // Fills the unit filter (names parallel to keys), shows every unit and
    // every kind, sets the lead time and the day the days left are counted
    // from (the printout date), and reads the deadlines. Call before showing.
    void prepare(const QStringList &unitNames, const QList<int> &unitKeys, int leadDays, const QDate &countDate);
    // Reads the deadlines again (after something was handled).
    void reread();

    // The rows shown now, in order.
    QList<Deadline> shownRows() const { return m_model->rows(); }
    int leadDays() const;
    // The count date and the filters set now, as the title, the printout and
    // the workbook state them.
    report::DeadlineView view() const;

    // What a double click on a row does; set by the command that opens the
    // window. True when the window should close (the user is taken elsewhere).
    std::function<bool(const Deadline &)> handle;

    QComboBox *cbVeids;
    QComboBox *cbStrVien;
    QSpinBox *edDienas;
    QTableView *gridTermini;
    QLabel *lbSkaits;
    QPushButton *buDrukat, *buExcel, *buAizvert;

    void gridTerminiDblClick();
    void buDrukatClick();
    void buExcelClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void applyFilter();
    // Columns as wide as their contents and headings; the workplaces take
    // what is left of the grid's width.
    void fitColumns();
    void spreadSpareWidth();

    TDM &m_dm;
    DeadlineModel *m_model;
    QList<Deadline> m_all;
    QList<int> m_unitKeys; // parallel to cbStrVien after "all units"
    QDate m_countDate;
    int m_workplacesWidth = 0;
};

} // namespace risks
