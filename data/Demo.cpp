// The demo organisation: a plausible Latvian company written into an empty
// database, for trying the program out and for the benchmarks.
//
// Speed: millions of rows are written at the largest sizes, so every table
// gets one writer that prepares a multi-row INSERT once and binds and runs it
// for each batch of rows, all inside one transaction. Keys are given
// explicitly (1, 2, 3 ... per table): the generator then knows every key
// without asking the database back, the result is the same on both engines,
// and afterwards the PostgreSQL identity sequences are moved past the
// largest key so that rows the program inserts later get fresh keys (SQLite's
// AUTOINCREMENT follows explicit keys by itself).

#include "data/Demo.h"

#include "data/Connection.h"
#include "data/DemoCatalogue.h"
#include "data/DemoHistory.h"
#include "data/EnvironmentScales.h"
#include "data/Jpeg.h"
#include "data/RiskMatrix.h"
#include "data/Schema.h"
#include "data/Texts.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// SplitMix64: tiny, fast, and the same sequence on every platform and compiler.
class Rng
{
public:
    // The seed is the whole state, so two generators built from the same seed give the same
    // numbers in the same order. This is what makes a repeated or retried demo identical row for
    // row.
    explicit Rng(quint64 seed) : m_state(seed) {}

    quint64 next()
    {
        // Each call advances the state by one fixed odd step and then mixes a copy of it. Only the
        // addition changes m_state; the mixing lines work on the local copy.
        quint64 z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // Returns 0 for n <= 0 instead of taking a remainder by zero, so callers may pass the size of
    // an empty list. Otherwise the result is 0..n-1; below(1) is always 0.
    int below(int n) { return n <= 0 ? 0 : int(next() % quint64(n)); }
    // Both ends are included: between(2, 8) yields one of the 7 values 2..8.
    int between(int lo, int hi) { return lo + below(hi - lo + 1); }
    // chance(45) is true when below(100) lands on 0..44, which is 45 of the 100 equally likely
    // outcomes.
    bool chance(int percent) { return below(100) < percent; }
    // Keeps the top 53 of the 64 bits (64 - 11) and divides by 2 to the 53rd power. The result is
    // a double in [0, 1) that never reaches 1.
    double unit() { return double(next() >> 11) * (1.0 / 9007199254740992.0); }

    // k different values of 0..n-1, in random order.
    std::vector<int> sample(int n, int k)
    {
        // A partial Fisher–Yates shuffle. Only the first k slots are swapped, each with a random
        // slot from i to n-1, so those k entries are distinct and uniformly chosen.
        std::vector<int> all(n);
        for (int i = 0; i < n; ++i)
            all[i] = i;
        // If more values are asked for than exist, the result holds all n of them in random order.
        // With n = 0 it is empty.
        k = std::min(k, n);
        for (int i = 0; i < k; ++i)
            std::swap(all[i], all[i + below(n - i)]);
        all.resize(k);
        return all;
    }

private:
    quint64 m_state;
};

// A null QVariant of type QString. Bound to a parameter, it writes NULL into a text column while
// still telling the driver the value's type.
QVariant nullText()
{
    return QVariant(QMetaType::fromType<QString>());
}

// The same typed null for picture columns, used once picture() has given out its few pictures.
QVariant nullBlob()
{
    return QVariant(QMetaType::fromType<QByteArray>());
}

// Every date column goes through here, so a default-constructed QDate becomes NULL. An example is
// the examination dates of an employee with no harmful factors.
QVariant date(const QDate &d)
{
    return dateToDb(d); // a null text for an invalid date
}

// Writes the rows of one table in batches through one prepared multi-row
// INSERT of every column, key first.
class TableWriter
{
public:
    // The batch size follows the column count. A 10-column table gets min(250, 900 / 10) = 90
    // rows, which is 900 parameters. A 3-column table gets 250 rows (750 parameters). A table with
    // more than 900 columns still gets 1 row.
    TableWriter(Connection &connection, const schema::Table &table)
        : m_connection(connection), m_table(table), m_columns(int(table.fields.size()))
    {
        // Well under the bound-parameter limits of both engines.
        m_rowsPerBatch = std::max(1, std::min(250, 900 / m_columns));
        // Reserves exactly one full batch, because add() flushes as soon as that many values are
        // pending.
        m_pending.reserve(size_t(m_rowsPerBatch) * m_columns);
    }

    // Hands out keys 1, 2, 3 ... per table and writes nothing. A caller takes the key first and
    // can build child rows before the row itself is added, as writeEnvironment does with the Vide
    // key.
    int newKey() { return ++m_lastKey; }
    // The largest key handed out, or 0 if none. moveKeySequences uses it to decide where the
    // sequence goes.
    int lastKey() const { return m_lastKey; }
    // Counts rows actually executed, not pending ones. It is final only after the last flush in
    // run().
    qint64 written() const { return m_written; }
    const schema::Table &table() const { return m_table; }

    // Takes one row in schema column order, key first. The size check is only an assertion, so in
    // a release build a row with the wrong number of values shifts every later value.
    void add(std::initializer_list<QVariant> row)
    {
        Q_ASSERT(int(row.size()) == m_columns);
        for (const QVariant &v : row)
            m_pending.push_back(v);
        // Flushing at exactly one full batch keeps the pending buffer from ever holding more than
        // one batch.
        if (int(m_pending.size()) == m_rowsPerBatch * m_columns)
            flush();
    }

