// The examination card: the referral on the first page (normal and reduced)
// and the physician's conclusion on the second.

#include "medical/ExamReports.h"

#include "print/engine/ReportLayout.h"

using namespace Qt::StringLiterals;

namespace risks::report {

namespace {

// The same title names the page layout and both export sheets.
QString cardTitle()
{
    return u"Obligātās veselības pārbaudes karte"_s;
}

const TextStyle heading = TextStyle{}.withSize(11).withBold();
const TextStyle label = TextStyle{}.withSize(10);
const TextStyle value = TextStyle{}.withSize(11).withBold();
const TextStyle note = TextStyle{}.withSize(8).withItalic();

// factorX is the indent for factor names and for lines under a point; nextX is where the
// next-examination text of each factor starts.
constexpr qreal valueX = 190; // where the filled-in texts of points 2 to 5 start
constexpr qreal factorX = 30;
constexpr qreal nextX = 500;

// Builds one page of the card on a single ReportLayout. firstPage and secondPage each end with
// finish(), so each object is meant to produce one page.
class CardLayout
{
public:
    CardLayout(const ExamCardRequest &request, const ReportRun &run)
        : m_request(request), m_layout(cardTitle(), pageSetup(request.page))
    {
        run.attach(m_layout);
        m_width = m_layout.bodyWidth();
        // The reduced page packs its bands tighter: a gap of 3 instead of 9 between points and
        // sections.
        m_gap = request.page == ExamCardPage::Reduced ? 3 : 9;
    }

    ReportDocument firstPage(const ExamCardData &card);
    ReportDocument secondPage();

private:
    static PageSetup pageSetup(ExamCardPage page)
    {
        PageSetup setup;
        // The reduced page also has a 10 mm bottom margin instead of 20.
        setup.marginsMm = QMarginsF(20, 12, 15, page == ExamCardPage::Reduced ? 10 : 20);
        return setup;
    }
    // A text under the one before it, gap units lower.
    qreal line(Band &band, qreal y, qreal x, const QString &text, const TextStyle &style) const
    {
        // Returns the band's laid-out height, meaning the bottom of everything in it so far, so
        // callers add their gap to it to place the next line.
        band.text(x, y, m_width - x, text, style);
        return layoutBand(band, 0).height;
    }
    // A label and the filled-in text after it, ruled underneath like a form.
    Band field(const QString &name, const QString &labelText, const QString &text) const
    {
        Band band(BandKind::Detail, 0, name);
        // The label fills the width up to 6 units before valueX; the value runs from valueX to the
        // body's right edge, on the same baseline at 14.
        band.baselineText(0, 14, valueX - 6, labelText, label).baselineText(valueX, 14, m_width - valueX, text, value);
        // Only the value part is ruled, from valueX to the right edge, as a blank on a paper form.
        band.hlineAtBottom(valueX, m_width, 0.5);
        return band.setPadding(m_gap);
    }
    void addSection(const QString &name, const QString &title, int annex, bool printList, const ExamCardData &card);
    Band signerFooter(const QString &title) const;
    Band writingLines(const QString &name, int count) const;

