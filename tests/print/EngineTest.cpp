/*
 * Tests the report engine in two stages. ReportLayout takes bands (title, column headings, nested
 * groups, details and a page footer), and finish() returns a ReportDocument of pages holding
 * placed items. The tests query that document through find, texts, pageTexts and the page item
 * lists. Then paintPage, writePdf and printDocument turn the same document into pixels, a PDF file
 * or printer output. Each test builds a new layout, adds bands in report order, calls finish once
 * and checks pages and rectangles in the document's page coordinates. PDF checks read the text
 * back through pdfText and skip when it returns nothing.
 */
#include "support/ReportTestSupport.h"

#include "print/engine/ReportLayout.h"
#include "print/engine/ReportPainter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>

using namespace risks::report;
using risks::test::find;
using risks::test::Placed;
using risks::test::pdfText;

namespace {

// A band of a fixed height with one label at its top.
Band fixed(qreal height, const QString &label, BandKind kind = BandKind::Detail)
{
    // The caller fixes the height, so placement tests can add offsets exactly. For example, ten
    // bands of 100 end 1000 below the body top.
    return Band(kind, height).text(0, 0, 200, label);
}

// Placed rectangles are absolute on the page, so tests add their expected offsets to this value.
qreal bodyTop(const ReportDocument &doc)
{
    return doc.pageSetup().bodyRect().top();
}

TEST(ReportLayoutTest, DetailThatDoesNotFitMovesWholeToTheNextPage)
{
    ReportLayout layout(QStringLiteral("t"));
    const qreal body = layout.pageSetup().bodyRect().height();
    // Pinning the body between 1000 and 1100 makes ten rows of 100 fill 1000, which leaves less
    // than 100 for an eleventh row.
    ASSERT_GT(body, 1000);
    ASSERT_LT(body, 1100);
    for (int i = 1; i <= 10; ++i)
        layout.add(fixed(100, QStringLiteral("row %1").arg(i)));
    // 1000 used: a band of 100 no longer fits and is not split.
    layout.add(Band(BandKind::Detail, 100).text(0, 0, 200, QStringLiteral("row 11")).text(0, 80, 200, QStringLiteral("row 11 end")));
    const ReportDocument doc = layout.finish();

    // The eleventh row starts the second page, and nothing else follows it.
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(find(doc, QStringLiteral("row 10"))->page, 0);
    // The tenth band is preceded by nine bands of 100, so its top is 900 below the body top.
    EXPECT_NEAR(find(doc, QStringLiteral("row 10"))->rect.top(), bodyTop(doc) + 900, 0.01);
    // Both labels of the eleventh band, at 0 and at 80 inside it, are on page 1, so the band was
    // moved whole rather than split.
    for (const char *text : {"row 11", "row 11 end"})
        EXPECT_EQ(find(doc, QString::fromLatin1(text))->page, 1) << text;
    // The moved band opens the second page's body.
    EXPECT_NEAR(find(doc, QStringLiteral("row 11"))->rect.top(), bodyTop(doc), 0.01);
}

TEST(ReportLayoutTest, GroupHeadingNeverEndsAPageAlone)
{
    ReportLayout layout(QStringLiteral("t"));
    const qreal body = layout.pageSetup().bodyRect().height();
    // The filler leaves exactly 60 on the first page.
    layout.add(fixed(body - 60, QStringLiteral("filler")));
    // The heading (30) would fit in the 60 left, but not with its first row.
    layout.beginGroup(fixed(30, QStringLiteral("Group A"), BandKind::GroupHeader));
    layout.add(fixed(40, QStringLiteral("first row")));
    layout.endGroup();
    const ReportDocument doc = layout.finish();

    // Heading 30 plus first row 40 is 70, which exceeds the 60 left, so both go to a second page.
    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(find(doc, QStringLiteral("Group A"))->page, 1);
    EXPECT_NEAR(find(doc, QStringLiteral("Group A"))->rect.top(), bodyTop(doc), 0.01);
    EXPECT_EQ(find(doc, QStringLiteral("first row"))->page, 1);
    // If the heading had stayed on the first page and also been repeated, it would be listed twice
    // here.
    EXPECT_EQ(doc.texts(QStringLiteral("groupHeader")), QStringList{QStringLiteral("Group A")})
        << "moved, not repeated";
}

TEST(ReportLayoutTest, BandsThatKeepWithTheNextMoveTogether)
{
    ReportLayout layout(QStringLiteral("t"));
    const qreal body = layout.pageSetup().bodyRect().height();
    // Only 100 is left after the filler, while risk, cause and criteria take 3 × 40 = 120
    // together.
    layout.add(fixed(body - 100, QStringLiteral("filler")));
    layout.add(fixed(40, QStringLiteral("risk")).setKeepWithNext());
    layout.add(fixed(40, QStringLiteral("cause")).setKeepWithNext());
    layout.add(fixed(40, QStringLiteral("criteria")));
    // A chain longer than a page is placed band by band instead of looping.
    for (int i = 0; i < 3; ++i)
        layout.add(fixed(body / 2, QStringLiteral("long %1").arg(i)).setKeepWithNext());
    layout.add(fixed(10, QStringLiteral("end")));
    const ReportDocument doc = layout.finish();

    // The whole chain moved, including the criteria band that ends it.
    for (const char *text : {"risk", "cause", "criteria"})
        EXPECT_EQ(find(doc, QString::fromLatin1(text))->page, 1) << text;
    // The end band still comes last, which shows that placing the over-long chain terminated.
    EXPECT_EQ(find(doc, QStringLiteral("end"))->page, doc.pageCount() - 1);
    // The filler page, the moved chain, three half-page bands and the end band need no more than
    // four pages.
    EXPECT_LE(doc.pageCount(), 4);
}

// The repeat field is the option under test. The unitHeadings field is how often the Unit heading,
// and likewise the Headings band, is expected in the document.
struct RepeatCase
{
    bool repeat;
    int unitHeadings;
};

class RepeatedHeadingTest : public ::testing::TestWithParam<RepeatCase>
{
};

// Title 50, column heading 20, Unit 30 and Workplace plus Headings 40 take 140 on the first page
// before any row. The 30 rows of 50 total 1500, so they spill onto a second page but not a third.
TEST_P(RepeatedHeadingTest, GroupHeadingsRepeatOnContinuationPagesWhenAsked)
{
    ReportLayout layout(QStringLiteral("t"));
    layout.setTitle(fixed(50, QStringLiteral("Title"), BandKind::Title));
    layout.addColumnHeader(fixed(20, QStringLiteral("Column"), BandKind::ColumnHeader));
    // A page footer takes room on every page, so fewer rows fit on each.
    layout.setPageFooter(Band(BandKind::PageFooter, 20).pageNumber(QRectF(0, 0, 100, 0)));
    GroupOptions options;
    options.repeatHeader = GetParam().repeat;
    layout.beginGroup(fixed(30, QStringLiteral("Unit"), BandKind::GroupHeader), options);
    // The inner group's heading is made of two bands, and the test checks that both repeat
    // together.
    layout.beginGroup({fixed(25, QStringLiteral("Workplace"), BandKind::GroupHeader),
                       fixed(15, QStringLiteral("Headings"), BandKind::GroupHeader)},
                      options);
    for (int i = 1; i <= 30; ++i)
        layout.add(fixed(50, QStringLiteral("row %1").arg(i)));
    layout.endGroup();
    layout.endGroup();
    const ReportDocument doc = layout.finish();

    ASSERT_EQ(doc.pageCount(), 2);
    EXPECT_EQ(doc.texts(QStringLiteral("title")), QStringList{QStringLiteral("Title")}) << "first page only";
    // Column headings repeat on each page whether or not group headings do.
    EXPECT_EQ(doc.texts(QStringLiteral("columnHeader")).size(), 2) << "every page";
    // Both repeat or neither does: with repeat each heading is listed twice, and without it once.
    EXPECT_EQ(doc.texts(QStringLiteral("groupHeader")).count(QStringLiteral("Unit")), GetParam().unitHeadings);
    EXPECT_EQ(doc.texts(QStringLiteral("groupHeader")).count(QStringLiteral("Headings")), GetParam().unitHeadings);

    // The second page opens with the column heading, then the headings of
    // the groups that go on, outer first, then the next row.
    const QStringList page2 = risks::test::pageTexts(doc, 1);
    // The expected start of the second page depends on the option.
    const QStringList expected = GetParam().repeat
                                     ? QStringList{QStringLiteral("Column"), QStringLiteral("Unit"),
                                                   QStringLiteral("Workplace"), QStringLiteral("Headings")}
                                     : QStringList{QStringLiteral("Column")};
    EXPECT_EQ(page2.mid(0, expected.size()), expected);
    // The first text after the headings must be a row, so nothing else is inserted between them.
    EXPECT_TRUE(page2.value(expected.size()).startsWith(QStringLiteral("row "))) << page2.join(QLatin1Char('|')).toStdString();
}

// With repeat, each group heading appears on both pages (2); without it, only on the first (1).
INSTANTIATE_TEST_SUITE_P(Repeat, RepeatedHeadingTest, ::testing::Values(RepeatCase{true, 2}, RepeatCase{false, 1}));

TEST(ReportLayoutTest, NewPagePerGroupLeavesNoPageWithOnlyTheTitle)
{
    ReportLayout layout(QStringLiteral("t"));
    layout.setTitle(fixed(50, QStringLiteral("Title"), BandKind::Title));
    GroupOptions options;
    // Each group starts a new page. The first group still shares page 0 with the title, so no page
    // holds the title alone.
    options.newPage = true;
    for (const char *name : {"A", "B", "C"}) {
        layout.beginGroup(fixed(30, QString::fromLatin1(name), BandKind::GroupHeader), options);
        layout.add(fixed(20, QStringLiteral("row of ") + QString::fromLatin1(name)));
        layout.endGroup();
    }
    const ReportDocument doc = layout.finish();

    // Three groups give exactly three pages.
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(find(doc, QStringLiteral("A"))->page, 0);
    EXPECT_EQ(find(doc, QStringLiteral("B"))->page, 1);
    EXPECT_EQ(find(doc, QStringLiteral("C"))->page, 2);
    // On a continuation page the title is absent, so the heading sits at the very top of the body.
    EXPECT_NEAR(find(doc, QStringLiteral("C"))->rect.top(), bodyTop(doc), 0.01);
}

TEST(ReportLayoutTest, AGrowingTextOf3000CharactersSpansPagesWithoutLosingACharacter)
{
    QString text;
    // Numbering each chunk makes repeats distinguishable, so a lost or duplicated piece would
    // change the joined text.
    for (int i = 0; text.size() < 3000; ++i)
        text += QStringLiteral("ūdensšķūnis%1 ģērbs, ").arg(i);
    text.truncate(3000);
    ASSERT_EQ(text.size(), 3000);

    ReportLayout layout(QStringLiteral("t"));
    layout.setPageFooter(Band(BandKind::PageFooter, 30).pageNumber(QRectF(0, 10, 100, 0)));
    layout.add(fixed(40, QStringLiteral("before")));
    // A height of 0 lets the band grow to its text. The name "long" lets bandName pick out its
    // items below.
    layout.add(Band(BandKind::Detail, 0, QStringLiteral("long"))
                   .text(0, 0, 60, QStringLiteral("Label"))
                   .text(100, 0, 120, text));
    layout.add(fixed(20, QStringLiteral("after")));
    const ReportDocument doc = layout.finish();

    // About 3000 characters in a 120-wide column cannot fit on fewer than three pages.
    ASSERT_GE(doc.pageCount(), 3);
    const QRectF body = doc.pageSetup().bodyRect();
    QString joined;
    for (int p = 0; p < doc.pageCount(); ++p) {
        qreal lastTop = -1;
        // The long band's text pieces are collected in page order. Its Label is skipped, so only
        // the growing text is joined.
        for (const ReportItem &item : doc.page(p).items) {
            if (doc.bandName(item) != QStringLiteral("long") || item.text == QStringLiteral("Label"))
                continue;
            EXPECT_GE(item.rect.top(), body.top() - 0.01);
            // The footer is 30 high, so text pieces must end at least 30 above the body bottom.
            EXPECT_LE(item.rect.bottom(), body.bottom() - 30 + 0.01) << "clear of the page footer";
            // Each piece stays within its 120 column, with half a unit of tolerance.
            EXPECT_LE(item.rect.width(), 120.5);
            // Tops strictly increase within a page, so pieces never overlap or go out of order.
            EXPECT_GT(item.rect.top(), lastTop);
            lastTop = item.rect.top();
            joined += item.text;
        }
    }
    // Spaces are removed from both sides, so the comparison checks only the order and count of
    // every other character.
    QString expected = text;
    expected.remove(QLatin1Char(' '));
    joined.remove(QLatin1Char(' '));
    EXPECT_EQ(joined, expected);
    // The band after the long text lands on the last page.
    EXPECT_EQ(find(doc, QStringLiteral("after"))->page, doc.pageCount() - 1);
}

TEST(ReportLayoutTest, PageNumbersStartFromTheGivenNumber)
{
    PageSetup setup;
    // The printed numbers start at 7 instead of 1.
    setup.firstPageNumber = 7;
    ReportLayout layout(QStringLiteral("t"), setup);
    layout.setPageFooter(Band(BandKind::PageFooter, 20)
                             .pageNumber(QRectF(0, 0, layout.bodyWidth(), 0), TextStyle{}.aligned(Qt::AlignHCenter),
                                         QStringLiteral("Lapa %1")));
    for (int i = 0; i < 25; ++i)
        layout.add(fixed(100, QStringLiteral("row %1").arg(i)));
    const ReportDocument doc = layout.finish();

    // With 20 reserved for the footer, each page holds nine or ten rows of 100, so 25 rows need
    // three pages.
    ASSERT_EQ(doc.pageCount(), 3);
    EXPECT_EQ(doc.texts(QStringLiteral("pageFooter")),
              (QStringList{QStringLiteral("Lapa 7"), QStringLiteral("Lapa 8"), QStringLiteral("Lapa 9")}));
    // Page index 2 prints as 7 + 2 = 9.
    EXPECT_EQ(doc.pageNumber(2), 9);
    const Placed footer = *find(doc, QStringLiteral("Lapa 8"));
    // A footer text spanning the body width and aligned to the centre has its centre at the body's
    // centre.
    EXPECT_NEAR(footer.rect.center().x(), doc.pageSetup().bodyRect().center().x(), 0.5) << "centred";
    // The footer occupies the last 20 of the body.
    EXPECT_LE(footer.rect.bottom(), doc.pageSetup().bodyRect().bottom() + 0.01);
    EXPECT_GT(footer.rect.top(), doc.pageSetup().bodyRect().bottom() - 20 - 0.01);
}

struct OrientationCase
{
    QPageLayout::Orientation orientation;
    qreal paperWidthMm;
    qreal paperHeightMm;
};

class OrientationTest : public ::testing::TestWithParam<OrientationCase>
{
};

TEST_P(OrientationTest, BandsSpanThePaperWidthInsideTheMargins)
{
    PageSetup setup;
    setup.orientation = GetParam().orientation;
    // QMarginsF takes left, top, right and bottom, so the body is the paper width minus 20 + 10 =
    // 30 mm.
    setup.marginsMm = QMarginsF(20, 10, 10, 10);
    ReportLayout layout(QStringLiteral("t"), setup);
    EXPECT_NEAR(layout.bodyWidth(), fromMm(GetParam().paperWidthMm - 30), 0.01);
    layout.add(Band(BandKind::Detail).text(0, 0, layout.bodyWidth(), QStringLiteral("right"),
                                           TextStyle{}.aligned(Qt::AlignRight)));
    const ReportDocument doc = layout.finish();

    EXPECT_NEAR(doc.pageSize().width(), fromMm(GetParam().paperWidthMm), 0.01);
    EXPECT_NEAR(doc.pageSize().height(), fromMm(GetParam().paperHeightMm), 0.01);
    const Placed right = *find(doc, QStringLiteral("right"));
    // A right-aligned text across the body ends at the right margin, 10 mm in from the paper edge.
    EXPECT_NEAR(right.rect.right(), fromMm(GetParam().paperWidthMm - 10), 0.5);
    // The first band starts right at the 10 mm top margin, since no title or heading precedes it.
    EXPECT_NEAR(right.rect.top(), fromMm(10), 0.01);
}

// A4 in both orientations; landscape swaps the 210 and 297 mm sides.
INSTANTIATE_TEST_SUITE_P(A4, OrientationTest,
                         ::testing::Values(OrientationCase{QPageLayout::Portrait, 210, 297},
                                           OrientationCase{QPageLayout::Landscape, 297, 210}));

TEST(ReportLayoutTest, TextsWrapKeepLineBreaksAndAlign)
{
    ReportLayout layout(QStringLiteral("t"));
    const qreal left = layout.pageSetup().bodyRect().left();
    layout.add(Band(BandKind::Detail)
                   .text(0, 0, 300, QStringLiteral("Pārb.\nperiods"), TextStyle{}.withBold().aligned(Qt::AlignHCenter))
                   .text(400, 0, 40, QStringLiteral("viens ļoti garš teksts vienā rindā"), TextStyle{}, false));
    const ReportDocument doc = layout.finish();

    const Placed first = *find(doc, QStringLiteral("Pārb."));
    const Placed second = *find(doc, QStringLiteral("periods"));
    EXPECT_GT(second.rect.top(), first.rect.top());
    // Centring in a 300-wide text puts each line's centre 150 from the body's left edge.
    EXPECT_NEAR(first.rect.center().x(), left + 150, 0.5);
    EXPECT_NEAR(second.rect.center().x(), left + 150, 0.5);
    // Items refer to their style by index into the document's style table, and the first item here
    // is the bold heading line.
    EXPECT_TRUE(doc.styles().at(doc.page(0).items.at(0).style).bold);
    const Placed unwrapped = *find(doc, QStringLiteral("viens ļoti garš teksts vienā rindā"));
    // With wrapping off, the item keeps one line wider than its column.
    EXPECT_GT(unwrapped.rect.width(), 40) << "wrap off keeps one line";
}

TEST(ReportLayoutTest, PicturesKeepTheirProportionsAndFramesSplitWithTheirBand)
{
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::red);
    ReportLayout layout(QStringLiteral("t"));
    const QRectF body = layout.pageSetup().bodyRect();
    // The 200×100 image is fitted into a 100×100 box at 2:1. That gives 100×50, placed (100 − 50)
    // / 2 = 25 down.
    layout.add(Band(BandKind::Detail).picture(QRectF(0, 0, 100, 100), image).hline(100, 0, 100));
    // A framed text taller than a page: its frame is drawn on both pages.
    QString tall;
    for (int i = 0; i < 90; ++i)
        tall += QStringLiteral("rinda %1\n").arg(i);
    // The frame is 90 × 16 = 1440 high, which is more than the 1000 to 1100 of a body.
    layout.add(Band(BandKind::Detail, 0, QStringLiteral("framed"))
                   .box(QRectF(0, 0, 300, 90 * 16), 1)
                   .text(5, 0, 290, tall.trimmed()));
    const ReportDocument doc = layout.finish();

