// What falls due: the reader on both engines, the lead time in the settings,
// the start-up question, the window's filters, double click and export.

#include "support/AppFixture.h"

#include "shell/Options.h"
#include "app/OptionsDialog.h"
#include "data/Settings.h"
#include "deadlines/DeadlineCommands.h"
#include "deadlines/Deadlines.h"
#include "deadlines/Termini.h"
#include "print/ReportPreview.h"
#include "support/ReportTestSupport.h"
#include "support/SheetReader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QSettings>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace risks::test {

// Relative to "today": an examination 3 days overdue, one in 10 days, one in
// 40 days, one without a date; an issue ending tomorrow, one without
// validity, one already ended 2 days ago; stock valid until a date with
// pieces left, stock whose pieces are all issued, stock valid for a period.
class DeadlinesTest : public AppTest
{
protected:
    // Builds the fixture on top of the base setup, returning early when that setup skipped the
    // test or failed fatally so that no rows are added in those cases.
    void SetUp() override
    {
        AppTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        // Every date below is an offset from today, so expected days left such as -3 for Ābele
        // hold on whichever day the tests run.
        today = QDate::currentDate();
        razosana = add(u"StrVien"_s, {{u"StrVien"_s, u"Ražošana"_s}});
        birojs = add(u"StrVien"_s, {{u"StrVien"_s, u"Birojs"_s}});
        const int cehs = add(u"Vide"_s, {{u"StrVienID"_s, razosana}, {u"Vide"_s, u"Cehs"_s}});
        const int metinasana = add(u"Vieta"_s, {{u"VideID"_s, cehs}, {u"Vieta"_s, u"Metināšana"_s}});
        const int krasosana = add(u"Vieta"_s, {{u"VideID"_s, cehs}, {u"Vieta"_s, u"Krāsošana"_s}});
        // Adds an employee named Anna in the given unit with next as the next examination date; a
        // null QVariant leaves it unset, as for Dārziņa, who never appears in the lists.
        const auto person = [&](int unit, const char *surname, const QVariant &next) {
            return add(u"Personals"_s, {{u"StrVienID"_s, unit}, {u"Uzvards"_s, QString::fromUtf8(surname)}, {u"Vards"_s, u"Anna"_s},
                                        {u"DatMedParbNak"_s, next}});
        };
        overdue = person(razosana, "Ābele", today.addDays(-3));
        soon = person(birojs, "Bērziņa", today.addDays(10));
        later = person(razosana, "Ceriņa", today.addDays(40));
        person(razosana, "Dārziņa", QVariant());
        // Ābele is linked to two workplaces; Metināšana is added first, but the lists give them by
        // name as Krāsošana, Metināšana, and vpOverdue keeps the Krāsošana link that a double
        // click is expected to select.
        add(u"VPersonals"_s, {{u"VietaID"_s, metinasana}, {u"PersonalsID"_s, overdue}});
        vpOverdue = add(u"VPersonals"_s, {{u"VietaID"_s, krasosana}, {u"PersonalsID"_s, overdue}});

        const int group = add(u"IALidzGrupa"_s, {{u"IALidzGrupaKods"_s, u"A1"_s}, {u"IALidzGrupa"_s, u"Galva"_s}});
        // Helmet stock has no validity date of its own, so only its issues appear: Ceriņa's 2
        // pieces ending tomorrow and Bērziņa's 1 piece that ended 2 days ago; Ceriņa's other issue
        // has no Derigums and gives no row.
        const int helmet = add(u"IALidz"_s, {{u"IALidzGrupaID"_s, group}, {u"IALidz"_s, u"Ķivere"_s},
                                             {u"Skaits"_s, 10}, {u"Periods"_s, 12}, {u"Likvidets"_s, 0}});
        add(u"IALidzPers"_s, {{u"IALidzID"_s, helmet}, {u"PersonalsID"_s, later}, {u"IzsnSkaits"_s, 2},
                              {u"Derigums"_s, today.addDays(1)}});
        add(u"IALidzPers"_s, {{u"IALidzID"_s, helmet}, {u"PersonalsID"_s, later}, {u"IzsnSkaits"_s, 1}});
        add(u"IALidzPers"_s, {{u"IALidzID"_s, helmet}, {u"PersonalsID"_s, soon}, {u"IzsnSkaits"_s, 1},
                              {u"Derigums"_s, today.addDays(-2)}});
        // Earplug stock valid until day 20 appears both as Ceriņa's issue and as a stock row of
        // its own with 2 pieces, which sorts after the issue at the same 20 days.
        const int plugs = add(u"IALidz"_s, {{u"IALidzGrupaID"_s, group}, {u"IALidz"_s, u"Aizbāžņi"_s},
                                            {u"Skaits"_s, 5}, {u"Likvidets"_s, 1}, {u"Periods"_s, 0},
                                            {u"Derigums"_s, today.addDays(20)}});
        add(u"IALidzPers"_s, {{u"IALidzID"_s, plugs}, {u"PersonalsID"_s, later}, {u"IzsnSkaits"_s, 2},
                              {u"Derigums"_s, today.addDays(20)}});
        // Glove stock has 1 piece and it is issued to Bērziņa, so only the issue ending in 5 days
        // is listed and the stock gives no row.
        const int gone = add(u"IALidz"_s, {{u"IALidzGrupaID"_s, group}, {u"IALidz"_s, u"Cimdi"_s},
                                           {u"Skaits"_s, 1}, {u"Periods"_s, 0}, {u"Derigums"_s, today.addDays(5)}});
        add(u"IALidzPers"_s, {{u"IALidzID"_s, gone}, {u"PersonalsID"_s, soon}, {u"IzsnSkaits"_s, 1},
                              {u"Derigums"_s, today.addDays(5)}});
    }

