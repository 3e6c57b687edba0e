#pragma once

#include <QString>

namespace risks {

// Compares the database's tables and fields with the expected list. mode is
// "No_Show" (at start-up: stay silent when everything matches) or "No_Menu"
// (from the menu). Returns true when the structure matches; false means the
// program must not go on working on this database.
bool checkTableStructure(const QString &mode);

} // namespace risks