    const ReportItem &picture = doc.page(0).items.at(0);
    ASSERT_EQ(picture.kind, ReportItem::Kind::Image);
    // The picture is the band's first item and sits at the body's top-left plus the 25 offset.
    EXPECT_EQ(picture.rect, QRectF(body.left(), body.top() + 25, 100, 50));
    EXPECT_EQ(doc.images().size(), 1);
    ASSERT_GE(doc.pageCount(), 2);
    int boxes = 0;
    for (const ReportPage &page : doc.pages())
        for (const ReportItem &item : page.items)
            if (item.kind == ReportItem::Kind::Box) {
                ++boxes;
                // Each piece of the split frame is cut at the body's bottom.
                EXPECT_LE(item.rect.bottom(), body.bottom() + 0.01);
            }
    // The framed band is not moved to a fresh page first, so it starts on page 0 and ends on page
    // 1.
    EXPECT_EQ(doc.pageCount(), 2) << "taller than a page, the framed band starts where it is";
    EXPECT_EQ(find(doc, QStringLiteral("rinda 0"))->page, 0);
    // One frame piece is drawn on each of the two pages.
    EXPECT_EQ(boxes, 2);
    EXPECT_EQ(find(doc, QStringLiteral("rinda 89"))->page, doc.pageCount() - 1);
}

