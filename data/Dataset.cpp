/*
 * Reads a query into an in-memory snapshot of rows and serves it as a table model, with a current
 * row that other code follows through afterScroll. The SQL is either fixed text or built for the
 * open engine at each read, and its named placeholders are bound from the parameters. Calculated
 * and lookup columns sit after the selected ones and are evaluated whenever a value is read. A
 * dataset with a master stores the master's field value as a parameter on each master scroll and
 * re-reads itself when that value changes. open and requery emit opened and afterScroll only after
 * the model reset, so views are reset before listeners see the new current row.
 */
#include "data/Dataset.h"

#include "data/Connection.h"
#include "data/Schema.h"

#include <QRegularExpression>
#include <QSqlField>

namespace risks {

Dataset::Dataset(Connection &connection, const QString &name, const QString &sql, QObject *parent)
    : QAbstractTableModel(parent), m_connection(connection), m_sql(sql)
{
    setObjectName(name);
}

Dataset::Dataset(Connection &connection, const QString &name, SqlFor sql, QObject *parent)
    : QAbstractTableModel(parent), m_connection(connection), m_sqlFor(std::move(sql))
{
    setObjectName(name);
}

void Dataset::setSql(const QString &sql)
{
    m_sql = sql;
    // readRows uses the builder whenever one is set, so it is cleared here for the text to take
    // effect; the other overload leaves m_sql in place, unused while a builder is set.
    m_sqlFor = {};
}

void Dataset::setSql(SqlFor sql)
{
    m_sqlFor = std::move(sql);
}

void Dataset::setParam(const QString &name, const QVariant &value)
{
    m_params.insert(name, value);
}

void Dataset::open()
{
    readRows();
    // The current row goes to the first row, or to -1 when the query returned nothing.
    m_current = m_rows.isEmpty() ? -1 : 0;
    emit opened();
    emit afterScroll();
}

void Dataset::readRows()
{
    // Every placeholder is bound; one without a value binds NULL.
    static const QRegularExpression placeholder(QStringLiteral("(?<![:\\w]):([A-Za-z_]\\w*)"));
    // The lookbehind skips a colon that follows another colon or a word character, so a cast such
    // as "x::int" binds nothing. A name that appears twice is bound once in the map.
    const QString sql = m_sqlFor ? m_sqlFor(m_connection.dialect()) : m_sql;
    QVariantMap values;
    for (auto it = placeholder.globalMatch(sql); it.hasNext();) {
        const QString name = it.next().captured(1);
        const QVariant v = m_params.value(name);
        // An unset parameter binds a typed NULL integer rather than an invalid QVariant.
        values.insert(name, v.isValid() ? v : QVariant(QMetaType::fromType<int>()));
    }
    Rows q = m_connection.execNamed(sql, values);

    // The rows are read in full before the model changes: a read that fails
    // half way leaves the grid as it was, never showing part of the data.
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    QList<QVariantList> rows;
    while (q.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << (q.isNull(i) ? QVariant() : q.value(i)); // NULL stays NULL, not 0
        rows.append(std::move(row));
    }

    beginResetModel();
    m_fields.clear();
    m_isDate.clear();
    for (int i = 0; i < rec.count(); ++i) {
        m_fields << rec.fieldName(i);
        m_isDate << schema::isDateTimeField(rec.fieldName(i));
    }
    // Columns before m_selectedCount come from the query and columns after it are extras. For
    // example, 3 selected fields and 1 lookup give fieldCount 4, and column 3 runs the first
    // extra's calculation.
    m_selectedCount = int(m_fields.size());
    for (const Extra &e : std::as_const(m_extras))
        m_fields << e.name;
    rebuildFieldIndex();

    m_rows = std::move(rows);
    m_open = true;
    // A re-read drops any insert in progress.
    m_inserting = false;
    endResetModel();
}

void Dataset::close()
{
    // Closing a closed dataset does nothing and emits no signals.
    if (!m_open)
        return;
    beginResetModel();
    m_rows.clear();
    m_open = false;
    m_inserting = false;
    m_current = -1;
    endResetModel();
    emit closed();
    emit afterScroll();
}

void Dataset::requery()
{
    // The first column is taken as the row key, and its value on the current row is looked up
    // again after the read.
    const QString key = m_fields.isEmpty() ? QString() : m_fields.first();
    const QVariant currentKey = (m_current >= 0 && !key.isEmpty()) ? value(m_current, 0) : QVariant();
    // Views see the reset; the dataset's own signals come once, on the kept row.
    readRows();
    int row = currentKey.isValid() ? findRow(key, currentKey) : -1;
    if (row < 0)
        row = m_rows.isEmpty() ? -1 : std::min(std::max(m_current, 0), int(m_rows.size()) - 1);
    m_current = row;
    emit opened();
    emit afterScroll();
}

void Dataset::afterPost()
{
    if (m_requeryAfterPost)
        requery();
}

QStringList Dataset::fieldNames() const
{
    return m_fields;
}

void Dataset::rebuildFieldIndex()
{
    m_fieldIndex.clear();
    // The first occurrence of a name wins, as in a joined SELECT *.
    for (int i = int(m_fields.size()) - 1; i >= 0; --i)
        m_fieldIndex.insert(m_fields.at(i).toLower(), i);
}

int Dataset::fieldIndex(const QString &field) const
{
    return m_fieldIndex.value(field.toLower(), -1);
}

QVariant Dataset::value(int row, int column) const
{
    // An unknown field name gives column -1 and so an invalid QVariant.
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_fields.size())
        return {};
    if (column >= m_selectedCount)
        return m_extras.at(column - m_selectedCount).calculate(*this, row);
    return m_rows.at(row).at(column);
}

