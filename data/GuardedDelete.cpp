/*
 * Deletes a catalogue row only when no rule finds rows pointing to it, with the count and the
 * delete done in one transaction. countLinks checks each rule against the schema and counts
 * matching rows. deleteUnlessLinked locks the row, runs the rules in order, stops at the first
 * that finds links, and otherwise runs alongside and deletes.
 */
#include "data/GuardedDelete.h"

#include "data/Connection.h"
#include "data/Schema.h"

using namespace Qt::StringLiterals;

namespace risks {

int countLinks(const Connection &connection, const LinkRule &rule, int key)
{
    // Names come from the program, never from input; checked all the same,
    // so that a mistyped rule fails loudly instead of counting nothing.
    const schema::Table *t = schema::table(rule.table);
    if (!t || !t->field(rule.field))
        throw DbError(u"Unknown link rule %1.%2"_s.arg(rule.table, rule.field));
    // Table and field names are taken from the schema entries, not from the rule, so the schema's
    // spelling is used.
    return connection.scalar(u"SELECT COUNT(*) FROM %1 WHERE %2 = ?"_s.arg(t->name, t->field(rule.field)->name), {key})
        .toInt();
}

Deletion deleteUnlessLinked(Connection &connection, const QString &table, int key, const std::vector<LinkRule> &rules,
                            const std::function<void()> &alongside)
{
    Deletion result;
    connection.transact([&] {
        // Reset each time the body runs, so a transaction run again does not keep an earlier
        // attempt's outcome.
        result = {};
        if (!connection.lockRow(table, key)) {
            result.outcome = Deletion::Gone;
            return;
        }
        for (int i = 0; i < int(rules.size()); ++i) {
            // The first rule with links decides: rules {A, B} where only B finds 3 rows give
            // {Linked, 1, 3}.
            if (const int n = countLinks(connection, rules[size_t(i)], key); n > 0) {
                result = {Deletion::Linked, i, n};
                return;
            }
        }
        if (alongside)
            alongside();
        connection.remove(table, key);
    });
    return result;
}

} // namespace risks
