#include "medical/ExamListModel.h"

#include "data/Dataset.h"
#include "data/Dialect.h"

#include <array>

namespace risks {

namespace {

struct Column
{
    const char *field;
    const char *latvian;
    const char *english;
    bool date;
};

const std::array<Column, 9> &columns()
{
    static const std::array<Column, 9> list{{
        {"UzvVar", "Uzvārds", "Surname", false},
        {"PienDat", "Pieņ.dat.", "Engage", true},
        {"My_StrVien", "Struktūrvienība", "Department", false},
        {"My_Amats", "Amats", "Job title", false},
        {"DatMedParbPed", "Apsk.pēd.", "Last insp.", true},
        {"DatMedParbNak", "Apsk.nāk.", "Further insp.", true},
        {"DatKaitigums", "Dat.kaitīg.", "Date harm", true},
        {"DatApstakli", "Dat.īp.apst.", "Date cond.", true},
        {"DatPielikums", "Dat.3.pielik.", "Date 3rd.", true},
    }};
    return list;
}

} // namespace

ExamListModel::ExamListModel(Dataset *personals, QObject *parent)
    : QAbstractTableModel(parent), m_personals(personals)
{
}

void ExamListModel::setRows(QList<int> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int ExamListModel::datasetRow(int gridRow) const
{
    return gridRow >= 0 && gridRow < m_rows.size() ? m_rows.at(gridRow) : -1;
}

int ExamListModel::gridRowOf(int datasetRow) const
{
    // The rows are in dataset order.
    const auto it = std::lower_bound(m_rows.begin(), m_rows.end(), datasetRow);
    return it != m_rows.end() && *it == datasetRow ? int(it - m_rows.begin()) : -1;
}

void ExamListModel::setEnglish(bool english)
{
    m_english = english;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int ExamListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ExamListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns().size());
}

QVariant ExamListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || role != Qt::DisplayRole || !m_personals)
        return {};
    const Column &c = columns().at(size_t(index.column()));
    const QVariant v = m_personals->value(datasetRow(index.row()), QString::fromLatin1(c.field));
    if (!c.date)
        return v;
    const QDate d = dateFromDb(v);
    return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QVariant ExamListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    const Column &c = columns().at(size_t(section));
    return QString::fromUtf8(m_english ? c.english : c.latvian);
}

} // namespace risks
