/*
 * Implements the lazily filled employee list used for ticking signers. ParticipantModel counts the
 * employees once, then reads pages of kPage rows from an EmployeeChoicePages cursor as the view
 * asks for more. Ticks are kept as a set of PersonalsID keys, independent of which rows are
 * loaded. Ticking by caption, listing the ticked employees and listing captions all query the
 * database again rather than the loaded rows. ParticipantList is a flat tree view that owns its
 * model, and the free helpers create the list, the signer boxes and the logo choice.
 */
#include "reports/scope/ParticipantList.h"

#include "reports/drvieta/DrVietaData.h"

#include "shell/Named.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace risks {

QLineEdit *signerEntry(const char *name, QWidget *parent)
{
    auto *e = named(new QLineEdit(parent), name);
    e->setMaxLength(50);
    return e;
}

QGroupBox *makeLogoChoice(QWidget *window, QRadioButton *&first, QRadioButton *&second)
{
    auto *logo = named(new QGroupBox(window), "pnLogo");
    auto *logoLayout = new QHBoxLayout(logo);
    first = named(new QRadioButton(u"Drukāt Velmo logo"_s, logo), "rbDrukatVelmo");
    second = named(new QRadioButton(u"Drukāt Kovra logo"_s, logo), "rbDrukatKovra");
    logoLayout->addWidget(first);
    logoLayout->addWidget(second);
    return logo;
}

void ParticipantModel::refill(const Connection &db)
{
    // The reset brackets the clearing so attached views drop every row and tick at once. The first
    // page is read after endResetModel, so it arrives as an ordinary row insertion.
    beginResetModel();
    m_db = &db;
    m_rows.clear();
    m_ticked.clear();
    // The count is taken once here, and fetching stops when the loaded rows reach it.
    m_total = report::countEmployeeChoices(db);
    m_pages = std::make_unique<report::EmployeeChoicePages>(db);
    endResetModel();
    if (canFetchMore({}))
        fetchMore({});
}

void ParticipantModel::setHeaders(const QStringList &headers)
{
    m_headers = headers;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

bool ParticipantModel::canFetchMore(const QModelIndex &parent) const
{
    // Only the invisible root has rows, and nothing is fetched before refill has set a connection.
    return !parent.isValid() && m_db && m_rows.size() < m_total;
}

void ParticipantModel::fetchMore(const QModelIndex &parent)
{
    if (!canFetchMore(parent))
        return;
    const QList<report::DrEmployeeChoice> page = m_pages->next(kPage);
    if (page.isEmpty()) {
        // Fewer employees than counted: someone removed some meanwhile.
        m_total = m_rows.size();
        return;
    }
    // Rows are appended at the end; with 100 loaded and a page of 100, the inserted range is 100
    // to 199.
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + page.size() - 1));
    m_rows += page;
    endInsertRows();
}

bool ParticipantModel::tick(const QString &caption)
{
    if (!m_db)
        return false;
    bool found = false;
    // Every employee is read, not only the loaded pages, so an employee further down is ticked
    // before it is shown. Each match of a repeated caption is ticked.
    report::readEmployeeChoices(*m_db, [&](const report::DrEmployeeChoice &e) {
        if (e.caption == caption) {
            m_ticked.insert(e.personalsID);
            found = true;
        }
    });
    // Ticked rows may lie anywhere among the loaded rows, so the whole loaded first column is
    // signalled.
    if (found && !m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
    return found;
}

QList<report::DrEmployeeChoice> ParticipantModel::ticked() const
{
    QList<report::DrEmployeeChoice> out;
    // The set's keys are passed to the query, and nothing is read when nobody is ticked.
    if (m_db && !m_ticked.isEmpty())
        report::readEmployeeChoices(*m_db, QList<qint64>(m_ticked.cbegin(), m_ticked.cend()),
                                    [&](report::DrEmployeeChoice e) { out.append(std::move(e)); });
    return out;
}

QStringList ParticipantModel::captions() const
{
    QStringList out;
    if (m_db)
        report::readEmployeeChoices(*m_db, [&](const report::DrEmployeeChoice &e) { out << e.caption; });
    return out;
}

int ParticipantModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ParticipantModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : 3;
}

QVariant ParticipantModel::data(const QModelIndex &index, int role) const
{
    // Rows past the loaded ones give an empty value.
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const report::DrEmployeeChoice &e = m_rows.at(index.row());
    if (role == Qt::DisplayRole) {
        switch (index.column()) {
        case 0:
            return e.caption;
        case 1:
            return e.position;
        case 2:
            return e.unit;
        }
    } else if (role == Qt::CheckStateRole && index.column() == 0) {
        // The check state is looked up by key, so it follows the employee rather than the row
        // position.
        return m_ticked.contains(e.personalsID) ? Qt::Checked : Qt::Unchecked;
    }
    return {};
}

bool ParticipantModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || index.column() != 0 || index.row() >= m_rows.size())
        return false;
    const qint64 key = m_rows.at(index.row()).personalsID;
    // Any state other than Checked, partially checked included, removes the tick.
    if (value.value<Qt::CheckState>() == Qt::Checked)
        m_ticked.insert(key);
    else
        m_ticked.remove(key);
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags ParticipantModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == 0)
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ParticipantModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Sections without a label fall back to the base class's default header.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_headers.size())
        return m_headers.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

ParticipantList::ParticipantList(QWidget *parent) : QTreeView(parent), m_model(new ParticipantModel(this))
{
    setModel(m_model);
    // There is no root decoration since rows have no children, and uniform heights spare the view
    // from measuring each row.
    setRootIsDecorated(false);
    setUniformRowHeights(true);
}

ParticipantList *makeParticipantList(QWidget *window)
{
    auto *list = new ParticipantList(window);
    list->setObjectName(u"lvDarb"_s);
    list->setHeaderLabels({u"     Darbinieks"_s, u"Amats"_s, u"Struktūrvienība"_s});
    list->setMinimumHeight(140);
    // Each column is sized to fit its contents.
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return list;
}

void fillParticipantList(ParticipantList *list, const Connection &db)
{
    list->participants()->refill(db);
}

} // namespace risks
