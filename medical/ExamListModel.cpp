/*
 * Supplies the planning grid with a chosen subset of the employee dataset's rows. The constructor
 * fixes nine columns. setRows swaps in the row list under a model reset. datasetRow and gridRowOf
 * map between grid rows and dataset rows, one in each direction. gridRowOf searches by halving, so
 * the rows handed to setRows must be ascending, as filterExamRows returns them.
 */
#include "medical/ExamListModel.h"

namespace risks {

namespace {

QList<GridColumn> examColumns()
{
    const auto text = [](const QString &field, const QString &latvian, const QString &english) {
        return GridColumn{field, latvian, english};
    };
    const auto date = [](const QString &field, const QString &latvian, const QString &english) {
        // Date columns are built like the text columns above, with 0 and true passed after the
        // three captions.
        return GridColumn{field, latvian, english, 0, true};
    };
    return {
        text(QStringLiteral("UzvVar"), QStringLiteral("Uzvārds"), QStringLiteral("Surname")),
        date(QStringLiteral("PienDat"), QStringLiteral("Pieņ.dat."), QStringLiteral("Engage")),
        text(QStringLiteral("My_StrVien"), QStringLiteral("Struktūrvienība"), QStringLiteral("Department")),
        text(QStringLiteral("My_Amats"), QStringLiteral("Amats"), QStringLiteral("Job title")),
        date(QStringLiteral("DatMedParbPed"), QStringLiteral("Apsk.pēd."), QStringLiteral("Last insp.")),
        date(QStringLiteral("DatMedParbNak"), QStringLiteral("Apsk.nāk."), QStringLiteral("Further insp.")),
        date(QStringLiteral("DatKaitigums"), QStringLiteral("Dat.kaitīg."), QStringLiteral("Date harm")),
        date(QStringLiteral("DatApstakli"), QStringLiteral("Dat.īp.apst."), QStringLiteral("Date cond.")),
        date(QStringLiteral("DatPielikums"), QStringLiteral("Dat.3.pielik."), QStringLiteral("Date 3rd.")),
    };
}

} // namespace

ExamListModel::ExamListModel(Dataset *personals, QObject *parent)
    : DatasetColumnsModel(examColumns(), DocumentMark::None, parent)
{
    setDataset(personals);
}

void ExamListModel::setRows(QList<int> rows)
{
    // The reset tells attached views that the row count and every index are stale, and it leaves
    // the view with no current cell. SetFiltrs deals with that after it calls this.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int ExamListModel::datasetRow(int gridRow) const
{
    // Any grid row outside the list maps to -1, including the -1 of an invalid index, and callers
    // read -1 as no employee.
    return gridRow >= 0 && gridRow < m_rows.size() ? m_rows.at(gridRow) : -1;
}

int ExamListModel::gridRowOf(int datasetRow) const
{
    // The rows are in dataset order.
    const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), datasetRow);
    // lower_bound finds the first row not below datasetRow, and only an exact match counts. For
    // example, with rows {2,5,9}, 5 gives 1, while 6 lands on 9 and gives -1.
    return it != m_rows.end() && *it == datasetRow ? int(it - m_rows.begin()) : -1;
}

} // namespace risks
