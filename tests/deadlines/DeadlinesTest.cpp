// What falls due: the reader on both engines, the lead time in the settings,
// the start-up question, the window's filters, double click and export.

#include "support/AppFixture.h"

#include "app/Options.h"
#include "app/OptionsDialog.h"
#include "data/Settings.h"
#include "deadlines/DeadlineCommands.h"
#include "deadlines/Deadlines.h"
#include "deadlines/Termini.h"
#include "support/SheetReader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSettings>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace risks::test {

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

// Relative to "today": an examination 3 days overdue, one in 10 days, one in
// 40 days, one without a date; an issue ending tomorrow, one without
// validity, one already ended 2 days ago; stock valid until a date with
// pieces left, stock whose pieces are all issued, stock valid for a period.
class DeadlinesTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        today = QDate::currentDate();
        razosana = add(s("StrVien"), {{s("StrVien"), s("Ražošana")}});
        birojs = add(s("StrVien"), {{s("StrVien"), s("Birojs")}});
        const int cehs = add(s("Vide"), {{s("StrVienID"), razosana}, {s("Vide"), s("Cehs")}});
        const int metinasana = add(s("Vieta"), {{s("VideID"), cehs}, {s("Vieta"), s("Metināšana")}});
        const int krasosana = add(s("Vieta"), {{s("VideID"), cehs}, {s("Vieta"), s("Krāsošana")}});
        const auto person = [&](int unit, const char *surname, const QVariant &next) {
            return add(s("Personals"), {{s("StrVienID"), unit}, {s("Uzvards"), s(surname)}, {s("Vards"), s("Anna")},
                                        {s("DatMedParbNak"), next}});
        };
        overdue = person(razosana, "Ābele", today.addDays(-3));
        soon = person(birojs, "Bērziņa", today.addDays(10));
        later = person(razosana, "Ceriņa", today.addDays(40));
        person(razosana, "Dārziņa", QVariant());
        add(s("VPersonals"), {{s("VietaID"), metinasana}, {s("PersonalsID"), overdue}});
        vpOverdue = add(s("VPersonals"), {{s("VietaID"), krasosana}, {s("PersonalsID"), overdue}});

        const int group = add(s("IALidzGrupa"), {{s("IALidzGrupaKods"), s("A1")}, {s("IALidzGrupa"), s("Galva")}});
        const int helmet = add(s("IALidz"), {{s("IALidzGrupaID"), group}, {s("IALidz"), s("Ķivere")},
                                             {s("Skaits"), 10}, {s("Periods"), 12}, {s("Likvidets"), 0}});
        add(s("IALidzPers"), {{s("IALidzID"), helmet}, {s("PersonalsID"), later}, {s("IzsnSkaits"), 2},
                              {s("Derigums"), today.addDays(1)}});
        add(s("IALidzPers"), {{s("IALidzID"), helmet}, {s("PersonalsID"), later}, {s("IzsnSkaits"), 1}});
        add(s("IALidzPers"), {{s("IALidzID"), helmet}, {s("PersonalsID"), soon}, {s("IzsnSkaits"), 1},
                              {s("Derigums"), today.addDays(-2)}});
        const int plugs = add(s("IALidz"), {{s("IALidzGrupaID"), group}, {s("IALidz"), s("Aizbāžņi")},
                                            {s("Skaits"), 5}, {s("Likvidets"), 1}, {s("Periods"), 0},
                                            {s("Derigums"), today.addDays(20)}});
        add(s("IALidzPers"), {{s("IALidzID"), plugs}, {s("PersonalsID"), later}, {s("IzsnSkaits"), 2},
                              {s("Derigums"), today.addDays(20)}});
        const int gone = add(s("IALidz"), {{s("IALidzGrupaID"), group}, {s("IALidz"), s("Cimdi")},
                                           {s("Skaits"), 1}, {s("Periods"), 0}, {s("Derigums"), today.addDays(5)}});
        add(s("IALidzPers"), {{s("IALidzID"), gone}, {s("PersonalsID"), soon}, {s("IzsnSkaits"), 1},
                              {s("Derigums"), today.addDays(5)}});
    }

    QStringList summary(const QList<Deadline> &rows) const
    {
        QStringList out;
        for (const Deadline &d : rows)
            out << QStringLiteral("%1 %2 %3 %4 %5")
                       .arg(int(d.kind))
                       .arg(d.employee, d.item)
                       .arg(d.daysLeft)
                       .arg(d.pieces);
        return out;
    }

    QDate today;
    int razosana = 0, birojs = 0, overdue = 0, soon = 0, later = 0, vpOverdue = 0;
};