    // A full batch runs through m_full, prepared once and reused for every later full batch. A
    // shorter remainder arises only at the final flush from run(); it gets a statement prepared
    // for its own row count.
    void flush()
    {
        const int rows = int(m_pending.size()) / m_columns;
        if (rows == 0)
            return;
        // The reusable full-batch statement is the default. tail is used only for a partial batch
        // and is discarded when the function returns.
        QSqlQuery *q = &m_full;
        QSqlQuery tail(m_connection.database());
        if (rows == m_rowsPerBatch) {
            if (!m_fullPrepared) {
                // The large statement is created at the first full batch rather than in the
                // constructor. A table that never fills a batch never prepares it.
                m_full = QSqlQuery(m_connection.database());
                prepare(m_full, rows);
                m_fullPrepared = true;
            }
        } else {
            prepare(tail, rows);
            q = &tail;
        }
        // Values are bound by position in the order they were added, row after row and column
        // after column, matching the placeholders laid out by prepare().
        for (int i = 0; i < int(m_pending.size()); ++i)
            q->bindValue(i, m_pending[size_t(i)]);
        // The error carries the engine so that its code is read correctly, and the failed
        // statement for the details. Because the throw skips clear(), the pending rows stay in the
        // buffer.
        if (!q->exec())
            throw DbError(q->lastError(), m_connection.engine(), q->lastQuery());
        m_written += rows;
        m_pending.clear();
    }

private:
    // Lists every field in schema order. For example, 3 columns and 2 rows give "INSERT INTO T (a,
    // b, c) VALUES (?,?,?),(?,?,?)".
    void prepare(QSqlQuery &q, int rows)
    {
        QStringList names;
        for (const schema::Field &f : m_table.fields)
            names << f.name;
        const QString one = QLatin1Char('(') + QStringList(m_columns, QStringLiteral("?")).join(QLatin1Char(','))
                + QLatin1Char(')');
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES %3")
                                .arg(m_table.name, names.join(QStringLiteral(", ")),
                                     QStringList(rows, one).join(QLatin1Char(',')));
        if (!q.prepare(sql))
            throw DbError(q.lastError(), m_connection.engine(), sql);
    }

    Connection &m_connection;
    // A reference into the schema's table list. It serves for column names here and for the key
    // name in moveKeySequences.
    const schema::Table &m_table;
    int m_columns;
    int m_rowsPerBatch = 1;
    int m_lastKey = 0;
    qint64 m_written = 0;
    std::vector<QVariant> m_pending;
    // Stays default-constructed until the first full batch; m_fullPrepared records whether it has
    // been prepared.
    QSqlQuery m_full;
    bool m_fullPrepared = false;
};

// A small picture: a colour gradient with a sun and a roof, in a few
// variations.
QByteArray demoPicture(int variant)
{
    // 96 by 72 pixels, 3 bytes per pixel, row by row, with no padding between rows.
    JpegImage img;
    img.width = 96;
    img.height = 72;
    img.rgb.resize(qsizetype(img.width) * img.height * 3);
    // The variant moves and resizes the sun. Variant 0 puts it at (24, 20) with radius 10; variant
    // 1 puts it at (41, 27) with radius 11.
    const int cx = 24 + (variant * 17) % 48, cy = 20 + (variant * 7) % 16, radius = 10 + variant % 5;
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            // Red grows with x, green with y, and blue is fixed per variant. At the far corner red
            // is 40 + 190 = 230 and green 60 + 142 = 202, both inside a byte.
            uchar r = uchar(40 + x * 2), g = uchar(60 + y * 2), b = uchar(120 + (variant * 37) % 120);
            const int dx = x - cx, dy = y - cy;
            // The sun is tested first, so where it overlaps the roof the sun wins.
            if (dx * dx + dy * dy <= radius * radius) {
                r = 250; g = 220; b = 60;
            } else if (y > 44 && y < 70 && std::abs(x - 60) < (y - 44)) {
                // The roof is a triangle with its apex at x = 60, y = 44. It widens by one pixel
                // on each side per row, down to row 69.
                r = uchar(150 + variant * 10); g = 40; b = 30;
            }
            // Byte offset of the pixel: (y * width + x) * 3. The R, G and B bytes follow in that
            // order.
            char *p = img.rgb.data() + (qsizetype(y) * img.width + x) * 3;
            p[0] = char(r);
            p[1] = char(g);
            p[2] = char(b);
        }
    }
    return encodeJpeg(img, 80);
}

// Bytes some stored pictures carry before the JPEG data.
QByteArray pictureHeader()
{
    // Fixed bytes. picture() prepends them only to the very first picture generated.
    return QByteArray::fromHex("151c2f000200000016001b001400210042696c64650000000000");
}

// One cell of a risk matrix as the assessment stores it.
struct Cell
{
    // Row and column are the 1-based matrix positions as text, the way the assessment columns hold
    // them.
    QString row, col, code, sentence;
};

// Every cell of the method's matrix, with the code and the stored part of
// the sentence, as an assessment in the program writes them.
std::vector<Cell> matrixCells(int method)
{
    // Walks every row and column. Each cell pointer is dereferenced at once, so a cell is expected
    // at every position within the method's counts.
    std::vector<Cell> cells;
    for (int r = 1; r <= matrixRowCount(method); ++r)
        for (int c = 1; c <= matrixColumnCount(method); ++c) {
            const MatrixCell *cell = matrixCell(method, r, c);
            cells.push_back({QString::number(r), QString::number(c), cell->code, storedSentence(cell->sentence)});
        }
    return cells;
}

using NameIndex = std::unordered_map<std::string, int>;

// Maps each name to its position in the list. On a duplicate name, emplace keeps the first
// position.
template<class T, class Name>
NameIndex indexBy(const std::vector<T> &items, Name name)
{
    NameIndex index;
    for (int i = 0; i < int(items.size()); ++i)
        index.emplace(name(items[size_t(i)]), i);
    return index;
}

// Throws before anything is written. Because the constructor resolves every catalogue reference, a
// name that matches nothing stops the demo with the kind and the name in the message.
int lookup(const NameIndex &index, const char *name, const char *what)
{
    const auto it = index.find(name);
    if (it == index.end())
        throw DbError(QStringLiteral("Demo catalogue: unknown %1 \"%2\"").arg(QString::fromUtf8(what), QString::fromUtf8(name)));
    return it->second;
}

// Keeps the order and any repeats of the names it is given.
std::vector<int> lookupAll(const NameIndex &index, const std::vector<const char *> &names, const char *what)
{
    std::vector<int> out;
    for (const char *n : names)
        out.push_back(lookup(index, n, what));
    return out;
}

