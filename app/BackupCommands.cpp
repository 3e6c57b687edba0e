/*
 * Connects the main menu's miKopija command to makeBackup for the main window.
 */
#include "app/BackupCommands.h"

#include "app/Backup.h"
#include "app/Main.h"

namespace risks {

void connectBackupCommands(TfmMain &main)
{
    main.connectCommand(main.miKopija, [&main] { makeBackup(main); });
}

} // namespace risks
