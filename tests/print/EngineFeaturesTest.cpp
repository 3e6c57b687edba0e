// Engine features the long reports rely on: ruled table rows, frames round
// several bands, baselines, unscaled pictures, group breaks, streaming pages
// and stopping a run.

#include "support/ReportTestSupport.h"

#include "print/engine/GroupBreaks.h"
#include "print/engine/ReportLayout.h"
#include "print/engine/ReportPainter.h"
#include "print/engine/Table.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtMath>

#include <tuple>

using namespace risks::report;
using risks::test::find;
using risks::test::pdfText;

namespace {

// Collects the items of one kind on a page; an empty band name matches any band.
QList<ReportItem> itemsOf(const ReportDocument &doc, int page, ReportItem::Kind kind, const QString &band = {})
{
    QList<ReportItem> out;
    for (const ReportItem &item : doc.page(page).items)
        if (item.kind == kind && (band.isEmpty() || doc.bandName(item) == band))
            out << item;
    return out;
}

// For example, lines(3, "x") gives "x 1\nx 2\nx 3", one numbered word per line.
QString lines(int n, const QString &word)
{
    QStringList out;
    for (int i = 1; i <= n; ++i)
        out << QStringLiteral("%1 %2").arg(word).arg(i);
    return out.join(QLatin1Char('\n'));
}

// Left offset and width of each column: 0–100, 100–250 and 250–450, so a full row is 450 wide.
const QList<TableColumn> columns{{0, 100}, {100, 150}, {250, 200}};

TEST(TableRowTest, RulesAndCellsReachTheTallestCell)
{
    ReportLayout layout(QStringLiteral("t"));
    layout.add(tableRow(columns, {QStringLiteral("one"), lines(5, QStringLiteral("tall")), QStringLiteral("x")},
                        TextStyle{}.withSize(8), QStringLiteral("row"), TableRowRules{3, true, true, true}));
    const ReportDocument doc = layout.finish();

    // The tallest cell is the five-line middle one, so every rule and the frame must reach below
    // "tall 5".
    const qreal lastLine = find(doc, QStringLiteral("tall 5"))->rect.bottom();
    const QList<ReportItem> rules = itemsOf(doc, 0, ReportItem::Kind::Line, QStringLiteral("row"));
    ASSERT_EQ(rules.size(), 3) << "two rules between three columns and one below";
    for (const ReportItem &rule : rules)
        EXPECT_NEAR(rule.rect.bottom(), lastLine + 3, 0.01);
    const QList<ReportItem> frames = itemsOf(doc, 0, ReportItem::Kind::Box, QStringLiteral("row"));
    ASSERT_EQ(frames.size(), 1);
    EXPECT_NEAR(frames.first().rect.bottom(), lastLine + 3, 0.01);
    EXPECT_NEAR(frames.first().rect.width(), 450, 0.01);
}

TEST(TableRowTest, AColumnWithAStyleOfItsOwnKeepsItWithTheColumnsAlignment)
{
    QList<TableColumn> styled = columns;
    // This column's own style and alignment override the row's style for that cell only.
    styled[1].style = TextStyle{}.withSize(8).withBold();
    styled[1].align = Qt::AlignRight;
    ReportLayout layout(QStringLiteral("t"));
    layout.add(tableRow(styled, {QStringLiteral("plain"), QStringLiteral("bold"), QStringLiteral("x")},
                        TextStyle{}.withSize(8), QStringLiteral("row")));
    const ReportDocument doc = layout.finish();
    const auto styleOf = [&](const QString &text) {
        for (const ReportItem &item : doc.page(0).items)
            if (item.text == text)
                return doc.styles().at(item.style);
        return TextStyle{};
    };
    EXPECT_FALSE(styleOf(QStringLiteral("plain")).bold);
    EXPECT_TRUE(styleOf(QStringLiteral("bold")).bold);
    EXPECT_EQ(styleOf(QStringLiteral("bold")).align, Qt::AlignRight);
    // The right edge lands 3 units short of the column's right edge at 100 + 150 = 250.
    EXPECT_NEAR(find(doc, QStringLiteral("bold"))->rect.right(), layout.pageSetup().bodyRect().left() + 247, 0.5);
}

TEST(TableRowTest, ARowThatDoesNotFitMovesWholeToTheNextPage)
{
    ReportLayout layout(QStringLiteral("t"));
    layout.setPageFooter(Band(BandKind::PageFooter, 20).pageNumber(QRectF(0, 0, 100, 0)));
    const QRectF body = layout.pageSetup().bodyRect();
    // The filler leaves exactly 100 units above the 20-unit footer. The twelve-line row does not
    // fit there, so it goes whole to page 1 and leaves no rules on page 0.
    layout.add(Band(BandKind::Detail, body.height() - 20 - 100, QStringLiteral("filler")).text(0, 0, 100, QStringLiteral("filler")));
    layout.add(tableRow(columns, {QStringLiteral("risk"), QString(), lines(12, QStringLiteral("measure"))}, TextStyle{},
                        QStringLiteral("row")));
    const ReportDocument doc = layout.finish();
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(find(doc, QStringLiteral("measure 1"))->page, 1);
    EXPECT_EQ(find(doc, QStringLiteral("measure 12"))->page, 1);
    EXPECT_TRUE(itemsOf(doc, 0, ReportItem::Kind::Line, QStringLiteral("row")).isEmpty()) << "no stub of its rules";
}

TEST(TableRowTest, ARowTallerThanAPageContinuesOverleafWithItsRulesAndFrame)
{
    ReportLayout layout(QStringLiteral("t"));
    layout.setPageFooter(Band(BandKind::PageFooter, 20).pageNumber(QRectF(0, 0, 100, 0)));
    const QRectF body = layout.pageSetup().bodyRect();
    layout.add(Band(BandKind::Detail, body.height() - 20 - 200, QStringLiteral("filler")));
    layout.beginFrame(0, 450);
    // The header row cannot split and stays with the next band, so it opens the frame above the
    // tall row.
    layout.add(tableRow(columns, {QStringLiteral("H1"), QStringLiteral("H2"), QStringLiteral("H3")},
                        TextStyle{}.withBold(), QStringLiteral("header"))
                   .setSplittable(false)
                   .setKeepWithNext());
    // Taller than a page by a hundred units; what is left after the first
    // page's two hundred fits the next page.
    const int count = qCeil((layout.printableHeight() + 100) / styleMetrics(TextStyle{}).lineHeight);
    layout.add(tableRow(columns, {QStringLiteral("risk"), QString(), lines(count, QStringLiteral("measure"))},
                        TextStyle{}, QStringLiteral("row")));
    layout.endFrame();
    layout.add(Band(BandKind::Detail, 0, QStringLiteral("after")).text(0, 0, 100, QStringLiteral("after")));
    const ReportDocument doc = layout.finish();

    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(find(doc, QStringLiteral("measure 1"))->page, 0) << "the row starts where it is";
    EXPECT_EQ(find(doc, QStringLiteral("measure %1").arg(count))->page, 1);
    // Nothing but the page footer may reach below the body bottom minus the footer's 20.
    const qreal limit = body.bottom() - 20;
    for (int page = 0; page < 2; ++page) {
        SCOPED_TRACE(page);
        for (const ReportItem &item : doc.page(page).items) {
            if (doc.bandName(item) != QStringLiteral("pageFooter")) {
                EXPECT_LE(item.rect.bottom(), limit + 0.01) << item.text.toStdString();
            }
        }
        // The rules between the columns are on both pages, as tall as the part of the row there.
        const QList<ReportItem> rules = itemsOf(doc, page, ReportItem::Kind::Line, QStringLiteral("row"));
        int vertical = 0;
        for (const ReportItem &rule : rules)
            vertical += qFuzzyCompare(rule.rect.left(), rule.rect.right());
        EXPECT_EQ(vertical, 2);
        // The frame is closed on each page.
        const QList<ReportItem> frames = itemsOf(doc, page, ReportItem::Kind::Box, QStringLiteral("frame"));
        ASSERT_EQ(frames.size(), 1);
        EXPECT_GT(frames.first().rect.height(), 50);
    }
    const ReportItem frame2 = itemsOf(doc, 1, ReportItem::Kind::Box, QStringLiteral("frame")).first();
    // The continued frame starts at the top of the body on page 1.
    EXPECT_NEAR(frame2.rect.top(), body.top(), 0.01);
    EXPECT_LE(frame2.rect.bottom(), find(doc, QStringLiteral("after"))->rect.top() + 0.01) << "closed above the next band";
    // No line of the measures is lost or doubled.
    QStringList measures;
    for (const QString &t : doc.texts())
        if (t.startsWith(QStringLiteral("measure")))
            measures << t;
    // Joining the measures from both pages must give back the original text exactly, so the split
    // loses or repeats no line.
    EXPECT_EQ(measures.join(QLatin1Char('\n')), lines(count, QStringLiteral("measure")));
}

TEST(ReportFrameTest, AFrameSurroundsItsBandsAndLeavesTheBandsBeforeItOutside)
{
    ReportLayout layout(QStringLiteral("t"));
    const QRectF body = layout.pageSetup().bodyRect();
    layout.add(Band(BandKind::Detail, 30, QStringLiteral("heading")).setKeepWithNext());
    layout.beginFrame(10, 300, 1);
    layout.add(Band(BandKind::Detail, 40, QStringLiteral("a")));
    layout.add(Band(BandKind::Detail, 50, QStringLiteral("b")));
    layout.endFrame();
    layout.add(Band(BandKind::Detail, 20, QStringLiteral("c")));
    const ReportDocument doc = layout.finish();

    const QList<ReportItem> frames = itemsOf(doc, 0, ReportItem::Kind::Box, QStringLiteral("frame"));
    ASSERT_EQ(frames.size(), 1);
    // The frame starts 10 units in and 300 wide, below the 30-unit heading, and is 40 + 50 = 90
    // tall. Band "c" stays outside it.
    EXPECT_EQ(frames.first().rect, QRectF(body.left() + 10, body.top() + 30, 300, 90));
}

TEST(BaselineTest, TextsOfDifferentSizesShareOneBaseline)
{
    ReportLayout layout(QStringLiteral("t"));
    const TextStyle small = TextStyle{}.withSize(8), large = TextStyle{}.withSize(12).withBold();
    layout.add(Band(BandKind::Detail)
                   .baselineText(0, 20, 100, QStringLiteral("Darba vide:"), small)
                   .baselineText(110, 20, 300, QStringLiteral("Ražotne"), large));
    const ReportDocument doc = layout.finish();

    const QRectF label = find(doc, QStringLiteral("Darba vide:"))->rect;
    const QRectF text = find(doc, QStringLiteral("Ražotne"))->rect;
    const qreal top = doc.pageSetup().bodyRect().top();
    // The top plus the font's ascent is the baseline, 20 units below the body top for both sizes.
    EXPECT_NEAR(label.top() + styleMetrics(small).metrics.ascent(), top + 20, 0.01);
    EXPECT_NEAR(text.top() + styleMetrics(large).metrics.ascent(), top + 20, 0.01);
    EXPECT_LT(text.top(), label.top()) << "the larger text reaches higher";
}

TEST(PageBreakTest, ASplitLeavesNeitherAPageOfRulesNorASingleLine)
{
    // Room for the text of the first band but not its padding and rule; room
    // for four of the second band's five lines.
    const TextStyle style;
    const qreal line = styleMetrics(style).lineHeight;
    const auto ruled = [&](int count, const QString &name) {
        return Band(BandKind::Detail, 0, name)
            .text(0, 0, 300, lines(count, name))
            .hlineAtBottom(0, 300)
            .setPadding(8)
            .setSplittable();
    };
    for (const auto &[count, roomLines, firstOverleaf] : {std::tuple{3, 3.0, 0}, std::tuple{5, 4.0, 4}}) {
        SCOPED_TRACE(count);
        ReportLayout layout(QStringLiteral("t"));
        const qreal body = layout.printableHeight();
        // The extra 2 units are less than the 8 of padding, so the room holds the lines but not
        // the padding.
        layout.add(Band(BandKind::Detail, body - roomLines * line - 2, QStringLiteral("filler"))
                       .text(0, 0, 100, QStringLiteral("filler")));
        layout.add(ruled(count, QStringLiteral("row")));
        const ReportDocument doc = layout.finish();
        if (firstOverleaf == 0) {
            EXPECT_EQ(doc.pageCount(), 1) << "the rule closes the band where its text ends";
            EXPECT_EQ(itemsOf(doc, 0, ReportItem::Kind::Line, QStringLiteral("row")).size(), 1);
        } else {
            ASSERT_EQ(doc.pageCount(), 2);
            EXPECT_EQ(find(doc, QStringLiteral("row %1").arg(firstOverleaf - 1))->page, 0);
            EXPECT_EQ(find(doc, QStringLiteral("row %1").arg(firstOverleaf))->page, 1) << "two lines go on, not one";
        }
    }
}

TEST(PictureTest, APictureTallerThanAPageIsAnErrorInTestsAndScaledToThePageInARun)
{
    QImage tall(200, 3000, QImage::Format_RGB32);
    tall.fill(Qt::darkGreen);
    const Band band = Band(BandKind::Detail, 0, QStringLiteral("tall"))
                          .picture(QRectF(10, 4, 200, 3000), tall, Band::PictureFit::Stretched)
                          .text(0, 3010, 100, QStringLiteral("under"));
    ReportLayout strict(QStringLiteral("t"));
    // Strict mode is in force by default, so a band taller than the page throws.
    EXPECT_THROW(strict.add(band), BandTooTall);

    // setStrictBands is a global switch, so it is turned back on after the run to keep later tests
    // strict.
    setStrictBands(false);
    ReportLayout run(QStringLiteral("t"));
    run.add(band);
    const ReportDocument doc = run.finish();
    setStrictBands(true);
    const QList<ReportItem> pictures = itemsOf(doc, 0, ReportItem::Kind::Image);
    ASSERT_EQ(pictures.size(), 1);
    const QRectF body = doc.pageSetup().bodyRect();
    EXPECT_TRUE(body.contains(pictures.first().rect));
    // The image is 200 × 3000, so its height stays 15 times its width.
    EXPECT_NEAR(pictures.first().rect.height() / pictures.first().rect.width(), 15, 0.01) << "its proportions kept";
    ASSERT_EQ(doc.pageCount(), 1) << "the picture gives way to the text under it";
    EXPECT_TRUE(body.contains(find(doc, QStringLiteral("under"))->rect));
    // The stored image is a copy at most two pixels per unit of its printed height.
    EXPECT_LE(doc.images().isEmpty() ? 0 : doc.images().first().height(), 2 * pictures.first().rect.height() + 1)
        << "printed from a copy of at most two pixels a unit";
}

TEST(PictureTest, AnUnscaledPictureKeepsItsSizeAndIsCutAtTheRightOfItsArea)
{
    QImage wide(700, 120, QImage::Format_RGB32);
    wide.fill(Qt::blue);
    QImage small(80, 60, QImage::Format_RGB32);
    small.fill(Qt::green);
    ReportLayout layout(QStringLiteral("t"));
    // Both use a 600 × 253 area. The 700-pixel-wide picture is cut to 600 and keeps its height of
    // 120.
    layout.add(Band(BandKind::Detail, 0, QStringLiteral("wide")).picture(QRectF(62, 4, 600, 253), wide, Band::PictureFit::Unscaled));
    layout.add(Band(BandKind::Detail, 0, QStringLiteral("small")).picture(QRectF(62, 4, 600, 253), small, Band::PictureFit::Unscaled));
    const ReportDocument doc = layout.finish();

    const QList<ReportItem> pictures = itemsOf(doc, 0, ReportItem::Kind::Image);
    ASSERT_EQ(pictures.size(), 2);
    const qreal left = doc.pageSetup().bodyRect().left();
    EXPECT_EQ(pictures.at(0).rect.size(), QSizeF(600, 120));
    EXPECT_NEAR(pictures.at(0).rect.left(), left + 62, 0.01);
    EXPECT_EQ(doc.images().at(pictures.at(0).image).size(), QSize(600, 120)) << "the picture itself is cut";
    EXPECT_EQ(pictures.at(1).rect.size(), QSizeF(80, 60));
    // 257 is the area's 253 plus its 4-unit top offset: the band keeps the full area even for a
    // smaller picture.
    EXPECT_NEAR(pictures.at(1).rect.top() - pictures.at(0).rect.top(), 257, 0.01) << "the band takes the area's height";
}

TEST(PaddingTest, ABandIsItsContentAndPaddingButNeverLessThanDesigned)
{
    ReportLayout layout(QStringLiteral("t"));
    layout.add(Band(BandKind::Detail, 0, QStringLiteral("padded")).text(0, 0, 100, lines(2, QStringLiteral("l"))).setPadding(7));
    layout.add(Band(BandKind::Detail, 120, QStringLiteral("tall")).text(0, 0, 100, QStringLiteral("t")).setPadding(7));
    const ReportDocument doc = layout.finish();
    const qreal line = styleMetrics(TextStyle{}).lineHeight;
    // Two lines plus 7 units of padding. The second band's designed 120 exceeds its content, so
    // 120 stays.
    EXPECT_NEAR(bandHeights(doc, QStringLiteral("padded")).value(0), 2 * line + 7, 0.01);
    EXPECT_NEAR(bandHeights(doc, QStringLiteral("tall")).value(0), 120, 0.01);
}

TEST(GroupBreaksTest, AChangedOuterKeyReopensTheInnerGroupsAndNullIsAKeyOfItsOwn)
{
    ReportLayout layout(QStringLiteral("t"));
    GroupBreaks groups(layout);
    struct Row
    {
        QVariant unit, place;
        const char *text;
    };
    // A null unit opens "U" with P1, and r2 repeats both keys and opens nothing. r3's unit 1
    // reopens P1 although the place is unchanged. r4 opens only P2, and r5's unit 2 reopens P2.
    const QList<Row> rows{{QVariant(), 1, "r1"}, {QVariant(), 1, "r2"}, {1, 1, "r3"}, {1, 2, "r4"}, {2, 2, "r5"}};
    QStringList opened;
    for (const Row &row : rows) {
        const auto header = [&](const QString &name) {
            opened << name;
            return QList<Band>{Band(BandKind::GroupHeader, 0, name).text(0, 0, 100, name)};
        };
        groups.at(0, row.unit, [&] { return header(QStringLiteral("U") + row.unit.toString()); });
        groups.at(1, row.place, [&] { return header(QStringLiteral("P") + row.place.toString()); });
        layout.add(Band(BandKind::Detail).text(0, 0, 100, QString::fromLatin1(row.text)));
    }
    groups.closeAll();
    // closeAll must leave no group level open.
    EXPECT_EQ(groups.openLevels(), 0);
    const ReportDocument doc = layout.finish();
    EXPECT_EQ(opened, (QStringList{QStringLiteral("U"), QStringLiteral("P1"), QStringLiteral("U1"), QStringLiteral("P1"),
                                   QStringLiteral("P2"), QStringLiteral("U2"), QStringLiteral("P2")}));
    EXPECT_EQ(doc.texts().mid(0, 4), (QStringList{QStringLiteral("U"), QStringLiteral("P1"), QStringLiteral("r1"),
                                                  QStringLiteral("r2")}));
}

// Pages handed to a sink as they are laid out: the document keeps none, and
// the PDF has them all.
TEST(StreamingTest, PagesGoToThePdfAsTheyAreLaidOutAndAreNotKept)
{
    class CountingSink : public PageSink
    {
    public:
        explicit CountingSink(PdfPageStream &pdf) : m_pdf(pdf) {}
        bool takePage(const ReportDocument &doc, int index) override
        {
            // The size of the document's page list at each handoff is how many pages it holds in
            // memory.
            kept = std::max<int>(kept, int(doc.pages().size()));
            indexes << index;
            // The page goes on to the PDF stream, whose result is passed back to the layout.
            return m_pdf.takePage(doc, index);
        }
        int kept = 0;
        QList<int> indexes;

    private:
        PdfPageStream &m_pdf;
    };

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("stream.pdf"));
    PdfPageStream pdf(path);
    CountingSink sink(pdf);
    ReportLayout layout(QStringLiteral("t"));
    layout.setPageSink(&sink);
    layout.setPageFooter(Band(BandKind::PageFooter, 20).pageNumber(QRectF(0, 0, 100, 0)));
    // Thirty 100-unit bands are expected to need three pages with the footer.
    for (int i = 1; i <= 30; ++i)
        layout.add(Band(BandKind::Detail, 100).text(0, 0, 300, QStringLiteral("rinda %1").arg(i)));
    const ReportDocument doc = layout.finish();
    ASSERT_TRUE(pdf.finish(doc)) << pdf.error().toStdString();

