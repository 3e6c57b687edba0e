/*
 * Checks the environment scale arithmetic. The chosen rows of scales A to D map to factors whose
 * product is the level. The level is printed with "%8.1f", rounded to tenths with halves going to
 * even, and placed into one of eight bands by tenths borders. Further tests cover rows outside a
 * scale, the result built from the largest tenths, and formatting that ignores a Latvian default
 * locale.
 */
#include "data/EnvironmentScales.h"

#include <gtest/gtest.h>

#include <QLocale>

using namespace Qt::StringLiterals;

namespace risks {
namespace {

struct LevelCase
{
    // Rows are counted from 1 within each scale, and 0 means nothing was chosen.
    std::array<int, ScaleCount> rows; // chosen rows of A, B, C, D
    const char *shown;                // the level as the scales window shows it, blanks trimmed
    int tenths;
    int band;
};

class EnvironmentLevelTest : public ::testing::TestWithParam<LevelCase>
{
};

TEST_P(EnvironmentLevelTest, ChosenRowsGiveLevelTenthsAndBand)
{
    const LevelCase &c = GetParam();
    const float level = environmentLevel(c.rows);
    // Trimming removes the padding; the untrimmed text is always eight characters wide.
    EXPECT_EQ(levelText(c.rows).trimmed(), QString::fromUtf8(c.shown));
    EXPECT_EQ(levelText(c.rows).size(), 8); // "%8.1f"
    EXPECT_EQ(levelTenths(level), c.tenths);
    EXPECT_EQ(levelBand(levelTenths(level)), c.band);
}

// For {5,5,3,3} the factors are 2, 2.5, 1 and 4, giving 20.0, 200 tenths and band 4, since 200
// lies between 101 and 500. For {3,4,2,1} the level 0.375 shows as "0.4", and 3.75 tenths round to
// 4 in band 1.
INSTANTIATE_TEST_SUITE_P(
    Scales, EnvironmentLevelTest,
    ::testing::Values(LevelCase{{5, 5, 3, 3}, "20.0", 200, 4},    // 2 x 2.5 x 1 x 4
                      LevelCase{{2, 1, 1, 1}, "0.0", 0, 1},       // 0.1 x 0.1 x 0.1 x 1 = 0.001
                      LevelCase{{9, 7, 7, 5}, "13500.0", 135000, 8}, // 15 x 5 x 15 x 12
                      LevelCase{{1, 7, 7, 5}, "0.0", 0, 1},       // A "Neiespējams" is 0
                      LevelCase{{4, 3, 3, 1}, "1.0", 10, 1},      // 1 x 1 x 1 x 1: top of band 1
                      LevelCase{{5, 5, 3, 1}, "5.0", 50, 2},      // top of band 2
                      LevelCase{{8, 3, 3, 1}, "10.0", 100, 3},    // top of band 3
                      LevelCase{{8, 7, 4, 1}, "100.0", 1000, 5},  // top of band 5
                      LevelCase{{3, 4, 2, 1}, "0.4", 4, 1}));     // 0.5 x 1.5 x 0.5 x 1 = 0.375

TEST(EnvironmentScalesTest, BandBordersInTenths)
{
    // Each band's upper border is inclusive: 10 tenths still fall in band 1, 11 fall in band 2,
    // and anything above 10000 falls in band 8.
    const std::pair<int, int> borders[] = {{0, 1},     {10, 1},    {11, 2},    {50, 2},    {51, 3},
                                           {100, 3},   {101, 4},   {500, 4},   {501, 5},   {1000, 5},
                                           {1001, 6},  {5000, 6},  {5001, 7},  {10000, 7}, {10001, 8}};
    for (const auto &[tenths, band] : borders)
        EXPECT_EQ(levelBand(tenths), band) << tenths;
    EXPECT_EQ(bandName(1), u"Neievērojams risks"_s);
    EXPECT_EQ(bandName(4), u"Nozīmīgs risks"_s);
    EXPECT_EQ(bandName(8), u"Nepieņemams risks"_s);
    // The range is given in level units, so band 2's tenths 11 to 50 appear as "1.1-5".
    EXPECT_EQ(bandRange(2), u"1.1-5"_s);
    EXPECT_EQ(bandRange(8), u"Vairāk kā 1000"_s);
}

TEST(EnvironmentScalesTest, TenthsRoundHalvesToEven)
{
    // Halves round to the even neighbour: 2.5 gives 2, 7.5 gives 8 and 12.5 gives 12.
    EXPECT_EQ(levelTenths(0.25f), 2);
    EXPECT_EQ(levelTenths(0.75f), 8);
    EXPECT_EQ(levelTenths(1.25f), 12);
    EXPECT_EQ(levelTenths(0.001f), 0);
}

TEST(EnvironmentScalesTest, AScaleWithoutChoiceGivesNoLevel)
{
    // If any one scale has no choice, here C at 0, the level is 0 and the text is empty.
    EXPECT_EQ(environmentLevel({5, 5, 0, 3}), 0.0f);
    EXPECT_TRUE(levelText({5, 5, 0, 3}).isEmpty());
    // A stored row outside the scale counts as no choice.
    EXPECT_EQ(storedScaleRow(QVariant(10), 0), 0);
    // Row 9 is valid for scale 0, but row 8 is not valid for scale 1. A null value gives 0, and
    // text such as "3" is read as a number.
    EXPECT_EQ(storedScaleRow(QVariant(9), 0), 9);
    EXPECT_EQ(storedScaleRow(QVariant(8), 1), 0);
    EXPECT_EQ(storedScaleRow(QVariant(), 3), 0);
    EXPECT_EQ(storedScaleRow(QVariant(u"3"_s), 3), 3);
    EXPECT_TRUE(levelText({10, 5, 3, 3}).isEmpty());
}

TEST(EnvironmentScalesTest, ResultOfTheLargestTenths)
{
    // environmentResult takes tenths: 0 gives level 0 with band 1's name, 135000 gives 13500 with
    // band 8's name, and 2 gives 0.2.
    const EnvironmentResult none = environmentResult(0);
    EXPECT_EQ(none.novertMax, 0.0f);
    EXPECT_EQ(none.novertejums, u"Neievērojams risks"_s);
    const EnvironmentResult r = environmentResult(135000);
    EXPECT_EQ(r.novertMax, 13500.0f);
    EXPECT_EQ(r.novertejums, u"Nepieņemams risks"_s);
    EXPECT_EQ(environmentResult(2).novertMax, 0.2f);
}

TEST(EnvironmentScalesTest, TextsKeepADecimalPointAndNoGroupingUnderALatvianLocale)
{
    // The default locale is saved here and restored at the end, so later tests see it unchanged.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Latvian, QLocale::Latvia));
    EXPECT_EQ(panelLevelText(13500.0), u"13500.0"_s);
    EXPECT_EQ(panelLevelText(20.0), u"   20.0"_s);
    EXPECT_TRUE(panelLevelText(0.0).isEmpty());
    EXPECT_TRUE(panelLevelText(QVariant()).isEmpty());
    // A shown result is wrapped in blanks as " level - name ". Hiding it yields ten blanks,
    // whatever the level.
    EXPECT_EQ(resultText(true, 13500.0, u"Nepieņemams risks"_s), u" 13500.0 - Nepieņemams risks "_s);
    EXPECT_EQ(resultText(true, 0.0, u"Neievērojams risks"_s), u" 0.0 - Neievērojams risks "_s);
    EXPECT_EQ(resultText(false, 20.0, u"Nozīmīgs risks"_s), QString(10, QLatin1Char(' ')));
    EXPECT_EQ(levelText({9, 7, 7, 5}), u" 13500.0"_s);
    QLocale::setDefault(before);
}

} // namespace
} // namespace risks
