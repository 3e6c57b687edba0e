#include "app/GridLinks.h"

#include "data/Connection.h"

namespace risks {

void deleteGridLink(Connection &connection, const QString &table, const QString &keyField, int key)
{
    // Table and key field come from the program's own list, never from the
    // user; the key is bound.
    connection.transact([&] {
        connection.exec(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE ") + keyField
                            + QStringLiteral("=?"),
                        {key});
    });
}

} // namespace risks
