/*
 * Prepares the data that the employee report tests read. After the engine test's own set-up, it
 * takes the small structure's keys and then inserts rows through add. Each call returns a key that
 * later rows use to refer back to it. The rows come in dependency order: factors, risks, workplace
 * risks and their harm, measure and protection-group links, then positions, employees, placements,
 * instructions and tools. context gives the shared print context in the language the test asks
 * for.
 */
#include "PersonnelFixture.h"

using namespace Qt::StringLiterals;

namespace risks::test {

void PersonnelReportsTest::SetUp()
{
    EngineTest::SetUp();
    // When the base has skipped the engine or already failed fatally, the fixture stops here and
    // inserts no rows.
    if (IsSkipped() || HasFatalFailure())
        return;
    // Assigning through a StructureKeys reference fills only the base part of k; the employee keys
    // stay 0 until the person calls below set them.
    static_cast<StructureKeys &>(k) = addSmallStructure(db());

    const int phys = add(u"Faktors"_s, {{u"Faktors"_s, u"Fizikālie faktori"_s}});
    const int chem = add(u"Faktors"_s, {{u"Faktors"_s, u"Ķīmiskie faktori"_s}});
    const int mech = add(u"Faktors"_s, {{u"Faktors"_s, u"Mehāniskie faktori"_s}});
    const int noise = add(u"Risks"_s, {{u"FaktorsID"_s, phys}, {u"Risks"_s, u"Troksnis"_s},
                                       {u"Celonis"_s, u"Kompresors un metināšanas iekārtas"_s}});
    // Unlike noise and fall, fumes gets no Celonis, so one risk has no cause.
    const int fumes = add(u"Risks"_s, {{u"FaktorsID"_s, chem}, {u"Risks"_s, u"Metināšanas dūmi"_s}});
    const int fall = add(u"Risks"_s, {{u"FaktorsID"_s, mech}, {u"Risks"_s, u"Kritiens"_s},
                                      {u"Celonis"_s, u"Slidena grīda"_s}});
    // Every workplace risk sits at Row 1, Col 1, and level is the letter stored in Novertejums. Of
    // these keys, only the welder's noise is kept, because the harm, measure and group links below
    // attach to it alone.
    const auto workplaceRisk = [&](int vieta, int risk, const char *level) {
        return add(u"VRisks"_s, {{u"VietaID"_s, vieta}, {u"RisksID"_s, risk}, {u"Row"_s, u"1"_s}, {u"Col"_s, u"1"_s},
                                 {u"Novertejums"_s, QString::fromUtf8(level)}});
    };
    const int metNoise = workplaceRisk(k.metinatajs, noise, "V");
    workplaceRisk(k.metinatajs, fumes, "Z");
    // The fall risk is used twice, at Krāvējs with B and at Grāmatvedis with Z.
    workplaceRisk(k.kravejs, fall, "B");
    workplaceRisk(k.gramatvedis, fall, "Z");

    // The harm, measure and protection group are each linked once, all to metNoise, so only that
    // workplace risk has entries in those lists.
    const int harm = add(u"Kaitigums"_s, {{u"Kaitigums"_s, u"Troksnis"_s}, {u"Pielikums"_s, 1}});
    add(u"VRisksKaitigums"_s, {{u"VRisksID"_s, metNoise}, {u"KaitigumsID"_s, harm}});
    const int muffs = add(u"RisksPasak"_s, {{u"RisksID"_s, noise}, {u"Pasak"_s, u"Austiņu lietošana"_s}});
    add(u"VRisksPasak"_s, {{u"VRisksID"_s, metNoise}, {u"RisksPasakID"_s, muffs}});
    const int ears = add(u"IALidzGrupa"_s, {{u"IALidzGrupaKods"_s, u"A1"_s}, {u"IALidzGrupa"_s, u"Dzirdes aizsardzība"_s}});
    add(u"VRisksIALidzGrupa"_s, {{u"VRisksID"_s, metNoise}, {u"IALidzGrupaID"_s, ears}});

    // Only the welder position has a code; the keeper and accountant positions have a name only.
    const int welder = add(u"Amats"_s, {{u"Amats"_s, u"Metinātājs"_s}, {u"AmatsKods"_s, u"7212"_s}});
    const int keeper = add(u"Amats"_s, {{u"Amats"_s, u"Noliktavas pārzinis"_s}});
    const int accountant = add(u"Amats"_s, {{u"Amats"_s, u"Grāmatvede"_s}});
    // more starts from the caller's extra fields. The unit and first name are always added, and
    // the surname only when it is non-null, so Pēteris gets no Uzvards.
    const auto person = [&](int unit, const char *surname, const char *name, QVariantMap more = {}) {
        more.insert(u"StrVienID"_s, unit);
        if (surname)
            more.insert(u"Uzvards"_s, QString::fromUtf8(surname));
        more.insert(u"Vards"_s, QString::fromUtf8(name));
        return add(u"Personals"_s, more);
    };
    k.ozols = person(k.production, "Ozols", "Jānis",
                     {{u"PersKods"_s, u"010180-12345"_s}, {u"AmatsID"_s, welder}, {u"Apavi"_s, 43.5}, {u"Apgerbs"_s, 52}});
    // Bērziņa's sizes are stored as 0 rather than left out, while Āboliņš and Liepa get no extras
    // and, below, no placement.
    k.berzina = person(k.production, "Bērziņa", "Anna", {{u"Apavi"_s, 0}, {u"Apgerbs"_s, 0}});
    k.peteris = person(k.production, nullptr, "Pēteris", {{u"AmatsID"_s, keeper}});
    k.abolins = person(k.production, "Āboliņš", "Kārlis");
    k.zarins = person(k.production, "Zariņš", "Uldis", {{u"AmatsID"_s, welder}});
    k.kalnina = person(k.office, "Kalniņa", "Ilze", {{u"AmatsID"_s, accountant}, {u"Apavi"_s, 38}});
    k.liepa = person(k.office, "Liepa", "Rasma");

    // Each call links one employee to one workplace and returns the placement key that
    // instructions and tools attach to.
    const auto place = [&](int vieta, int personals) {
        return add(u"VPersonals"_s, {{u"VietaID"_s, vieta}, {u"PersonalsID"_s, personals}});
    };
    const int ozolsMet = place(k.metinatajs, k.ozols);
    const int ozolsKrav = place(k.kravejs, k.ozols);
    const int ozolsVirp = place(k.virpotajs, k.ozols); // placed last, printed before Krāvējs
    const int berzinaMet = place(k.metinatajs, k.berzina);
    // Pēteris and Zariņš share Krāvējs with Ozols. Kalniņa's Grāmatvedis placement is given no
    // instruction below.
    place(k.kravejs, k.peteris);
    place(k.kravejs, k.zarins);
    place(k.gramatvedis, k.kalnina);

    const auto instruction = [&](const char *code, const char *name) {
        return add(u"Instrukcija"_s, {{u"InstrKods"_s, QString::fromUtf8(code)}, {u"Instrukcija"_s, QString::fromUtf8(name)}});
    };
    const int fire = instruction("I-01", "Ugunsdrošība");
    // The empty code string makes this the one instruction without a code.
    const int height = instruction("", "Darbs augstumā");
    const int lifting = instruction("I-02", "Kravu celšana");
    const int welding = instruction("I-03", "Metināšana");
    const auto give = [&](int vpersonals, int instr) {
        add(u"VPersInstr"_s, {{u"VPersonalsID"_s, vpersonals}, {u"InstrukcijaID"_s, instr}});
    };
    // The fire instruction is given three times, at Ozols's Metinātājs and Virpotājs placements
    // and at Bērziņa's.
    give(ozolsMet, welding);
    give(ozolsMet, fire);
    give(ozolsVirp, fire);
    give(ozolsVirp, height);
    give(ozolsKrav, lifting);
    give(berzinaMet, fire);
    // Both tools go to Ozols's welder placement only.
    const int welder1 = add(u"Instruments"_s, {{u"Instruments"_s, u"Metināšanas aparāts"_s}});
    const int grinder = add(u"Instruments"_s, {{u"Instruments"_s, u"Leņķa slīpmašīna"_s}});
    add(u"VPersInstrum"_s, {{u"VPersonalsID"_s, ozolsMet}, {u"InstrumentsID"_s, welder1}});
    add(u"VPersInstrum"_s, {{u"VPersonalsID"_s, ozolsMet}, {u"InstrumentsID"_s, grinder}});
}

PrintContext PersonnelReportsTest::context(bool english)
{
    // Forwards the language flag to the shared fixture context.
    return fixtureContext(english);
}

} // namespace risks::test