    ExamCardRequest m_request;
    ReportLayout m_layout;
    qreal m_width = 0;
    qreal m_gap = 9;
};

Band CardLayout::signerFooter(const QString &title) const
{
    // Each line is placed from the band's measured height, so a position or title that wraps onto
    // two lines pushes the lines below it down.
    Band footer(BandKind::PageFooter, 0, QStringLiteral("pageFooter"));
    qreal y = line(footer, 6, 0, title, heading);
    footer.baselineText(0, y + 16, 80, u"Amats"_s, label)
        .baselineText(90, y + 16, m_width - 90, m_request.signerPosition.trimmed(), value);
    y = layoutBand(footer, 0).height + 8;
    footer.baselineText(0, y + 14, 400, u"Paraksts un tā atšifrējums ____________________________"_s, label)
        .baselineText(410, y + 14, m_width - 410, m_request.signerName.trimmed(), value);
    y = layoutBand(footer, 0).height + 10;
    y = line(footer, y, 0, u"Datums ____________________________"_s, label);
    line(footer, y + 10, 0, u"Zīmogs"_s, label);
    return footer;
}

Band CardLayout::writingLines(const QString &name, int count) const
{
    // The height leaves one row per line plus 4. A count of 5 gives a height of 124 and rules at
    // 24, 48, 72, 96 and 120.
    Band band(BandKind::Detail, count * 24 + 4, name);
    for (int i = 1; i <= count; ++i)
        band.hline(i * 24, 0, m_width, 0.5);
    return band;
}

void CardLayout::addSection(const QString &name, const QString &title, int annex, bool printList,
                            const ExamCardData &card)
{
    Band head(BandKind::Detail, 0, name + QStringLiteral("Heading"));
    head.text(0, m_gap, m_width, title, heading);
    // The heading is kept with the next band only when a factor list follows it; when the annex is
    // not printed, only the heading appears.
    m_layout.add(head.setKeepWithNext(printList).setPadding(2));
    if (!printList)
        return;
    bool any = false;
    for (const ExamHarm &harm : card.harms) {
        // Only harms of this section's annex are listed, in the order they appear in card.harms.
        if (harm.annex != annex)
            continue;
        any = true;
        Band factor(BandKind::Detail, 0, name);
        factor.text(factorX, 0, nextX - factorX - 10, harm.name, label)
            .text(nextX, 0, m_width - nextX, nextExaminationText(harm.period, m_request.monthsText, m_request.today),
                  label);
        m_layout.add(factor.setPadding(1));
    }
    // An annex with no matching harm prints one "Nav" line, so the section is never left empty.
    if (!any)
        m_layout.add(Band(BandKind::Detail, 0, name).text(factorX, 0, m_width - factorX, u"Nav"_s, label).setPadding(1));
    Band footnote(BandKind::Detail, 0, name + QStringLiteral("Note"));
    footnote.text(0, 2, m_width,
                  u"(saskaņā ar Ministru kabineta 2009.g.10.marta noteikumu Nr.219 \"Kārtība,kādā veicama obligātā "
                    "veselības pārbaude\" %1.pielikuma       punktu)"_s
                      .arg(annex),
                  note);
    // The footnote carries the annex number and gives the section its bottom spacing.
    m_layout.add(footnote.setPadding(m_gap));
}

ReportDocument CardLayout::firstPage(const ExamCardData &card)
{
    const ExamCardRequest &r = m_request;
    Band title(BandKind::Title, 0, QStringLiteral("title"));
    qreal y = line(title, 0, 0, u"OBLIGĀTĀS VESELĪBAS PĀRBAUDES KARTE"_s,
                   TextStyle{}.withSize(14).withBold().aligned(Qt::AlignHCenter));
    line(title, y + 6, 0, r.institution.trimmed(), TextStyle(value).aligned(Qt::AlignHCenter));
    m_layout.setTitle(title.setPadding(2 * m_gap));
    // Set before any detail band is added, so the signer footer is in place for each page the
    // layout produces.
    m_layout.setPageFooter(signerFooter(u"Darba devējs vai viņa pilnvarota persona"_s));

    Band referral(BandKind::Detail, 0, QStringLiteral("referral"));
    y = line(referral, 0, 0, u"I Norīkojums uz obligāto veselības pārbaudi"_s, heading);
    y = line(referral, y + m_gap, 0, u"1. Uzņēmuma nosaukums, adrese, tālrunis:"_s, label);
    // The organisation comes from the print context and the address from the card read for this
    // employee.
    line(referral, y + 2, factorX, r.context.organisation + QStringLiteral(", ") + card.organisationAddress, value);
    referral.hlineAtBottom(factorX, m_width, 0.5);
    m_layout.add(referral.setPadding(m_gap));

    m_layout.add(field(QStringLiteral("employee"), u"2. Personas vārds, uzvārds"_s, card.nameSurname));
    m_layout.add(field(QStringLiteral("employee"), u"3. Personas kods"_s, card.personalCode));
    m_layout.add(field(QStringLiteral("employee"), u"4. Dzīvesvieta"_s, card.address));
    // positionForProfession puts the employee's position in the profession field.
    m_layout.add(field(QStringLiteral("employee"), u"5. Profesija"_s,
                       r.positionForProfession ? card.position : card.profession));

    addSection(QStringLiteral("annex1"), u"6. Veselībai kaitīgie darba vides apstākļi:"_s, 1, r.annex1, card);
    addSection(QStringLiteral("annex2"), u"7. Īpašie darba apstākļi:"_s, 2, r.annex2, card);

    Band summary(BandKind::Summary, 0, QStringLiteral("summary"));
    // The service length under its point, where a long one has room.
    const auto labelled = [&](qreal top, const QString &text, const QString &length) {
        const qreal y = line(summary, top, 0, text, label);
        return length.isEmpty() ? y : line(summary, y + 2, factorX, length, value);
    };
    y = labelled(m_gap, u"8. Darba stāžs darbā 6.punktā minētajos veselībai kaitīgajos darba vides apstākļos:"_s,
                 serviceLengthText(card.harmfulSince, r.today));
    y = labelled(y + m_gap, u"9. Darba stāžs 7.punktā minētajos īpašajos darba apstākļos:"_s,
                 serviceLengthText(card.specialSince, r.today));
    y = line(summary, y + m_gap, 0,
             u"10. "_s + card.nameSurname + u" tiek norīkots(a) uz šādu obligāto veselības pārbaudi (atbilstošo pasvītrot):"_s,
             label);
    const QString reason = r.reason.trimmed();
    // A reason prints only for an extraordinary examination and only when it is not blank after
    // trimming.
    const bool withReason = r.kind == ExamKind::Extraordinary && !reason.isEmpty();
    // The 10.2 text drops its closing semicolon when a reason follows, because the reason line
    // ends with one instead.
    const QList<std::pair<ExamKind, QString>> kinds{
        {ExamKind::First, u"10.1.pirmreizējo veselības pārbaudi;"_s},
        {ExamKind::Extraordinary, withReason ? u"10.2.ārpuskārtas veselības pārbaudi"_s
                                             : u"10.2.ārpuskārtas veselības pārbaudi;"_s},
        {ExamKind::Periodic, u"10.3.periodisko veselības pārbaudi."_s}};
    for (const auto &[kind, text] : kinds) {
        // The kind requested is underlined. The half gap is 4.5 on the normal page and 1.5 on the
        // reduced one.
        y = line(summary, y + m_gap / 2, factorX, text, TextStyle(label).withUnderline(kind == r.kind));
        if (kind == ExamKind::Extraordinary && withReason)
            y = line(summary, y, factorX + 20, u"(iemesls: "_s + reason + u");"_s, label);
    }
    m_layout.add(summary.setPadding(m_gap));
    return m_layout.finish();
}

// The second page carries only blank form fields, so it needs no employee data.
ReportDocument CardLayout::secondPage()
{
    m_layout.setPageFooter(signerFooter(u"Darba devējs vai viņa pilnvarota persona:"_s));
    Band conclusion(BandKind::Detail, 0, QStringLiteral("conclusion"));
    qreal y = line(conclusion, 0, 0, u"II Atzinums par personas veselības stāvokļa atbilstību veicamajam darbam"_s,
                   TextStyle(heading).withSize(12));
    y = line(conclusion, y + 12, 0, u"11. Personas veselības stāvokļa novērtējums (atbilstošo pasvītrot):"_s, label);
    // These are plain char literals, so each is converted with fromUtf8 to keep its Latvian
    // letters.
    for (const char *text : {"11.1. veselības stāvoklis atbilst veicamajam darbam",
                             "11.2. veselības stāvoklis neatbilst veicamajam darbam",
                             "11.3. konstatētas arodslimības pazīmes"})
        y = line(conclusion, y + 4, factorX, QString::fromUtf8(text), label);
    line(conclusion, y + 12, 0, u"12. Īpašas piezīmes un ieteikumi"_s, label);
    m_layout.add(conclusion.setPadding(2));
    m_layout.add(writingLines(QStringLiteral("notes"), 5));

    Band physician(BandKind::Detail, 0, QStringLiteral("physician"));
    const auto signLine = [&](qreal top, const QString &text) {
        // Each label sits on the baseline at top + 14; the rule under it runs from 210 to the
        // right edge, 2 units lower.
        physician.baselineText(0, top + 14, 200, text, label).hline(top + 16, 210, m_width, 0.5);
        // Each signing line takes 30 units, so starting at 12 the three lines fall at 12, 42 and
        // 72, and the stamp line at 106.
        return top + 30;
    };
    y = signLine(12, u"Arodslimībās sertificēts ārsts"_s);
    y = signLine(y, u"Paraksts un tā atšifrējums"_s);
    y = signLine(y, u"Datums"_s);
    line(physician, y + 4, 0, u"Ārstniecības iestādes zīmogs"_s, label);
    m_layout.add(physician.setPadding(16));

    Band measures(BandKind::Detail, 0, QStringLiteral("measures"));
    y = line(measures, 0, 0, u"III Darba devēja veiktie pasākumi atbilstoši obligātās veselības pārbaudes atzinumā"_s,
             TextStyle(heading).withSize(12));
    line(measures, y, 0, u"norādītajam"_s, TextStyle(heading).withSize(12));
    // The two-line heading is kept with the ten writing lines that follow it.
    m_layout.add(measures.setKeepWithNext());
    m_layout.add(writingLines(QStringLiteral("measureLines"), 10));
    return m_layout.finish();
}

} // namespace

QString examCardReportName(ExamCardPage page)
{
    switch (page) {
    case ExamCardPage::Normal:
        return QStringLiteral("QRepKartePersona");
    case ExamCardPage::Reduced:
        return QStringLiteral("QRepKartePersona1");
    case ExamCardPage::Second:
        return QStringLiteral("QRepKartePersona2");
    }
    // A page value outside the three cases gets an empty name.
    return {};
}

std::optional<ReportDocument> buildExamCard(const Connection &db, const ExamCardRequest &request,
                                            const ReportRun &run)
{
    CardLayout layout(request, run);
    // The second page is built without any database read.
    if (request.page == ExamCardPage::Second)
        return layout.secondPage();
    const std::optional<ExamCardData> card = readExamCard(db, request.personalsID);
    // No card read for personalsID means no document, as nullopt.
    if (!card)
        return std::nullopt;
    return layout.firstPage(*card);
}

bool examCardSheet(const Connection &db, const QList<int> &employees, const ExamCardRequest &request,
                   SheetSink &sink)
{
    QList<ExamCardData> cards;
    // Employees whose card cannot be read are left out without stopping the export.
    for (int personalsID : employees)
        if (std::optional<ExamCardData> card = readExamCard(db, personalsID))
            cards.append(std::move(*card));
    // When no card is read, no sheet is written at all.
    if (cards.isEmpty())
        return false;
    // The card is Latvian in both interface languages; so are its headings.
    const PrintContext c = request.context.latvian();
    const ExamCardRequest &r = request;
    // An invalid date becomes an empty cell instead of a written date value.
    const auto date = [](const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(); };
    const QString kind = r.kind == ExamKind::First           ? c.tx(u"pirmreizējā"_s, u"first"_s)
                         : r.kind == ExamKind::Extraordinary ? c.tx(u"ārpuskārtas"_s, u"extraordinary"_s)
                                                             : c.tx(u"periodiskā"_s, u"periodic"_s);
    // As on the card, a reason appears only for an extraordinary examination; the kind and reason
    // columns repeat the same request values on every employee row.
    const QString reason = r.kind == ExamKind::Extraordinary ? r.reason.trimmed() : QString();
    const QString nameHeading = c.tx(u"Vārds, uzvārds"_s, u"Name, surname"_s);
    const QString codeHeading = c.tx(u"Personas kods"_s, u"Personal code"_s);
    const SheetFields<ExamCardData> people{
        {nameHeading, [](const ExamCardData &d) { return textCell(d.nameSurname); }},
        {codeHeading, [](const ExamCardData &d) { return textCell(d.personalCode); }},
        {c.tx(u"Dzīvesvieta"_s, u"Address"_s), [](const ExamCardData &d) { return textCell(d.address); }},
        {c.tx(u"Profesija"_s, u"Profession"_s),
         [&r](const ExamCardData &d) { return textCell(r.positionForProfession ? d.position : d.profession); }},
        {heading::unit(c), [](const ExamCardData &d) { return textCell(d.unit); }},
        {c.tx(u"Kaitīgos apstākļos kopš"_s, u"In harmful conditions since"_s),
         [date](const ExamCardData &d) { return date(d.harmfulSince); }},
        {c.tx(u"Īpašos apstākļos kopš"_s, u"In special conditions since"_s),
         [date](const ExamCardData &d) { return date(d.specialSince); }},
        {c.tx(u"Pārbaudes veids"_s, u"Examination"_s), [kind](const ExamCardData &) { return textCell(kind); }},
        {c.tx(u"Iemesls"_s, u"Reason"_s), [reason](const ExamCardData &) { return textCell(reason); }},
    };
    writeSheet(sink, c.tx(u"Darbinieki"_s, u"Employees"_s), cardTitle(), people, cards);

    // The factors of the annexes the card lists, with when each is next examined.
    using Harm = std::pair<const ExamCardData *, const ExamHarm *>;
    const SheetFields<Harm> harms{
        {nameHeading, [](const Harm &h) { return textCell(h.first->nameSurname); }},
        {codeHeading, [](const Harm &h) { return textCell(h.first->personalCode); }},
        {c.tx(u"Pielikums"_s, u"Annex"_s), [](const Harm &h) -> QVariant { return h.second->annex; }},
        {c.tx(u"Faktors"_s, u"Factor"_s), [](const Harm &h) { return textCell(h.second->name); }},
        {c.tx(u"Periods, gadi"_s, u"Period, years"_s),
         [](const Harm &h) { return h.second->period > 0 ? QVariant(h.second->period) : QVariant(); }},
        {c.tx(u"Nākamā pārbaude"_s, u"Next examination"_s),
         [today = r.today](const Harm &h) {
             // The next date is today plus the period in years; a period of 0 or less leaves the
             // cell and the period column empty.
             return h.second->period > 0 ? QVariant(today.addYears(h.second->period)) : QVariant();
         }},
    };
    beginSheet(sink, c.tx(u"Faktori"_s, u"Factors"_s), cardTitle(), harms);
    // Rows run employee by employee, annex 1 before annex 2, and an annex the request does not
    // print is skipped, as on the card.
    for (const ExamCardData &d : cards)
        for (const int annex : {1, 2}) {
            if (!(annex == 1 ? r.annex1 : r.annex2))
                continue;
            for (const ExamHarm &h : d.harms)
                if (h.annex == annex)
                    addSheetRow(sink, harms, Harm{&d, &h});
        }
    return true;
}

} // namespace risks::report
