/*
 * Extends the main window's organisation with protective-equipment data. It finds group A1, adds
 * an empty second group and three employees, two with workplaces, and adds three A1 items. The
 * main window starts last, so it sees every row. addItem and issue are the helpers tests use for
 * more rows.
 */
#include "EquipmentFixture.h"

using namespace Qt::StringLiterals;

namespace risks::test {

void EquipmentTest::SetUp()
{
    MainWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    // Group A1 comes with the base data, so it is looked up, not added.
    grupa = db().scalar(u"SELECT IALidzGrupaID FROM IALidzGrupa WHERE IALidzGrupaKods = 'A1'"_s).toInt();
    otherGrupa = add(u"IALidzGrupa"_s, {{u"IALidzGrupaKods"_s, u"B2"_s}, {u"IALidzGrupa"_s, u"Acu aizsardzība"_s}});
    ozols = add(u"Personals"_s, {{u"StrVienID"_s, org.unit}, {u"Uzvards"_s, u"Ozols"_s}, {u"Vards"_s, u"Jānis"_s}});
    kalns = add(u"Personals"_s, {{u"StrVienID"_s, org.unit}, {u"Uzvards"_s, u"Kalns"_s}, {u"Vards"_s, u"Pēteris"_s}});
    liepa = add(u"Personals"_s, {{u"StrVienID"_s, org.unit}, {u"Uzvards"_s, u"Liepa"_s}, {u"Vards"_s, u"Ilze"_s}});
    add(u"VPersonals"_s, {{u"VietaID"_s, org.metinasana}, {u"PersonalsID"_s, ozols}});
    add(u"VPersonals"_s, {{u"VietaID"_s, org.krasosana}, {u"PersonalsID"_s, kalns}});
    // Arguments after the name are pieces bought, pieces written off and the validity period in
    // months.
    austinas = addItem(u"Austiņas"_s, 10, 2, 12);
    aizbaznji = addItem(u"Aizbāžņi"_s, 5, 0, 0, QDate(2030, 12, 31));
    bezDeriguma = addItem(u"Bez derīguma"_s, 3, 0, 0);
    startMainWindow();
}

// A group of 0 means A1. An invalid date stores NULL, leaving the item without a validity date.
int EquipmentTest::addItem(const QString &name, qint64 bought, qint64 writtenOff, qint64 periods, const QDate &until,
                           int group)
{
    return add(u"IALidz"_s, {{u"IALidzGrupaID"_s, group ? group : grupa},
                             {u"IALidz"_s, name},
                             {u"Skaits"_s, bought},
                             {u"Likvidets"_s, writtenOff},
                             {u"Periods"_s, periods},
                             {u"Derigums"_s, until.isValid() ? dateToDb(until) : QVariant()}});
}

// Every issue has the same issue date and validity date; only the item, person and pieces vary.
int EquipmentTest::issue(int item, int person, qint64 pieces)
{
    return add(u"IALidzPers"_s, {{u"IALidzID"_s, item},
                                 {u"PersonalsID"_s, person},
                                 {u"IzsnDat"_s, dateToDb(QDate(2026, 1, 15))},
                                 {u"IzsnSkaits"_s, pieces},
                                 {u"Derigums"_s, dateToDb(QDate(2027, 1, 15))}});
}

} // namespace risks::test
