/*
 * Writes SheetSink rows into an .xlsx file through libxlsxwriter. The constructor opens the
 * workbook on the target's part file and makes the shared formats. beginSheet finishes the
 * previous sheet, adds a tab with a unique name and writes the organisation, printout date, title
 * and headings, and addRow writes one typed row below them. close finishes the last sheet, closes
 * the workbook and then commits or discards the target. Problems collect in m_error, which keeps
 * only the first one and after which rows are ignored; a workbook destroyed without close() is
 * closed and its target discarded.
 */
#include "print/sheet/XlsxWorkbook.h"

#include "data/TargetFile.h"

#include "data/Texts.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <xlsxwriter.h>

#include <algorithm>

namespace risks::report {

namespace {

// Rows above the headings: organisation, printout date, title, a blank line.
constexpr lxw_row_t headingRow = 4;
constexpr int maxColumnWidth = 60;
constexpr qsizetype maxCellText = 32767; // the format's limit for one cell

lxw_datetime toDateTime(const QDate &date, const QTime &time = QTime(0, 0))
{
    lxw_datetime dt{};
    dt.year = date.year();
    dt.month = date.month();
    dt.day = date.day();
    // An invalid time reads as -1 hours: a date alone is midnight.
    if (time.isValid()) {
        dt.hour = time.hour();
        dt.min = time.minute();
        dt.sec = time.second();
    }
    return dt;
}

// The format allows neither control characters (other than tab and line
// break) nor texts longer than a cell holds.
QByteArray cellText(QString text)
{
    for (QChar &c : text)
        if (c.unicode() < 0x20 && c != QLatin1Char('\t') && c != QLatin1Char('\n'))
            c = QLatin1Char(' ');
    if (text.size() > maxCellText)
        text.truncate(maxCellText);
    return text.toUtf8();
}

} // namespace

// Tab names: at most 31 characters, none of []:*?/\, no apostrophe at either
// end, unique in the workbook (case-insensitively). A longer name is cut
// after its last whole word that fits, never inside a word.
QString sheetName(QString name, QSet<QString> &used)
{
    constexpr qsizetype most = 31;
    for (QChar &c : name)
        if (QStringLiteral("[]:*?/\\").contains(c) || c.unicode() < 0x20)
            c = QLatin1Char(' ');
    name = name.simplified();
    const auto cut = [](const QString &text, qsizetype length) {
        QString out = text;
        if (out.size() > length) {
            // Searching back from index length lets a word that ends exactly at the limit stay.
            // For "Risks of the working places, by department" (42 characters) the space at index
            // 31 gives "Risks of the working places, by", and the comma rule then leaves "Risks of
            // the working places". With no space before the limit the text is cut at the limit
            // itself.
            const qsizetype space = out.lastIndexOf(QLatin1Char(' '), length);
            out = space > 0 ? out.left(space) : out.left(length);
            // A clause cut short after a comma goes whole.
            if (const qsizetype comma = out.lastIndexOf(QLatin1Char(',')); comma > 0)
                out.truncate(comma);
            // A bracket left open goes with what it opened.
            if (const qsizetype open = out.lastIndexOf(QLatin1Char('(')); open > 0 && !out.mid(open).contains(QLatin1Char(')')))
                out.truncate(open);
            // Nor does a name end in a dash or a comma.
            while (!out.isEmpty() && QStringLiteral(" -,.;:").contains(out.back()))
                out.chop(1);
        }
        while (out.startsWith(QLatin1Char('\'')))
            out.remove(0, 1);
        while (out.endsWith(QLatin1Char('\'')))
            out.chop(1);
        return out;
    };
    QString base = cut(name, most);
    if (base.isEmpty())
        base = QStringLiteral("Lapa");
    QString candidate = base;
    // Names are compared lower-cased, so "RISKI" clashes with "Riski". Each clash tries the next
    // number, with the base cut again to leave room: a second "Risks of the working places" (27
    // characters) stays whole and becomes "Risks of the working places (2)", exactly 31.
    for (int n = 2; used.contains(candidate.toLower()); ++n) {
        const QString suffix = QStringLiteral(" (%1)").arg(n);
        candidate = cut(base, most - suffix.size()) + suffix;
    }
    used.insert(candidate.toLower());
    return candidate;
}

namespace {

int textWidth(const QString &text)
{
    int widest = 0;
    for (const QStringView line : QStringView(text).split(QLatin1Char('\n')))
        widest = std::max(widest, int(line.size()));
    return widest;
}

} // namespace

// Per-workbook state, kept behind a pointer so libxlsxwriter's types stay out of the header. book
// and the formats live until close(), while sheet, columns, columnFormats, widths and nextRow
// describe the sheet being written and are reset by each beginSheet.
struct XlsxWorkbook::State
{
    lxw_workbook *book = nullptr;
    lxw_worksheet *sheet = nullptr;
    lxw_format *bold = nullptr, *titleFormat = nullptr, *headingFormat = nullptr, *dateFormat = nullptr,
               *dateTimeFormat = nullptr, *wrapFormat = nullptr;
    QSet<QString> usedNames;
    QHash<QString, lxw_format *> numberFormats; // by pattern, made once per workbook
    QList<lxw_format *> columnFormats;          // of the current sheet's number columns
    QList<SheetColumn> columns;
    QList<int> widths; // widest text per column, in characters
    lxw_row_t nextRow = headingRow + 1;
};

XlsxWorkbook::XlsxWorkbook(const QString &path, const PrintContext &context)
    : m_state(std::make_unique<State>()), m_ownTarget(std::make_unique<TargetFile>(path)), m_target(*m_ownTarget),
      m_context(context)
{
    open();
}

XlsxWorkbook::XlsxWorkbook(TargetFile &target, const PrintContext &context)
    : m_state(std::make_unique<State>()), m_target(target), m_context(context)
{
    open();
}

void XlsxWorkbook::open()
{
    // A refusing target leaves book null, which makes every later call do nothing and makes
    // close() return the refusal text.
    if (const QString refused = m_target.refusal(); !refused.isEmpty()) {
        m_error = refused;
        return;
    }
    lxw_workbook_options options{};
    // Constant-memory mode writes rows out as it goes, so rows must reach the library top-down.
    // beginSheet writes rows 0 to 4 before addRow continues from row 5, and each sheet is finished
    // before the next begins.
    options.constant_memory = LXW_TRUE;
    const QByteArray file = QFile::encodeName(m_target.partPath());
    m_state->book = workbook_new_opt(file.constData(), &options);
    if (!m_state->book) {
        m_error = tx(QStringLiteral("Nevar izveidot darbgrāmatu."), QStringLiteral("The workbook cannot be created."));
        return;
    }
    State &s = *m_state;
    s.bold = workbook_add_format(s.book);
    format_set_bold(s.bold);
    s.titleFormat = workbook_add_format(s.book);
    format_set_bold(s.titleFormat);
    format_set_font_size(s.titleFormat, 13);
    s.headingFormat = workbook_add_format(s.book);
    format_set_bold(s.headingFormat);
    format_set_text_wrap(s.headingFormat);
    format_set_align(s.headingFormat, LXW_ALIGN_VERTICAL_TOP);
    format_set_bottom(s.headingFormat, LXW_BORDER_THIN);
    format_set_bg_color(s.headingFormat, 0xE8E8E8);
    s.dateFormat = workbook_add_format(s.book);
    format_set_num_format(s.dateFormat, "dd.mm.yyyy");
    format_set_align(s.dateFormat, LXW_ALIGN_LEFT);
    s.dateTimeFormat = workbook_add_format(s.book);
    format_set_num_format(s.dateTimeFormat, "dd.mm.yyyy hh:mm");
    format_set_align(s.dateTimeFormat, LXW_ALIGN_LEFT);
    s.wrapFormat = workbook_add_format(s.book);
    format_set_text_wrap(s.wrapFormat);
    format_set_align(s.wrapFormat, LXW_ALIGN_VERTICAL_TOP);
}

XlsxWorkbook::~XlsxWorkbook()
{
    // close() nulls book, so this runs only when close() was never called, as in writeXlsx when
    // the build found nothing; the library handle is still closed, then the target drops what was
    // written.
    if (m_state->book) {
        // Not closed: nothing is kept.
        workbook_close(m_state->book);
        m_target.discard();
    }
}

void XlsxWorkbook::fail(const QString &problem)
{
    // Only the first problem is kept, so close() reports the earliest failure rather than its
    // consequences.
    if (m_error.isEmpty())
        m_error = problem;
}

void XlsxWorkbook::beginSheet(const QString &name, const QString &title, const QList<SheetColumn> &columns)
{
    State &s = *m_state;
    if (!s.book)
        return;
    // The previous sheet gets its column widths and filter before the library moves on to the new
    // tab.
    finishSheet();
    const QByteArray tab = sheetName(name, s.usedNames).toUtf8();
    s.sheet = workbook_add_worksheet(s.book, tab.constData());
    if (!s.sheet) {
        fail(tx(QStringLiteral("Nevar pievienot darblapu: "), QStringLiteral("Cannot add the sheet: ")) + name);
        return;
    }
    s.columns = columns;
    s.columnFormats.clear();
    for (const SheetColumn &c : columns) {
        lxw_format *format = nullptr;
        if (!c.numberFormat.isEmpty()) {
            format = s.numberFormats.value(c.numberFormat);
            if (!format) {
                format = workbook_add_format(s.book);
                format_set_num_format(format, c.numberFormat.toUtf8().constData());
                s.numberFormats.insert(c.numberFormat, format);
            }
        }
        // A null entry keeps columnFormats aligned with columns, so addRow can index both by c;
        // numbers in such a column use the default format.
        s.columnFormats.append(format);
    }
    s.widths.clear();
    s.nextRow = headingRow + 1;
    worksheet_write_string(s.sheet, 0, 0, cellText(m_context.organisation).constData(), s.bold);
    lxw_datetime printed = toDateTime(m_context.printDate.isValid() ? m_context.printDate : QDate::currentDate());
    worksheet_write_datetime(s.sheet, 1, 0, &printed, s.dateFormat);
    worksheet_write_string(s.sheet, 2, 0, cellText(title).constData(), s.titleFormat);
    for (int c = 0; c < columns.size(); ++c) {
        worksheet_write_string(s.sheet, headingRow, lxw_col_t(c), cellText(columns.at(c).heading).constData(),
                               s.headingFormat);
        s.widths.append(std::max(textWidth(columns.at(c).heading), 6));
    }
    // Freezes rows 0 to 4, so the headings and the lines above them stay in view.
    worksheet_freeze_panes(s.sheet, headingRow + 1, 0);
}

void XlsxWorkbook::addRow(const QVariantList &cells)
{
    State &s = *m_state;
    if (!s.sheet || !m_error.isEmpty())
        return;
    // Once nextRow reaches the library's row limit, the first extra row fails; with m_error then
    // set, every later row is skipped too.
    if (s.nextRow >= LXW_ROW_MAX) {
        fail(tx(QStringLiteral("Darblapā neietilpst vairāk rindu."), QStringLiteral("The sheet holds no more rows.")));
        return;
    }
    const lxw_row_t row = s.nextRow++;
    for (int c = 0; c < cells.size() && c < s.columns.size(); ++c) {
        const QVariant &v = cells.at(c);
        if (v.isNull() || !v.isValid())
            continue;
        lxw_error result = LXW_NO_ERROR;
        int width = 0;
        switch (v.typeId()) {
        case QMetaType::QDate: {
            lxw_datetime dt = toDateTime(v.toDate());
            result = worksheet_write_datetime(s.sheet, row, lxw_col_t(c), &dt, s.dateFormat);
            width = 10;
            break;
        }
        case QMetaType::QDateTime: {
            const QDateTime when = v.toDateTime();
            lxw_datetime dt = toDateTime(when.date(), when.time());
            result = worksheet_write_datetime(s.sheet, row, lxw_col_t(c), &dt, s.dateTimeFormat);
            width = 16;
            break;
        }
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::Short:
        case QMetaType::Double:
        case QMetaType::Float:
            result = worksheet_write_number(s.sheet, row, lxw_col_t(c), v.toDouble(), s.columnFormats.at(c));
            width = int(v.toString().size());
            break;
        default: {
            const QString text = v.toString();
            if (text.isEmpty())
                continue;
            result = worksheet_write_string(s.sheet, row, lxw_col_t(c), cellText(text).constData(),
                                            text.contains(QLatin1Char('\n')) ? s.wrapFormat : nullptr);
            width = textWidth(text);
        }
        }
        if (result != LXW_NO_ERROR) {
            // A write error stops the row: its remaining cells are not written, and m_rows does
            // not count it.
            fail(QString::fromUtf8(lxw_strerror(result)));
            return;
        }
        s.widths[c] = std::max(s.widths.at(c), width);
    }
    ++m_rows;
}

void XlsxWorkbook::finishSheet()
{
    State &s = *m_state;
    if (!s.sheet)
        return;
    for (int c = 0; c < s.columns.size(); ++c) {
        // A column's own width wins; otherwise the widest heading or value is used, capped at 60,
        // plus 2. Values up to 25 characters give 27, and a 100-character text gives 62.
        const int wanted = s.columns.at(c).width > 0 ? s.columns.at(c).width : s.widths.at(c);
        worksheet_set_column(s.sheet, lxw_col_t(c), lxw_col_t(c), std::min(wanted, maxColumnWidth) + 2.0, nullptr);
    }
    if (!s.columns.isEmpty())
        worksheet_autofilter(s.sheet, headingRow, 0, s.nextRow - 1, lxw_col_t(s.columns.size() - 1));
    // Clearing sheet makes a second finishSheet do nothing and makes addRow ignore rows until the
    // next beginSheet.
    s.sheet = nullptr;
}

QString XlsxWorkbook::close()
{
    State &s = *m_state;
    if (!s.book)
        return m_error;
    finishSheet();
    // Every beginSheet that gets as far as naming its tab adds to usedNames, so it is empty only
    // when no sheet was begun; the workbook then gets one sheet with its header lines and no
    // headings.
    if (s.usedNames.isEmpty()) {
        // A workbook needs a sheet: an empty export still shows its header.
        beginSheet(QStringLiteral("Lapa"), QString(), {});
        finishSheet();
    }
    const lxw_error result = workbook_close(s.book);
    s.book = nullptr;
    if (result != LXW_NO_ERROR)
        fail(tx(QStringLiteral("Darbgrāmatu nevar saglabāt failā "), QStringLiteral("The workbook cannot be saved to "))
             + m_target.target() + QStringLiteral(": ") + QString::fromUtf8(lxw_strerror(result)));
    // Only a workbook that made its own target commits it, and only without an error; a target
    // passed in is left for its caller to commit together with the other files.
    if (m_error.isEmpty() && m_ownTarget && !m_ownTarget->commit())
        fail(m_ownTarget->error());
    // Any error, from opening, a row, closing or committing, discards the target, so no
    // part-written file is left.
    if (!m_error.isEmpty())
        m_target.discard();
    return m_error;
}

QString writeXlsx(const SheetBuild &build, const PrintContext &context, const QString &path, bool *empty)
{
    XlsxWorkbook book(path, context);
    const bool any = build(book);
    if (empty)
        *empty = !any;
    // With nothing found, close() is skipped; leaving scope runs the destructor, which closes the
    // library handle and discards the part file, so no file appears at path.
    if (!any)
        return {};
    return book.close();
}

} // namespace risks::report
