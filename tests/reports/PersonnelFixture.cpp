#include "PersonnelFixture.h"

namespace risks::test {

void PersonnelReportsTest::SetUp()
{
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    const auto s = [](const char *text) { return QString::fromUtf8(text); };

    static_cast<StructureKeys &>(k) = addSmallStructure(db());

    const int phys = add(s("Faktors"), {{s("Faktors"), s("Fizikālie faktori")}});
    const int chem = add(s("Faktors"), {{s("Faktors"), s("Ķīmiskie faktori")}});
    const int mech = add(s("Faktors"), {{s("Faktors"), s("Mehāniskie faktori")}});
    const int noise = add(s("Risks"), {{s("FaktorsID"), phys}, {s("Risks"), s("Troksnis")},
                                       {s("Celonis"), s("Kompresors un metināšanas iekārtas")}});
    const int fumes = add(s("Risks"), {{s("FaktorsID"), chem}, {s("Risks"), s("Metināšanas dūmi")}});
    const int fall = add(s("Risks"), {{s("FaktorsID"), mech}, {s("Risks"), s("Kritiens")},
                                      {s("Celonis"), s("Slidena grīda")}});
    const auto workplaceRisk = [&](int vieta, int risk, const char *level) {
        return add(s("VRisks"), {{s("VietaID"), vieta}, {s("RisksID"), risk}, {s("Row"), s("1")}, {s("Col"), s("1")},
                                 {s("Novertejums"), s(level)}});
    };
    const int metNoise = workplaceRisk(k.metinatajs, noise, "V");
    workplaceRisk(k.metinatajs, fumes, "Z");
    workplaceRisk(k.kravejs, fall, "B");
    workplaceRisk(k.gramatvedis, fall, "Z");

    const int harm = add(s("Kaitigums"), {{s("Kaitigums"), s("Troksnis")}, {s("Pielikums"), 1}});
    add(s("VRisksKaitigums"), {{s("VRisksID"), metNoise}, {s("KaitigumsID"), harm}});
    const int muffs = add(s("RisksPasak"), {{s("RisksID"), noise}, {s("Pasak"), s("Austiņu lietošana")}});
    add(s("VRisksPasak"), {{s("VRisksID"), metNoise}, {s("RisksPasakID"), muffs}});
    const int ears = add(s("IALidzGrupa"), {{s("IALidzGrupaKods"), s("A1")}, {s("IALidzGrupa"), s("Dzirdes aizsardzība")}});
    add(s("VRisksIALidzGrupa"), {{s("VRisksID"), metNoise}, {s("IALidzGrupaID"), ears}});

    const int welder = add(s("Amats"), {{s("Amats"), s("Metinātājs")}, {s("AmatsKods"), s("7212")}});
    const int keeper = add(s("Amats"), {{s("Amats"), s("Noliktavas pārzinis")}});
    const int accountant = add(s("Amats"), {{s("Amats"), s("Grāmatvede")}});
    const auto person = [&](int unit, const char *surname, const char *name, QVariantMap more = {}) {
        more.insert(s("StrVienID"), unit);
        if (surname)
            more.insert(s("Uzvards"), s(surname));
        more.insert(s("Vards"), s(name));
        return add(s("Personals"), more);
    };
    k.ozols = person(k.production, "Ozols", "Jānis",
                     {{s("PersKods"), s("010180-12345")}, {s("AmatsID"), welder}, {s("Apavi"), 43.5}, {s("Apgerbs"), 52}});
    k.berzina = person(k.production, "Bērziņa", "Anna", {{s("Apavi"), 0}, {s("Apgerbs"), 0}});
    k.peteris = person(k.production, nullptr, "Pēteris", {{s("AmatsID"), keeper}});
    k.abolins = person(k.production, "Āboliņš", "Kārlis");
    k.zarins = person(k.production, "Zariņš", "Uldis", {{s("AmatsID"), welder}});
    k.kalnina = person(k.office, "Kalniņa", "Ilze", {{s("AmatsID"), accountant}, {s("Apavi"), 38}});
    k.liepa = person(k.office, "Liepa", "Rasma");

    const auto place = [&](int vieta, int personals) {
        return add(s("VPersonals"), {{s("VietaID"), vieta}, {s("PersonalsID"), personals}});
    };
    const int ozolsMet = place(k.metinatajs, k.ozols);
    const int ozolsKrav = place(k.kravejs, k.ozols);
    const int ozolsVirp = place(k.virpotajs, k.ozols); // placed last, printed before Krāvējs
    const int berzinaMet = place(k.metinatajs, k.berzina);
    place(k.kravejs, k.peteris);
    place(k.kravejs, k.zarins);
    place(k.gramatvedis, k.kalnina);

    const auto instruction = [&](const char *code, const char *name) {
        return add(s("Instrukcija"), {{s("InstrKods"), s(code)}, {s("Instrukcija"), s(name)}});
    };
    const int fire = instruction("I-01", "Ugunsdrošība");
    const int height = instruction("", "Darbs augstumā");
    const int lifting = instruction("I-02", "Kravu celšana");
    const int welding = instruction("I-03", "Metināšana");
    const auto give = [&](int vpersonals, int instr) {
        add(s("VPersInstr"), {{s("VPersonalsID"), vpersonals}, {s("InstrukcijaID"), instr}});
    };
    give(ozolsMet, welding);
    give(ozolsMet, fire);
    give(ozolsVirp, fire);
    give(ozolsVirp, height);
    give(ozolsKrav, lifting);
    give(berzinaMet, fire);
    const int welder1 = add(s("Instruments"), {{s("Instruments"), s("Metināšanas aparāts")}});
    const int grinder = add(s("Instruments"), {{s("Instruments"), s("Leņķa slīpmašīna")}});
    add(s("VPersInstrum"), {{s("VPersonalsID"), ozolsMet}, {s("InstrumentsID"), welder1}});
    add(s("VPersInstrum"), {{s("VPersonalsID"), ozolsMet}, {s("InstrumentsID"), grinder}});
}

PrintContext PersonnelReportsTest::context(bool english)
{
    return fixtureContext(english);
}

} // namespace risks::test