TEST_P(DeadlinesTest, ListsWhatFallsDueWithinTheLeadTimeByDate)
{
    const QList<Deadline> rows = readDeadlines(db(), today, 30);
    EXPECT_EQ(summary(rows), (QStringList{
                                 s("0 Ābele Anna  -3 0"),
                                 s("1 Bērziņa Anna Ķivere -2 1"),
                                 s("1 Ceriņa Anna Ķivere 1 2"),
                                 s("1 Bērziņa Anna Cimdi 5 1"),
                                 s("0 Bērziņa Anna  10 0"),
                                 s("1 Ceriņa Anna Aizbāžņi 20 2"),
                                 s("2  Aizbāžņi 20 2"),
                             }));
    // The employee's workplaces by name, the unit of the employee.
    EXPECT_EQ(rows.at(0).workplaces, s("Krāsošana, Metināšana"));
    EXPECT_EQ(rows.at(0).unit, s("Ražošana"));
    EXPECT_EQ(rows.at(0).date, today.addDays(-3));
    EXPECT_EQ(rows.at(4).strVienID, birojs);

    const DeadlineCounts counts = countDeadlines(rows);
    EXPECT_EQ(counts.overdue, 2);
    EXPECT_EQ(counts.upcoming, 5);

    // The examination in 40 days comes in with a longer lead time.
    const QList<Deadline> longer = readDeadlines(db(), today, 60);
    ASSERT_EQ(longer.size(), 8);
    EXPECT_EQ(longer.last().employee, s("Ceriņa Anna"));
    EXPECT_EQ(longer.last().daysLeft, 40);
    // Lead time 0: the overdue ones and what falls due today.
    EXPECT_EQ(readDeadlines(db(), today, 0).size(), 2);
}

TEST_P(DeadlinesTest, LeadTimeIsKeptInTheSettingsFile)
{
    const QString ini = iniPath(home());
    EXPECT_EQ(readDeadlineLeadDays(ini), 30);
    for (const char *bad : {"abc", "-4", "99999"}) {
        QSettings(ini, QSettings::IniFormat).setValue(s("Opcijas/TerminiDienas"), s(bad));
        EXPECT_EQ(readDeadlineLeadDays(ini), 30) << bad;
    }

    scripted.answer(false);
    const auto window = startMainWindow();
    scripted.expectAllUsed();
    scripted.clear();
    scripted.onModal(s("fmOpcijas"), [](QDialog *d) {
        EXPECT_EQ(static_cast<QSpinBox *>(control(d, s("edTerminiDienas")))->value(), 30);
        fill(d, s("edTerminiDienas"), 60);
        click(d, s("buOK"));
        return -1;
    });
    click(window.get(), s("miIestatijumi"));
    EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value(s("Opcijas/TerminiDienas")).toInt(), 60);
    EXPECT_EQ(readDeadlineLeadDays(ini), 60);

    // The window opens with the lead time of the settings.
    scripted.onModal(s("fmTermini"), [](QDialog *d) {
        EXPECT_EQ(static_cast<QSpinBox *>(control(d, s("edDienas")))->value(), 60);
        EXPECT_EQ(static_cast<QTableView *>(control(d, s("gridTermini")))->model()->rowCount(), 8);
        return int(QDialog::Rejected);
    });
    click(window.get(), s("miTermini"));
    scripted.expectAllUsed();
}

TEST_P(DeadlinesTest, StartUpSaysHowManyAreOverdueAndDueAndOpensTheWindow)
{
    scripted.answer(true);
    bool opened = false;
    scripted.onModal(s("fmTermini"), [&](QDialog *) {
        opened = true;
        return int(QDialog::Rejected);
    });
    const auto window = startMainWindow();
    EXPECT_TRUE(opened);
    const QStringList texts = scripted.texts();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.last(), s("Termiņi: nokavēti 2, tuvāko 30 dienu laikā 5.\nVai atvērt termiņu sarakstu?"));

    // No: the window stays closed.
    scripted.clear();
    scripted.answer(false);
    const auto again = startMainWindow();
    EXPECT_TRUE(scripted.modalsRun().size() == 1); // only the first start's window
    scripted.expectAllUsed();
}

TEST_P(DeadlinesTest, NothingDueAsksNothing)
{
    db().exec(s("DELETE FROM IALidzPers"));
    db().exec(s("DELETE FROM IALidz"));
    db().exec(s("DELETE FROM Personals"));
    const auto window = startMainWindow();
    EXPECT_TRUE(scripted.shown().isEmpty());
}