// A linear search per value that keeps first-seen order. The lists it serves hold only a handful
// of entries.
void addUnique(std::vector<int> &into, const std::vector<int> &values)
{
    for (int v : values)
        if (std::find(into.begin(), into.end(), v) == into.end())
            into.push_back(v);
}

// The constructor resolves the catalogue's name references into indexes; run() then writes
// everything in one pass. All choices come from the single m_rng, so the order of the write calls
// is part of the output: reordering them changes every row that follows.
class Generator
{
public:
    // The seed is mixed with the size, so the same seed at different sizes gives different
    // streams. An invalid today falls back to the current date.
    Generator(Connection &connection, const DemoOptions &options)
        : m_c(connection), m_o(options), m_rng(quint64(options.seed) * 0x2545F4914F6CDD1Dull + quint64(options.size)),
          m_today(options.today.isValid() ? options.today : QDate::currentDate()),
          m_cells(matrixCells(options.method))
    {
        resolveCatalogue();
    }

    // Order matters. Catalogues come first because units refer to their keys, and the equipment
    // stock comes last because it needs the counts of what was issued. The sequences are moved
    // only after every row is flushed.
    DemoSummary run()
    {
        refuseNonEmpty();
        for (const schema::Table &t : schema::tables())
            m_writers.emplace(t.name.toStdString(), std::make_unique<TableWriter>(m_c, t));
        writeCatalogues();
        writeOrganisation();
        writeUnits();
        writeEquipmentStock();
        // std::map visits the writers in table-name order, not in order of references between
        // tables.
        for (auto &[name, w] : m_writers) {
            w->flush();
            m_summary.rows += w->written();
        }
        moveKeySequences();
        return m_summary;
    }

private:
    // All values are 0-based indexes into the catalogue lists; the rows written store index + 1 as
    // the key.
    struct Workplace
    {
        std::vector<int> positions, risks, instructions, tools;
    };
    // firstMeasureKey is the RisksPasak key of the risk's first measure. Risks with 3 and then 2
    // measures get 1 and 4, matching the order in which writeCatalogues writes them.
    struct Risk
    {
        std::vector<int> harms, groups;
        int firstMeasureKey = 0;
        int measures = 0;
    };
    // def points into the catalogue's item list. issued sums the pieces handed out, and firstIssue
    // is the earliest issue date.
    struct EquipmentItem
    {
        int group = 0;
        const demo::EquipmentItemDef *def = nullptr;
        int issued = 0;
        QDate firstIssue;
    };
    // harms and groups gather the catalogue indexes from every workplace the employee is placed
    // at, without repeats.
    struct Employee
    {
        int key = 0;
        int position = 0;
        bool female = false;
        QString first, surname;
        std::vector<int> harms, groups;
    };
    struct Unit
    {
        int kind = 0;
        int workplaces = 0;
    };

    // at() throws for a table name with no writer, so a misspelled name fails instead of silently
    // adding a writer.
    TableWriter &w(const char *table) { return *m_writers.at(table); }

    void resolveCatalogue()
    {
        // These checks run before any table is touched.
        if (m_o.size < 1)
            throw DbError(QStringLiteral("The demo size must be 1 or more"));
        if (m_o.method < 1 || m_o.method > 3)
            throw DbError(QStringLiteral("The risk-assessment method must be 1, 2 or 3"));

        const auto byName = [](const auto &x) { return std::string(x.name); };
        m_factorIndex = indexBy(demo::factors(), byName);
        m_riskIndex = indexBy(demo::risks(), byName);
        m_harmIndex = indexBy(demo::harms(), byName);
        m_positionIndex = indexBy(demo::positions(), byName);
        m_instructionIndex = indexBy(demo::instructions(), [](const auto &x) { return std::string(x.code); });
        m_groupIndex = indexBy(demo::equipmentGroups(), [](const auto &x) { return std::string(x.code); });
        m_workplaceIndex = indexBy(demo::workplaces(), byName);
        m_environmentIndex = indexBy(demo::environments(), byName);
        // Tool indexes count across all groups in catalogue order. This is the same order
        // writeCatalogues uses for Instruments keys, so a tool's key is its index + 1.
        int tool = 0;
        for (const demo::ToolGroupDef &g : demo::toolGroups())
            for (const char *t : g.tools)
                m_toolIndex.emplace(t, tool++);

        int measureKey = 1;
        for (const demo::RiskDef &r : demo::risks()) {
            Risk risk;
            // The result is dropped; the call only makes a wrong factor name fail here.
            lookup(m_factorIndex, r.factor, "factor group");
            risk.harms = lookupAll(m_harmIndex, r.harms, "harmful factor");
            risk.groups = lookupAll(m_groupIndex, r.equipmentGroups, "equipment group");
            risk.firstMeasureKey = measureKey;
            risk.measures = int(r.measures.size());
            measureKey += risk.measures;
            m_risks.push_back(risk);
        }
        for (const demo::WorkplaceDef &d : demo::workplaces()) {
            Workplace wp;
            wp.positions = lookupAll(m_positionIndex, d.positions, "position");
            wp.risks = lookupAll(m_riskIndex, d.risks, "risk");
            wp.instructions = lookupAll(m_instructionIndex, d.instructions, "instruction");
            wp.tools = lookupAll(m_toolIndex, d.tools, "tool");
            m_workplaces.push_back(wp);
        }
        for (const demo::EnvironmentDef &e : demo::environments())
            m_envWorkplaces.push_back(lookupAll(m_workplaceIndex, e.workplaces, "workplace"));
        for (const demo::UnitKindDef &k : demo::unitKinds())
            m_kindEnvironments.push_back(lookupAll(m_environmentIndex, k.environments, "environment"));
        m_unplaced = lookupAll(m_positionIndex, demo::unplacedPositions(), "position");
        const auto &groups = demo::equipmentGroups();
        for (int g = 0; g < int(groups.size()); ++g) {
            std::vector<int> issuable;
            // Only items with a period or a validity in days can be issued. The rest are still
            // stocked by writeEquipmentStock.
            for (const demo::EquipmentItemDef &item : groups[size_t(g)].items) {
                if (item.periodMonths > 0 || item.validForDays != 0)
                    issuable.push_back(int(m_items.size()));
                // An item's position in m_items + 1 is its IALidz key, because the stock rows are
                // written in this same order.
                m_items.push_back({g, &item, 0, {}});
            }
            m_issuable.push_back(issuable);
        }
    }

