#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QPointer>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace risks {

class Connection;
class Dialect;

// A named query over the connection, read into a snapshot when opened: it
// does not see later changes until it is re-queried, as every shared dataset
// of the program behaves. Carries parameters (":Name" in the SQL, unset ones
// bind NULL and so select nothing), calculated and lookup columns after the
// selected ones, a current row with an after-scroll signal, and an optional
// master dataset whose current row supplies a parameter.
class Dataset : public QAbstractTableModel
{
    Q_OBJECT

public:
    using Calculation = std::function<QVariant(const Dataset &, int row)>;

    // A statement that depends on the engine (a Latvian sort order, a date
    // function) is made when the dataset is read, for the engine then open.
    using SqlFor = std::function<QString(const Dialect &)>;

    Dataset(Connection &connection, const QString &name, const QString &sql, QObject *parent = nullptr);
    Dataset(Connection &connection, const QString &name, SqlFor sql, QObject *parent = nullptr);

    QString name() const { return objectName(); }
    void setSql(const QString &sql);
    void setSql(SqlFor sql);
    Connection &connection() const { return m_connection; }

    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const { return m_params.value(name); }

    void open();
    void close();
    bool isOpen() const { return m_open; }
    // Reads the rows afresh; stays on the row with the same key when it is
    // still there.
    void requery();
    // To be called after a row of this dataset was written: re-queries when the
    // dataset is set to do so, so the row takes its place in the sort order
    // and its computed fields are fresh.
    void setRequeryAfterPost(bool on) { m_requeryAfterPost = on; }
    bool requeriesAfterPost() const { return m_requeryAfterPost; }
    void afterPost();

    bool isEmpty() const { return m_rows.isEmpty(); }
    int fieldCount() const { return int(m_fields.size()); }
    QStringList fieldNames() const;
    int fieldIndex(const QString &field) const; // case-insensitive, -1 when absent
    bool hasField(const QString &field) const { return fieldIndex(field) >= 0; }
    QVariant value(int row, const QString &field) const;
    QVariant value(int row, int column) const;
    QVariant value(const QString &field) const; // current row

    int currentRow() const { return m_current; }
    bool setCurrentRow(int row);
    // Moves to the first row whose field equals value; false when none does.
    bool locate(const QString &field, const QVariant &value);
    int findRow(const QString &field, const QVariant &value) const;

    // A new row is being typed in a grid bound to this dataset.
    bool isInserting() const { return m_inserting; }
    void setInserting(bool inserting);

    void addCalculatedField(const QString &name, const Calculation &calculation);
    // Shows source's valueField for the source row whose sourceKey equals this
    // row's keyField; empty when no such row is loaded.
    void addLookupField(const QString &name, const QString &keyField, Dataset *source,
                        const QString &sourceKey, const QString &sourceValue);

    // This dataset follows master: whenever the master's current row changes
    // or it is re-read, the parameter takes the master's field value and an
    // open dataset is read again.
    void setMaster(Dataset *master, const QString &masterField, const QString &paramName);

    void setColumnTitle(const QString &field, const QString &title);

    // QAbstractTableModel
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

signals:
    void afterScroll();
    void opened();
    void closed();

private:
    struct Extra
    {
        QString name;
        Calculation calculate;
    };

    void readRows(); // runs the query and resets the model; no dataset signals
    void rebuildFieldIndex();
    void followMaster();
    void moveTo(int row);

    Connection &m_connection;
    QString m_sql;
    SqlFor m_sqlFor;
    QVariantMap m_params;
    bool m_open = false;
    bool m_requeryAfterPost = false;
    bool m_inserting = false;
    int m_current = -1;

    QStringList m_fields;           // selected fields, then extra ones
    int m_selectedCount = 0;
    QList<bool> m_isDate;           // per selected field
    QHash<QString, int> m_fieldIndex; // lower-case name -> column
    QList<QVariantList> m_rows;
    QList<Extra> m_extras;
    QHash<QString, QString> m_titles;

    QPointer<Dataset> m_master;
    QString m_masterField;
    QString m_masterParam;
};

} // namespace risks
