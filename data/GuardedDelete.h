#pragma once

// Deleting a catalogue row that other rows may point to. The windows count
// the links first to ask the user; between that count and the delete another
// user may link the row, so the delete counts again under the row's lock, in
// the same transaction as the delete itself. Writes that link to a catalogue
// row hold it with a share lock (Connection::requireRow), so the two never
// pass each other.

#include <QString>
#include <functional>
#include <vector>

namespace risks {

class Connection;

// Rows of `table` whose `field` holds the catalogue row's key.
struct LinkRule
{
    QString table;
    QString field;
};

struct Deletion
{
    enum Outcome { Deleted, Linked, Gone } outcome = Deleted;
    int rule = -1;  // for Linked: the index of the first rule that found links
    int links = 0;  // for Linked: how many
    bool done() const { return outcome != Linked; }
};

// The number of rows that point to the key by one rule.
int countLinks(const Connection &connection, const LinkRule &rule, int key);

// In one transaction: locks the row, counts its links by every rule, and
// deletes it only when none is found. alongside runs just before the delete
// (for rows that go with it, such as links the user agreed to lose). A row
// another user already deleted is Gone, and nothing is written.
Deletion deleteUnlessLinked(Connection &connection, const QString &table, int key,
                            const std::vector<LinkRule> &rules, const std::function<void()> &alongside = {});

} // namespace risks
