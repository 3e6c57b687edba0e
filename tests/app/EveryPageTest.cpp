// Every document the command line lists, written from a small demo whose
// environments and workplaces all carry a camera's photo (one workplace a
// tall picture), page by page: something on every page besides its frame
// (headers, rules, page number), every text and picture inside the
// printable area, printed page numbers running on. A report added to the
// command line's list is checked here by being listed. On both engines,
// whose PDFs must read alike.

#include "app/Application.h"
#include "app/ReportCatalog.h"
#include "app/ReportCommand.h"
#include "data/Demo.h"
#include "data/Jpeg.h"
#include "print/engine/PageSink.h"
#include "print/engine/ReportDocument.h"
#include "support/ReportTestSupport.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>
#include <QSettings>

#include <map>

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

using report::ReportDocument;
using report::ReportItem;

// A JPEG of a camera's size (or another), a plain gradient with a disc.
QByteArray photo(int width, int height)
{
    JpegImage image;
    image.width = width;
    image.height = height;
    image.rgb.resize(qsizetype(width) * height * 3);
    char *p = image.rgb.data();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const qint64 dx = x - width / 2, dy = y - height / 2;
            const bool disc = dx * dx + dy * dy < qint64(height / 3) * (height / 3);
            *p++ = char(disc ? 250 : 80 + 100 * y / height);
            *p++ = char(disc ? 250 : 160 - 60 * y / height);
            *p++ = char(disc ? 250 : 60);
        }
    return encodeJpeg(image, 80);
}

// Checks each page as the command line writes it.
class PageCheck : public report::PageSink
{
public:
    bool takePage(const ReportDocument &doc, int index) override
    {
        ++pages;
        const report::ReportPage &page = doc.page(index);
        const QString where = QStringLiteral("%1, page %2").arg(doc.title()).arg(index + 1);
        const QRectF printable = doc.pageSetup().bodyRect().adjusted(-0.5, -0.5, 0.5, 0.5);
        static const QRegularExpression number(QStringLiteral("^\\d+$"));
        bool content = false;
        QStringList footerNumbers;
        for (const ReportItem &item : page.items) {
            if (item.kind != ReportItem::Kind::Text && item.kind != ReportItem::Kind::Image)
                continue;
            content = content || !item.frame;
            if (!printable.contains(item.rect))
                problems << QStringLiteral("%1: \"%2\" (%3) lies outside the printable area at %4,%5 %6x%7")
                                .arg(where, item.text, doc.bandName(item))
                                .arg(item.rect.left())
                                .arg(item.rect.top())
                                .arg(item.rect.width())
                                .arg(item.rect.height());
            if (item.frame && item.kind == ReportItem::Kind::Text && number.match(item.text).hasMatch()
                && item.rect.top() > printable.bottom() - 40)
                footerNumbers << item.text;
        }
        if (!content)
            problems << where + QStringLiteral(": nothing but the page's frame");
        const bool numbered = footerNumbers.size() == 1;
        if (numbered && footerNumbers.first().toInt() != doc.pageNumber(index))
            problems << QStringLiteral("%1: numbered %2").arg(where, footerNumbers.first());
        if (&doc == m_doc && index == m_index + 1 && m_numbered != numbered)
            problems << where + (numbered ? u": numbered after a page without a number"_s : u": without a number"_s);
        m_doc = &doc;
        m_index = index;
        m_numbered = numbered;
        return true;
    }

    int pages = 0;
    QStringList problems;

private:
    const ReportDocument *m_doc = nullptr;
    int m_index = -1;
    bool m_numbered = false;
};

struct DocumentRun
{
    QString name; // how the run is shown
    ReportCommandOptions options;
};