    // Runs one cheap query per table and stops at the first table that returns a row, naming it in
    // the message.
    void refuseNonEmpty()
    {
        if (m_c.hasNoTables())
            throw DbError(tx(u"Datubāzē nav tabulu; vispirms tās jāizveido."_s,
                             u"The database has no tables; create them first."_s));
        for (const schema::Table &t : schema::tables()) {
            Rows q = m_c.exec(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(t.name));
            if (q.next())
                throw DbError(tx(u"Demonstrācijas organizāciju var izveidot tikai tukšā datubāzē: tabulā %1 jau ir "
                                   "ieraksti."_s,
                                 u"The demo organisation can only be made in an empty database: table %1 already "
                                   "holds rows."_s)
                                  .arg(t.name));
        }
    }

    // Keys of the catalogues are their positions in the lists, from 1.
    void writeCatalogues()
    {
        for (const demo::FactorDef &f : demo::factors())
            w("Faktors").add({w("Faktors").newKey(), QString::fromUtf8(f.name)});
        for (int r = 0; r < int(demo::risks().size()); ++r) {
            const demo::RiskDef &d = demo::risks()[size_t(r)];
            const int key = w("Risks").newKey();
            // The factor's key is its catalogue index + 1, as for every catalogue here.
            w("Risks").add({key, lookup(m_factorIndex, d.factor, "factor group") + 1, QString::fromUtf8(d.name), QString::fromUtf8(d.cause),
                            QString::fromUtf8(d.criteria)});
            for (const char *m : d.measures)
                w("RisksPasak").add({w("RisksPasak").newKey(), key, QString::fromUtf8(m), nullText()});
            for (int h : m_risks[size_t(r)].harms)
                w("RisksKaitigums").add({w("RisksKaitigums").newKey(), key, h + 1});
        }
        for (const demo::HarmDef &h : demo::harms())
            w("Kaitigums").add({w("Kaitigums").newKey(), h.annex, QString::fromUtf8(h.name), h.periodYears, nullText()});
        for (const demo::InstructionDef &i : demo::instructions())
            w("Instrukcija").add({w("Instrukcija").newKey(), QString::fromUtf8(i.code), QString::fromUtf8(i.title), nullText()});
        for (const demo::ToolGroupDef &g : demo::toolGroups()) {
            const int key = w("InstrumentsGrupa").newKey();
            w("InstrumentsGrupa").add({key, QString::fromUtf8(g.name)});
            for (const char *t : g.tools)
                w("Instruments").add({w("Instruments").newKey(), key, QString::fromUtf8(t)});
        }
        for (const demo::EquipmentGroupDef &g : demo::equipmentGroups())
            w("IALidzGrupa").add({w("IALidzGrupa").newKey(), QString::fromUtf8(g.code), QString::fromUtf8(g.name), nullText()});
        for (const demo::PositionDef &p : demo::positions())
            w("Amats").add({w("Amats").newKey(), QString::fromUtf8(p.code), QString::fromUtf8(p.name)});
    }

    void writeOrganisation()
    {
        // The single company row ends with the chosen method.
        w("Uznemums").add({w("Uznemums").newKey(), u"Rūpniecības iela 27, Rīga, LV-1045"_s,
                           u"Valdes priekšsēdētājs"_s, u"Jānis Bērziņš"_s, u"Darba aizsardzības speciālists"_s,
                           u"Ilze Kalniņa"_s, u"Personāla daļas vadītāja"_s, u"Dace Ozola"_s,
                           u"Dace Ozola, tālr. 67123456"_s, m_o.method});
    }

    // One large production unit with about half of the workplaces; the rest
    // share the others unevenly.
    std::vector<Unit> planUnits()
    {
        // At size 2 this gives 10 units sharing 200 workplaces.
        const int units = 5 * m_o.size;
        const int total = 100 * m_o.size;
        std::vector<Unit> plan(static_cast<size_t>(units));
        const int kinds = int(demo::unitKinds().size());
        for (int i = 0; i < units; ++i)
            plan[size_t(i)].kind = i < kinds ? i : 1 + m_rng.below(kinds - 1);
        // At size 1 this gives 55 of 100 workplaces to unit 0, leaving 45 for the other four
        // units.
        plan[0].workplaces = int(std::lround(total * 0.55));
        const int rest = total - plan[0].workplaces;
        std::vector<double> weight(size_t(units), 0.0);
        double sum = 0;
        for (int i = 1; i < units; ++i)
            sum += (weight[size_t(i)] = 0.3 + 1.4 * m_rng.unit());
        int given = 0;
        for (int i = 1; i < units; ++i) {
            // Each share is rounded down, with at least 1. For example, rest 45 and weights 1.0,
            // 0.5, 0.8, 1.2 (sum 3.5) give 12, 6, 10 and 15, which is 43.
            plan[size_t(i)].workplaces = std::max(1, int(rest * weight[size_t(i)] / sum));
            given += plan[size_t(i)].workplaces;
        }
        // The leftover is given out round-robin from unit 1. In the example, units 1 and 2 each
        // get one more, making 45.
        for (int i = 1; given < rest; i = i % (units - 1) + 1, ++given)
            ++plan[size_t(i)].workplaces;
        return plan;
    }

    // Repeat 0 gives the bare name and repeat 1 gives "name (first city)". With n cities, repeat n
    // + 1 wraps around to "name Nr. 2 (first city)".
    QString unitName(int kind, int repeat) const
    {
        const QString base = QString::fromUtf8(demo::unitKinds()[size_t(kind)].name);
        if (repeat == 0)
            return base;
        const auto &cities = demo::names().cities;
        const int n = int(cities.size());
        const QString city = QString::fromUtf8(cities[size_t((repeat - 1) % n)]);
        const int round = (repeat - 1) / n;
        return round == 0 ? QStringLiteral("%1 (%2)").arg(base, city)
                          : QStringLiteral("%1 Nr. %2 (%3)").arg(base).arg(round + 1).arg(city);
    }

