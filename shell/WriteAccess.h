#pragma once

// Everything in the interface that changes the database is marked where it
// is made: menu commands, toolbar and pop-up items, buttons that save,
// controls that store what is typed, grids edited in place. While the
// database is open for reading only (a file the user may not write, a server
// role that may read the data but not change it), every marked command and
// control is disabled here, in one place, whatever its window's own logic
// would enable, and a marked grid edits nothing; documents, lists, exports
// and searches stay as they are. A window decides when a command fits, never
// whether the database takes writes.

#include <initializer_list>

class QObject;

namespace risks {

// A QAction, a widget that saves or stores, or an item view edited in place.
void markWriting(QObject *commandOrControl);
void markWriting(std::initializer_list<QObject *> commandsOrControls);
bool isMarkedWriting(const QObject *object);

// False while the open database takes no writes.
bool writesAllowed();
// Brings everything marked so far in line with the database just opened;
// marking later applies the state at once.
void applyWriteAccess();

} // namespace risks
