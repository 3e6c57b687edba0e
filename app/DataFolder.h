#pragma once

class QWidget;
class QString;

namespace risks {

// The line of About and of the settings window that says where the program
// keeps its data (settings, embedded database, documents, backups): the
// folder's path, which can be selected and copied, and "Atvērt mapi", which
// opens it in the file manager. Its controls: lbDatuMape, edDatuMape,
// buAtvertMapi.
QWidget *dataFolderRow(const QString &folder, QWidget *parent);

} // namespace risks