    void writeUnits()
    {
        const std::vector<Unit> plan = planUnits();
        // Counts how many units of each kind have been named so far.
        std::map<int, int> repeats;
        for (int i = 0; i < int(plan.size()); ++i) {
            const Unit &unit = plan[size_t(i)];
            const int key = w("StrVien").newKey();
            w("StrVien").add({key, unitName(unit.kind, repeats[unit.kind]++)});
            // Counts the environments, workplaces, workplace risks and placements under this unit.
            // The unit with the most is reported in the summary.
            m_unitNodes = 0;
            writeUnit(key, unit);
            if (m_unitNodes > m_summary.bigUnitNodes) {
                m_summary.bigUnitNodes = m_unitNodes;
                m_summary.bigUnit = key;
            }
            ++m_summary.units;
        }
    }

    void writeUnit(int unitKey, const Unit &unit)
    {
        std::vector<Employee> staff;
        const std::vector<int> &envs = m_kindEnvironments[size_t(unit.kind)];
        std::map<int, int> used;
        int remaining = unit.workplaces;
        int turn = 0;
        while (remaining > 0) {
            // Group sizes run from 2 to 8, capped by what is left.
            int n = std::min(remaining, m_rng.between(2, 8));
            // Never leaves a single workplace for the last environment. With 9 left and 8 drawn,
            // this one takes all 9.
            if (remaining - n == 1)
                ++n;
            // The unit's environments in their order first, then at random.
            const int env = turn < int(envs.size()) ? envs[size_t(turn)] : envs[size_t(m_rng.below(int(envs.size())))];
            ++turn;
            // Numbers repeats of the same environment within the unit from 1, so writeEnvironment
            // can add " Nr. 2".
            writeEnvironment(unitKey, env, ++used[env], n, staff);
            remaining -= n;
        }
        // About 4% extra staff without a workplace; 25 placed staff give 1. These people have no
        // harms, so they get no equipment.
        const int unplaced = int(std::lround(staff.size() * 0.04));
        for (int i = 0; i < unplaced; ++i)
            newEmployee(staff, m_unplaced[size_t(m_rng.below(int(m_unplaced.size())))]);
        // Employees are written only after every workplace of the unit, when the harms and groups
        // from all their placements are known.
        for (const Employee &e : staff)
            writeEmployee(unitKey, e);
    }

    // Takes the Personals key now, but the row is written later by writeEmployee. Returns the
    // employee's index in staff.
    int newEmployee(std::vector<Employee> &staff, int position)
    {
        Employee e;
        e.key = w("Personals").newKey();
        e.position = position;
        e.female = m_rng.chance(45);
        const demo::PersonNames &n = demo::names();
        e.first = QString::fromUtf8(e.female ? n.femaleFirst[size_t(m_rng.below(int(n.femaleFirst.size())))]
                             : n.maleFirst[size_t(m_rng.below(int(n.maleFirst.size())))]);
        const auto &pair = n.surnames[size_t(m_rng.below(int(n.surnames.size())))];
        // Each surname entry holds two forms: the second is used for women and the first for men.
        e.surname = QString::fromUtf8(e.female ? pair.second : pair.first);
        staff.push_back(e);
        ++m_summary.employees;
        return int(staff.size()) - 1;
    }

    // The Vide key is taken before the workplaces so they can refer to it. The Vide row itself is
    // added last, when the assessment summary is known.
    void writeEnvironment(int unitKey, int env, int repeat, int workplaces, std::vector<Employee> &staff)
    {
        const demo::EnvironmentDef &def = demo::environments()[size_t(env)];
        const int videKey = w("Vide").newKey();
        ++m_summary.environments;
        ++m_unitNodes;

        std::map<int, int> names;
        // Holds each risk once, with the name of the first workplace where it was found.
        std::vector<std::pair<int, QString>> foundRisks; // risk, the workplace it was found at
        std::vector<int> placed;                         // staff placed in this environment
        const std::vector<int> &templates = m_envWorkplaces[size_t(env)];
        for (int k = 0; k < workplaces; ++k) {
            // The environment's template workplaces come first in their order, then random ones.
            // names numbers the duplicates " Nr. 2", " Nr. 3".
            const int wp = k < int(templates.size()) ? templates[size_t(k)]
                                                     : templates[size_t(m_rng.below(int(templates.size())))];
            const int n = ++names[wp];
            QString name = QString::fromUtf8(demo::workplaces()[size_t(wp)].name);
            if (n > 1)
                name += QStringLiteral(" Nr. %1").arg(n);
            writeWorkplace(videKey, wp, name, staff, foundRisks, placed);
        }

        QVariant cehs = nullText(), iekarta = nullText(), veic = nullText(), pap = nullText(), verdict = nullText();
        int darbSkaits = 0;
        float novertMax = 0;
        // About 60% of environments that have both risks and staff are assessed. The rest keep
        // NULLs and a zero count and result.
        if (!foundRisks.empty() && !placed.empty() && m_rng.chance(60)) {
            cehs = QString::fromUtf8(def.workshop);
            iekarta = QString::fromUtf8(def.equipment);
            darbSkaits = int(placed.size());
            veic = u"Ilze Kalniņa"_s;
            int top = 0;
            // Between 2 and 5 scored risks, never more than were found.
            const int rows = std::min(int(foundRisks.size()), m_rng.between(2, 5));
            for (int i : m_rng.sample(int(foundRisks.size()), rows))
                top = std::max(top, writeEnvironmentRisk(videKey, foundRisks[size_t(i)]));
            novertMax = environmentResult(top).novertMax;
            verdict = bandName(levelBand(top));
            // people is never empty: placed is non-empty here and at least 1 is sampled. The first
            // person sampled is named as the participant.
            const std::vector<int> people = m_rng.sample(int(placed.size()), m_rng.between(1, 3));
            for (int p : people)
                w("VidePersonals").add({w("VidePersonals").newKey(), videKey, staff[size_t(placed[size_t(p)])].key});
            const Employee &first = staff[size_t(placed[size_t(people.front())])];
            pap = first.first + QLatin1Char(' ') + first.surname;
        }

        const QString name = repeat > 1 ? QString::fromUtf8(def.name) + QStringLiteral(" Nr. %1").arg(repeat) : QString::fromUtf8(def.name);
        // An empty collective text in the catalogue means none. A non-empty one is stored in 75%
        // of environments.
        const QVariant collective = (*def.collective && m_rng.chance(75)) ? QVariant(QString::fromUtf8(def.collective)) : nullText();
        w("Vide").add({videKey, unitKey, name, collective, cehs, iekarta, darbSkaits, veic, pap, double(novertMax), verdict,
                       picture(m_videPictures)});
    }

