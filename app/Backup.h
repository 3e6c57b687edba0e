#pragma once

// The dated copy of the embedded database file in the program's "Arhivs"
// folder. The file keeps the archive's traditional ".mdb" name although it
// holds our embedded database.

#include <QDate>
#include <QString>

namespace risks {

class TfmMain;

// "Risks_Dati_05_Mai_2024.mdb" for 5 May 2024.
QString backupFileName(const QDate &date);

// Copies source to target byte for byte. The copy is written to a temporary
// file beside target and put in place only when complete, so a failed copy
// leaves an earlier backup of the same name untouched. On failure returns
// false with the reason in error.
bool copyDatabaseFile(const QString &source, const QString &target, QString *error);

// The command: asks, closes the connection, copies the database file into
// home/Arhivs under today's name, opens the connection again and refreshes
// the selected node's grids.
void makeBackup(TfmMain &main);

} // namespace risks