    // Flattens each deadline to kind, employee, item, days left and pieces; arg(d.employee,
    // d.item) fills %2 and %3 in one call, so an examination's empty item leaves two spaces, as in
    // "0 Ābele Anna  -3 0", and stock's empty employee does the same.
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
    // Ids that later tests look up; vpOverdue is the workplace link that a double click on Ābele's
    // examination should select.
    int razosana = 0, birojs = 0, overdue = 0, soon = 0, later = 0, vpOverdue = 0;
};

TEST_P(DeadlinesTest, ListsWhatFallsDueWithinTheLeadTimeByDate)
{
    // With a 30 day lead the rows come by days left from -3 to 20, kind 0 being an examination, 1
    // an issue and 2 stock; Ceriņa's examination at 40 days and every undated record stay out.
    const QList<Deadline> rows = readDeadlines(db(), today, 30);
    EXPECT_EQ(summary(rows), (QStringList{
                                 u"0 Ābele Anna  -3 0"_s,
                                 u"1 Bērziņa Anna Ķivere -2 1"_s,
                                 u"1 Ceriņa Anna Ķivere 1 2"_s,
                                 u"1 Bērziņa Anna Cimdi 5 1"_s,
                                 u"0 Bērziņa Anna  10 0"_s,
                                 u"1 Ceriņa Anna Aizbāžņi 20 2"_s,
                                 u"2  Aizbāžņi 20 2"_s,
                             }));
    // The employee's workplaces by name, the unit of the employee.
    EXPECT_EQ(rows.at(0).workplaces, u"Krāsošana, Metināšana"_s);
    EXPECT_EQ(rows.at(0).unit, u"Ražošana"_s);
    EXPECT_EQ(rows.at(0).date, today.addDays(-3));
    EXPECT_EQ(rows.at(4).strVienID, birojs);

    // Overdue counts the two rows below zero, -3 and -2; upcoming counts the other five, days 1 to
    // 20.
    const DeadlineCounts counts = countDeadlines(rows);
    EXPECT_EQ(counts.overdue, 2);
    EXPECT_EQ(counts.upcoming, 5);

    // The examination in 40 days comes in with a longer lead time.
    const QList<Deadline> longer = readDeadlines(db(), today, 60);
    // A 60 day lead adds only Ceriņa's examination, giving 8 rows, and it sorts last at 40 days.
    ASSERT_EQ(longer.size(), 8);
    EXPECT_EQ(longer.last().employee, u"Ceriņa Anna"_s);
    EXPECT_EQ(longer.last().daysLeft, 40);
    // Lead time 0: the overdue ones and what falls due today.
    EXPECT_EQ(readDeadlines(db(), today, 0).size(), 2);
}

