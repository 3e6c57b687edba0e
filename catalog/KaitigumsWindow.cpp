/*
 * Builds the harmful-factors window on the document-catalogue base with a query of its own, sorted
 * by annex and then by name as the dialect gives it, and requeried after each post. The columns
 * show annex, name and examination period. Deleting refuses while any risk refers to the factor,
 * then asks for confirmation. It then goes through the shared guarded delete with this catalogue's
 * links, which refuses again if a link appeared after the check.
 */
#include "catalog/KaitigumsWindow.h"

#include "shell/User.h"
#include "catalog/DocCatalogData.h"
#include "catalog/Documents.h"
#include "data/Dati.h"
#include "data/Texts.h"
#include "catalog/ListReports.h"

namespace risks {

namespace {

// The window's own query: the shared one of the data module is left to the
// start-up check and the reports.
Dataset *ownQuery(TDM &dm)
{
    // The SQL is built from the Dialect, so the name column in ORDER BY comes from d.latvian for
    // the engine in use.
    auto *q = new Dataset(dm.ADOConnection1, QStringLiteral("qKaitigums"), [](const Dialect &d) {
        return QStringLiteral("SELECT * FROM Kaitigums ORDER BY Pielikums, %1").arg(d.latvian(QStringLiteral("Kaitigums")));
    });
    // Requerying after each post puts a new or changed row back in its sorted place.
    q->setRequeryAfterPost(true);
    return q;
}

DocCatalogSetup kaitigumsSetup()
{
    DocCatalogSetup s;
    s.name = QStringLiteral("fmKaitigums");
    s.latvianCaption = QStringLiteral("Riska kaitīgumu saraksts");
    s.englishCaption = QStringLiteral("List of harms");
    s.gridName = QStringLiteral("gridKait");
    s.table = QStringLiteral("Kaitigums");
    s.columns = {
        {QStringLiteral("Pielikums"), QStringLiteral("Pielikums"), QStringLiteral("Appendix"), Qt::AlignCenter, 80},
        {QStringLiteral("Kaitigums"), QStringLiteral("Kaitigums"), QStringLiteral("Harm")},
        {QStringLiteral("ParbPeriods"), QStringLiteral("Pārb.periods"), QStringLiteral("Period"), Qt::AlignCenter, 90},
    };
    s.latvianDeleteHint = QStringLiteral("Dzēst kaitīgumu no saraksta");
    s.englishDeleteHint = QStringLiteral("Delete harm");
    s.englishDeleteItem = QStringLiteral("Delete harm");
    s.latvianPrintHint = QStringLiteral("Drukāt kaitīgumu sarakstu");
    s.englishPrintHint = QStringLiteral("Print harms list");
    s.latvianAttachHint = QStringLiteral("Piesaistīt failu");
    s.report = report::QRepKait;
    s.sheet = report::QRepKaitSheet;
    s.documents = &kaitigumsDocuments();
    return s;
}

} // namespace

TfmKaitigums::TfmKaitigums(TDM &dm, QWidget *parent)
    : TDocCatalogWindow(kaitigumsSetup(), dm, ownQuery(dm), parent)
{
    qKaitigums = dataset();
    // The query is created with new and has no owner until this line. Parenting it to the window
    // ties its lifetime to the window.
    qKaitigums->setParent(this);
    gridKait = m_grid;
}

bool TfmKaitigums::deleteDocRow(int key, const QString &doc)
{
    Connection &db = dataset()->connection();
    const auto refuse = [this] {
        showWarning(warningTitle(), tx(QStringLiteral("Kaitīgumu dzēst nevar, jo tas ir piesaistīts riskam!"),
                                       QStringLiteral("Harm couldn't be deleted because the it is connected to the risk!")));
        return false;
    };
    // A single risk link is enough to block the delete before the question.
    if (kaitigumsRiskLinks(db, key) > 0)
        return refuse();
    if (!ask(warningTitle(), tx(QStringLiteral("Vai tiešām dzēst kaitīgumu no saraksta?"),
                                QStringLiteral("Are you sure to delete harm from list?"))))
        return false;
    // Another user may have linked it to a risk meanwhile.
    if (!deleteDocCatalogRow(db, QStringLiteral("Kaitigums"), key, kaitigumsLinks(), docPath(), doc))
        return refuse();
    return true;
}

} // namespace risks
