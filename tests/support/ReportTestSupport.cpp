/*
 * Helps tests read reports. lines, find and pageTexts read the text items of a laid-out
 * ReportDocument. pdfText and expectPdfTexts check a written PDF through the external pdftotext
 * tool. expectReference compares a dump with a stored file or rewrites that file.
 * useAsProgramFolder writes a Risks.ini that names the test database.
 */
#include "support/ReportTestSupport.h"

#include "app/Application.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <algorithm>

namespace risks::test {

std::optional<Placed> find(const report::ReportDocument &doc, const QString &text)
{
    // Pages and their items are scanned in order and non-text items are ignored, so the first
    // exact match wins.
    for (int p = 0; p < doc.pageCount(); ++p)
        for (const report::ReportItem &item : doc.page(p).items)
            if (item.kind == report::ReportItem::Kind::Text && item.text == text)
                return Placed{p, doc.bandName(item), item.rect};
    return std::nullopt;
}

QList<QStringList> lines(const report::ReportDocument &doc, const QString &band, int page)
{
    QList<QStringList> out;
    for (int p = 0; p < doc.pageCount(); ++p) {
        // A page of -1 takes every page.
        if (page >= 0 && p != page)
            continue;
        QList<const report::ReportItem *> items;
        for (const report::ReportItem &item : doc.page(p).items)
            if (item.kind == report::ReportItem::Kind::Text && (band.isEmpty() || doc.bandName(item) == band))
                items << &item;
        // The stable sort keeps items with equal tops in their original order.
        std::stable_sort(items.begin(), items.end(), [](auto *a, auto *b) { return a->rect.top() < b->rect.top(); });
        // Texts of one band whose tops are within a few units share a line
        // (a smaller label sits a little lower to share the baseline).
        for (int i = 0; i < items.size();) {
            QList<const report::ReportItem *> line{items.at(i)};
            int j = i + 1;
            // Each item is compared with the line's first item, not the previous one, and must be
            // in the same band. For tops 100, 102 and 104, 102 joins the line (2 < 3) and 104
            // starts a new one (4 is not below 3).
            while (j < items.size() && items.at(j)->band == items.at(i)->band
                   && items.at(j)->rect.top() - items.at(i)->rect.top() < 3)
                line << items.at(j++);
            std::stable_sort(line.begin(), line.end(),
                             [](auto *a, auto *b) { return a->rect.left() < b->rect.left(); });
            QStringList texts;
            for (auto *item : line)
                texts << item->text;
            out << texts;
            // j is always above i, so each pass consumes at least one item.
            i = j;
        }
    }
    return out;
}

QStringList pageTexts(const report::ReportDocument &doc, int page)
{
    QStringList out;
    // The lines of every band on the page are joined in order.
    for (const QStringList &line : lines(doc, {}, page))
        out << line;
    return out;
}

std::optional<QString> pdfText(const QString &pdfPath)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty())
        return std::nullopt;
    QProcess p;
    // The output name "-" sends the text to standard output.
    p.start(tool, {QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), pdfPath,
                   QStringLiteral("-")});
    // This waits at most 60 seconds. Whatever reached standard output by then is returned, even if
    // that is empty, so a failed run still gives a value rather than nothing.
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

void expectPdfTexts(const QString &pdfPath, const QStringList &present, const QStringList &absent)
{
    const std::optional<QString> text = pdfText(pdfPath);
    // GTEST_SKIP returns from this helper and marks the running test as skipped.
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    for (const QString &expected : present)
        EXPECT_TRUE(text->contains(expected)) << expected.toStdString();
    for (const QString &unexpected : absent)
        EXPECT_FALSE(text->contains(unexpected)) << unexpected.toStdString();
}

void expectReference(const QString &dump, const QString &file, bool updateAllowed)
{
    SCOPED_TRACE(file.toStdString());
    // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so only
    // exactly 1 rewrites the reference. That path returns without comparing.
    if (updateAllowed && qEnvironmentVariableIntValue("RISKS_UPDATE_REFERENCES") == 1) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(dump.toUtf8());
        return;
    }
    QFile f(file);
    const QString expected = f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    // A reference that cannot be read, or is empty, counts as missing.
    ASSERT_FALSE(expected.isEmpty()) << "missing reference (run with RISKS_UPDATE_REFERENCES=1)";
    if (dump != expected) {
        // The file goes into the working directory. For example, "x.ref.txt" has the complete base
        // name "x.ref", so the dump is written to "x.ref.actual.txt".
        const QString actual =
            QDir::current().absoluteFilePath(QFileInfo(file).completeBaseName() + QStringLiteral(".actual.txt"));
        QFile out(actual);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            out.write(dump.toUtf8());
        ADD_FAILURE() << "differs: diff -u " << file.toStdString() << ' ' << actual.toStdString();
    }
}

void useAsProgramFolder(const TestDatabase &database, const QString &organisation)
{
    setHomeFolder(database.folder());
    QSettings ini(QStringLiteral("%1/Risks.ini").arg(database.folder()), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Risks/File"), database.settings().sqliteFile);
    ini.setValue(QStringLiteral("Opcijas/UznNosaukums"), organisation);
    // sync writes the settings before the function returns, not when ini is destroyed.
    ini.sync();
}

} // namespace risks::test