TEST_P(DeadlinesTest, ADayZeroDateIsADateNotEntered)
{
    // The summary of the fixture alone; an employee and an issue dated 30 December 1899 must leave
    // it unchanged, so that date counts as not entered.
    const QStringList before = summary(readDeadlines(db(), today, 30));
    const QDate dayZero(1899, 12, 30);
    const int person = add(u"Personals"_s, {{u"StrVienID"_s, razosana}, {u"Uzvards"_s, u"Egle"_s},
                                            {u"Vards"_s, u"Anna"_s}, {u"DatMedParbNak"_s, dayZero}});
    const int group = add(u"IALidzGrupa"_s, {{u"IALidzGrupaKods"_s, u"B2"_s}, {u"IALidzGrupa"_s, u"Kājas"_s}});
    const int boots = add(u"IALidz"_s, {{u"IALidzGrupaID"_s, group}, {u"IALidz"_s, u"Zābaki"_s},
                                        {u"Skaits"_s, 3}, {u"Periods"_s, 12}, {u"Likvidets"_s, 0}});
    add(u"IALidzPers"_s, {{u"IALidzID"_s, boots}, {u"PersonalsID"_s, person}, {u"IzsnSkaits"_s, 1},
                          {u"Derigums"_s, dayZero}});
    EXPECT_EQ(summary(readDeadlines(db(), today, 30)), before);
}

TEST_P(DeadlinesTest, LeadTimeIsKeptInTheSettingsFile)
{
    const QString ini = iniPath(home());
    // Without a stored value the lead time is 30; text, a negative number and 99999 each fall back
    // to 30 as well.
    EXPECT_EQ(readDeadlineLeadDays(ini), 30);
    for (const char *bad : {"abc", "-4", "99999"}) {
        QSettings(ini, QSettings::IniFormat).setValue(u"Opcijas/TerminiDienas"_s, QString::fromUtf8(bad));
        EXPECT_EQ(readDeadlineLeadDays(ini), 30) << bad;
    }

    // Answers no to the start-up question so the deadlines window does not open during start;
    // expectAllUsed then checks the answer was taken.
    scripted.answer(false);
    const auto window = startMainWindow();
    scripted.expectAllUsed();
    scripted.clear();
    // The options dialog must show the current lead time, 30; entering 60 and pressing OK is
    // expected to write it to the settings file.
    scripted.onModal(u"fmOpcijas"_s, [](QDialog *d) {
        EXPECT_EQ(static_cast<QSpinBox *>(control(d, u"edTerminiDienas"_s))->value(), 30);
        fill(d, u"edTerminiDienas"_s, 60);
        click(d, u"buOK"_s);
        return -1;
    });
    click(window.get(), u"miIestatijumi"_s);
    EXPECT_EQ(QSettings(ini, QSettings::IniFormat).value(u"Opcijas/TerminiDienas"_s).toInt(), 60);
    EXPECT_EQ(readDeadlineLeadDays(ini), 60);

    // The window opens with the lead time of the settings.
    scripted.onModal(u"fmTermini"_s, [](QDialog *d) {
        // With 60 days the window lists 8 rows, the same as readDeadlines with a 60 day lead.
        EXPECT_EQ(static_cast<QSpinBox *>(control(d, u"edDienas"_s))->value(), 60);
        EXPECT_EQ(static_cast<QTableView *>(control(d, u"gridTermini"_s))->model()->rowCount(), 8);
        return int(QDialog::Rejected);
    });
    click(window.get(), u"miTermini"_s);
    scripted.expectAllUsed();
}

