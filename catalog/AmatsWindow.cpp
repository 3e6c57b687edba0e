/*
 * Sets up the positions catalog window. A setup record of captions, table, columns, hints and
 * report functions feeds the shared tool catalog base. The constructor then exposes the base's
 * query and grid under the window's own member names. Deleting a position is refused while an
 * employee holds it, and is confirmed with the user first.
 */
#include "catalog/AmatsWindow.h"

#include "shell/User.h"
#include "catalog/Personnel.h"
#include "data/Connection.h"
#include "data/Dati.h"
#include "data/Texts.h"
#include "catalog/ListReports.h"

#include <QAction>

namespace risks {

namespace {

ToolCatalogSetup amatsSetup()
{
    ToolCatalogSetup s;
    s.name = QStringLiteral("fmAmats");
    s.latvianCaption = QStringLiteral("Amatu saraksts");
    s.englishCaption = QStringLiteral("List of avocations");
    s.gridName = QStringLiteral("gridAmats");
    s.table = QStringLiteral("Amats");
    // The code column is left-aligned at width 90; the name column takes the defaults.
    s.columns = {
        {QStringLiteral("AmatsKods"), QStringLiteral("Kods"), QStringLiteral("Code"), Qt::AlignLeft | Qt::AlignVCenter,
         90},
        {QStringLiteral("Amats"), QStringLiteral("Amats"), QStringLiteral("Avocation")},
    };
    s.latvianDeleteHint = QStringLiteral("Dzēst amatu no saraksta");
    s.englishDeleteHint = QStringLiteral("Delete avocation");
    s.latvianPrintHint = QStringLiteral("Drukāt amatu sarakstu");
    s.englishPrintHint = QStringLiteral("Print avocations list");
    s.report = report::QRrepAmats;
    s.sheet = report::QRrepAmatsSheet;
    return s;
}

} // namespace

TfmAmats::TfmAmats(TDM &dm, QWidget *parent) : TToolCatalogWindow(amatsSetup(), dm, dm.qAmats, parent)
{
    qAmats = dataset();
    gridAmats = m_grid;
    // Only the object name changes; the header's tbAlfabets is a reference to this same pointer.
    tbAkfabets->setObjectName(QStringLiteral("tbAlfabets"));
}

// Returns true only when the row was removed; every refusal or cancel returns false.
bool TfmAmats::deleteRow(int key)
{
    Connection &db = dataset()->connection();
    const auto refuse = [&] {
        showWarning(warningTitle(), tx(QStringLiteral("Amatu dzēst nevar, jo persona ir piesaistīta amatam!"),
                                       QStringLiteral("Avocation couldn't be deleted, there are person connected "
                                                      "with it!")));
        return false;
    };
    // The check comes before the question, so the user is not asked when the refusal is already
    // certain.
    if (positionHasPersonnel(db, key))
        return refuse();
    if (!ask(warningTitle(), tx(QStringLiteral("Vai tiešām dzēst amatu no saraksta?"),
                                QStringLiteral("Are you sure to delete avocation from list?"))))
        return false;
    // Another user may have given the position to an employee meanwhile.
    if (!deletePosition(db, key))
        return refuse();
    return true;
}

} // namespace risks