QVariant Dataset::value(int row, const QString &field) const
{
    return value(row, fieldIndex(field));
}

QVariant Dataset::value(const QString &field) const
{
    return value(m_current, fieldIndex(field));
}

bool Dataset::setCurrentRow(int row)
{
    // -1 is accepted and means no current row; afterScroll is emitted even when the row does not
    // change.
    if (row < -1 || row >= m_rows.size())
        return false;
    moveTo(row);
    return true;
}

void Dataset::moveTo(int row)
{
    m_current = row;
    emit afterScroll();
}

int Dataset::findRow(const QString &field, const QVariant &wanted) const
{
    const int column = fieldIndex(field);
    if (column < 0)
        return -1;
    for (int r = 0; r < m_rows.size(); ++r) {
        const QVariant v = value(r, column);
        // NULL never matches, not even a NULL that is searched for.
        if (v.isNull() || wanted.isNull())
            continue;
        // The text comparison lets an integer 5 match the string "5".
        if (v == wanted || v.toString() == wanted.toString())
            return r;
    }
    return -1;
}

bool Dataset::locate(const QString &field, const QVariant &wanted)
{
    const int row = findRow(field, wanted);
    if (row < 0)
        return false;
    moveTo(row);
    return true;
}

void Dataset::setInserting(bool inserting)
{
    if (m_inserting == inserting)
        return;
    m_inserting = inserting;
    emit afterScroll();
}

void Dataset::addCalculatedField(const QString &name, const Calculation &calculation)
{
    m_extras.append({name, calculation});
    // On a closed dataset the column appears at the next read, since readRows appends every extra;
    // on an open one the model is reset so views gain the column now.
    if (m_open) {
        beginResetModel();
        m_fields << name;
        rebuildFieldIndex();
        endResetModel();
    }
}

void Dataset::addLookupField(const QString &name, const QString &keyField, Dataset *source,
                             const QString &sourceKey, const QString &sourceValue)
{
    // The index of the source is built once per reading of the source.
    struct Cache
    {
        QHash<QString, QVariant> byKey;
        bool valid = false;
    };
    // The cache is shared between the calculation and both invalidation slots, and is rebuilt
    // lazily on the first read after the source is reset or opened.
    auto cache = std::make_shared<Cache>();
    auto invalidate = [cache] { cache->valid = false; };
    connect(source, &QAbstractItemModel::modelReset, this, invalidate);
    connect(source, &Dataset::opened, this, invalidate);
    QPointer<Dataset> src(source);
    addCalculatedField(name, [=](const Dataset &self, int row) -> QVariant {
        // A deleted or closed source yields empty values.
        if (!src || !src->isOpen())
            return {};
        if (!cache->valid) {
            cache->byKey.clear();
            const int k = src->fieldIndex(sourceKey);
            const int v = src->fieldIndex(sourceValue);
            // Walking backwards makes the first source row with a given key win. Keys are compared
            // as text.
            for (int r = src->rowCount() - 1; r >= 0; --r)
                cache->byKey.insert(src->value(r, k).toString(), src->value(r, v));
            cache->valid = true;
        }
        const QVariant key = self.value(row, keyField);
        if (key.isNull())
            return {};
        return cache->byKey.value(key.toString());
    });
}

void Dataset::setMaster(Dataset *master, const QString &masterField, const QString &paramName)
{
    if (m_master)
        disconnect(m_master, nullptr, this, nullptr);
    m_master = master;
    m_masterField = masterField;
    m_masterParam = paramName;
    if (master)
        connect(master, &Dataset::afterScroll, this, &Dataset::followMaster);
}

void Dataset::followMaster()
{
    if (!m_master)
        return;
    const QVariant v = m_master->value(m_masterField);
    const QVariant old = m_params.value(m_masterParam);
    m_params.insert(m_masterParam, v);
    // Only an open dataset is re-read, via open(), which moves it to its first row. A change only
    // between NULL and non-NULL also counts. A closed dataset just keeps the new parameter for its
    // next opening.
    if (m_open && (old != v || old.isNull() != v.isNull()))
        open();
}

void Dataset::setColumnTitle(const QString &field, const QString &title)
{
    m_titles.insert(field.toLower(), title);
}

int Dataset::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int Dataset::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_fields.size());
}

QVariant Dataset::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    const QVariant v = value(index.row(), index.column());
    // Only selected date-time columns are converted by dateTimeFromDb; calculated values are
    // returned as they are.
    if (index.column() < m_selectedCount && m_isDate.at(index.column()) && !v.isNull())
        return dateTimeFromDb(v);
    return v;
}

QVariant Dataset::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= m_fields.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString field = m_fields.at(section);
    // Titles are looked up case-insensitively, falling back to the field name.
    return m_titles.value(field.toLower(), field);
}

} // namespace risks
