#pragma once

// What one committed transaction changed, as far as the program knows it:
// the tables written and, where every write of a table named its row, the
// keys of those rows. It travels from the program that wrote to the others
// on a shared server, and tells a window whether what it shows is touched.

#include <QByteArray>
#include <QHash>
#include <QMetaType>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace risks {

class ChangeSet
{
public:
    // Something changed, but not known what (another connection's commit to
    // an embedded file): every window treats it as touching everything.
    static ChangeSet unknown();

    // A statement wrote the table without naming rows; "*" stands for a
    // change of the schema, which touches everything.
    void noteStatement(const QString &table);
    // A write of that statement was of this one row.
    void noteKey(const QString &table, int key);
    void merge(const ChangeSet &other);
    void clear();

    bool isEmpty() const { return !m_everything && m_tables.isEmpty(); }
    bool touchesEverything() const { return m_everything; }
    bool touches(const QString &table) const;
    bool touchesAny(const QStringList &tables) const;
    // True unless the rows of the table written are all known and the key is not among them.
    bool mayTouchRow(const QString &table, int key) const;
    QStringList tables() const; // sorted; empty when touchesEverything
    // The keys of the table's rows that were written, or nothing when some
    // write of it named no row.
    std::optional<QSet<int>> keys(const QString &table) const;

    // Who committed it (the server's name for the login), when known.
    QString role;
    // The schema the tables are in, to tell apart programs sharing one database.
    QString schema;

    // The notification's text, at most maxBytes long: keys are left out
    // (counted as every row) when they would not fit.
    QByteArray payload(int maxBytes = 7900) const;
    // Nothing when the text is not one the program sent.
    static std::optional<ChangeSet> fromPayload(const QByteArray &payload);

    // What changed in words for the status bar, in the interface language
    // ("darba vietas, riska faktori; lietotājs anna").
    QString describe() const;

private:
    struct Table
    {
        int statements = 0;
        int keyed = 0;
        QSet<int> keys;
        bool allRows() const { return statements > keyed; }
    };
    QHash<QString, Table> m_tables;
    bool m_everything = false;
};

} // namespace risks

Q_DECLARE_METATYPE(risks::ChangeSet)
