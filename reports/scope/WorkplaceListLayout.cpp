/*
 * Lays out the workplace list and the collective-measures reports from a WorkplaceListForm and the
 * workplaces read for it. For each workplace, the unit key goes to GroupBreaks at level 0 and the
 * environment key at level 1, each with a lambda that builds its heading bands. Then come the
 * workplace line, an optional picture, the numbered measures and the workers. After all
 * workplaces, the groups are closed and an optional signature block follows. The form's flags only
 * switch parts on and off and shift the fixed offsets.
 */
#include "reports/scope/WorkplaceListLayout.h"

#include "reports/drvieta/DrVietaParts.h"
#include "print/engine/GroupBreaks.h"

namespace risks::report {

namespace {

// Labels take 0 to 90, right-aligned, and values start at 100, leaving a gap of 10. Worker lines
// start further in, at 120.
constexpr qreal labelWidth = 90; // labels end here, right-aligned
constexpr qreal textX = 100;
constexpr qreal workerIndent = 120;

PageSetup portrait()
{
    PageSetup setup;
    setup.marginsMm = QMarginsF(15, 15, 20, 10); // left, top, right, bottom
    return setup;
}

} // namespace

// The numbers count only the measures that are kept, and the text stays untrimmed. For example,
// "a", " ", "b" gives 1. with a and 2. with b.
QList<std::pair<QString, QString>> numberedMeasures(const QStringList &measures)
{
    QList<std::pair<QString, QString>> out;
    for (const QString &measure : measures)
        if (!measure.trimmed().isEmpty())
            out.append({QString::number(out.size() + 1) + QLatin1Char('.'), measure});
    return out;
}

ReportDocument layoutWorkplaceList(const WorkplaceListForm &form, const QList<ListedWorkplace> &workplaces,
                                   const ReportRun &run)
{
    ReportLayout layout(form.title, portrait());
    // The run is attached before any band is added. The loop and the signature block check
    // layout.stopped() and skip the rest once it is true.
    run.attach(layout);
    GroupBreaks groups(layout);
    const qreal width = layout.bodyWidth();
    const qreal half = width / 2;

    Band title(BandKind::Title, 0, QStringLiteral("title"));
    // The date appears only with titleDate. Its box ends 10 short of the middle, so it stays clear
    // of the right-aligned organisation in the right half.
    title.text(0, 0, half - 10, form.titleDate ? form.context.printDateText() : QString(), small)
        .text(half, 0, half, form.context.organisation, TextStyle(smallRight).withBold())
        .text(0, 20, width, form.title, TextStyle{}.withSize(14).withBold().aligned(Qt::AlignHCenter))
        .setPadding(10);
    layout.setTitle(title);
    layout.setPageFooter(pageNumberFooter(width));

    // Headings are printed only once; a continuation page goes on without them.
    GroupOptions once;
    once.repeatHeader = false;
    for (const ListedWorkplace &w : workplaces) {
        if (layout.stopped())
            break;
        // The heading bands are built in lambdas and handed to GroupBreaks together with the unit
        // or environment key of this workplace.
        groups.at(0, w.strVienID, [&] {
            return QList<Band>{Band(BandKind::GroupHeader, 0, QStringLiteral("unit"))
                                   .text(0, 8, width, w.unit, TextStyle{}.withSize(12).withBold().aligned(Qt::AlignHCenter))
                                   .setPadding(4)};
        }, once);
        groups.at(1, w.videID, [&] {
            // With rules, the baseline sits at 18 (4 + 14) instead of 20 (6 + 14), which keeps the
            // text between the two rules.
            const qreal top = form.environmentRules ? 4 : 6;
            Band environment(BandKind::GroupHeader, 0, QStringLiteral("environment"));
            environment.baselineText(0, top + 14, labelWidth, form.environmentLabel, smallRight)
                .baselineText(textX, top + 14, width - 2 * textX, w.environment,
                              TextStyle(bold10).withUnderline().aligned(Qt::AlignHCenter))
                .setPadding(4);
            if (form.environmentRules)
                environment.hline(0, 0, width, 0.75).hlineAtBottom(0, width, 0.75);
            QList<Band> headers{environment};
            // The measures heading is a separate band after the environment band, added only when
            // measuresLabel is set. It shows the environment's collective measures centred.
            if (!form.measuresLabel.isEmpty())
                headers << Band(BandKind::GroupHeader, 0, QStringLiteral("measures"))
                               .baselineText(0, 12, labelWidth, form.measuresLabel, smallRight)
                               .baselineText(textX, 12, width - 2 * textX, w.environmentMeasures,
                                             TextStyle(small).aligned(Qt::AlignHCenter))
                               .setPadding(4);
            return headers;
        }, once);

        Band workplace(BandKind::Detail, 0, QStringLiteral("workplace"));
        // The workplace baseline is 17 with rules and 14 without, and the padding is 4 against 2.
        const qreal line = form.workplaceRules ? 3 + 14 : 14;
        workplace.baselineText(0, line, labelWidth, form.workplaceLabel, smallRight)
            .baselineText(textX, line, width - textX, w.workplace, TextStyle(bold10).withUnderline(form.underlinedWorkplace))
            .setPadding(form.workplaceRules ? 4 : 2);
        if (form.workplaceRules)
            workplace.hline(0, 0, width, 0.75).hlineAtBottom(0, width, 0.75);
        const QList<std::pair<QString, QString>> measures =
            form.numberedMeasures ? numberedMeasures(w.measures) : QList<std::pair<QString, QString>>{};
        // Workers count as following when there are some, or when an empty line is to stand in for
        // none.
        const bool workersFollow = form.workers && (!w.workers.isEmpty() || form.emptyLineWithoutWorkers);
        const std::optional<Band> picture =
            form.pictures ? pictureBand(w.picture, w.workplace, QSizeF(width, layout.printableHeight())) : std::nullopt;
        const bool listed = !measures.isEmpty() || workersFollow;
        // keepWithNext is set exactly when a picture, a measure line or a worker line follows. The
        // picture band in turn carries it only when measures or workers come after it.
        layout.add(workplace.setKeepWithNext(listed || picture));
        if (picture)
            layout.add(Band(*picture).setKeepWithNext(listed));
        // The first line under a ruled workplace line keeps clear of the rule.
        qreal gap = form.workplaceRules ? 3 : 0;
        for (const auto &[number, text] : measures) {
            layout.add(Band(BandKind::SubDetail, 0, QStringLiteral("measure"))
                           .text(textX, gap, 30, number, TextStyle(plain10).aligned(Qt::AlignRight))
                           .text(textX + 36, gap, width - textX - 36, text, plain10));
            // After the first line the gap is 0, so only one line, a measure if there is any and
            // otherwise the first worker, gets the offset below the rule.
            gap = 0;
        }
        if (form.workers) {
            for (const QString &worker : w.workers) {
                layout.add(Band(BandKind::SubDetail, 0, QStringLiteral("worker"))
                               .text(workerIndent, gap, width - workerIndent, worker, plain10));
                gap = 0;
            }
            if (w.workers.isEmpty() && form.emptyLineWithoutWorkers)
                layout.add(Band(BandKind::SubDetail, styleMetrics(plain10).lineHeight, QStringLiteral("worker")));
        }
    }
    // closeAll runs after the loop even when the loop stopped early, so the open groups are ended
    // either way.
    groups.closeAll();

    // The signatures band is 96 high. The first signature sits at 32 and the second at 72, with
    // the position right-aligned in 0 to 286 and the surname from 432. A signature that is not
    // printed leaves its line blank, and the band keeps its height.
    if (!layout.stopped() && (form.signatures[0].print || form.signatures[1].print)) {
        Band signatures(BandKind::Summary, 96, QStringLiteral("signatures"));
        for (int i = 0; i < 2; ++i) {
            const ListSignature &s = form.signatures.at(i);
            if (!s.print)
                continue;
            const qreal y = i == 0 ? 32 : 72;
            signatures.text(0, y, 286, s.position.trimmed(), TextStyle(plain10).aligned(Qt::AlignRight))
                .text(432, y, width - 432, s.surname.trimmed(), plain10);
        }
        layout.add(signatures);
    }
    return layout.finish();
}

} // namespace risks::report