// Every listed report with what it needs to print something: a unit, an
// employee's node. Those that can show pictures are run once more with them,
// for one unit (decoding a camera's photo is the slow part).
QList<DocumentRun> runs()
{
    const QString unit = u"Ražošanas cehs"_s;
    const QString employee = u"Metināšanas iecirknis/Metinātāja darba vieta/Jansons Dāvis"_s;
    const std::map<QString, ReportCommandOptions> needs{
        {u"QRepDrPersIALidz"_s, {.unit = unit, .sets = {u"chVisasGrupas=1"_s}}},
        {u"QRepKartePersona"_s, {.unit = unit, .node = employee}},
        {u"QRepKartePersona1"_s, {.unit = unit, .node = employee}},
        {u"QRepKartePersona2"_s, {.unit = unit, .node = employee}},
        {u"QRepDrVietaNew"_s, {.sets = {u"chParaksts1=1"_s, u"chParaksts3=1"_s, u"chRisks_NAV=1"_s}}},
        {u"QRepDrVieta"_s, {.sets = {u"chParaksts1=1"_s, u"chParaksts2=1"_s, u"chCelonis=1"_s}}},
    };
    QList<DocumentRun> out;
    QStringList names = reportNames();
    for (const WindowReportDefinition &d : windowReportDefinitions())
        names << d.name;
    for (const QString &name : names) {
        const auto need = needs.find(name);
        ReportCommandOptions options = need == needs.end() ? ReportCommandOptions{} : need->second;
        options.report = name;
        out.append({name, options});
    }
    const QString pictured = u"Noliktava"_s;
    const QStringList withPictures{u"chApraksts=1"_s, u"chAttels=1"_s};
    for (const char *name : {"QRepDrVieta", "QRepDrVieta2", "QRepDrVietaNew"})
        out.append({QString::fromLatin1(name) + u" with pictures"_s,
                    {.report = QString::fromLatin1(name), .unit = pictured, .sets = withPictures}});
    out.append({u"QRepDrVietuSaraksts with pictures"_s,
                {.report = u"QRepDrVietuSaraksts"_s,
                 .sets = {u"rbStrVien=1"_s, u"cbStrVienPasak="_s + pictured, u"chAttels=1"_s, u"chPers=1"_s}}});
    return out;
}

// The demo on one engine, its folder the program folder of the runs.
struct Demo
{
    explicit Demo(Engine engine) : database(engine)
    {
        TDM dm;
        dm.DataModuleCreate(database.settings());
        Connection &db = dm.ADOConnection1;
        fillDemoOrganisation(db, DemoOptions{});
        static const QByteArray camera = photo(4000, 3000), tall = photo(300, 1400);
        db.transact([&] {
            db.exec(u"UPDATE Vide SET Bilde = ?"_s, {camera});
            db.exec(u"UPDATE Vieta SET Bilde = ?"_s, {camera});
            db.exec(u"UPDATE Vieta SET Bilde = ? WHERE VietaID = (SELECT MIN(VietaID) FROM Vieta WHERE VideID IN "
                    "(SELECT VideID FROM Vide WHERE StrVienID = (SELECT StrVienID FROM StrVien WHERE StrVien = ?)))"_s,
                    {tall, u"Noliktava"_s});
        });

        QSettings ini(database.folder() + u"/Risks.ini"_s, QSettings::IniFormat);
        const ConnectionSettings &s = database.settings();
        if (s.engine == Engine::SQLite) {
            ini.setValue(u"Risks/File"_s, s.sqliteFile);
        } else {
            ini.setValue(u"Risks/Engine"_s, u"PostgreSQL"_s);
            ini.setValue(u"Risks/Host"_s, s.host);
            ini.setValue(u"Risks/Port"_s, s.port);
            ini.setValue(u"Risks/Database"_s, s.database);
            ini.setValue(u"Risks/User"_s, s.user);
            ini.setValue(u"Risks/Schema"_s, s.schema);
        }
        ini.setValue(u"Opcijas/UznNosaukums"_s, demoOrganisationName());
    }

    // Writes the run's PDF, checking its pages; the PDF's text.
    QString write(const DocumentRun &run, PageCheck &check)
    {
        setHomeFolder(database.folder());
        ReportCommandOptions options = run.options;
        options.pdf = database.folder() + u"/out.pdf"_s;
        EXPECT_EQ(runReportCommand(options, &check), 0) << run.name.toStdString();
        return pdfText(options.pdf).value_or(QString());
    }

    TestDatabase database;
};

TEST(EveryPageTest, EveryListedDocumentHasContentOnEveryPageAndStaysInsideTheMargins)
{
    std::vector<Engine> engines{Engine::SQLite};
    if (TestDatabase::postgresAvailable())
        engines.push_back(Engine::PostgreSQL);
    else if (TestDatabase::postgresRequired())
        FAIL() << "PostgreSQL test server is not available";

    QMap<QString, QString> firstTexts;
    for (const Engine engine : engines) {
        SCOPED_TRACE(engineName(engine).toStdString());
        Demo demo(engine);
        for (const DocumentRun &run : runs()) {
            SCOPED_TRACE(run.name.toStdString());
            PageCheck check;
            const QString text = demo.write(run, check);
            EXPECT_GT(check.pages, 0);
            EXPECT_EQ(check.problems, QStringList());
            // The same organisation reads the same on both engines; its
            // history names each engine's login and clock.
            if (run.name == u"QRepIzmainas"_s)
                continue;
            if (!firstTexts.contains(run.name))
                firstTexts.insert(run.name, text);
            else
                EXPECT_TRUE(text == firstTexts.value(run.name)) << "the PDF's text differs between the engines";
        }
    }
}

} // namespace
} // namespace risks::test