    EXPECT_EQ(doc.pageCount(), 3);
    // After finish the document holds no pages, since each one went to the sink.
    EXPECT_TRUE(doc.pages().isEmpty());
    EXPECT_EQ(sink.kept, 1) << "one page in memory at a time";
    EXPECT_EQ(sink.indexes, (QList<int>{0, 1, 2}));
    const std::optional<QString> text = pdfText(path);
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    // pdftotext ends each page with a form feed, so three pages give three.
    EXPECT_EQ(text->count(QLatin1Char('\f')), 3);
    EXPECT_TRUE(text->contains(QStringLiteral("rinda 30")));
}

TEST(StreamingTest, AProgressThatSaysStopEndsTheRunAfterThatPage)
{
    class StopAt : public RunProgress
    {
    public:
        bool step(Stage stage, int done, int) override
        {
            seen << done;
            // Returning false during layout at the second step asks the run to stop.
            return !(stage == Stage::Layout && done == 2);
        }
        QList<int> seen;
    } progress;
    ReportLayout layout(QStringLiteral("t"));
    layout.setProgress(&progress);
    int added = 0;
    // Bands are added until the layout reports it stopped, and each one is counted.
    for (int i = 0; i < 100 && !layout.stopped(); ++i, ++added)
        layout.add(Band(BandKind::Detail, 100).text(0, 0, 300, QStringLiteral("rinda %1").arg(i)));
    EXPECT_TRUE(layout.stopped());
    EXPECT_LT(added, 25);
    // The progress was called once per page laid out and never after the stop at 2.
    EXPECT_EQ(progress.seen, (QList<int>{1, 2}));
}

} // namespace
