/*
 * Builds the tools window on the tool-catalogue base over the data module's shared tools query.
 * Each tool's group is shown by name through a combo-box delegate fed by the shared group query.
 * That group list must be open while the window shows, so openData opens or requeries it, and
 * closeData closes it only when this window opened it. Deleting is not offered: the command only
 * shows a message and reports failure.
 */
#include "catalog/InstrumentsWindow.h"

#include "shell/User.h"
#include "catalog/LookupDelegate.h"
#include "data/Dati.h"
#include "data/Texts.h"
#include "catalog/ListReports.h"

namespace risks {

namespace {

// The group key column holds group ids, which the delegate and the reference both match against
// the group list.
const QString groupKey = QStringLiteral("InstrumentsGrupaID");

ToolCatalogSetup instrumentsSetup()
{
    ToolCatalogSetup s;
    s.name = QStringLiteral("fmInstruments");
    s.latvianCaption = QStringLiteral("Instrumentu saraksts");
    s.englishCaption = QStringLiteral("List of instruments");
    s.gridName = QStringLiteral("gridInstruments");
    s.table = QStringLiteral("Instruments");
    s.columns = {
        {groupKey, QStringLiteral("Instrumentu grupa"), QStringLiteral("Instrument group"),
         Qt::AlignLeft | Qt::AlignVCenter, 200},
        {QStringLiteral("Instruments"), QStringLiteral("Instruments"), QStringLiteral("Instrument")},
    };
    s.latvianDeleteHint = QStringLiteral("Dzēst instrumentu no saraksta");
    s.englishDeleteHint = QStringLiteral("Delete instrument");
    s.latvianPrintHint = QStringLiteral("Drukāt instrumentu sarakstu");
    s.englishPrintHint = QStringLiteral("Print instruments list");
    s.report = report::QRrepInstrum;
    s.sheet = report::QRrepInstrumSheet;
    return s;
}

} // namespace

// ---------------------------------------------------------------------------
// TfmInstruments

TfmInstruments::TfmInstruments(TDM &dm, QWidget *parent)
    : TToolCatalogWindow(instrumentsSetup(), dm, dm.qInstruments, parent)
{
    qInstruments = dataset();
    gridInstruments = m_grid;
    // Column 0 is the group key. Its cells show the group name found in qInstrumentsGrupa and are
    // edited through a combo named cbInstrumentsGrupa that shows 10 rows at a time.
    auto *groups = new LookupDelegate(dm.qInstrumentsGrupa, groupKey, QStringLiteral("InstrumentsGrupa"),
                                      QStringLiteral("cbInstrumentsGrupa"), gridInstruments);
    groups->setVisibleItems(10);
    gridInstruments->setItemDelegateForColumn(0, groups);
    // Registers the group key as a reference to the InstrumentsGrupa table, with its Latvian and
    // English wording for the chosen group.
    gridInstruments->catalogModel()->addReference(groupKey, QStringLiteral("InstrumentsGrupa"),
                                                  QStringLiteral("izvēlēto instrumentu grupu"),
                                                  QStringLiteral("the chosen instrument group"));
}

void TfmInstruments::openData()
{
    // The names come from the group list, read afresh so renamed or new
    // groups show.
    Dataset *groups = m_dm.qInstrumentsGrupa;
    // A list that is already open, for example from the group window, is only requeried.
    // m_openedGroups stays false, so this window will not close it later.
    if (groups->isOpen()) {
        groups->requery();
    } else {
        groups->open();
        m_openedGroups = true;
    }
}

void TfmInstruments::closeData()
{
    // Closing only what this window opened leaves another window's group list open. The flag is
    // then reset for the next showing.
    if (m_openedGroups)
        m_dm.qInstrumentsGrupa->close();
    m_openedGroups = false;
}

bool TfmInstruments::deleteRow(int)
{
    // Removing a tool would have to take it from every worker it is given to
    // first; until then the command only says so.
    showMessage(warningTitle(), QStringLiteral("Pagaidām dzēst nevar. Nav izveidots"));
    // Returns the same false that the other windows return on a refusal.
    return false;
}

} // namespace risks