TEST(ReportLayoutTest, AnEmptyReportIsOnePageWithItsFrame)
{
    ReportLayout layout(QStringLiteral("t"));
    layout.setTitle(fixed(40, QStringLiteral("Title"), BandKind::Title));
    layout.setPageFooter(Band(BandKind::PageFooter, 20).pageNumber(QRectF(0, 0, 100, 0)));
    layout.beginGroup(fixed(30, QStringLiteral("Lonely heading"), BandKind::GroupHeader));
    layout.endGroup();
    const ReportDocument doc = layout.finish();
    EXPECT_EQ(doc.pageCount(), 1);
    // A group without rows still keeps its heading. texts() with no argument lists all texts in
    // page order, ending with the footer's page number.
    EXPECT_EQ(doc.texts(), (QStringList{QStringLiteral("Title"), QStringLiteral("Lonely heading"), QStringLiteral("1")}));
}

TEST(ReportPainterTest, PaintsTextsWhereTheDocumentPlacesThem)
{
    ReportLayout layout(QStringLiteral("t"));
    layout.add(Band(BandKind::Detail).text(0, 0, 300, QStringLiteral("ŠĶĒRSIELA"), TextStyle{}.withSize(20).withBold()));
    const ReportDocument doc = layout.finish();
    const Placed text = *find(doc, QStringLiteral("ŠĶĒRSIELA"));

    // Painting at a larger scale must keep the ink inside the same document rectangle.
    for (qreal scale : {1.0, 2.5}) {
        // The image is the page size multiplied by the scale, so one document unit maps to `scale`
        // pixels.
        QImage image((doc.pageSize() * scale).toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        paintPage(painter, doc, 0, scale);
        painter.end();
        const auto darkIn = [&](const QRectF &r) {
            int dark = 0;
            // The document rectangle is scaled to pixels and widened to whole pixels before
            // counting.
            const QRect area = QRectF(r.topLeft() * scale, r.size() * scale).toAlignedRect();
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x)
                    dark += qGray(image.pixel(x, y)) < 128;
            return dark;
        };
        // The minimum count of dark pixels grows with the scale.
        EXPECT_GT(darkIn(text.rect), 50 * scale) << scale;
        // An area 2 units below the text holds no ink, so glyphs don't spill past the measured
        // height.
        EXPECT_EQ(darkIn(text.rect.translated(0, text.rect.height() + 2)), 0) << scale;
        // Likewise, an area 4 units to the right holds none.
        EXPECT_EQ(darkIn(text.rect.translated(text.rect.width() + 4, 0)), 0) << "no wider than measured, scale " << scale;
    }
}