TEST_P(DeadlinesTest, WindowFiltersByKindAndUnitAndExportsTheRowsShown)
{
    scripted.answer(false);
    const auto window = startMainWindow();
    scripted.expectAllUsed();
    QTemporaryDir out;
    const QString file = out.filePath(s("termini"));
    scripted.onModal(s("fmTermini"), [&](QDialog *d) {
        auto *grid = static_cast<QTableView *>(control(d, s("gridTermini")));
        EXPECT_EQ(grid->model()->rowCount(), 7);
        EXPECT_EQ(grid->model()->index(0, 0).data().toString(), s("Medicīniskā pārbaude"));
        EXPECT_EQ(grid->model()->index(0, 6).data().toString(), today.addDays(-3).toString(s("dd.MM.yyyy")));
        EXPECT_EQ(grid->model()->index(0, 7).data().toString(), s("-3"));
        EXPECT_EQ(grid->model()->index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
        EXPECT_FALSE(grid->model()->index(2, 0).data(Qt::ForegroundRole).isValid());

        fill(d, s("cbVeids"), 2); // issued equipment
        EXPECT_EQ(grid->model()->rowCount(), 4);
        fill(d, s("cbStrVien"), s("Birojs"));
        EXPECT_EQ(grid->model()->rowCount(), 2);
        EXPECT_EQ(static_cast<QLabel *>(control(d, s("lbSkaits")))->text(),
                  s("Nokavēti: 1    Tuvāko 30 dienu laikā: 1"));
        fill(d, s("cbVeids"), 0);
        EXPECT_EQ(grid->model()->rowCount(), 3); // stock belongs to no unit

        scripted.chooseFile(file);
        click(d, s("buExcel"));
        return int(QDialog::Rejected);
    });
    click(window.get(), s("miTermini"));
    scripted.expectAllUsed();

    const auto book = readWorkbook(file + s(".xlsx"));
    ASSERT_TRUE(book.has_value());
    ASSERT_EQ(book->size(), 1);
    const ReadSheet &sheet = book->first();
    EXPECT_EQ(sheet.name, s("Termiņi"));
    EXPECT_EQ(sheet.at(0, 0).text, s("Organizācijas nosaukums"));
    EXPECT_EQ(sheet.at(1, 0).date(), today);
    EXPECT_EQ(sheet.texts(4), (QStringList{s("Veids"), s("Darbinieks"), s("Struktūrvienība"), s("Darba vieta"),
                                           s("IA līdzeklis"), s("Skaits"), s("Termiņš"), s("Atlikušas dienas")}));
    ASSERT_EQ(sheet.rows.size(), 8);
    EXPECT_EQ(sheet.at(5, 1).text, s("Bērziņa Anna"));
    EXPECT_EQ(sheet.at(5, 5).type, SheetCell::Type::Number);
    EXPECT_EQ(sheet.at(5, 6).date(), today.addDays(-2));
    EXPECT_EQ(sheet.at(5, 7).number, -2);
    EXPECT_EQ(sheet.at(7, 0).text, s("Medicīniskā pārbaude"));
    EXPECT_EQ(sheet.at(7, 5).type, SheetCell::Type::Empty);
}

TEST_P(DeadlinesTest, DoubleClickGoesWhereTheDutyIsHandled)
{
    scripted.answer(false);
    const auto window = startMainWindow();
    window->chPersonals->setChecked(false);
    scripted.expectAllUsed();

    // An examination: the employee's first workplace by name in the tree; the
    // window closes.
    int result = -1;
    scripted.onModal(s("fmTermini"), [&](QDialog *d) {
        auto *grid = static_cast<QTableView *>(control(d, s("gridTermini")));
        grid->setCurrentIndex(grid->model()->index(0, 1));
        static_cast<TfmTermini *>(d)->gridTerminiDblClick();
        result = d->result();
        return -1;
    });
    click(window.get(), s("miTermini"));
    EXPECT_EQ(result, int(QDialog::Accepted));
    EXPECT_EQ(window->selectedStrVienID(), razosana);
    EXPECT_TRUE(window->chPersonals->isChecked());
    const TTreeNodeData *node = nodeData(window->selectedNode());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->VPersonalsID, vpOverdue);

    // An issue: the employee's equipment window; the deadlines stay open. The
    // window now opens on the unit chosen in the main window.
    QStringList modals;
    scripted.onModal(s("fmTermini"), [&](QDialog *d) {
        EXPECT_EQ(static_cast<QComboBox *>(control(d, s("cbStrVien")))->currentText(), s("Ražošana"));
        fill(d, s("cbStrVien"), 0);
        auto *grid = static_cast<QTableView *>(control(d, s("gridTermini")));
        grid->setCurrentIndex(grid->model()->index(1, 1));
        scripted.onModal(s("fmIALidzPers"), [&](QDialog *equipment) {
            modals << equipment->objectName();
            return int(QDialog::Rejected);
        });
        static_cast<TfmTermini *>(d)->gridTerminiDblClick();
        EXPECT_FALSE(d->result() == QDialog::Accepted);
        return int(QDialog::Rejected);
    });
    click(window.get(), s("miTermini"));
    EXPECT_EQ(modals, QStringList{s("fmIALidzPers")});

    // An employee at no workplace is said so.
    scripted.onModal(s("fmTermini"), [&](QDialog *d) {
        fill(d, s("cbStrVien"), 0);
        auto *grid = static_cast<QTableView *>(control(d, s("gridTermini")));
        grid->setCurrentIndex(grid->model()->index(4, 1)); // Bērziņa's examination
        static_cast<TfmTermini *>(d)->gridTerminiDblClick();
        return int(QDialog::Rejected);
    });
    scripted.clear();
    click(window.get(), s("miTermini"));
    EXPECT_EQ(scripted.last().text, s("Darbinieks nav piesaistīts nevienai darba vietai."));
    scripted.expectAllUsed();
}

RISKS_INSTANTIATE_ENGINE_TESTS(DeadlinesTest);

} // namespace risks::test
