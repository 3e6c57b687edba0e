/*
 * Checks, for every table that schema::tables() describes, that the live database has the same
 * number of columns with the same names in the same order, compared case-insensitively.
 */
#include "data/Schema.h"
#include "support/TestDatabase.h"

#include <QSqlRecord>

namespace risks::test {
namespace {

class SchemaTest : public EngineTest
{
};

// The live tables have exactly the described fields, in order.
TEST_P(SchemaTest, LiveTablesMatchTheDescription)
{
    ASSERT_EQ(schema::tables().size(), 26u);
    for (const schema::Table &t : schema::tables()) {
        // WHERE 1 = 0 returns no rows, so only the column record is read.
        const QSqlRecord rec = db().exec(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(t.name)).record();
        ASSERT_EQ(rec.count(), int(t.fields.size())) << t.name.toStdString();
        for (int i = 0; i < rec.count(); ++i)
            EXPECT_EQ(rec.fieldName(i).toLower(), t.fields.at(size_t(i)).name.toLower()) << t.name.toStdString();
    }
}

RISKS_INSTANTIATE_ENGINE_TESTS(SchemaTest);

} // namespace
} // namespace risks::test