TEST(ReportPainterTest, PdfKeepsEveryPageAndTheLatvianLetters)
{
    const QString words = QStringLiteral("Ābele ķirsis ģimene ļoti ņemt šķūnis žāvēt čūska Ēdnīca Ūdens Īpašs");
    ReportLayout layout(QStringLiteral("Pārbaude"));
    for (int i = 0; i < 80; ++i)
        layout.add(Band(BandKind::Detail, 20).text(0, 0, 600, QStringLiteral("%1 %2").arg(i).arg(words)));
    const ReportDocument doc = layout.finish();
    // Eighty rows of 20 need exactly two pages.
    ASSERT_EQ(doc.pageCount(), 2);

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("test.pdf"));
    // An empty string means success; any other string is the error.
    ASSERT_EQ(writePdf(doc, path), QString());
    const std::optional<QString> text = pdfText(path);
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    // pdftotext ends each page with a form feed, so two pages give two form feeds.
    EXPECT_EQ(text->count(QLatin1Char('\f')), 2) << "one form feed per page";
    // The whole line, including every accented letter, must come back as text.
    EXPECT_TRUE(text->contains(QStringLiteral("0 ") + words)) << text->left(400).toStdString();
    EXPECT_TRUE(text->contains(QStringLiteral("79 ") + words));
}

