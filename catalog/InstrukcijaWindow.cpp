/*
 * Builds the window for instructions and certificates on the document-catalogue base over the data
 * module's shared query, with the resort button hidden. Its delete refuses while any worker link
 * exists, then asks for confirmation. It then deletes through the shared guarded routine with this
 * catalogue's link list, which can still refuse if a link appeared after the check. Both refusals
 * show the same message.
 */
#include "catalog/InstrukcijaWindow.h"

#include "shell/User.h"
#include "catalog/DocCatalogData.h"
#include "catalog/Documents.h"
#include "data/Dati.h"
#include "data/Texts.h"
#include "catalog/ListReports.h"

namespace risks {

namespace {

DocCatalogSetup instrukcijaSetup()
{
    DocCatalogSetup s;
    s.name = QStringLiteral("fmInstrukcija");
    s.latvianCaption = QStringLiteral("Instrukciju saraksts");
    s.englishCaption = QStringLiteral("List of instructions/certificates");
    s.gridName = QStringLiteral("gridInstrukcija");
    s.table = QStringLiteral("Instrukcija");
    s.columns = {
        {QStringLiteral("InstrKods"), QStringLiteral("Numurs"), QStringLiteral("Code"),
         Qt::AlignLeft | Qt::AlignVCenter, 100},
        {QStringLiteral("Instrukcija"), QStringLiteral("Instrukcijas"), QStringLiteral("Instruction/certificate")},
    };
    s.latvianDeleteHint = QStringLiteral("Dzēst saraksta rindu");
    s.englishDeleteHint = QStringLiteral("Delete instruction");
    s.englishDeleteItem = QStringLiteral("Delete instruction");
    s.latvianPrintHint = QStringLiteral("Drukāt instrukciju sarakstu");
    s.englishPrintHint = QStringLiteral("Print instructions list");
    s.latvianAttachHint = QStringLiteral("Piesaistīt saglabātu failu");
    // Hides the resort button, which the IALidzGrupa and Kaitigums setups leave as it is.
    s.resortButtonHidden = true;
    s.report = report::QRrepInstr;
    s.sheet = report::QRrepInstrSheet;
    s.documents = &instrukcijaDocuments();
    return s;
}

} // namespace

TfmInstrukcija::TfmInstrukcija(TDM &dm, QWidget *parent)
    : TDocCatalogWindow(instrukcijaSetup(), dm, dm.qInstrukcija, parent)
{
    gridInstrukcija = m_grid;
}

bool TfmInstrukcija::deleteDocRow(int key, const QString &doc)
{
    Connection &db = dataset()->connection();
    // One refusal serves both the early check and a late failure of the guarded delete, so the
    // user sees the same message either way.
    const auto refuse = [this] {
        showWarning(warningTitle(), tx(QStringLiteral("Instrukciju dzēst nevar, jo tā ir piesaistīta riskam!"),
                                       QStringLiteral("Instruction couldn't be deleted it is connected to the risk!")));
        return false;
    };
    // A single worker link is enough to block the delete before the user is asked.
    if (instrukcijaWorkerLinks(db, key) > 0)
        return refuse();
    if (!ask(warningTitle(), tx(QStringLiteral("Vai tiešām dzēst instrukciju no saraksta?"),
                                QStringLiteral("Are you sure to delete instruction from list?"))))
        return false;
    // Another user may have given it to a worker meanwhile.
    if (!deleteDocCatalogRow(db, QStringLiteral("Instrukcija"), key, instrukcijaLinks(), docPath(), doc))
        return refuse();
    return true;
}

} // namespace risks
