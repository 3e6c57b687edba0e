/*
 * Checks the helpers that turn stored values, which may be null QVariants, into display text. They
 * cover validity as a period or a dd.MM.yyyy date, letter size with centimetres, issued and
 * remaining pieces, an employee's name, shoe and clothing sizes, and plain dates. Null values,
 * zero and day-zero dates all give an empty string.
 */
#include "data/DerivedTexts.h"

#include <gtest/gtest.h>

#include <QDate>

namespace risks {
namespace {

// A null QVariant stands in for any field left empty in the database.
const QVariant null;

TEST(DerivedTextsTest, ValidityIsThePeriodOrTheDateOrNothing)
{
    // The date may arrive as a QDate or as stored text such as "2025-12-31 00:00:00", and both
    // give "31.12.2025".
    EXPECT_EQ(validityText(12, QDate(2025, 1, 1)), QStringLiteral("12 mēn.")) << "a period wins over a date";
    EXPECT_EQ(validityText(0, QDate(2025, 12, 31)), QStringLiteral("31.12.2025"));
    EXPECT_EQ(validityText(null, QStringLiteral("2025-12-31 00:00:00")), QStringLiteral("31.12.2025"));
    EXPECT_EQ(validityText(0, null), QString());
    EXPECT_EQ(validityText(-3, null), QString());
    // Whole-day parts 0 and 1 count as no date; 2 is a date.
    EXPECT_EQ(validityText(0, QDate(1899, 12, 31)), QString());
    EXPECT_EQ(validityText(0, QDate(1900, 1, 1)), QStringLiteral("01.01.1900"));
}

TEST(DerivedTextsTest, SizeTextJoinsLetterSizeAndCentimetres)
{
    // The letter is trimmed and joined to the centimetres with three blanks. A zero length drops
    // the "cm." part.
    EXPECT_EQ(sizeText(QStringLiteral("XL"), 182), QStringLiteral("XL   182 cm."));
    EXPECT_EQ(sizeText(QStringLiteral(" XL "), 0), QStringLiteral("XL"));
    EXPECT_EQ(sizeText(QString(), 182), QStringLiteral("182 cm.")) << "starts with the number";
    EXPECT_EQ(sizeText(null, null), QString());
}

TEST(DerivedTextsTest, IssuedAndRemainingPieces)
{
    EXPECT_EQ(issuedText(null), QString()) << "never issued";
    EXPECT_EQ(issuedText(0), QStringLiteral("0"));
    EXPECT_EQ(issuedText(4), QStringLiteral("4"));
    // The result is the first argument minus the other two, with null counting as 0: 10 - 4 - 2 =
    // 4, and 10 - 0 - 2 = 8.
    EXPECT_EQ(remainingPieces(10, 4, 2), 4);
    EXPECT_EQ(remainingPieces(10, null, 2), 8);
    EXPECT_EQ(remainingPieces(null, null, null), 0);
    EXPECT_EQ(remainingPieces(1, 3, 0), -2) << "more issued than bought shows as negative";
}

TEST(DerivedTextsTest, EmployeeTexts)
{
    // Both parts are trimmed and then joined with two blanks, and a null part is left out.
    EXPECT_EQ(employeeName(QStringLiteral(" Ozols "), QStringLiteral("Jānis ")), QStringLiteral("Ozols  Jānis"));
    EXPECT_EQ(employeeName(null, QStringLiteral("Jānis")), QStringLiteral("Jānis"));
    struct Shoe
    {
        QVariant stored;
        QString shown;
    };
    // A whole number loses its ".0", zero gives nothing, and a value below one keeps no leading
    // zero, so 0.5 shows as ".5".
    for (const Shoe &c : {Shoe{42.5, QStringLiteral("42.5")}, Shoe{42.0, QStringLiteral("42")},
                          Shoe{0.0, QString()}, Shoe{null, QString()},
                          Shoe{0.5, QStringLiteral(".5")}})
        EXPECT_EQ(shoeSizeText(c.stored), c.shown) << c.stored.toString().toStdString();
    EXPECT_EQ(clothingSizeText(52), QStringLiteral("52"));
    EXPECT_EQ(clothingSizeText(0), QString());
    EXPECT_EQ(clothingSizeText(null), QString());
    EXPECT_EQ(dateText(QDate(2019, 5, 1)), QStringLiteral("01.05.2019"));
    EXPECT_EQ(dateText(QDate(1899, 12, 30)), QString()) << "day zero is no date";
    EXPECT_EQ(dateText(null), QString());
}

} // namespace
} // namespace risks
