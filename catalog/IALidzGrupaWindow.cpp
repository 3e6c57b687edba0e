/*
 * Builds the window for protective-equipment groups on the base for catalogues with attached
 * documents, handing it the data module's shared query and a setup of captions, columns, hints,
 * reports and this catalogue's document settings. Deleting a group runs in three steps. First, any
 * item in the group refuses the delete. Next comes a question whose wording depends on whether
 * risks refer to the group. Last, a guarded delete runs, and it can still refuse if an item was
 * added after the first count.
 */
#include "catalog/IALidzGrupaWindow.h"

#include "shell/User.h"
#include "catalog/DocCatalogData.h"
#include "catalog/Documents.h"
#include "data/Dati.h"
#include "data/Texts.h"
#include "catalog/ListReports.h"

namespace risks {

namespace {

DocCatalogSetup iALidzGrupaSetup()
{
    DocCatalogSetup s;
    s.name = QStringLiteral("fmIALidzGrupa");
    s.latvianCaption = QStringLiteral("Individuālo aizsardzības līdzekļu grupu saraksts");
    s.englishCaption = QStringLiteral("List of personnel protection devices groups");
    s.gridName = QStringLiteral("gridIALidzGrupa");
    s.table = QStringLiteral("IALidzGrupa");
    s.columns = {
        {QStringLiteral("IALidzGrupaKods"), QStringLiteral("Kods"), QStringLiteral("Code"),
         Qt::AlignLeft | Qt::AlignVCenter, 100},
        {QStringLiteral("IALidzGrupa"), QStringLiteral("Individuālo aizsardzības līdzekļu grupas"),
         QStringLiteral("Personnel protection device groups")},
    };
    s.latvianDeleteHint = QStringLiteral("Dzēst aizsardzības līdzekli no saraksta");
    s.englishDeleteHint = QStringLiteral("Delete protection device group");
    s.englishDeleteItem = QStringLiteral("Dzēst"); // the item has no English caption
    s.latvianPrintHint = QStringLiteral("Drukāt aizsardzības līdzekļu sarakstu");
    s.englishPrintHint = QStringLiteral("Print protection devices groups list");
    s.latvianAttachHint = QStringLiteral("Piesaistīt saglabātu failu");
    s.report = report::QRrepIALGrupas;
    s.sheet = report::QRrepIALGrupasSheet;
    s.documents = &ialidzGrupaDocuments();
    return s;
}

// Only the Latvian text carries the count: 3 items gives "...skaits = 3.", while the English text
// shows no number.
QString itemsRefusal(int items)
{
    return tx(QStringLiteral("IA līdzekļu grupu dzēst nevar, jo IA līdzekļu grupai ir piesaistīti IA līdzekļi!\n"
                             "Piesaistīto IA līdzekļu skaits = ")
                  + QString::number(items) + QLatin1Char('.'),
              QStringLiteral("Group of protection device couldn't be deleted because it is connected to the "
                             "protection devices!"));
}

// Unlike items, links to risks do not block the delete. The text warns that the group will also go
// from every risk that holds it, and asks whether to go on. Again, only the Latvian text shows the
// count.
QString linkedQuestion(int links)
{
    return tx(QStringLiteral("Aizsardzības līdzekļu grupu nevajadzētu dzēst, jo tā ir piesaistīta riskam!\n"
                             "Kopējais piesaistīto gadījumu skaits - ")
                  + QString::number(links)
                  + QStringLiteral(".\nJa tiks dzēsta IA grupa, tad tā tiks dzēsta arī no visiem riskiem, kur tā "
                                   "ir piesaistīta.\n\nVai turpināt?"),
              QStringLiteral("Group of protection device should't be deleted because it is connected to the risk!"
                             "\n\nAre you sure to delete group of protection device from list?"));
}

} // namespace

TfmIALidzGrupa::TfmIALidzGrupa(TDM &dm, QWidget *parent)
    : TDocCatalogWindow(iALidzGrupaSetup(), dm, dm.qIALidzGrupa, parent)
{
    // Gives the base's grid the window's own name.
    gridIALidzGrupa = m_grid;
}

bool TfmIALidzGrupa::deleteDocRow(int key, const QString &doc)
{
    Connection &db = dataset()->connection();
    const int items = ialidzGrupaItems(db, key);
    // A group that holds at least one item is never deleted, so the user is told and no question
    // is asked.
    if (items > 0) {
        showWarning(warningTitle(), itemsRefusal(items));
        return false;
    }
    // The link count picks the question. With 0 links, the plain Latvian question is shown under
    // "Uzmanību!". With, say, 2 links, the warning that names 2 cases is shown under the warning
    // title.
    const int links = ialidzGrupaRiskLinks(db, key);
    const QString question = links > 0
        ? linkedQuestion(links)
        : QStringLiteral("Aizsardzības līdzekļu grupu tiks dzēsta!\n\nVai turpināt?");
    // The question without links has no English wording, nor has its title.
    if (!ask(links > 0 ? warningTitle() : QStringLiteral("Uzmanību!"), question))
        return false;
    // Another user may have put an item in the group meanwhile.
    if (!deleteIALidzGrupa(db, key, docPath(), doc)) {
        // Counts the items again, so the refusal shows how many are there now rather than the
        // number read before the question.
        showWarning(warningTitle(), itemsRefusal(ialidzGrupaItems(db, key)));
        return false;
    }
    return true;
}

} // namespace risks
