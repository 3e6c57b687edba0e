// The personnel risk assessment laid out on a small organisation: a
// reference dump and what each employee's report shows, on both engines.

#include "PersonnelFixture.h"
#include "support/ReportTestSupport.h"

#include "reports/drpers/DrPersLayout.h"
#include "reports/drpers/DrPersSheet.h"
#include "support/SheetReader.h"

using namespace Qt::StringLiterals;

namespace risks::test {

namespace {

using namespace report;

// Its requests turn on causes, the acknowledgement and the title date, so every optional part of
// the layout appears unless a test turns it off.
class DrPersTest : public PersonnelReportsTest
{
protected:
    DrPersRequest request(QList<qint64> employees, bool english = false) const
    {
        DrPersRequest r;
        r.employees = std::move(employees);
        r.causes = true;
        r.acknowledgement = true;
        r.titleDate = true;
        r.context = context(english);
        return r;
    }
    QList<ReportDocument> reports(const DrPersRequest &r)
    {
        QList<ReportDocument> out;
        // Each employee the reader finds is laid out into its own document, so the list has one
        // document per existing employee, in the order read.
        runDrPers(db(), r, [&](const DrPersEmployee &e) {
            out.append(layoutDrPers(e, r, ReportRun{r.context}));
            return true;
        });
        return out;
    }
    // Expects exactly one document. An empty document stands in if there is none, so the following
    // checks fail rather than crash.
    ReportDocument report(int employee, bool causes = true, bool acknowledgement = true)
    {
        DrPersRequest r = request({employee});
        r.causes = causes;
        r.acknowledgement = acknowledgement;
        const QList<ReportDocument> docs = reports(r);
        EXPECT_EQ(docs.size(), 1);
        return docs.isEmpty() ? ReportDocument() : docs.first();
    }
    static QStringList body(const ReportDocument &doc)
    {
        QStringList out;
        for (const QStringList &line : lines(doc))
            out << line.join(QLatin1Char('|'));
        return out;
    }
};

// RISKS_UPDATE_REFERENCES=1 rewrites the reference from SQLite.
TEST_P(DrPersTest, MatchesItsReferenceDumpInBothLanguages)
{
    // Both employees' dumps are joined into one reference file per language, with ".en" added for
    // English.
    for (const bool english : {false, true}) {
        const QString file = QStringLiteral("%1/QRepDrPers%2.txt")
                                 .arg(QStringLiteral(RISKS_REPORT_REFERENCES), english ? QStringLiteral(".en") : QString());
        QString dump;
        for (const ReportDocument &doc : reports(request({k.ozols, k.liepa}, english)))
            dump += doc.dump();
        expectReference(dump, file, GetParam() == Engine::SQLite);
    }
}

TEST_P(DrPersTest, WorkplacesComeByEnvironmentAndWorkplaceKeyUnderOneHeadingPerEnvironment)
{
    const ReportDocument doc = report(k.ozols);
    // Lines of a page, with the texts on one line joined by "|".
    const QStringList lines = body(doc);
    QStringList outline;
    for (const QString &line : lines)
        if (line.startsWith(QStringLiteral("Darba vide:")) || line.startsWith(QStringLiteral("Darba vieta:")))
            outline << line;
    // Two workplaces of the metal shop under one heading; Krāvējs, placed
    // before Virpotājs, comes after it by its environment.
    EXPECT_EQ(outline, (QStringList{QStringLiteral("Darba vide:|Metāla cehs"), QStringLiteral("Darba vieta:|Metinātājs"),
                                    QStringLiteral("Darba vieta:|Virpotājs"), QStringLiteral("Darba vide:|Noliktava"),
                                    QStringLiteral("Darba vieta:|Krāvējs")}));
    EXPECT_TRUE(lines.contains(QStringLiteral("Ražošana"))) << "the employee's unit under the title";
    EXPECT_TRUE(lines.contains(QStringLiteral("Ozols Jānis")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Apavi:|43.5|Apgērbs:|52")));

    // At Metinātājs: the instructions in the order given, the tools by name,
    // then the risks by factor group with what follows from them.
    const int met = int(lines.indexOf(QStringLiteral("Darba vieta:|Metinātājs")));
    EXPECT_EQ(lines.mid(met + 1, 14),
              (QStringList{QStringLiteral("Instrukcijas:"), QStringLiteral("I-03|Metināšana"),
                           QStringLiteral("I-01|Ugunsdrošība"), QStringLiteral("Instrumenti:"),
                           QStringLiteral("Leņķa slīpmašīna"), QStringLiteral("Metināšanas aparāts"),
                           QStringLiteral("Fizikālie faktori"), QStringLiteral("Riska faktors:|Troksnis|V"),
                           QStringLiteral("Cēlonis:|Kompresors un metināšanas iekārtas"), QStringLiteral("Kaitīgums:"),
                           QStringLiteral("Pielikums Nr.|1|Troksnis"), QStringLiteral("Riska samazināšanas pasākumi:"),
                           QStringLiteral("Austiņu lietošana"), QStringLiteral("Individuālie aizsardzības līdzekļi:")}));
    // Virpotājs has no risk factors: its instructions, then the bare label.
    const int virp = int(lines.indexOf(QStringLiteral("Darba vieta:|Virpotājs")));
    EXPECT_EQ(lines.mid(virp + 1, 4), (QStringList{QStringLiteral("Instrukcijas:"), QStringLiteral("I-01|Ugunsdrošība"),
                                                   QStringLiteral("Darbs augstumā"), QStringLiteral("Riska faktors:")}));
    EXPECT_EQ(lines.last(), QStringLiteral("1")) << "the page number ends the page";
}

TEST_P(DrPersTest, EmployeeWithoutWorkplaceGetsAnEmptyWorkplaceAndABareRiskLine)
{
    const ReportDocument doc = report(k.liepa);
    const QStringList lines = body(doc);
    EXPECT_TRUE(lines.contains(QStringLiteral("Administrācija")));
    // The employee's name is printed twice: once in the heading and once on the acknowledgement
    // line.
    EXPECT_EQ(lines.count(QStringLiteral("Liepa Rasma")), 2) << "the heading and the acknowledgement";
    EXPECT_TRUE(lines.contains(QStringLiteral("Apavi:|Apgērbs:")));
    EXPECT_FALSE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("Darba vide:")));
    const int workplace = int(lines.indexOf(QStringLiteral("Darba vieta:")));
    ASSERT_GE(workplace, 0) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(lines.at(workplace + 1), QStringLiteral("Riska faktors:"));
    EXPECT_EQ(doc.texts(QStringLiteral("workplace")), QStringList{QStringLiteral("Darba vieta:")});
    // Both rules of the workplace line are there.
    int rules = 0;
    for (const ReportItem &item : doc.page(0).items)
        if (item.kind == ReportItem::Kind::Line && doc.bandName(item) == QStringLiteral("workplace"))
            ++rules;
    EXPECT_EQ(rules, 2);
    EXPECT_TRUE(lines.contains(QStringLiteral("Iepazinos:|.....................................................")));
}

TEST_P(DrPersTest, SizesNotAboveZeroLeaveTheirLabelsAlone)
{
    struct Case
    {
        int employee;
        QString line;
    };
    // Kalniņa has a shoe size above zero but no clothing size. The other two have neither size
    // above zero, so both labels stand bare.
    for (const Case &c : {Case{k.berzina, QStringLiteral("Apavi:|Apgērbs:")},
                          Case{k.kalnina, QStringLiteral("Apavi:|38|Apgērbs:")},
                          Case{k.peteris, QStringLiteral("Apavi:|Apgērbs:")}})
        EXPECT_TRUE(body(report(c.employee)).contains(c.line)) << c.line.toStdString();
}

TEST_P(DrPersTest, CauseLinesFollowTheBoxAndAcknowledgementItsBox)
{
    struct Case
    {
        bool causes, acknowledgement;
        QStringList causeLines;
    };
    // With causes off there are no cause lines. With them on, only the noise and fall risks have
    // one each.
    const QList<Case> cases{
        {false, true, {}},
        // The fumes have no cause: no line for them even when asked.
        {true, false,
         {QStringLiteral("Cēlonis:|Kompresors un metināšanas iekārtas"), QStringLiteral("Cēlonis:|Slidena grīda")}},
    };
    for (const Case &c : cases) {
        const ReportDocument doc = report(k.ozols, c.causes, c.acknowledgement);
        QStringList causeLines;
        for (const QString &line : body(doc))
            if (line.startsWith(QStringLiteral("Cēlonis:")))
                causeLines << line;
        EXPECT_EQ(causeLines, c.causeLines);
        EXPECT_EQ(doc.texts().contains(QStringLiteral("Iepazinos:")), c.acknowledgement);
    }
}

TEST_P(DrPersTest, EmployeesOfAUnitComeByUnitKeyAndSurnameAndDeletedOnesAreLeftOut)
{
    // The production unit's employees come by unit key, then by surname. Unit 0 means every unit.
    // The empty unit gives an empty list.
    EXPECT_EQ(readDrPersEmployees(db(), k.production),
              (QList<qint64>{k.peteris, k.abolins, k.berzina, k.ozols, k.zarins}));
    EXPECT_EQ(readDrPersEmployees(db(), 0),
              (QList<qint64>{k.peteris, k.abolins, k.berzina, k.ozols, k.zarins, k.kalnina, k.liepa}));
    EXPECT_TRUE(readDrPersEmployees(db(), k.emptyUnit).isEmpty());

    // Read in batches of two, in the request's order.
    const QList<qint64> keys{k.liepa, k.ozols, 999999, k.berzina};
    DrPersReader reader(db(), keys, 2);
    QStringList names;
    while (std::optional<QList<DrPersEmployee>> batch = reader.next())
        for (const DrPersEmployee &e : *batch)
            names << e.surnameName;
    EXPECT_EQ(names, (QStringList{QStringLiteral("Liepa Rasma"), QStringLiteral("Ozols Jānis"),
                                  QStringLiteral("Bērziņa Anna")}));
}

// The chosen employees in one workbook: a row per workplace (one for an
// employee placed nowhere) and a row per risk of each workplace.
TEST_P(DrPersTest, OneWorkbookHoldsTheChosenEmployeesWorkplacesAndRisks)
{
    using T = SheetCell::Type;
    const DrPersRequest r = request({k.ozols, k.liepa});
    const auto book = writeAndReadWorkbook([&](SheetSink &sink) { return drPersSheet(db(), r, sink); }, r.context);
    ASSERT_TRUE(book.has_value());
    // One sheet of workplaces and one of risks.
    ASSERT_EQ(book->size(), 2);
    const QStringList who{u"Darbinieks"_s, u"Struktūrvienība"_s, u"Darba vide"_s, u"Darba vieta"_s};
    // Four rows: Ozols's three workplaces plus Liepa's row. The welder's risk count is 2, for
    // noise and fumes.
    expectSheet(book->at(0),
                {u"Darba vietas"_s,
                 who + QStringList{u"Apavi"_s, u"Apģērbs"_s, u"Riski"_s, u"Instrukcijas"_s, u"Instrumenti"_s},
                 4,
                 {u"Ozols Jānis"_s, u"Ražošana"_s, u"Metāla cehs"_s, u"Metinātājs"_s, u"43.5"_s, u"52"_s, u"2"_s,
                  u"I-03 Metināšana\nI-01 Ugunsdrošība"_s, u"Leņķa slīpmašīna\nMetināšanas aparāts"_s},
                 {T::Text, T::Text, T::Text, T::Text, T::Number, T::Number, T::Number, T::Text, T::Text}},
                r.context, drPersTitle(false));
    // Liepa, placed nowhere, still has her row.
    EXPECT_EQ(book->at(0).texts(8), (QStringList{u"Liepa Rasma"_s, u"Administrācija"_s}));
    // Three risk rows are all Ozols's: noise and fumes at the welder and the fall at the loader.
    // Liepa has no risk, so she has no row here.
    expectSheet(book->at(1),
                {u"Riski"_s,
                 who + QStringList{u"Riska faktors"_s, u"Risks"_s, u"Novērtējums"_s, u"Izraisīšanas cēlonis"_s,
                                   u"Kaitīgumi"_s, u"Riska samazināšanas pasākumi"_s, u"IA līdzekļu grupas"_s},
                 3,
                 {u"Ozols Jānis"_s, u"Ražošana"_s, u"Metāla cehs"_s, u"Metinātājs"_s, u"Fizikālie faktori"_s,
                  u"Troksnis"_s, u"V"_s, u"Kompresors un metināšanas iekārtas"_s, u"1 Troksnis"_s,
                  u"Austiņu lietošana"_s, u"A1 Dzirdes aizsardzība"_s},
                 {T::Text}},
                r.context, drPersTitle(false));

    // English headings, no cause column without causes; nobody left: nothing written.
    DrPersRequest english = request({k.kalnina}, true);
    english.causes = false;
    const auto en = writeAndReadWorkbook([&](SheetSink &sink) { return drPersSheet(db(), english, sink); },
                                         english.context);
    ASSERT_TRUE(en.has_value());
    EXPECT_EQ(en->at(0).name, u"Working places"_s);
    EXPECT_EQ(en->at(1).texts(4).mid(0, 8), (QStringList{u"Employee"_s, u"Department"_s, u"Working area"_s,
                                                         u"Working place"_s, u"Risk factor"_s, u"Risk"_s,
                                                         u"Assessment"_s, u"Harms"_s}));
    // An employee key that does not exist leaves nobody to write, so no workbook comes back.
    const DrPersRequest gone = request({999999});
    EXPECT_FALSE(writeAndReadWorkbook([&](SheetSink &sink) { return drPersSheet(db(), gone, sink); }, gone.context));
}

// Runs the personnel report tests once per engine.
RISKS_INSTANTIATE_ENGINE_TESTS(DrPersTest);

} // namespace
} // namespace risks::test