    // A picture for the first few environments, workplaces or items; the
    // very first one carries other bytes before the JPEG data.
    QVariant picture(int &given)
    {
        // Each kind has its own counter, so only the first 3 environments, workplaces and items
        // get a picture. The shared m_pictures counter makes each picture a different variant.
        if (given >= 3)
            return nullBlob();
        const int variant = m_pictures++;
        QByteArray jpeg = demoPicture(variant);
        if (variant == 0)
            jpeg.prepend(pictureHeader());
        ++given;
        return jpeg;
    }

    // One scored risk of the environment; returns its level in tenths.
    int writeEnvironmentRisk(int videKey, const std::pair<int, QString> &found)
    {
        // Each factor has its own range. a..d are stored together with their scale values and the
        // combined level.
        const int a = m_rng.between(3, 7), b = m_rng.between(2, 6), c = m_rng.between(1, 5), d = m_rng.between(1, 3);
        const float va = scaleValue(0, a), vb = scaleValue(1, b), vc = scaleValue(2, c), vd = scaleValue(3, d);
        const float level = environmentLevel({a, b, c, d});
        const int tenths = levelTenths(level);
        const demo::RiskDef &def = demo::risks()[size_t(found.first)];
        // The workplace name is cut to 50 characters. The risk key is its index + 1, and one of
        // the risk's measures is chosen at random.
        w("VideRisks").add({w("VideRisks").newKey(), videKey, found.second.left(50), found.first + 1, a, b, c, d,
                            double(va), double(vb), double(vc), double(vd), double(level),
                            QString::fromUtf8(def.measures[size_t(m_rng.below(int(def.measures.size())))])});
        // Returned in tenths so the caller can keep the largest and turn it into a result and a
        // band.
        return tenths;
    }

    void writeWorkplace(int videKey, int wp, const QString &name, std::vector<Employee> &staff,
                        std::vector<std::pair<int, QString>> &foundRisks, std::vector<int> &placed)
    {
        const Workplace &t = m_workplaces[size_t(wp)];
        const int vietaKey = w("Vieta").newKey();
        ++m_summary.workplaces;
        ++m_unitNodes;

        // Risks: most of the workplace's typical ones, now and then another.
        std::vector<int> risks;
        const int typical = int(t.risks.size());
        // Picks between min(4, typical) and all of the typical risks. With 6 typical risks this is
        // 4 to 6 of them; with 2 it is both.
        for (int i : m_rng.sample(typical, m_rng.between(std::min(4, typical), typical)))
            risks.push_back(t.risks[size_t(i)]);
        if (m_rng.chance(15))
            addUnique(risks, {m_rng.below(int(m_risks.size()))});
        std::vector<int> harms, groups;
        for (int r : risks) {
            writeWorkplaceRisk(vietaKey, r, harms, groups);
            if (std::none_of(foundRisks.begin(), foundRisks.end(), [r](const auto &f) { return f.first == r; }))
                foundRisks.push_back({r, name});
        }

        // Workers: mostly people of their own, sometimes someone of the unit
        // who also works elsewhere.
        const int workers = 1 + m_rng.below(5) + (m_rng.chance(30) ? 1 : 0);
        // Each worker is either an existing unit employee (10%, if not already here) or a new
        // employee with one of the workplace's positions. Workers number from 1 to 6.
        std::vector<int> here;
        for (int i = 0; i < workers; ++i) {
            int e = -1;
            if (!staff.empty() && m_rng.chance(10)) {
                const int candidate = m_rng.below(int(staff.size()));
                if (std::find(here.begin(), here.end(), candidate) == here.end())
                    e = candidate;
            }
            if (e < 0)
                e = newEmployee(staff, t.positions[size_t(m_rng.below(int(t.positions.size())))]);
            here.push_back(e);
            // placed and each worker's harms and groups stay free of duplicates, so a person
            // working at two workplaces is counted once.
            addUnique(placed, {e});
            addUnique(staff[size_t(e)].harms, harms);
            addUnique(staff[size_t(e)].groups, groups);
            writePlacement(vietaKey, staff[size_t(e)].key, t);
        }

        // The number stated on the workplace may differ from its placements by -1 to +2, but is at
        // least 1.
        const int skaits = std::max(1, workers + m_rng.between(-1, 2));
        w("Vieta").add({vietaKey, videKey, name, skaits, QString::fromUtf8(demo::workplaces()[size_t(wp)].description),
                        picture(m_vietaPictures)});
    }

    void writeWorkplaceRisk(int vietaKey, int r, std::vector<int> &harms, std::vector<int> &groups)
    {
        const int key = w("VRisks").newKey();
        ++m_summary.workplaceRisks;
        ++m_unitNodes;
        // 0..84 (85%) gives an assessed cell, 85..96 (12%) gives "0" for row and column, and
        // 97..99 (3%) leaves everything NULL.
        const int roll = m_rng.below(100);
        if (roll < 85) {
            const Cell &cell = m_cells[size_t(m_rng.below(int(m_cells.size())))];
            // Column comes before row, in the table's field order.
            w("VRisks").add({key, vietaKey, r + 1, cell.col, cell.row, cell.code, cell.sentence});
        } else if (roll < 97) {
            // Just added, not assessed yet.
            w("VRisks").add({key, vietaKey, r + 1, QStringLiteral("0"), QStringLiteral("0"), nullText(), nullText()});
        } else {
            // Its assessment was deleted.
            w("VRisks").add({key, vietaKey, r + 1, nullText(), nullText(), nullText(), nullText()});
        }

        const Risk &risk = m_risks[size_t(r)];
        // Only harms actually linked here are passed on to the employees and their examinations.
        if (m_rng.chance(80)) {
            for (int h : risk.harms)
                w("VRisksKaitigums").add({w("VRisksKaitigums").newKey(), key, h + 1});
            addUnique(harms, risk.harms);
        }
        if (m_rng.chance(90))
            for (int m : m_rng.sample(risk.measures, m_rng.between(1, 3)))
                w("VRisksPasak").add({w("VRisksPasak").newKey(), key, risk.firstMeasureKey + m});
        // Each equipment group is linked independently 80% of the time; only linked groups are
        // later issued.
        for (int g : risk.groups)
            if (m_rng.chance(80)) {
                w("VRisksIALidzGrupa").add({w("VRisksIALidzGrupa").newKey(), key, g + 1});
                addUnique(groups, {g});
            }
    }

