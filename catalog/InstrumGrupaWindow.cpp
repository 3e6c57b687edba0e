/*
 * Builds the tool-group window on the tool-catalogue base over the data module's shared group
 * query, and supplies the test used before a group is deleted. The delete refuses while any tool
 * belongs to the group, then asks for confirmation. It then deletes through deleteUnlessLinked
 * with the Instruments table as its only link, so a tool added in between still stops it.
 */
#include "catalog/InstrumGrupaWindow.h"

#include "data/GuardedDelete.h"

#include "shell/User.h"
#include "data/Connection.h"
#include "data/Dati.h"
#include "data/Texts.h"
#include "catalog/ListReports.h"

namespace risks {

namespace {

ToolCatalogSetup instrumGrupaSetup()
{
    ToolCatalogSetup s;
    s.name = QStringLiteral("fmInstrumGrupa");
    s.latvianCaption = QStringLiteral("Instrumentu grupu saraksts");
    s.englishCaption = QStringLiteral("List of Instrument groups");
    s.gridName = QStringLiteral("gridInstrGrupa");
    s.table = QStringLiteral("InstrumentsGrupa");
    s.columns = {
        {QStringLiteral("InstrumentsGrupa"), QStringLiteral("Instrumentu grupa"), QStringLiteral("Instrument group")},
    };
    s.latvianDeleteHint = QStringLiteral("Dzēst instrumentu grupu no saraksta");
    s.englishDeleteHint = QStringLiteral("Delete instrument group");
    s.latvianPrintHint = QStringLiteral("Drukāt instrumentu grupu sarakstu");
    s.englishPrintHint = QStringLiteral("Print instrument groups list");
    s.report = report::QRrepInstrGrupa;
    s.sheet = report::QRrepInstrGrupaSheet;
    return s;
}

} // namespace

// Only existence matters, so the first row found is enough. A group with one tool or fifty gives
// true; an unused id or an empty group gives false.
bool toolGroupHasTools(const Connection &db, int groupId)
{
    Rows q = db.exec(QStringLiteral("SELECT InstrumentsID FROM Instruments WHERE InstrumentsGrupaID = ?"),
                          {groupId});
    return q.next();
}

TfmInstrumGrupa::TfmInstrumGrupa(TDM &dm, QWidget *parent)
    : TToolCatalogWindow(instrumGrupaSetup(), dm, dm.qInstrumentsGrupa, parent)
{
    // Both names point at the base's dataset, which is the shared dm.qInstrumentsGrupa passed in
    // above.
    qInstrumentsGrupa = dataset();
    gridInstrGrupa = m_grid;
}

bool TfmInstrumGrupa::deleteRow(int key)
{
    Connection &db = dataset()->connection();
    const auto refuse = [this] {
        showWarning(warningTitle(), tx(QStringLiteral("Instrumentu grupu dzēst nevar, jo tā ir piesaistīta instrumentiem!"),
                                       QStringLiteral("Instrument group couldn't be deleted, it is connected to the "
                                                      "instrument!")));
        return false;
    };
    if (toolGroupHasTools(db, key))
        return refuse();
    if (!ask(warningTitle(), tx(QStringLiteral("Vai tiešām dzēst instrumentu grupu no saraksta?"),
                                QStringLiteral("Are you sure to delete instrument group list?"))))
        return false;
    // Another user may have put a tool in the group meanwhile.
    if (!deleteUnlessLinked(db, QStringLiteral("InstrumentsGrupa"), key,
                            {{QStringLiteral("Instruments"), QStringLiteral("InstrumentsGrupaID")}})
             .done())
        return refuse();
    return true;
}

} // namespace risks