TEST_P(DeadlinesTest, StartUpSaysHowManyAreOverdueAndDueAndOpensTheWindow)
{
    // Answering yes opens the deadlines window; the question states 2 overdue and 5 due, the
    // counts of the 30 day list.
    scripted.answer(true);
    bool opened = false;
    scripted.onModal(u"fmTermini"_s, [&](QDialog *) {
        opened = true;
        return int(QDialog::Rejected);
    });
    const auto window = startMainWindow();
    EXPECT_TRUE(opened);
    const QStringList texts = scripted.texts();
    ASSERT_FALSE(texts.isEmpty());
    EXPECT_EQ(texts.last(), u"Termiņi: nokavēti 2, tuvāko 30 dienu laikā 5.\nVai atvērt termiņu sarakstu?"_s);

    // No: the window stays closed.
    scripted.clear();
    // A second start answered no runs no further modal, so modalsRun still holds only the first
    // start's window.
    scripted.answer(false);
    const auto again = startMainWindow();
    EXPECT_TRUE(scripted.modalsRun().size() == 1); // only the first start's window
    scripted.expectAllUsed();
}

TEST_P(DeadlinesTest, NothingDueAsksNothing)
{
    // Each delete runs inside transact, since a write outside it is refused; with no employees and
    // no stock nothing falls due and no message at all is shown.
    db().transact([&] { db().exec(u"DELETE FROM IALidzPers"_s); });
    db().transact([&] { db().exec(u"DELETE FROM IALidz"_s); });
    db().transact([&] { db().exec(u"DELETE FROM Personals"_s); });
    const auto window = startMainWindow();
    EXPECT_TRUE(scripted.shown().isEmpty());
}