    void writePlacement(int vietaKey, int personalsKey, const Workplace &t)
    {
        const int key = w("VPersonals").newKey();
        ++m_summary.placements;
        ++m_unitNodes;
        w("VPersonals").add({key, vietaKey, personalsKey});
        // The instruction at index 0 is always given; the others are given 90% of the time.
        for (int i : t.instructions)
            if (i == 0 || m_rng.chance(90)) // the general instruction always
                w("VPersInstr").add({w("VPersInstr").newKey(), key, i + 1});
        int tools = 0;
        // At most 3 tools, in list order, each kept 60% of the time.
        for (int i : t.tools)
            if (tools < 3 && m_rng.chance(60)) {
                w("VPersInstrum").add({w("VPersInstrum").newKey(), key, i + 1});
                ++tools;
            }
    }

    // Every date in the demo is counted back from m_today, so a fixed today gives fixed dates.
    QDate daysAgo(int days) const { return m_today.addDays(-days); }

    void writeEmployee(int unitKey, const Employee &e)
    {
        const demo::PersonNames &n = demo::names();
        // Birth lies 19 to 62 years of 365 days ago. Hiring falls between the later of the 18th
        // birthday and 30 years ago, and 14 days ago. The max(1) keeps below() from getting zero.
        const QDate born = daysAgo(m_rng.between(19 * 365, 62 * 365));
        const QDate adult = born.addYears(18);
        const QDate earliest = std::max(adult, daysAgo(30 * 365));
        const QDate hired = earliest.addDays(m_rng.below(int(std::max<qint64>(1, earliest.daysTo(daysAgo(14))))));
        // Day, month and two-digit year, a dash, 1 or 2 by century, then four random digits.
        // Someone born on 5 March 1980 gets "050380-1" followed by four digits.
        const QString persKods = born.toString(QStringLiteral("ddMMyy")) + QLatin1Char('-')
                + QString::number(born.year() < 2000 ? 1 : 2)
                + QStringLiteral("%1").arg(m_rng.below(10000), 4, 10, QLatin1Char('0'));
        const QString street = QStringLiteral("%1 %2").arg(QString::fromUtf8(n.streets[size_t(m_rng.below(int(n.streets.size())))]))
                                   .arg(m_rng.between(1, 120))
                + (m_rng.chance(60) ? QStringLiteral("-%1").arg(m_rng.between(1, 80)) : QString());

        // Medical examinations follow from the harmful factors at the
        // employee's workplaces: the shortest period sets the next date, and
        // some are overdue.
        int period = 0;
        bool annex2 = false, annex3 = false;
        // The shortest positive period among the harms sets the examination interval. Annex 2 and
        // annex 3 harms each set their own date.
        for (int h : e.harms) {
            const demo::HarmDef &d = demo::harms()[size_t(h)];
            if (d.periodYears > 0 && (period == 0 || d.periodYears < period))
                period = d.periodYears;
            annex2 |= d.annex == 2;
            annex3 |= d.annex == 3;
        }
        QDate kaitigums, apstakli, pielikums, last, next;
        if (!e.harms.empty()) {
            kaitigums = hired;
            if (annex2)
                apstakli = hired.addDays(m_rng.below(60));
            if (annex3)
                pielikums = hired;
            if (period > 0) {
                // 8% are overdue, with next 5 to 400 days ago. Otherwise next lies 1 day to the
                // period ahead. If next minus the period falls before hiring, both dates restart
                // from the hire date.
                next = m_rng.chance(8) ? daysAgo(m_rng.between(5, 400))
                                       : m_today.addDays(m_rng.between(1, period * 365 - 1));
                last = next.addYears(-period);
                if (last < hired) {
                    last = hired;
                    next = last.addYears(period);
                }
            } else {
                last = hired;
            }
        } else if (m_rng.chance(30)) {
            last = hired;
        }

        // Shoe sizes come in halves: 36.0 to 41.0 for women and 40.0 to 46.0 for men. Clothing
        // sizes are even: 40 to 52 and 46 to 60.
        const double shoe = e.female ? m_rng.between(72, 82) / 2.0 : m_rng.between(80, 92) / 2.0;
        const int clothes = e.female ? 2 * m_rng.between(20, 26) : 2 * m_rng.between(23, 30);
        // The staff number is the key modulo one million, zero-padded to 6 digits; key 1234567
        // gives "234567".
        w("Personals").add({e.key, unitKey, e.position + 1,
                            QStringLiteral("%1").arg(e.key % 1000000, 6, 10, QLatin1Char('0')), e.first, e.surname,
                            persKods, date(hired), !e.harms.empty(),
                            QString::fromUtf8(n.cities[size_t(m_rng.below(int(n.cities.size())))]), street, date(kaitigums),
                            date(apstakli), date(pielikums), date(last), date(next), shoe, clothes});

        std::vector<int> groups = e.groups;
        // Issues in group order whatever the order of placements.
        std::sort(groups.begin(), groups.end());
        for (int g : groups)
            if (m_rng.chance(70))
                issueEquipment(e.key, g, hired);
    }

