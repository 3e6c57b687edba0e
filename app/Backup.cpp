#include "app/Backup.h"

#include "app/Application.h"
#include "app/Main.h"
#include "app/User.h"
#include "data/Dati.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace risks {

namespace {

const QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Opens the connection again whatever happened to the copy.
class Reopen
{
public:
    explicit Reopen(const ConnectionSettings &settings) : m_settings(settings) {}
    ~Reopen() noexcept(false)
    {
        if (!std::uncaught_exceptions())
            DM->ADOConnection1.open(m_settings);
        else {
            try {
                DM->ADOConnection1.open(m_settings);
            } catch (...) {
                // the first failure is the one the user sees
            }
        }
    }

private:
    ConnectionSettings m_settings;
};

} // namespace

QString backupFileName(const QDate &date)
{
    static const QString months = s("JanFebMarAprMaiJunJulAugSepOktNovDec");
    return s("Risks_Dati_%1_%2_%3.mdb")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(months.mid((date.month() - 1) * 3, 3))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

bool copyDatabaseFile(const QString &source, const QString &target, QString *error)
{
    const auto fail = [error](const QString &path, const QString &reason) {
        if (error)
            *error = QDir::toNativeSeparators(path) + s(": ") + reason;
        return false;
    };
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return fail(source, in.errorString());
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        return fail(target, out.errorString());
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (out.write(chunk) != chunk.size())
            return fail(target, out.errorString()); // QSaveFile discards the partial copy
    }
    if (in.error() != QFileDevice::NoError)
        return fail(source, in.errorString());
    if (!out.commit())
        return fail(target, out.errorString());
    return true;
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

    const ConnectionSettings settings = connection.settings();
    bool copied = false;
    QString error;
    {
        connection.close();
        Reopen reopen(settings);
        const QString source = settings.sqliteFile.trimmed();
        if (source.isEmpty()) {
            showError(s("Kļūda!"), s("Datu fails nav atrasts!\nKonsultēties ar programmas izstrādātājiem."));
        } else {
            copied = copyDatabaseFile(source, QDir::fromNativeSeparators(target), &error);
        }
    }
    if (copied)
        showMessage(s("Uzmanību!"), s("Datu kopija ") + target + s(" izveidota."));
    else if (!error.isEmpty())
        showError(s("Kļūda!"), error);

    if (main.selectedNode())
        main.tvVideChange();
}

} // namespace risks