TEST_P(DeadlinesTest, WindowFiltersByKindAndUnitAndExportsTheRowsShown)
{
    scripted.answer(false);
    const auto window = startMainWindow();
    scripted.expectAllUsed();
    QTemporaryDir out;
    const QString file = out.filePath(u"termini"_s);
    scripted.onModal(u"fmTermini"_s, [&](QDialog *d) {
        auto *grid = static_cast<QTableView *>(control(d, u"gridTermini"_s));
        // The window opens with the 7 rows of the 30 day list; row 0 is Ābele's examination dated
        // 3 days ago and shown in red, while row 2, Ceriņa's issue ending tomorrow, has no colour
        // set.
        EXPECT_EQ(grid->model()->rowCount(), 7);
        EXPECT_EQ(grid->model()->index(0, 0).data().toString(), u"Medicīniskā pārbaude"_s);
        EXPECT_EQ(grid->model()->index(0, 6).data().toString(), today.addDays(-3).toString(u"dd.MM.yyyy"_s));
        EXPECT_EQ(grid->model()->index(0, 7).data().toString(), u"-3"_s);
        EXPECT_EQ(grid->model()->index(0, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
        EXPECT_FALSE(grid->model()->index(2, 0).data(Qt::ForegroundRole).isValid());

        // Issued equipment leaves the 4 issues; Birojs then keeps Bērziņa's helmet at -2 and
        // gloves at 5, one overdue and one due, as the label counts.
        fill(d, u"cbVeids"_s, 2); // issued equipment
        EXPECT_EQ(grid->model()->rowCount(), 4);
        fill(d, u"cbStrVien"_s, u"Birojs"_s);
        EXPECT_EQ(grid->model()->rowCount(), 2);
        EXPECT_EQ(static_cast<QLabel *>(control(d, u"lbSkaits"_s))->text(),
                  u"Nokavēti: 1    Tuvāko 30 dienu laikā: 1"_s);
        // All kinds again within Birojs gives 3 rows by adding Bērziņa's examination; the earplug
        // stock row stays out because stock has no unit.
        fill(d, u"cbVeids"_s, 0);
        EXPECT_EQ(grid->model()->rowCount(), 3); // stock belongs to no unit

        // The file is chosen without an extension, and the workbook is read back from the file
        // name plus .xlsx.
        scripted.chooseFile(file);
        click(d, u"buExcel"_s);
        return int(QDialog::Rejected);
    });
    click(window.get(), u"miTermini"_s);
    scripted.expectAllUsed();

    const auto book = readWorkbook(file + u".xlsx"_s);
    ASSERT_TRUE(book.has_value());
    ASSERT_EQ(book->size(), 1);
    const ReadSheet &sheet = book->first();
    EXPECT_EQ(sheet.name, u"Termiņi"_s);
    EXPECT_EQ(sheet.at(0, 0).text, u"Organizācijas nosaukums"_s);
    EXPECT_EQ(sheet.at(1, 0).date(), today);
    // Rows 0 to 3 come before the column names in row 4, and the 3 exported rows start at row 5 in
    // the filtered order, so the sheet has 8 rows.
    EXPECT_EQ(sheet.texts(4), (QStringList{u"Veids"_s, u"Darbinieks"_s, u"Struktūrvienība"_s, u"Darba vieta"_s,
                                           u"IA līdzeklis"_s, u"Skaits"_s, u"Termiņš"_s, u"Atlikušas dienas"_s}));
    ASSERT_EQ(sheet.rows.size(), 8);
    EXPECT_EQ(sheet.at(5, 1).text, u"Bērziņa Anna"_s);
    EXPECT_EQ(sheet.at(5, 5).type, SheetCell::Type::Number);
    EXPECT_EQ(sheet.at(5, 6).date(), today.addDays(-2));
    EXPECT_EQ(sheet.at(5, 7).number, -2);
    // An examination has no pieces, so its Skaits cell is empty rather than 0.
    EXPECT_EQ(sheet.at(7, 0).text, u"Medicīniskā pārbaude"_s);
    EXPECT_EQ(sheet.at(7, 5).type, SheetCell::Type::Empty);
}

TEST_P(DeadlinesTest, DoubleClickGoesWhereTheDutyIsHandled)
{
    scripted.answer(false);
    const auto window = startMainWindow();
    // Unchecked first, so that the double click on an examination can be seen turning it on.
    window->chPersonals->setChecked(false);
    scripted.expectAllUsed();

    // An examination: the employee's first workplace by name in the tree; the
    // window closes.
    int result = -1;
    scripted.onModal(u"fmTermini"_s, [&](QDialog *d) {
        auto *grid = static_cast<QTableView *>(control(d, u"gridTermini"_s));
        // Row 0 is Ābele's examination; the double click should accept the dialog and select
        // Ražošana and the Krāsošana link, the first of her workplaces by name.
        grid->setCurrentIndex(grid->model()->index(0, 1));
        static_cast<TfmTermini *>(d)->gridTerminiDblClick();
        result = d->result();
        return -1;
    });
    click(window.get(), u"miTermini"_s);
    EXPECT_EQ(result, int(QDialog::Accepted));
    EXPECT_EQ(window->selectedStrVienID(), razosana);
    EXPECT_TRUE(window->chPersonals->isChecked());
    const TTreeNodeData *node = nodeData(window->selectedNode());
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->VPersonalsID, vpOverdue);

    // An issue: the employee's equipment window; the deadlines stay open.
    // The window opens on every unit whatever unit the main window shows.
    QStringList modals;
    scripted.onModal(u"fmTermini"_s, [&](QDialog *d) {
        // The unit filter starts at every unit although the main window still shows Ražošana; row
        // 1 is Bērziņa's overdue helmet, whose double click opens the equipment window and leaves
        // the deadlines dialog not accepted.
        EXPECT_EQ(static_cast<QComboBox *>(control(d, u"cbStrVien"_s))->currentIndex(), 0);
        auto *grid = static_cast<QTableView *>(control(d, u"gridTermini"_s));
        grid->setCurrentIndex(grid->model()->index(1, 1));
        scripted.onModal(u"fmIALidzPers"_s, [&](QDialog *equipment) {
            modals << equipment->objectName();
            return int(QDialog::Rejected);
        });
        static_cast<TfmTermini *>(d)->gridTerminiDblClick();
        EXPECT_FALSE(d->result() == QDialog::Accepted);
        return int(QDialog::Rejected);
    });
    click(window.get(), u"miTermini"_s);
    EXPECT_EQ(modals, QStringList{u"fmIALidzPers"_s});

    // An employee at no workplace is said so.
    scripted.onModal(u"fmTermini"_s, [&](QDialog *d) {
        // Row 4 is Bērziņa's examination in 10 days; she has no workplace link, so a message is
        // shown, and clear comes before the click so that last() is that message.
        fill(d, u"cbStrVien"_s, 0);
        auto *grid = static_cast<QTableView *>(control(d, u"gridTermini"_s));
        grid->setCurrentIndex(grid->model()->index(4, 1)); // Bērziņa's examination
        static_cast<TfmTermini *>(d)->gridTerminiDblClick();
        return int(QDialog::Rejected);
    });
    scripted.clear();
    click(window.get(), u"miTermini"_s);
    EXPECT_EQ(scripted.last().text, u"Darbinieks nav piesaistīts nevienai darba vietai."_s);
    scripted.expectAllUsed();
}

// Whatever the main window shows, the window opens on every unit and kind,
// so stock and employees without a unit are there and the counts agree with
// the start-up question. Days left are counted from the printout date, which
// the title, the printout and the workbook state with every filter set.
TEST_P(DeadlinesTest, OpensOnEverythingAndStatesItsDateAndFiltersWherever)
{
    // An employee with no unit and an examination in 4 days raises the start-up count of due items
    // from 5 to 6 and the window's rows from 7 to 8.
    add(u"Personals"_s, {{u"Uzvards"_s, u"Bez vienības"_s}, {u"Vards"_s, u"Anna"_s},
                         {u"DatMedParbNak"_s, today.addDays(4)}});
    scripted.answer(false);
    const auto window = startMainWindow();
    EXPECT_EQ(scripted.last().text, u"Termiņi: nokavēti 2, tuvāko 30 dienu laikā 6.\nVai atvērt termiņu sarakstu?"_s);
    scripted.expectAllUsed();
    // The main window is set to Birojs with a printout date 2 days ahead, to show that the window
    // ignores the unit yet counts days from that date.
    window->selectUnit(birojs);
    const QDate printDate = today.addDays(2);
    window->dpDatumsDruka->setDate(printDate);
    const QString dateText = printDate.toString(u"dd.MM.yyyy"_s);

    QTemporaryDir out;
    const QString file = out.filePath(u"termini"_s);
    const QString filtered = u"dienas skaitītas no "_s + dateText + u"; struktūrvienība: Birojs; veids: Izsniegts IAL"_s;
    scripted.onModal(u"fmTermini"_s, [&](QDialog *d) {
        auto *grid = static_cast<QTableView *>(control(d, u"gridTermini"_s));
        EXPECT_EQ(static_cast<QComboBox *>(control(d, u"cbStrVien"_s))->currentIndex(), 0);
        EXPECT_EQ(static_cast<QComboBox *>(control(d, u"cbVeids"_s))->currentIndex(), 0);
        EXPECT_EQ(grid->model()->rowCount(), 8) << "every unit, the employee without one and stock";
        // With no filter set, the title names the lead time and the printout date.
        EXPECT_EQ(d->windowTitle(), u"Termiņi (nokavētie un tuvāko 30 dienu) — dienas skaitītas no "_s + dateText);
        // Ābele's examination 3 days before today is 5 days before the printout date.
        EXPECT_EQ(grid->model()->index(0, 7).data().toString(), u"-5"_s);

        // Every heading and every text in view whole.
        const QFontMetrics cells = grid->fontMetrics();
        // Each column must fit its heading with 8 pixels to spare and every cell text in view with
        // 6.
        const QFontMetrics headings = grid->horizontalHeader()->fontMetrics();
        for (int c = 0; c < grid->model()->columnCount(); ++c) {
            const QString heading = grid->model()->headerData(c, Qt::Horizontal).toString();
            EXPECT_GE(grid->columnWidth(c), headings.horizontalAdvance(heading) + 8) << heading.toStdString();
            for (int r = 0; r < grid->model()->rowCount(); ++r) {
                const QString text = grid->model()->index(r, c).data().toString();
                EXPECT_GE(grid->columnWidth(c), cells.horizontalAdvance(text) + 6) << text.toStdString();
            }
        }

        // With Birojs and issued equipment 2 rows remain, and the title adds both filters after
        // the date.
        fill(d, u"cbStrVien"_s, u"Birojs"_s);
        fill(d, u"cbVeids"_s, 2);
        EXPECT_EQ(grid->model()->rowCount(), 2);
        EXPECT_EQ(d->windowTitle(), u"Termiņi (nokavētie un tuvāko 30 dienu) — "_s + filtered);

        // The first page of the print preview must carry the same filter line and the printout
        // date.
        scripted.onModal(u"fmPreview"_s, [&](QDialog *preview) {
            const QStringList texts = pageTexts(static_cast<TfmPreview *>(preview)->document(), 0);
            EXPECT_TRUE(texts.contains(filtered)) << texts.join(u'|').toStdString();
            EXPECT_TRUE(texts.contains(dateText));
            return int(QDialog::Rejected);
        });
        click(d, u"buDrukat"_s);
        scripted.chooseFile(file);
        click(d, u"buExcel"_s);
        return int(QDialog::Rejected);
    });
    click(window.get(), u"miTermini"_s);
    scripted.expectAllUsed();

    const auto book = readWorkbook(file + u".xlsx"_s);
    ASSERT_TRUE(book.has_value());
    const ReadSheet &sheet = book->first();
    // Row 1 holds the printout date rather than today, and row 2 the filtered title; 5 rows before
    // the data plus 2 data rows give 7.
    EXPECT_EQ(sheet.at(1, 0).date(), printDate);
    EXPECT_EQ(sheet.at(2, 0).text, u"Termiņi (nokavētie un tuvāko 30 dienu) — "_s + filtered);
    ASSERT_EQ(sheet.rows.size(), 7);
    // -2 days from today is -4 days from a printout date 2 days later.
    EXPECT_EQ(sheet.at(5, 7).number, -4) << "Bērziņa's issue ended 2 days before today";
}

TEST_P(DeadlinesTest, TheStartUpQuestionIsASettingAskedUnlessTurnedOff)
{
    scripted.answer(false);
    const auto window = startMainWindow();
    scripted.expectAllUsed();
    scripted.onModal(u"fmOpcijas"_s, [](QDialog *d) {
        // The question is on by default; unticking it and pressing OK stores 0 under
        // Opcijas/TerminiJautat.
        EXPECT_TRUE(static_cast<QCheckBox *>(control(d, u"chTerminiJautat"_s))->isChecked());
        fill(d, u"chTerminiJautat"_s, false);
        click(d, u"buOK"_s);
        return -1;
    });
    click(window.get(), u"miIestatijumi"_s);
    EXPECT_EQ(QSettings(iniPath(home()), QSettings::IniFormat).value(u"Opcijas/TerminiJautat"_s).toInt(), 0);

    scripted.clear();
    const auto quiet = startMainWindow();
    // The reminders of expired dates stay; the question is not asked.
    EXPECT_EQ(scripted.shown().size(), 2) << scripted.texts().join(u'|').toStdString();
    for (const ScriptedUser::Shown &shown : scripted.shown())
        EXPECT_NE(shown.kind, MessageKind::Question);

    // Turning the setting back on through writeDeadlineQuestionSetting brings the question back,
    // still counting 2 overdue.
    writeDeadlineQuestionSetting(iniPath(home()), true);
    scripted.answer(false);
    const auto asking = startMainWindow();
    EXPECT_TRUE(scripted.last().text.startsWith(u"Termiņi: nokavēti 2"_s));
    scripted.expectAllUsed();
}

RISKS_INSTANTIATE_ENGINE_TESTS(DeadlinesTest);

} // namespace risks::test
