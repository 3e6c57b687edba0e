#pragma once

// The planning window's employee grid: the rows of the employee list that
// pass the filter, with the name, unit, position and the dates as dd.mm.yyyy.

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>

namespace risks {

class Dataset;

class ExamListModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ExamListModel(Dataset *personals, QObject *parent = nullptr);

    // The dataset rows shown, in order.
    void setRows(QList<int> rows);
    const QList<int> &rows() const { return m_rows; }
    int datasetRow(int gridRow) const;  // -1 outside the list
    int gridRowOf(int datasetRow) const; // -1 when filtered out
    void setEnglish(bool english);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QPointer<Dataset> m_personals;
    QList<int> m_rows;
    bool m_english = false;
};

} // namespace risks
