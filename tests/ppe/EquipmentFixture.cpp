#include "EquipmentFixture.h"

namespace risks::test {

void EquipmentTest::SetUp()
{
    MainWindowFixture::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    grupa = db().scalar(s("SELECT IALidzGrupaID FROM IALidzGrupa WHERE IALidzGrupaKods = 'A1'")).toInt();
    otherGrupa = add(s("IALidzGrupa"), {{s("IALidzGrupaKods"), s("B2")}, {s("IALidzGrupa"), s("Acu aizsardzība")}});
    ozols = add(s("Personals"), {{s("StrVienID"), org.unit}, {s("Uzvards"), s("Ozols")}, {s("Vards"), s("Jānis")}});
    kalns = add(s("Personals"), {{s("StrVienID"), org.unit}, {s("Uzvards"), s("Kalns")}, {s("Vards"), s("Pēteris")}});
    liepa = add(s("Personals"), {{s("StrVienID"), org.unit}, {s("Uzvards"), s("Liepa")}, {s("Vards"), s("Ilze")}});
    add(s("VPersonals"), {{s("VietaID"), org.metinasana}, {s("PersonalsID"), ozols}});
    add(s("VPersonals"), {{s("VietaID"), org.krasosana}, {s("PersonalsID"), kalns}});
    austinas = addItem(s("Austiņas"), 10, 2, 12);
    aizbaznji = addItem(s("Aizbāžņi"), 5, 0, 0, QDate(2030, 12, 31));
    bezDeriguma = addItem(s("Bez derīguma"), 3, 0, 0);
    startMainWindow();
}

int EquipmentTest::addItem(const QString &name, qint64 bought, qint64 writtenOff, qint64 periods, const QDate &until,
                           int group)
{
    return add(s("IALidz"), {{s("IALidzGrupaID"), group ? group : grupa},
                             {s("IALidz"), name},
                             {s("Skaits"), bought},
                             {s("Likvidets"), writtenOff},
                             {s("Periods"), periods},
                             {s("Derigums"), until.isValid() ? dateToDb(until) : QVariant()}});
}

int EquipmentTest::issue(int item, int person, qint64 pieces)
{
    return add(s("IALidzPers"), {{s("IALidzID"), item},
                                 {s("PersonalsID"), person},
                                 {s("IzsnDat"), dateToDb(QDate(2026, 1, 15))},
                                 {s("IzsnSkaits"), pieces},
                                 {s("Derigums"), dateToDb(QDate(2027, 1, 15))}});
}

} // namespace risks::test
