#pragma once

// A small organisation for the reports on employees: two units created in the
// order production, office; employees placed at several workplaces of one or
// two environments, at none, without surname, code, position or sizes;
// instructions given at several placements, one without a code.

#include "support/ReportTestSupport.h"
#include "SmallStructure.h"

#include "support/ScriptedUser.h"
#include "support/TestDatabase.h"

#include <QDialog>
#include <QTreeWidget>

namespace risks::test {

struct PersonnelKeys : StructureKeys
{
    // Production: Ozols (three workplaces), Bērziņa (sizes 0), Pēteris (first
    // name and position only), Āboliņš (no workplace), Zariņš.
    int ozols = 0, berzina = 0, peteris = 0, abolins = 0, zarins = 0;
    // Office: Kalniņa (no instructions), Liepa (no workplace).
    int kalnina = 0, liepa = 0;
};

class PersonnelReportsTest : public EngineTest
{
protected:
    void SetUp() override;

    static PrintContext context(bool english = false);

    PersonnelKeys k;
};

// A selection window whose employees are picked from the list of all.
template <typename Window>
class EmployeeWindowTest : public SelectionWindowTest<PersonnelReportsTest, Window>
{
protected:
    // Ticks rows of the employee choice and confirms it.
    void pick(const QList<int> &rows)
    {
        scripted.onModal(QStringLiteral("fmPersParbNosacVisi"), [rows](QDialog *choice) {
            auto *list = choice->findChild<QTreeWidget *>(QStringLiteral("lvPersonals"));
            for (int r : rows)
                list->topLevelItem(r)->setCheckState(0, Qt::Checked);
            return int(QDialog::Accepted);
        });
    }

    ScriptedUser scripted;
    CapturedOutput captured;
};

} // namespace risks::test
