#pragma once

// A read-only grid that shows chosen fields of whatever dataset its data
// source points at: a narrow first column with the document mark, then the
// data columns with their titles in the interface language.

#include "shell/DatasetColumnsModel.h"

#include <QTableView>

namespace risks {

class DataSource;

class DetailGrid : public QTableView
{
    Q_OBJECT

public:
    DetailGrid(const QString &name, DataSource *source, QList<GridColumn> columns, QWidget *parent = nullptr);

    Dataset *dataset() const { return m_model->dataset(); }
    void setEnglish(bool english);
    // The text shown in a cell of a data column (0 = first data column).
    QString cellText(int row, int dataColumn) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    DatasetColumnsModel *m_model;
};

} // namespace risks
