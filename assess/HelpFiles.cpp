#include "assess/HelpFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace risks {

QString helpPageName()
{
    return QStringLiteral("Instrukcija.htm");
}

const QList<ExplanationPicture> &explanationPictures()
{
    static const QList<ExplanationPicture> pictures{
        {"miTroksnis", "Troksnis.jpg"},     {"miApgaism", "Apgaismojums.jpg"},
        {"miVibracija1", "Vibracija1.JPG"}, {"miVibracija2", "Vibracija2.JPG"},
        {"miLauks1", "Lauks1.JPG"},         {"miLauks2", "Lauks2.JPG"},
        {"miKlimats", "Klimats.JPG"},       {"miTemp1", "Temperatura1.JPG"},
        {"miTemp2", "Temperatura2.JPG"},
    };
    return pictures;
}

QStringList helpFileNames()
{
    QStringList names{helpPageName()};
    for (const ExplanationPicture &p : explanationPictures())
        names << QString::fromLatin1(p.file);
    return names;
}

QString shippedHelpFile(const QString &name)
{
    return QStringLiteral(":/help/") + name;
}

int installHelpFiles(const QString &folder)
{
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return 0;
    int written = 0;
    for (const QString &name : helpFileNames()) {
        const QString target = QDir(folder).filePath(name);
        if (QFileInfo::exists(target))
            continue;
        // A folder the program may not write to leaves the file missing; the
        // help command says so when it is asked for.
        if (!QFile::copy(shippedHelpFile(name), target))
            continue;
        // Copies of embedded files come out read-only.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        ++written;
    }
    return written;
}

} // namespace risks
