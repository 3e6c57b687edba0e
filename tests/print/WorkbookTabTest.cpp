// The tab names of a report's workbook: the caption the preview shows, cut
// after a whole word within the format's 31 characters, unique.

#include "print/sheet/XlsxWorkbook.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The tab tests run each caption against an empty used set, so no number is added; the captions
// are only cut and cleaned.
TEST(WorkbookTabTest, ACaptionIsCutAtAWordAndMadeUnique)
{
    const struct
    {
        QString caption, tab;
    } cases[] = {
        {u"Personāla saraksts"_s, u"Personāla saraksts"_s},
        {u"Individuālie aizsardzības līdzekļi - inventarizācijas saraksts"_s, u"Individuālie aizsardzības"_s},
        {u"Termiņi (nokavētie un tuvāko 30 dienu)"_s, u"Termiņi"_s}, // no bracket left open
        {u"Darbinieku saraksts, kuri pakļauti obligātajām veselības pārbaudēm"_s, u"Darbinieku saraksts"_s},
        {u"Darba vietas/darba veida apraksts: [1]"_s, u"Darba vietas darba veida"_s},
        {u"Vienvārdsgarākpartrīsdesmitviensimbolu"_s, u"Vienvārdsgarākpartrīsdesmitvien"_s},
        {u"'Pēdiņās'"_s, u"Pēdiņās"_s},
        {QString(), u"Lapa"_s},
    };
    for (const auto &c : cases) {
        // A new set for each case means every caption is cut as if it were the workbook's first
        // tab, with no " (n)" suffix.
        QSet<QString> used;
        EXPECT_EQ(risks::report::sheetName(c.caption, used), c.tab);
        // The expected tabs also stay within the format's 31-character limit.
        EXPECT_LE(c.tab.size(), 31);
    }
    // One shared set across three calls: the second identical caption gets " (2)", and the
    // upper-cased caption gets " (3)". So the set counts names that differ only by case as taken.
    QSet<QString> used;
    const QString caption = u"Darba vietas riska faktoru novērtējums"_s;
    EXPECT_EQ(risks::report::sheetName(caption, used), u"Darba vietas riska faktoru"_s);
    EXPECT_EQ(risks::report::sheetName(caption, used), u"Darba vietas riska faktoru (2)"_s);
    EXPECT_EQ(risks::report::sheetName(caption.toUpper(), used), u"DARBA VIETAS RISKA FAKTORU (3)"_s);
}

} // namespace
