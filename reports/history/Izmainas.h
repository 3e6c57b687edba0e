#pragma once

#include "reports/history/HistoryReport.h"

#include <QAbstractTableModel>
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;

namespace risks {

class TDM;
class TickDateEdit;
class LevelChart;

// The journal rows the history window shows.
class HistoryModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;

    void setRows(QList<JournalEntry> rows, bool english);
    const QList<JournalEntry> &rows() const { return m_rows; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QList<JournalEntry> m_rows;
    report::SheetFields<JournalEntry> m_fields = report::historyFields(false);
};

// A part of the structure the history can be shown for.
struct HistoryScope
{
    JournalFilter::Scope scope = JournalFilter::Scope::Everything;
    int key = 0;
    QString text; // as cbApgabals offers it
};

// "Izmaiņu vēsture": who changed what and when, newest first, narrowed by
// date range, user and kind of record, for a part of the structure or the
// whole organisation. For a workplace risk it also charts the assessed
// level over time. "Skatīt" previews the history as a document
// (QRepIzmainas), which also saves it as a workbook.
class TfmIzmainas : public QDialog
{
    Q_OBJECT

public:
    explicit TfmIzmainas(TDM &dm, QWidget *parent = nullptr);

    // Offers the scopes (the whole organisation first), chooses one, clears
    // the filters and reads the history. method: the organisation's risk
    // method, for the chart's levels.
    void prepare(const QList<HistoryScope> &scopes, int chosen, int method, const PrintContext &context);
    void reread();

    QList<JournalEntry> shownRows() const;
    report::HistoryRequest request() const;

    QComboBox *cbApgabals, *cbLietotajs, *cbVeids;
    TickDateEdit *dpNo, *dpLidz;
    QTableView *gridIzmainas;
    LevelChart *grNovertejums;
    QLabel *lbSkaits;
    QPushButton *buSkatit, *buAizvert;

    void buSkatitClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void fillUsers();

    TDM &m_dm;
    HistoryModel *m_model;
    QList<HistoryScope> m_scopes;
    int m_method = 2;
    PrintContext m_context;
};

} // namespace risks
