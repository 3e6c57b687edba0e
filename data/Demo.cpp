#include "data/Demo.h"

#include "data/Connection.h"

namespace risks {

DemoSummary fillDemoOrganisation(Connection &connection, const DemoOptions &options)
{
    Q_UNUSED(connection);
    Q_UNUSED(options);
    throw DbError(QStringLiteral("The demo organisation is not available yet"));
}

} // namespace risks