TEST(ReportPainterTest, PrintsTheChosenPageRange)
{
    ReportLayout layout(QStringLiteral("t"));
    for (int i = 1; i <= 4; ++i)
        layout.add(Band(BandKind::Detail, 1000).text(0, 0, 300, QStringLiteral("lapa %1").arg(i)));
    const ReportDocument doc = layout.finish();
    ASSERT_EQ(doc.pageCount(), 4);

    // A printer that writes PDF stands in for a real one.
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    // The range 2 to 3 is inclusive and counts pages from 1, as the label checks below show.
    ASSERT_EQ(printDocument(doc, printer, 2, 3), QString());
    const std::optional<QString> text = pdfText(printer.outputFileName());
    if (!text)
        GTEST_SKIP() << "pdftotext is not installed";
    EXPECT_EQ(text->count(QLatin1Char('\f')), 2);
    EXPECT_FALSE(text->contains(QStringLiteral("lapa 1")));
    EXPECT_TRUE(text->contains(QStringLiteral("lapa 2")));
    EXPECT_TRUE(text->contains(QStringLiteral("lapa 3")));
    EXPECT_FALSE(text->contains(QStringLiteral("lapa 4")));
}

TEST(ReportPainterTest, WritingToAnUnwritablePathReportsIt)
{
    ReportLayout layout(QStringLiteral("t"));
    const ReportDocument doc = layout.finish();
    // The folder does not exist, so the returned error text must not be empty.
    EXPECT_FALSE(writePdf(doc, QStringLiteral("/nonexistent-folder/x/report.pdf")).isEmpty());
}

} // namespace
