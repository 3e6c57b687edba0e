#pragma once

// The planning window's employee grid: the rows of the employee list that
// pass the filter, with the name, unit, position and the dates as dd.mm.yyyy.

#include "shell/DatasetColumnsModel.h"

#include <QList>

namespace risks {

class ExamListModel : public DatasetColumnsModel
{
    Q_OBJECT

public:
    explicit ExamListModel(Dataset *personals, QObject *parent = nullptr);

    // The dataset rows shown, in order.
    void setRows(QList<int> rows);
    const QList<int> &rows() const { return m_rows; }
    int datasetRow(int gridRow) const override; // -1 outside the list
    int gridRowOf(int datasetRow) const;        // -1 when filtered out

protected:
    int shownRows() const override { return int(m_rows.size()); }

private:
    QList<int> m_rows;
};

} // namespace risks
