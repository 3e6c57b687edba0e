#include "app/Backup.h"

#include "app/Application.h"
#include "app/Main.h"
#include "app/User.h"
#include "data/Dati.h"
#include "data/OnlineBackup.h"

#include <QDir>

namespace risks {

namespace {

const QString s(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

QString backupFileName(const QDate &date)
{
    static const QString months = s("JanFebMarAprMaiJunJulAugSepOktNovDec");
    return s("Risks_Dati_%1_%2_%3.mdb")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(months.mid((date.month() - 1) * 3, 3))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

void makeBackup(TfmMain &main)
{
    Connection &connection = DM->ADOConnection1;
    if (connection.engine() != Engine::SQLite) {
        // A server database has no file of ours to copy.
        showMessage(s("Uzmanību!"),
                    s("Dati glabājas datu bāzes serverī, tāpēc datu faila kopiju programma neveido.\n"
                      "Datu kopiju izveido ar servera rezerves kopēšanas rīkiem."));
        return;
    }

    QDir home(homeFolder());
    home.mkdir(s("Arhivs"));
    const QString target = QDir::toNativeSeparators(home.filePath(s("Arhivs/") + backupFileName(QDate::currentDate())));
    if (!ask(s("Uzmanību!"), s("Tiks izveidots rezerves datu fails\n") + target + s("\n\nVai turpināt?")))
        return;

    const QString source = connection.settings().sqliteFile.trimmed();
    bool copied = false;
    QString error;
    if (source.isEmpty())
        showError(s("Kļūda!"), s("Datu fails nav atrasts!\nKonsultēties ar programmas izstrādātājiem."));
    else
        copied = backupEmbeddedDatabase(source, QDir::fromNativeSeparators(target), &error);
    if (copied)
        showMessage(s("Uzmanību!"), s("Datu kopija ") + target + s(" izveidota."));
    else if (!error.isEmpty())
        showError(s("Kļūda!"), error);

    if (main.selectedNode())
        main.tvVideChange();
}

} // namespace risks
