/*
 * Reads each work environment's risk assessment and renders it as landscape pages or as a workbook
 * of two sheets. readVideAssessments folds the joined environment and risk rows into one
 * VideAssessment per environment with its assessed rows, then adds personnel fetched in batches of
 * environment keys. The text helpers format stored numbers for print, while the raw values are
 * kept for the sheet's number cells. The layout gives each environment its own page group: a
 * heading, a column header, one band per row and a result footer.
 */
#include "reports/drvide/DrVideNovRisks.h"

#include "print/engine/GroupBreaks.h"
#include "data/DerivedTexts.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace risks::report {

// Rounds to one decimal and drops a trailing ".0": 2.0 gives "2", 2.45 gives round(24.5) / 10 =
// "2.5". -0.04 rounds to -0 and prints "-0.0", chopped to "-0" and then returned as "0". Null
// gives an empty text.
QString scaleText(const QVariant &value)
{
    if (value.isNull())
        return {};
    QString text = QString::number(std::round(value.toDouble() * 10) / 10, 'f', 1);
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

QString levelText(const QVariant &value)
{
    // Always one decimal: 3 gives "3.0"; null gives an empty text.
    return value.isNull() ? QString() : QString::number(value.toDouble(), 'f', 1);
}

QString maximumText(const QVariant &value)
{
    // Right-aligned in six characters with one decimal: 12.34 gives "  12.3".
    return value.isNull() ? QString() : QString::asprintf("%6.1f", value.toDouble());
}

QList<VideAssessment> readVideAssessments(const Connection &db, const Scope &scope, const ReportRun &run)
{
    QVariantList values;
    // scopeCondition fills values with the parameters it binds; an empty condition means no WHERE
    // clause, so every environment is read.
    const QString condition = scopeCondition(scope, values);
    QList<VideAssessment> out;
    // The inner join leaves out environments without any risk row. The left join to Risks keeps
    // rows whose risk is gone, with an empty risk name.
    readRows(db,
             QStringLiteral("SELECT Vide.VideID, Vide.Vide, Vide.Cehs, Vide.Iekarta, Vide.DarbSkaits, Vide.NovertVeic, "
                            "Vide.NovertPap, Vide.NovertMax, Vide.Novertejums, VideRisks.Iekarta AS Iekarta_1, "
                            "Risks.Risks, VideRisks.NovertA, VideRisks.NovertB, VideRisks.NovertC, VideRisks.NovertD, "
                            "VideRisks.Limenis, VideRisks.Pasakumi "
                            "FROM (Vide INNER JOIN VideRisks ON Vide.VideID = VideRisks.VideID) "
                            "LEFT JOIN Risks ON VideRisks.RisksID = Risks.RisksID ")
                 + (condition.isEmpty() ? QString() : QStringLiteral("WHERE ") + condition + QLatin1Char(' '))
                 + QStringLiteral("ORDER BY Vide.VideID, VideRisks.VideRisksID"),
             values, [&](const auto &q) {
                 const qint64 videID = q.value(0).toLongLong();
                 // Relies on the ORDER BY: a new environment begins whenever the ID differs from
                 // the last one read, so each environment's rows must come together.
                 if (out.isEmpty() || out.last().videID != videID) {
                     VideAssessment e;
                     e.videID = videID;
                     e.environment = plainText(q.value(1));
                     e.workshop = plainText(q.value(2));
                     e.equipment = plainText(q.value(3));
                     e.workers = q.value(4).isNull() ? QString() : QString::number(q.value(4).toLongLong());
                     e.assessedBy = plainText(q.value(5));
                     e.participants = plainText(q.value(6));
                     e.maximum = maximumText(q.value(7));
                     // The raw maximum is kept for the sheet's number cell.
                     e.maximumValue = q.value(7);
                     e.verdict = plainText(q.value(8));
                     out.append(std::move(e));
                 }
                 // The risk name is cut to 250 characters. Display texts come first, then the raw
                 // A to D and level values, in the order VideAssessmentRow's members take them.
                 out.last().rows.append({plainText(q.value(9)), plainText(q.value(10)).left(250), scaleText(q.value(11)),
                                         scaleText(q.value(12)), scaleText(q.value(13)), scaleText(q.value(14)),
                                         levelText(q.value(15)), plainText(q.value(16)), q.value(11), q.value(12),
                                         q.value(13), q.value(14), q.value(15)});
             });

    // Pointers into out stay valid because out is not changed from here on.
    QHash<qint64, VideAssessment *> byKey;
    QList<qint64> keys;
    for (VideAssessment &e : out) {
        byKey.insert(e.videID, &e);
        keys << e.videID;
    }
    const KeyBatches batches(keys);
    for (int b = 0; b < batches.count(); ++b) {
        const QList<qint64> batch = batches.batch(b);
        readRows(db,
                 QStringLiteral("SELECT VidePersonals.VideID, Personals.Vards, Personals.Uzvards, Personals.PersonalsID "
                                "FROM VidePersonals LEFT JOIN Personals ON VidePersonals.PersonalsID = "
                                "Personals.PersonalsID WHERE VidePersonals.VideID IN (")
                     + placeholders(batch.size())
                     + QStringLiteral(") ORDER BY VidePersonals.VideID, VidePersonals.VidePersonalsID"),
                 boundKeys(batch), [&](const auto &q) {
                     // Personnel of an environment not read above are skipped.
                     VideAssessment *e = byKey.value(q.value(0).toLongLong());
                     if (!e)
                         return;
                     // The name looked up in the employee list: nothing for one that is gone.
                     const QString name = q.value(3).isNull()
                                              ? QString()
                                              : plainText(q.value(2)) + QLatin1Char(' ') + plainText(q.value(1));
                     // The page shows names cut to 36 characters; the sheet gets them whole.
                     e->personnel << name.left(36);
                     e->personnelNames << name;
                 });
        // Progress counts 500 keys per batch, capped at the total: with 1200 keys it reports 500,
        // 1000 and 1200 of 1200. When reading stops, the environments are still returned, and the
        // later batches get no personnel.
        if (!run.reading(int(qMin<qsizetype>(keys.size(), (b + 1) * 500)), int(keys.size())))
            break;
    }
    return out;
}

namespace {

// The columns of the assessed rows: x and width.
struct AssessedColumn
{
    qreal x, width;
    Qt::Alignment align;
};
// Eight columns, one per text passed to rowBand; the last one's width 0 means it runs to the right
// edge.
const AssessedColumn assessedColumns[] = {{0, 166, Qt::AlignLeft},    {170, 161, Qt::AlignLeft},   {335, 25, Qt::AlignHCenter},
                          {360, 25, Qt::AlignHCenter}, {385, 25, Qt::AlignHCenter}, {410, 25, Qt::AlignHCenter},
                          {440, 50, Qt::AlignRight},   {500, 0, Qt::AlignLeft}};

// Each pair is a range and its name, printed as a legend at the right of the environment heading.
const char *const legend[][2] = {{"0-1", "Neievērojams risks"},          {"1.1-5", "Ļoti zems risks"},
                                 {"5.1-10", "Zems risks"},               {"10.1-50", "Nozīmīgs risks"},
                                 {"50.1-100", "Augsts risks"},           {"100.1-500", "Ļoti augsts risks"},
                                 {"500.1-1000", "Ārkārtīgi augsts risks"}, {"Vairāk kā 1000", "Nepieņemams risks"}};

// Text i goes into column i, 2 below the band's top, with that column's alignment.
Band rowBand(const QString &name, const QStringList &texts, const TextStyle &style, qreal width)
{
    Band band(BandKind::Detail, 0, name);
    for (int i = 0; i < texts.size(); ++i) {
        const AssessedColumn &c = assessedColumns[i];
        band.text(c.x, 2, c.width > 0 ? c.width : width - c.x, texts.at(i), TextStyle(style).aligned(c.align));
    }
    return band.setPadding(2);
}

// The environment name is centred, and three label and value lines follow on baselines 44, 64 and
// 84. The legend takes the right 220, its eight lines from 30 down by 13 to 121.
Band environmentHeading(const VideAssessment &e, qreal width)
{
    Band band(BandKind::GroupHeader, 0, QStringLiteral("environment"));
    band.text(0, 4, width, e.environment, TextStyle{}.withSize(12).withBold().aligned(Qt::AlignHCenter));
    const QStringList labels{u"Cehs"_s, u"Darbojošās iekārtas/darba veids:"_s, u"Kopējais darbinieku skaits:"_s};
    const QStringList texts{e.workshop, e.equipment, e.workers};
    for (int i = 0; i < 3; ++i) {
        const qreal y = 44 + 20 * i;
        band.baselineText(0, y, 236, labels.at(i), plain10Right).baselineText(246, y, 430, texts.at(i), bold10);
    }
    const qreal legendX = width - 220;
    for (int i = 0; i < 8; ++i) {
        const qreal y = 30 + 13 * i;
        band.text(legendX, y, 74, QString::fromUtf8(legend[i][0]), small).text(legendX + 80, y, 140, QString::fromUtf8(legend[i][1]), small);
    }
    return band.setPadding(6);
}

} // namespace

ReportDocument layoutDrVideNovRisks(const DrVideRequest &request, const QList<VideAssessment> &environments,
                                    const ReportRun &run)
{
    PageSetup setup = PageSetup::landscape();
    setup.marginsMm = QMarginsF(20, 15, 20, 15); // left, top, right, bottom
    ReportLayout layout(u"Darba vides riska faktoru novērtējums"_s, setup);
    run.attach(layout);
    const qreal width = layout.bodyWidth();
    const qreal half = width / 2;

    // The page header is repeated on every page.
    Band heading(BandKind::PageHeader, 0, QStringLiteral("pageHeader"));
    heading.text(0, 0, half - 10, request.titleDate ? request.context.printDateText() : QString(), small)
        .text(half, 0, half, request.context.organisation, TextStyle(smallRight).withBold())
        .text(0, 18, width, u"Darba vides riska faktoru novērtējums"_s,
              TextStyle{}.withSize(14).withBold().aligned(Qt::AlignHCenter))
        .setPadding(8);
    layout.addPageHeader(heading);
    layout.setPageFooter(pageNumberFooter(width));

    // Each environment starts a new page.
    GroupOptions newPage;
    newPage.newPage = true;
    // The result's labels end a word's space before their values, as the
    // personnel label does.
    constexpr qreal resultX = 686, resultLabelWidth = resultX - 10 - 420;
    for (const VideAssessment &e : environments) {
        if (layout.stopped())
            break;
        // The column header goes through rowBand, so its captions line up with the rows' columns.
        Band header = rowBand(QStringLiteral("columnHeader"),
                              {u"Darba fāze/Iekārta"_s, u"Riska faktors"_s, u"A"_s, u"B"_s, u"C"_s, u"D"_s,
                               u"Līmenis"_s, u"Pasākumi"_s},
                              small, width);
        header.hline(0, 0, width, 0.75).hlineAtBottom(0, width, 0.75);
        // The heading and the column header form the group's header.
        layout.beginGroup(QList<Band>{environmentHeading(e, width), header}, newPage);
        // A row moves whole to the next page, where the heading is repeated.
        for (const VideAssessmentRow &r : e.rows)
            layout.add(rowBand(QStringLiteral("row"), {r.equipment, r.risk, r.a, r.b, r.c, r.d, r.level, r.measures},
                               small, width));

        Band result(BandKind::GroupFooter, 0, QStringLiteral("result"));
        // Personnel names stand one per line in a 300-wide column, beside the maximum, the verdict
        // and the two assessor lines.
        result.hline(0, 0, width, 0.75)
            .baselineText(0, 20, 90, u"Personāls:"_s, plain10Right)
            .baselineText(100, 20, 300, e.personnel.join(QLatin1Char('\n')), bold10)
            .baselineText(420, 20, resultLabelWidth, u"Novērtējums (maks.vērtība):"_s, plain10Right)
            .baselineText(resultX, 20, 60, e.maximum, TextStyle(bold10).aligned(Qt::AlignRight))
            .baselineText(resultX + 70, 20, width - resultX - 70, e.verdict, bold10)
            .baselineText(420, 42, resultLabelWidth, u"Novērtējumu veic:"_s, plain10Right)
            .baselineText(resultX, 42, width - resultX, e.assessedBy, bold10)
            .baselineText(420, 64, resultLabelWidth, u"Novērtējumā piedalījās:"_s, plain10Right)
            .baselineText(resultX, 64, width - resultX, e.participants, bold10)
            .setPadding(6);
        layout.endGroup(result);
    }
    return layout.finish();
}

std::optional<ReportDocument> buildDrVideNovRisks(const Connection &db, const DrVideRequest &request,
                                                  const ReportRun &run)
{
    // Gives nothing when no environment is read, so no empty report is laid out.
    const QList<VideAssessment> environments = readVideAssessments(db, request.scope, run);
    if (environments.isEmpty())
        return std::nullopt;
    return layoutDrVideNovRisks(request, environments, run);
}

bool drVideNovRisksSheet(const Connection &db, const DrVideRequest &request, SheetSink &sink)
{
    const QList<VideAssessment> environments = readVideAssessments(db, request.scope);
    if (environments.isEmpty())
        return false;
    // The report has no English variant, nor have its workbook's headings.
    const PrintContext c = request.context.latvian();
    const QString title = u"Darba vides riska faktoru novērtējums"_s;
    using E = VideAssessment;
    // The first sheet has one row per environment; the maximum goes in as a number in the format
    // "0.0".
    const SheetFields<E> result{
        {heading::environment(c), [](const E &e) { return textCell(e.environment); }},
        {c.tx(u"Cehs"_s, u"Workshop"_s), [](const E &e) { return textCell(e.workshop); }},
        {c.tx(u"Darbojošās iekārtas/darba veids"_s, u"Equipment/kind of work"_s),
         [](const E &e) { return textCell(e.equipment); }},
        {c.tx(u"Kopējais darbinieku skaits"_s, u"Number of workers"_s),
         [](const E &e) { return numberTextCell(e.workers); }},
        {c.tx(u"Personāls"_s, u"Personnel"_s), [](const E &e) { return linesCell(e.personnelNames); }},
        {c.tx(u"Novērtējums (maks.vērtība)"_s, u"Assessment (maximum)"_s),
         [](const E &e) { return numberCell(e.maximumValue); }, 0, u"0.0"_s},
        {c.tx(u"Novērtējums"_s, u"Assessment"_s), [](const E &e) { return textCell(e.verdict); }},
        {c.tx(u"Novērtējumu veic"_s, u"Assessed by"_s), [](const E &e) { return textCell(e.assessedBy); }},
        {c.tx(u"Novērtējumā piedalījās"_s, u"Participants"_s), [](const E &e) { return textCell(e.participants); }},
    };
    writeSheet(sink, c.tx(u"Darba vides"_s, u"Working areas"_s), title, result, environments);

    // The assessed rows under their environment.
    using R = std::pair<const E *, const VideAssessmentRow *>;
    // Turns a pointer to a raw value member into a number cell function for the A to D and level
    // columns.
    const auto number = [](QVariant VideAssessmentRow::*member) {
        return [member](const R &r) { return numberCell(r.second->*member); };
    };
    const SheetFields<R> rows{
        {heading::environment(c), [](const R &r) { return textCell(r.first->environment); }},
        {c.tx(u"Darba fāze/Iekārta"_s, u"Work phase/Equipment"_s), [](const R &r) { return textCell(r.second->equipment); }},
        {c.tx(u"Riska faktors"_s, u"Risk factor"_s), [](const R &r) { return textCell(r.second->risk); }},
        {u"A"_s, number(&VideAssessmentRow::aValue)},
        {u"B"_s, number(&VideAssessmentRow::bValue)},
        {u"C"_s, number(&VideAssessmentRow::cValue)},
        {u"D"_s, number(&VideAssessmentRow::dValue)},
        {c.tx(u"Līmenis"_s, u"Level"_s), number(&VideAssessmentRow::levelValue), 0, u"0.0"_s},
        {c.tx(u"Pasākumi"_s, u"Measures"_s), [](const R &r) { return textCell(r.second->measures); }},
    };
    // The second sheet has one row per assessed row, with its environment's name repeated so the
    // rows can be matched to the first sheet.
    beginSheet(sink, c.tx(u"Novērtējums"_s, u"Assessment"_s), title, rows);
    for (const E &e : environments)
        for (const VideAssessmentRow &row : e.rows)
            addSheetRow(sink, rows, R{&e, &row});
    return true;
}

} // namespace risks::report
