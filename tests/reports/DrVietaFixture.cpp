#include "DrVietaFixture.h"

#include "data/Jpeg.h"

namespace risks::test {

namespace {

// A JPEG of the given size, preceded by a few bytes of another container.
QByteArray picture(int width, int height)
{
    JpegImage image;
    image.width = width;
    image.height = height;
    image.rgb.resize(qsizetype(width) * height * 3);
    for (int i = 0; i < image.rgb.size(); ++i)
        image.rgb[i] = char((i / 3) % width < width / 2 ? 200 : 60);
    return QByteArray("HDR1") + encodeJpeg(image, 80);
}

} // namespace

void DrVietaTest::SetUp()
{
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    const auto s = [](const char *text) { return QString::fromUtf8(text); };

    static_cast<StructureKeys &>(k) = addSmallStructure(
        db(), {{s("Metāla cehs"), {{s("Pasakumi"), s("Vispārējā ventilācija un trokšņa ekrāni")}}},
               {s("Metinātājs"),
                {{s("Apraksts"), s("Metināšana ar elektrodiem cehā, darbs stāvus.")}, {s("Bilde"), picture(700, 300)}}},
               {s("Virpotājs"), {{s("Apraksts"), s("Virpošana")}, {s("Bilde"), picture(120, 100)}}}});

    const int phys = add(s("Faktors"), {{s("Faktors"), s("Fizikālie faktori")}});
    const int chem = add(s("Faktors"), {{s("Faktors"), s("Ķīmiskie faktori")}});
    const int mech = add(s("Faktors"), {{s("Faktors"), s("Mehāniskie faktori")}});
    const int noise = add(s("Risks"), {{s("FaktorsID"), phys}, {s("Risks"), s("Troksnis")},
                                       {s("Celonis"), s("Kompresors un metināšanas iekārtas")},
                                       {s("Novertejums"), s("Virs 80 dB(A)")}});
    const int dust = add(s("Risks"), {{s("FaktorsID"), chem}, {s("Risks"), s("Metināšanas dūmi")},
                                      {s("Novertejums"), s("Koncentrācija gaisā")}});
    add(s("Risks"), {{s("FaktorsID"), chem}, {s("Risks"), s("Ķīmiskās vielas")}});
    const int fall = add(s("Risks"), {{s("FaktorsID"), mech}, {s("Risks"), s("Kritiens")},
                                      {s("Celonis"), s("Slidena grīda")}});

    const auto workplaceRisk = [&](int vieta, int risk, const char *level) {
        return add(s("VRisks"), {{s("VietaID"), vieta}, {s("RisksID"), risk}, {s("Row"), s("1")}, {s("Col"), s("1")},
                                 {s("Novertejums"), s(level)}});
    };
    const int metNoise = workplaceRisk(k.metinatajs, noise, "V");
    workplaceRisk(k.metinatajs, dust, "Z");
    workplaceRisk(k.virpotajs, noise, "B");
    workplaceRisk(k.kravejs, fall, "V");

    const int harmNoise = add(s("Kaitigums"), {{s("Kaitigums"), s(" Troksnis ")}, {s("Pielikums"), 1}});
    const int harmVibr = add(s("Kaitigums"), {{s("Kaitigums"), s("Vibrācija")}, {s("Pielikums"), 1}});
    add(s("VRisksKaitigums"), {{s("VRisksID"), metNoise}, {s("KaitigumsID"), harmVibr}});
    add(s("VRisksKaitigums"), {{s("VRisksID"), metNoise}, {s("KaitigumsID"), harmNoise}});
    const int muffs = add(s("RisksPasak"), {{s("RisksID"), noise}, {s("Pasak"), s("Austiņu lietošana")}});
    const int screen = add(s("RisksPasak"), {{s("RisksID"), noise}, {s("Pasak"), s(" Skaņas izolācija ")}});
    add(s("VRisksPasak"), {{s("VRisksID"), metNoise}, {s("RisksPasakID"), screen}});
    add(s("VRisksPasak"), {{s("VRisksID"), metNoise}, {s("RisksPasakID"), muffs}});
    const int ears = add(s("IALidzGrupa"), {{s("IALidzGrupaKods"), s("A1")}, {s("IALidzGrupa"), s("Dzirdes aizsardzība")}});
    add(s("VRisksIALidzGrupa"), {{s("VRisksID"), metNoise}, {s("IALidzGrupaID"), ears}});

    const int welder = add(s("Amats"), {{s("Amats"), s("Metinātājs")}, {s("AmatsKods"), s("7212")}});
    const int ozols = add(s("Personals"), {{s("StrVienID"), k.production}, {s("Uzvards"), s("Ozols")},
                                           {s("Vards"), s("Jānis")}, {s("AmatsID"), welder}});
    const int berzina = add(s("Personals"), {{s("StrVienID"), k.production}, {s("Uzvards"), s("Bērziņa")},
                                             {s("Vards"), s("Anna")}});
    add(s("Personals"), {{s("StrVienID"), k.office}, {s("Uzvards"), s("Kalniņa")}, {s("Vards"), s("Ilze")}});
    const int vpOzols = add(s("VPersonals"), {{s("VietaID"), k.metinatajs}, {s("PersonalsID"), ozols}});
    const int vpBerzina = add(s("VPersonals"), {{s("VietaID"), k.metinatajs}, {s("PersonalsID"), berzina}});
    add(s("VPersonals"), {{s("VietaID"), k.kravejs}, {s("PersonalsID"), ozols}});
    const int fire = add(s("Instrukcija"), {{s("InstrKods"), s("I-01")}, {s("Instrukcija"), s("Ugunsdrošība")}});
    const int height = add(s("Instrukcija"), {{s("InstrKods"), s("")}, {s("Instrukcija"), s("Darbs augstumā")}});
    add(s("VPersInstr"), {{s("VPersonalsID"), vpOzols}, {s("InstrukcijaID"), fire}});
    add(s("VPersInstr"), {{s("VPersonalsID"), vpOzols}, {s("InstrukcijaID"), height}});
    add(s("VPersInstr"), {{s("VPersonalsID"), vpBerzina}, {s("InstrukcijaID"), fire}});
    const int welding = add(s("Instruments"), {{s("Instruments"), s("Metināšanas aparāts")}});
    add(s("VPersInstrum"), {{s("VPersonalsID"), vpOzols}, {s("InstrumentsID"), welding}});
    add(s("VPersInstrum"), {{s("VPersonalsID"), vpBerzina}, {s("InstrumentsID"), welding}});
}

PrintContext DrVietaTest::context(bool english)
{
    return fixtureContext(english);
}

report::DrVietaRequest DrVietaTest::fullRequest(report::DrVietaForm form, bool english) const
{
    report::DrVietaRequest r;
    r.form = form;
    r.workers = true;
    r.risksNotAssessed = true;
    r.causes = true;
    r.description = true;
    r.picture = true;
    r.collectiveMeasures = true;
    r.instructionNames = true;
    r.signatures[0] = {true, QStringLiteral(" SIA \"Drošība\" "), QStringLiteral("Speciālists"),
                       QStringLiteral("Liepa"), QDate(2024, 3, 14)};
    r.signatures[3] = {true, context().organisation, QStringLiteral("Direktors"), QStringLiteral("Kalns"), QDate()};
    r.participants = true;
    r.participantNames = {QStringLiteral("Ozols Jānis"), QStringLiteral("Bērziņa Anna")};
    r.context = context(english);
    return r;
}

} // namespace risks::test
