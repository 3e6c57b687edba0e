#pragma once

// The help page and the explanation pictures: shipped inside the program and
// written into the program folder when they are missing there, so the user
// can open them with the system's own viewers.

#include <QString>
#include <QStringList>

namespace risks {

// The help page's file name.
QString helpPageName(); // "Instrukcija.htm"

// One picture of the "Riska vērtēšanas paskaidrojumi" submenu.
struct ExplanationPicture
{
    const char *action; // miTroksnis ..
    const char *file;   // Troksnis.jpg ..
};
const QList<ExplanationPicture> &explanationPictures();

// The help page and every picture, by file name.
QStringList helpFileNames();
// Where the program keeps a shipped copy of a help file.
QString shippedHelpFile(const QString &name);

// Writes each help file that the folder lacks; files already there are kept
// as they are. Returns how many were written.
int installHelpFiles(const QString &folder);

} // namespace risks
