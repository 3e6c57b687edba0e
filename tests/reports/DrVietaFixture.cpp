/*
 * Builds the fixture organisation for the workplace risk assessment tests on top of the engine
 * fixture, then returns requests that exercise the report. SetUp first runs EngineTest::SetUp and
 * stops if that skipped or failed fatally, so db() and add() are only used once the database is
 * ready. It then stores the keys of the small structure in k and adds catalogue rows whose ids
 * link the later rows: factors, risks, workplace risks, harms, measures, groups, positions,
 * personnel, instructions and tools. fullRequest turns every option on over this data, and context
 * wraps the shared print context for either language.
 */
#include "DrVietaFixture.h"

#include "data/Jpeg.h"

using namespace Qt::StringLiterals;

namespace risks::test {

namespace {

// A JPEG of the given size, preceded by a few bytes of another container.
QByteArray picture(int width, int height)
{
    // Builds a grey image whose left half is light and right half dark, so the encoded picture is
    // not a flat colour.
    JpegImage image;
    image.width = width;
    image.height = height;
    // Three bytes a pixel; widening to qsizetype before multiplying keeps width * height * 3 from
    // overflowing int.
    image.rgb.resize(qsizetype(width) * height * 3);
    for (int i = 0; i < image.rgb.size(); ++i)
        image.rgb[i] = char((i / 3) % width < width / 2 ? 200 : 60);
    // The four bytes before the JPEG data mean the stored picture does not begin with a JPEG
    // marker.
    return QByteArray("HDR1") + encodeJpeg(image, 80);
}

} // namespace

void DrVietaTest::SetUp()
{
    EngineTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
        return;
    // DrVietaKeys is an alias of StructureKeys, so this assigns every key returned by
    // addSmallStructure to k. The welder's 560x300 and the turner's 120x100 pictures are the sizes
    // the picture test expects back unchanged.
    static_cast<StructureKeys &>(k) = addSmallStructure(
        db(), {{u"Metāla cehs"_s, {{u"Pasakumi"_s, u"Vispārējā ventilācija un trokšņa ekrāni"_s}}},
               {u"Metinātājs"_s,
                {{u"Apraksts"_s, u"Metināšana ar elektrodiem cehā, darbs stāvus."_s}, {u"Bilde"_s, picture(560, 300)}}},
               {u"Virpotājs"_s, {{u"Apraksts"_s, u"Virpošana"_s}, {u"Bilde"_s, picture(120, 100)}}}});

    const int phys = add(u"Faktors"_s, {{u"Faktors"_s, u"Fizikālie faktori"_s}});
    const int chem = add(u"Faktors"_s, {{u"Faktors"_s, u"Ķīmiskie faktori"_s}});
    const int mech = add(u"Faktors"_s, {{u"Faktors"_s, u"Mehāniskie faktori"_s}});
    const int noise = add(u"Risks"_s, {{u"FaktorsID"_s, phys}, {u"Risks"_s, u"Troksnis"_s},
                                       {u"Celonis"_s, u"Kompresors un metināšanas iekārtas"_s},
                                       {u"Novertejums"_s, u"Virs 80 dB(A)"_s}});
    const int dust = add(u"Risks"_s, {{u"FaktorsID"_s, chem}, {u"Risks"_s, u"Metināšanas dūmi"_s},
                                      {u"Novertejums"_s, u"Koncentrācija gaisā"_s}});
    // This risk goes to no workplace, so it appears in every workplace's list of risks not
    // assessed.
    add(u"Risks"_s, {{u"FaktorsID"_s, chem}, {u"Risks"_s, u"Ķīmiskās vielas"_s}});
    // The only risk of the mechanical factor, assessed only at the kravejs workplace; its cause is
    // the one that must vanish from the table when causes are off.
    const int fall = add(u"Risks"_s, {{u"FaktorsID"_s, mech}, {u"Risks"_s, u"Kritiens"_s},
                                      {u"Celonis"_s, u"Slidena grīda"_s}});

    // Each workplace risk sits at row 1, column 1 and carries its level as a string.
    const auto workplaceRisk = [&](int vieta, int risk, const char *level) {
        return add(u"VRisks"_s, {{u"VietaID"_s, vieta}, {u"RisksID"_s, risk}, {u"Row"_s, u"1"_s}, {u"Col"_s, u"1"_s},
                                 {u"Novertejums"_s, QString::fromUtf8(level)}});
    };
    // Only the welder's noise row is kept: harms, measures and protection groups below all hang on
    // it.
    const int metNoise = workplaceRisk(k.metinatajs, noise, "V");
    workplaceRisk(k.metinatajs, dust, "Z");
    workplaceRisk(k.virpotajs, noise, "B");
    workplaceRisk(k.kravejs, fall, "V");

    // The padded text and the reverse linking order in the next two lines let the tests show harms
    // sorted rather than in insertion order, trimmed in the table form and kept as is in the
    // portrait listing.
    const int harmNoise = add(u"Kaitigums"_s, {{u"Kaitigums"_s, u" Troksnis "_s}, {u"Pielikums"_s, 1}});
    const int harmVibr = add(u"Kaitigums"_s, {{u"Kaitigums"_s, u"Vibrācija"_s}, {u"Pielikums"_s, 1}});
    add(u"VRisksKaitigums"_s, {{u"VRisksID"_s, metNoise}, {u"KaitigumsID"_s, harmVibr}});
    add(u"VRisksKaitigums"_s, {{u"VRisksID"_s, metNoise}, {u"KaitigumsID"_s, harmNoise}});
    const int muffs = add(u"RisksPasak"_s, {{u"RisksID"_s, noise}, {u"Pasak"_s, u"Austiņu lietošana"_s}});
    // Padded like the harm above so the table's numbered measures show trimming.
    const int screen = add(u"RisksPasak"_s, {{u"RisksID"_s, noise}, {u"Pasak"_s, u" Skaņas izolācija "_s}});
    add(u"VRisksPasak"_s, {{u"VRisksID"_s, metNoise}, {u"RisksPasakID"_s, screen}});
    add(u"VRisksPasak"_s, {{u"VRisksID"_s, metNoise}, {u"RisksPasakID"_s, muffs}});
    const int ears = add(u"IALidzGrupa"_s, {{u"IALidzGrupaKods"_s, u"A1"_s}, {u"IALidzGrupa"_s, u"Dzirdes aizsardzība"_s}});
    add(u"VRisksIALidzGrupa"_s, {{u"VRisksID"_s, metNoise}, {u"IALidzGrupaID"_s, ears}});

    const int welder = add(u"Amats"_s, {{u"Amats"_s, u"Metinātājs"_s}, {u"AmatsKods"_s, u"7212"_s}});
    // Ozols has a position and Bērziņa none, and Kalniņa, in the office unit, is placed at no
    // workplace.
    const int ozols = add(u"Personals"_s, {{u"StrVienID"_s, k.production}, {u"Uzvards"_s, u"Ozols"_s},
                                           {u"Vards"_s, u"Jānis"_s}, {u"AmatsID"_s, welder}});
    const int berzina = add(u"Personals"_s, {{u"StrVienID"_s, k.production}, {u"Uzvards"_s, u"Bērziņa"_s},
                                             {u"Vards"_s, u"Anna"_s}});
    add(u"Personals"_s, {{u"StrVienID"_s, k.office}, {u"Uzvards"_s, u"Kalniņa"_s}, {u"Vards"_s, u"Ilze"_s}});
    const int vpOzols = add(u"VPersonals"_s, {{u"VietaID"_s, k.metinatajs}, {u"PersonalsID"_s, ozols}});
    const int vpBerzina = add(u"VPersonals"_s, {{u"VietaID"_s, k.metinatajs}, {u"PersonalsID"_s, berzina}});
    // This second placement of Ozols gets no instructions or tools, so summed counts come only
    // from the welder's workplace.
    add(u"VPersonals"_s, {{u"VietaID"_s, k.kravejs}, {u"PersonalsID"_s, ozols}});
    const int fire = add(u"Instrukcija"_s, {{u"InstrKods"_s, u"I-01"_s}, {u"Instrukcija"_s, u"Ugunsdrošība"_s}});
    // An empty instruction code, which sorts first and prints as a name alone or as "?".
    const int height = add(u"Instrukcija"_s, {{u"InstrKods"_s, u""_s}, {u"Instrukcija"_s, u"Darbs augstumā"_s}});
    add(u"VPersInstr"_s, {{u"VPersonalsID"_s, vpOzols}, {u"InstrukcijaID"_s, fire}});
    add(u"VPersInstr"_s, {{u"VPersonalsID"_s, vpOzols}, {u"InstrukcijaID"_s, height}});
    // Bērziņa shares only the fire instruction, giving the summed counts 2 for it and 1 for work
    // at height.
    add(u"VPersInstr"_s, {{u"VPersonalsID"_s, vpBerzina}, {u"InstrukcijaID"_s, fire}});
    const int welding = add(u"Instruments"_s, {{u"Instruments"_s, u"Metināšanas aparāts"_s}});
    add(u"VPersInstrum"_s, {{u"VPersonalsID"_s, vpOzols}, {u"InstrumentsID"_s, welding}});
    add(u"VPersInstrum"_s, {{u"VPersonalsID"_s, vpBerzina}, {u"InstrumentsID"_s, welding}});
}

PrintContext DrVietaTest::context(bool english)
{
    return fixtureContext(english);
}

// Blocks 1 and 2 of the signatures keep their default values. Block 4 takes its organisation from
// the Latvian context while r.context follows english, and its null date is what prints as a blank
// date.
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
