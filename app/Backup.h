#pragma once

// The dated copy of the embedded database file in the program's "Arhivs"
// folder, named ".sqlite" as the SQLite file it is (the archive's traditional
// ".mdb" made the desktop offer a program that cannot open it).

#include <QDate>
#include <QString>

namespace risks {

class TfmMain;

// "Risks_Dati_05_Mai_2024.sqlite" for 5 May 2024.
QString backupFileName(const QDate &date);

// The command: asks, copies the database into home/Arhivs under today's name
// through the engine's online backup (the connection stays open; another
// program may go on writing), checks the copy and refreshes the selected
// node's grids.
void makeBackup(TfmMain &main);

} // namespace risks
