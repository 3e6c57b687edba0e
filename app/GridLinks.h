#pragma once

// The links the detail grids list: one row of a link table between a
// workplace risk or a placement and a catalogue row.

#include <QString>

namespace risks {

class Connection;

// Deletes the one link row with this key, in its own transaction. The
// catalogue row it points at stays.
void deleteGridLink(Connection &connection, const QString &table, const QString &keyField, int key);

} // namespace risks
