#include "support/DamagedFile.h"

#include "data/Connection.h"

#include <QFile>

namespace risks::test {

void fillAndDamage(const ConnectionSettings &settings, int employees)
{
    int pageSize = 0;
    {
        Connection c;
        c.open(settings);
        c.transact([&] {
        // Counted, not journaled row by row: the last pages are to hold employees.
        c.summarizeJournal(QStringLiteral("Testa dati"));
        const int units = 40;
        QList<int> unitIDs;
        for (int u = 0; u < units; ++u)
            unitIDs << c.insert(QStringLiteral("StrVien"), {{QStringLiteral("StrVien"), QStringLiteral("Nodaļa %1").arg(u)}});
        for (int i = 0; i < employees; ++i)
            c.exec(QStringLiteral("INSERT INTO Personals (StrVienID, Vards, Uzvards, Adrese2) VALUES (?, ?, ?, ?)"),
                   {unitIDs.at(i * units / employees), QStringLiteral("Vārds %1").arg(i),
                    QStringLiteral("Uzvārds %1").arg(i, 5, 10, QLatin1Char('0')), QString(140, QLatin1Char('x'))});
        });
        pageSize = c.scalar(QStringLiteral("PRAGMA page_size")).toInt();
    }
    QFile file(settings.sqliteFile);
    if (!file.open(QIODevice::ReadWrite))
        throw std::runtime_error("cannot open the database file");
    const qint64 pages = file.size() / pageSize;
    // Pages near the end: the last employees' rows, long after the first
    // ones (the table's root and the catalogue lie at the start).
    for (qint64 page = pages - 30; page < pages - 10; ++page) {
        file.seek(page * pageSize);
        file.write(QByteArray(pageSize, '\xFF'));
    }
}

} // namespace risks::test
