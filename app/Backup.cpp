/*
 * Makes a dated copy of the embedded SQLite database in the home folder's Arhivs subfolder.
 * makeBackup refuses server databases, asks the user to confirm the target path, copies through
 * backupEmbeddedDatabase and reports the result. It then refreshes the main window when a node is
 * selected.
 */
#include "app/Backup.h"

#include "app/Application.h"
#include "app/Main.h"
#include "shell/User.h"
#include "data/Dati.h"
#include "data/OnlineBackup.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace risks {

QString backupFileName(const QDate &date)
{
    // Three letters per month, indexed by (month - 1) * 3: May gives offset 12, "Mai"; day and
    // year are zero-padded, so 5 May 2024 becomes 05_Mai_2024.
    static const QString months = u"JanFebMarAprMaiJunJulAugSepOktNovDec"_s;
    return u"Risks_Dati_%1_%2_%3.sqlite"_s
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(months.mid((date.month() - 1) * 3, 3))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

void makeBackup(TfmMain &main)
{
    Connection &connection = DM->ADOConnection1;
    if (connection.engine() != Engine::SQLite) {
        // A server database has no file of ours to copy.
        showMessage(u"Uzmanību!"_s,
                    u"Dati glabājas datu bāzes serverī, tāpēc datu faila kopiju programma neveido.\n"
                      "Datu kopiju izveido ar servera rezerves kopēšanas rīkiem."_s);
        return;
    }

    QDir home(homeFolder());
    // The result is not checked; an existing folder just makes mkdir return false.
    home.mkdir(u"Arhivs"_s);
    // Native separators are only for the messages; the copy call converts the path back.
    const QString target = QDir::toNativeSeparators(home.filePath(u"Arhivs/"_s + backupFileName(QDate::currentDate())));
    if (!ask(u"Uzmanību!"_s, u"Tiks izveidots rezerves datu fails\n"_s + target + u"\n\nVai turpināt?"_s))
        return;

    const QString source = connection.settings().sqliteFile.trimmed();
    bool copied = false;
    QString error;
    // With no file path there is no copy and no error text, so only this message appears.
    if (source.isEmpty())
        showError(u"Kļūda!"_s, u"Datu fails nav atrasts!\nKonsultēties ar programmas izstrādātājiem."_s);
    else
        copied = backupEmbeddedDatabase(source, QDir::fromNativeSeparators(target), &error);
    if (copied)
        showMessage(u"Uzmanību!"_s, u"Datu kopija "_s + target + u" izveidota."_s);
    else if (!error.isEmpty())
        showError(u"Kļūda!"_s, error);

    // The refresh happens only when the tree has a selected node.
    if (main.selectedNode())
        main.tvVideChange();
}

} // namespace risks