    // Issues one item of the group, within the item's validity: items valid
    // for a period are issued at most a little longer ago than the period (so
    // a few have run out), items valid until a date before that date.
    void issueEquipment(int personalsKey, int group, const QDate &hired)
    {
        const std::vector<int> &issuable = m_issuable[size_t(group)];
        if (issuable.empty())
            return;
        const int itemIndex = issuable[size_t(m_rng.below(int(issuable.size())))];
        EquipmentItem &item = m_items[size_t(itemIndex)];
        QDate issued, validUntil;
        if (item.def->periodMonths > 0) {
            const int periodDays = item.def->periodMonths * 30;
            // Months count as 30 days, and issue lies up to 115% of the period ago. A 12-month
            // item is issued 0 to 414 days ago (not before hiring), so some have already expired.
            issued = daysAgo(m_rng.below(periodDays * 115 / 100 + 1));
            if (issued < hired)
                issued = hired;
            validUntil = issued.addMonths(item.def->periodMonths);
        } else {
            // Dated items expire validForDays from today. They are issued at least 10 days before
            // that and up to 399 days ago. If that falls before hiring, nothing is issued.
            validUntil = m_today.addDays(item.def->validForDays);
            issued = std::min(daysAgo(m_rng.below(400)), validUntil.addDays(-10));
            if (issued < hired)
                return;
        }
        // Items of 3 months or less are issued as 2 pieces 30% of the time.
        const int pieces = item.def->periodMonths > 0 && item.def->periodMonths <= 3 && m_rng.chance(30) ? 2 : 1;
        item.issued += pieces;
        if (!item.firstIssue.isValid() || issued < item.firstIssue)
            item.firstIssue = issued;
        w("IALidzPers").add({w("IALidzPers").newKey(), personalsKey, itemIndex + 1, date(issued), pieces,
                             date(validUntil)});
    }

    // The stock is written last, when it is known how much was issued:
    // bought = issued + written off + still in stock.
    void writeEquipmentStock()
    {
        for (int i = 0; i < int(m_items.size()); ++i) {
            const EquipmentItem &item = m_items[size_t(i)];
            const demo::EquipmentItemDef &d = *item.def;
            const int writtenOff = m_rng.chance(30) ? m_rng.between(1, 5) : 0;
            // Bought always exceeds issued plus written off by at least 5. Issued 20, written off
            // 3 and a draw of 10 give 20 + 3 + 10 + 2 = 35.
            const int bought = item.issued + writtenOff + m_rng.between(5, 40) + item.issued / 10;
            // Purchase lies 5 to 60 days before the first issue, or 30 to 400 days ago if the item
            // was never issued.
            QDate purchased = item.firstIssue.isValid() ? item.firstIssue.addDays(-m_rng.between(5, 60))
                                                        : daysAgo(m_rng.between(30, 400));
            // Items 4, 13, 22 ... keep no purchase date.
            if (i % 9 == 4)
                purchased = QDate(); // purchase date not known
            // Only items valid until a date store it; periodic items store NULL.
            const QVariant validUntil = d.periodMonths == 0 && d.validForDays != 0
                    ? date(m_today.addDays(d.validForDays)) : nullText();
            w("IALidz").add({w("IALidz").newKey(), item.group + 1, QString::fromUtf8(d.name), date(purchased), bought,
                             d.periodMonths, validUntil, QString::fromUtf8(d.letterSize), d.sizeCm, QString::fromUtf8(d.description), writtenOff,
                             picture(m_itemPictures)});
        }
    }

    // Rows the program inserts later must get keys above the demo's.
    void moveKeySequences()
    {
        // SQLite needs nothing here; on PostgreSQL, explicit keys leave the identity sequences
        // behind.
        if (m_c.engine() != Engine::PostgreSQL)
            return;
        for (const auto &[name, writer] : m_writers) {
            // Tables that got no rows keep their sequence as it is.
            if (writer->lastKey() == 0)
                continue;
            const schema::Table &t = writer->table();
            // The names are lowered to match how PostgreSQL stores unquoted identifiers.
            m_c.exec(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), ?)"),
                     {t.name.toLower(), t.key().toLower(), writer->lastKey()});
        }
    }

    Connection &m_c;
    // A copy of the options, so the caller's object need not outlive the generator.
    DemoOptions m_o;
    Rng m_rng;
    QDate m_today;
    std::vector<Cell> m_cells;
    // Keyed by table name: w() finds writers here and run() flushes them in this map's order.
    std::map<std::string, std::unique_ptr<TableWriter>> m_writers;
    DemoSummary m_summary;
    int m_unitNodes = 0;
    // m_pictures numbers every picture made; the other three count pictures per kind for the limit
    // of 3.
    int m_pictures = 0, m_videPictures = 0, m_vietaPictures = 0, m_itemPictures = 0;

    NameIndex m_factorIndex, m_riskIndex, m_harmIndex, m_positionIndex, m_instructionIndex, m_groupIndex,
        m_workplaceIndex, m_environmentIndex, m_toolIndex;
    std::vector<Risk> m_risks;
    std::vector<Workplace> m_workplaces;
    std::vector<std::vector<int>> m_envWorkplaces, m_kindEnvironments, m_issuable;
    std::vector<int> m_unplaced;
    std::vector<EquipmentItem> m_items;
};

} // namespace

QString demoOrganisationName()
{
    return u"SIA „Parauga Metālapstrāde”"_s;
}

// summary is set inside the transaction and returned only after it completes. Each try overwrites
// it with the result of its own fresh generator.
DemoSummary fillDemoOrganisation(Connection &connection, const DemoOptions &options)
{
    // A fresh generator for each try of the transaction: a retried try
    // starts from the same seed and counts from nothing.
    DemoSummary summary;
    connection.transact([&] {
        // The journal counts the demo's rows by table; the history it shows
        // is the one written below.
        connection.summarizeJournal(QStringLiteral("Demonstrācijas organizācija"));
        summary = Generator(connection, options).run();
        // The history uses the same today fallback and method as the generator, but not its random
        // stream.
        writeDemoHistory(connection, options.today.isValid() ? options.today : QDate::currentDate(), options.method);
    });
    return summary;
}

} // namespace risks
