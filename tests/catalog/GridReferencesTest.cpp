// A lookup cell of a catalogue grid stores a key of another catalogue: the
// row is written while another user deletes the chosen entry. Either the
// delete finds the link and is refused, or the grid is told the entry is
// gone and writes nothing; never a row pointing to a deleted entry.

#include "DocCatalogFixture.h"

#include "catalog/InstrumentsWindow.h"
#include "catalog/PersonalsWindow.h"
#include "catalog/Personnel.h"
#include "data/GuardedDelete.h"
#include "data/StructureCheck.h"
#include "support/TwoUsers.h"

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

constexpr int GridTries = 30;

class GridReferencesTest : public DocCatalogTest
{
protected:
    // The grid column whose Latvian heading is caption.
    static int columnOf(const CatalogGrid *grid, const QString &caption)
    {
        const QAbstractItemModel *m = grid->model();
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == caption)
                return c;
        return -1;
    }
};

TEST_P(GridReferencesTest, AnEntryChosenInALookupCellIsNeverDeletedUnderTheRow)
{
    struct Case
    {
        const char *name;
        CatalogGrid *grid;
        QString caption;   // of the lookup column
        int edited;        // the grid row's key
        QString catalogue; // the table the lookup chooses from
        QString nameField;
        QString linkSql;   // rows of the grid's table pointing to an entry
        std::function<bool(Connection &, int)> remove;
        QString goneMessage;
    };

    const int unit = add(u"StrVien"_s, {{u"StrVien"_s, u"Cehs"_s}});
    const int toolGroup = add(u"InstrumentsGrupa"_s, {{u"InstrumentsGrupa"_s, u"Rokas"_s}});
    const int employee = add(u"Personals"_s, {{u"StrVienID"_s, unit}, {u"Uzvards"_s, u"Ozols"_s}});
    const int tool = add(u"Instruments"_s, {{u"InstrumentsGrupaID"_s, toolGroup}, {u"Instruments"_s, u"Āmurs"_s}});
    TfmPersonals personnel(*dm);
    personnel.show();
    TfmInstruments tools(*dm);
    tools.show();

    const std::vector<Case> cases = {
        {"employee's unit", personnel.gridPersonals, u"Struktūrvienība"_s, employee, u"StrVien"_s, u"StrVien"_s,
         u"SELECT COUNT(*) FROM Personals WHERE StrVienID = ?"_s, [](Connection &c, int id) { return deleteUnit(c, id); },
         u"Izvēlēto struktūrvienību pa to laiku ir dzēsis cits lietotājs; nekas netika saglabāts."_s},
        {"employee's position", personnel.gridPersonals, u"Amats"_s, employee, u"Amats"_s, u"Amats"_s,
         u"SELECT COUNT(*) FROM Personals WHERE AmatsID = ?"_s,
         [](Connection &c, int id) { return deletePosition(c, id); },
         u"Izvēlēto amatu pa to laiku ir dzēsis cits lietotājs; nekas netika saglabāts."_s},
        {"tool's group", tools.gridInstruments, u"Instrumentu grupa"_s, tool, u"InstrumentsGrupa"_s,
         u"InstrumentsGrupa"_s, u"SELECT COUNT(*) FROM Instruments WHERE InstrumentsGrupaID = ?"_s,
         [](Connection &c, int id) {
             return deleteUnlessLinked(c, u"InstrumentsGrupa"_s, id, {{u"Instruments"_s, u"InstrumentsGrupaID"_s}})
                 .done();
         },
         u"Izvēlēto instrumentu grupu pa to laiku ir dzēsis cits lietotājs; nekas netika saglabāts."_s},
    };

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CatalogModel *model = c.grid->catalogModel();
        const int column = columnOf(c.grid, c.caption);
        ASSERT_GE(column, 0);
        Tally mine, theirs;
        QList<int> entries;
        raceTwoUsers(
            db(), GridTries,
            [&](int i) {
                entries << add(c.catalogue, {{c.nameField, u"Ieraksts %1"_s.arg(i)}});
                model->dataset()->requery();
                const int row = model->gridRow(model->dataset()->findRow(model->keyField(), c.edited));
                model->setData(model->index(row, column), entries.last());
            },
            [&](Connection &, int) {
                mine.run([&] {
                    try {
                        model->post();
                        return "stored";
                    } catch (const DbError &e) {
                        model->cancel();
                        if (e.kind() == DbErrorKind::Gone && e.message() == c.goneMessage)
                            return "told it is gone";
                        throw;
                    }
                });
            },
            [&](Connection &other, int i) {
                theirs.run([&] { return c.remove(other, entries[i]) ? "deleted" : "refused, linked"; });
            },
            [&](int i) {
                const int entryRows = count(u"SELECT COUNT(*) FROM %1 WHERE %1ID = ?"_s.arg(c.catalogue), {entries[i]});
                EXPECT_EQ(entryRows, count(c.linkSql, {entries[i]})) << "try " << i; // both there, or both gone
            });
        EXPECT_EQ(mine["stored"] + mine["told it is gone"], GridTries) << mine.text();
        EXPECT_EQ(mine["told it is gone"], theirs["deleted"]);
        EXPECT_EQ(mine["stored"], theirs["refused, linked"]);
        std::printf("[figures] %s %s: tries %d; grid: %sdeleting side: %s\n", engineName(GetParam()).toUtf8().constData(),
                    c.name, GridTries, mine.text().c_str(), theirs.text().c_str());
    }
    const IntegrityResult integrity = repairIntegrity(db());
    EXPECT_FALSE(integrity.found) << integrity.lines.join(u"\n"_s).toStdString();
}

// The locks differ between the engines (a share lock on the server, the write
// lock of the embedded file), so this runs on both.
RISKS_INSTANTIATE_ENGINE_TESTS(GridReferencesTest);

} // namespace
} // namespace risks::test
