// The planning of medical examinations, driven as a user would: the filters
// of the employee list, the harmful factors over all workplaces, editing the
// dates, and the card options with the employee choice.

#include "support/AppFixture.h"
#include "support/ReportTestSupport.h"

#include "shell/DetailGrid.h"
#include "data/Texts.h"
#include "medical/ExamPlan.h"
#include "medical/PersParb.h"
#include "medical/PersParbDatumi.h"
#include "medical/PersParbNosac.h"
#include "medical/PersParbNosacVisi.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QCoreApplication>
#include <QWheelEvent>
#include <QTest>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace risks::test {

// Tests the medical examination planning window by driving it through the main window's menu, with
// scripted handlers for every modal dialog it opens. SetUp seeds two units and eight employees
// whose next examination dates sit on month and year edges. It also seeds workplaces whose risks
// lead to harmful factors, and the company's signatories, then starts the main window. Each test
// opens the planning window through withWindow and works its controls with fill, click and
// trigger. A nested dialog is handled only if its onModal handler is registered before the click
// that opens it, and message boxes are answered in advance with scripted.answer. The fixture is
// parameterized and instantiated by the macro at the end of the namespace.
class ExamPlanningTest : public AppTest
{
protected:
    // Employees by their next examination day. Two units; one employee stands at
    // two workplaces with different harmful factors.
    struct Staff
    {
        // Every field holds the row id returned by add. A field stays zero when SetUp returned
        // early.
        int razosana = 0, birojs = 0;
        int agrais = 0;     // 15.06.2001, years overdue
        int februara = 0;   // 29.02.2004
        int marta = 0;      // 31.03.2004
        int aprila = 0;     // 01.04.2004
        int decembra = 0;   // 31.12.2004
        int nakamgada = 0;  // 01.01.2005
        int bezDatuma = 0;  // no next examination
        int biroja = 0;     // 10.03.2004, the other unit
        // Seeded as appendix 1 with period 2 for Troksnis, appendix 1 with period 1 for Putekļi,
        // and appendix 2 with period 3 for Darbs augstumā. These are the three columns the factor
        // grid shows.
        int troksnis = 0, putekli = 0, augstums = 0; // harmful factors
    };

    void SetUp() override
    {
        AppTest::SetUp();
        // Without a started base fixture there is no database to seed, so nothing below may run.
        if (IsSkipped() || HasFatalFailure())
            return;
        // add's return value is used as the foreign key of later rows, so the order of these
        // inserts matters: parents first.
        st.razosana = add(u"StrVien"_s, {{u"StrVien"_s, u"Ražošana"_s}});
        st.birojs = add(u"StrVien"_s, {{u"StrVien"_s, u"Birojs"_s}});
        // The one position shared by every employee, so the list's position column reads
        // Metinātājs for anyone.
        const int amats = add(u"Amats"_s, {{u"Amats"_s, u"Metinātājs"_s}, {u"AmatsKods"_s, u"7212"_s}});
        // Every employee is named Jānis, hired 02.05.2000 and given the same position. When next
        // is invalid, DatMedParbNak is left out of the row, so Bezdatuma has no stored date at
        // all.
        const auto employee = [&](int unit, const char *surname, const QDate &next) {
            QVariantMap v{{u"StrVienID"_s, unit}, {u"Uzvards"_s, QString::fromUtf8(surname)}, {u"Vards"_s, u"Jānis"_s},
                          {u"AmatsID"_s, amats}, {u"PienDat"_s, QDate(2000, 5, 2)}};
            if (next.isValid())
                v.insert(u"DatMedParbNak"_s, next);
            return add(u"Personals"_s, v);
        };
        // Inserted in alphabetical order of surname within Ražošana, so insertion order and
        // surname order agree. The expected id lists below are written in that order.
        st.agrais = employee(st.razosana, "Agrais", QDate(2001, 6, 15));
        st.aprila = employee(st.razosana, "Aprīļa", QDate(2004, 4, 1));
        st.bezDatuma = employee(st.razosana, "Bezdatuma", QDate());
        st.decembra = employee(st.razosana, "Decembra", QDate(2004, 12, 31));
        st.februara = employee(st.razosana, "Februāra", QDate(2004, 2, 29));
        st.marta = employee(st.razosana, "Marta", QDate(2004, 3, 31));
        st.nakamgada = employee(st.razosana, "Nākamgada", QDate(2005, 1, 1));
        // The only employee of Birojs, inserted last.
        st.biroja = employee(st.birojs, "Biroja", QDate(2004, 3, 10));

        // Marta works at Metināšana and at Krāsošana; Agrais only at Metināšana.
        const int cehs = add(u"Vide"_s, {{u"StrVienID"_s, st.razosana}, {u"Vide"_s, u"Cehs"_s}});
        // Two workplaces of the same Cehs environment. Marta is linked to both, Agrais only to
        // Metināšana, and nobody else to any workplace.
        const int metinasana = add(u"Vieta"_s, {{u"VideID"_s, cehs}, {u"Vieta"_s, u"Metināšana"_s}});
        const int krasosana = add(u"Vieta"_s, {{u"VideID"_s, cehs}, {u"Vieta"_s, u"Krāsošana"_s}});
        add(u"VPersonals"_s, {{u"VietaID"_s, metinasana}, {u"PersonalsID"_s, st.marta}});
        add(u"VPersonals"_s, {{u"VietaID"_s, krasosana}, {u"PersonalsID"_s, st.marta}});
        add(u"VPersonals"_s, {{u"VietaID"_s, metinasana}, {u"PersonalsID"_s, st.agrais}});
        const int faktors = add(u"Faktors"_s, {{u"Faktors"_s, u"Fizikālie"_s}});
        const int risks1 = add(u"Risks"_s, {{u"FaktorsID"_s, faktors}, {u"Risks"_s, u"Troksnis"_s}});
        const int risks2 = add(u"Risks"_s, {{u"FaktorsID"_s, faktors}, {u"Risks"_s, u"Putekļi"_s}});
        st.troksnis = add(u"Kaitigums"_s, {{u"Kaitigums"_s, u"Troksnis"_s}, {u"Pielikums"_s, 1}, {u"ParbPeriods"_s, 2}});
        st.putekli = add(u"Kaitigums"_s, {{u"Kaitigums"_s, u"Putekļi"_s}, {u"Pielikums"_s, 1}, {u"ParbPeriods"_s, 1}});
        st.augstums = add(u"Kaitigums"_s, {{u"Kaitigums"_s, u"Darbs augstumā"_s}, {u"Pielikums"_s, 2}, {u"ParbPeriods"_s, 3}});
        // VRisks ties a risk to a workplace. Putekļi reaches Metināšana through vr2 and Krāsošana
        // through vr3, so Marta gets it twice, which is the duplicate the factor test expects to
        // see once.
        const int vr1 = add(u"VRisks"_s, {{u"VietaID"_s, metinasana}, {u"RisksID"_s, risks1}});
        const int vr2 = add(u"VRisks"_s, {{u"VietaID"_s, metinasana}, {u"RisksID"_s, risks2}});
        const int vr3 = add(u"VRisks"_s, {{u"VietaID"_s, krasosana}, {u"RisksID"_s, risks2}});
        add(u"VRisksKaitigums"_s, {{u"VRisksID"_s, vr1}, {u"KaitigumsID"_s, st.troksnis}});
        add(u"VRisksKaitigums"_s, {{u"VRisksID"_s, vr2}, {u"KaitigumsID"_s, st.putekli}});
        add(u"VRisksKaitigums"_s, {{u"VRisksID"_s, vr3}, {u"KaitigumsID"_s, st.putekli}});
        // Darbs augstumā reaches only Krāsošana, so Agrais, who works only at Metināšana, does not
        // get it.
        add(u"VRisksKaitigums"_s, {{u"VRisksID"_s, vr3}, {u"KaitigumsID"_s, st.augstums}});

        // The company's head and responsible person. The card options dialog shows them as its
        // default signatories.
        add(u"Uznemums"_s, {{u"VadAmats"_s, u"Valdes priekšsēdētājs"_s}, {u"VadUzvards"_s, u"Ozols"_s},
                            {u"PersAmats"_s, u"Darba aizsardzības speciālists"_s}, {u"PersUzvards"_s, u"Liepa"_s}});
        scripted.answer(false); // not now to the deadlines
        main = startMainWindow();
        scripted.clear(); // the start-up reminders
    }

    // Opens the planning window from the menu and hands it to the steps.
    void withWindow(const std::function<void(TfmPersParb &)> &steps)
    {
        bool ran = false;
        scripted.onModal(u"fmPersParb"_s, [&](QDialog *d) {
            ran = true;
            steps(*static_cast<TfmPersParb *>(d));
            return int(QDialog::Rejected);
        });
        // Runs the menu action. The handler registered above runs while the window is modal, and
        // returning Rejected closes it.
        trigger(main.get(), u"miPersParb"_s);
        // Fails when the action did not open a modal named fmPersParb, because then steps never
        // ran.
        EXPECT_TRUE(ran);
    }

    // Sets all five filters in this order, so each call starts from a known state regardless of
    // the previous one. Unit index 0 is every unit, and month 0 is every month, with index 12
    // being December.
    static void choose(TfmPersParb &w, int unitIndex, bool byYear, int year, int month, bool overdue)
    {
        fill(&w, u"cbStrVien"_s, unitIndex);
        fill(&w, u"chNakParbGads"_s, byYear);
        fill(&w, u"UpDownNakParbGads"_s, year);
        fill(&w, u"cbMenesis"_s, month);
        fill(&w, u"chVisi"_s, overdue);
    }

    static void selectEmployee(TfmPersParb &w, int personalsID)
    {
        // indexOf yields -1 for an employee the current filters do not list. ASSERT_GE then fails
        // and returns from this helper only, leaving the test to go on.
        const int row = int(w.listedPersonalsIDs().indexOf(personalsID));
        ASSERT_GE(row, 0);
        // Moving the current index is what makes the window show that employee's details and
        // harmful factors.
        w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(row, 0));
    }

    QVariant stored(int personalsID, const char *field)
    {
        // The column name goes into the query text and the id is bound as a parameter. A NULL
        // column comes back as a null QVariant, which the tests check with isNull.
        return db().scalar(u"SELECT %1 FROM Personals WHERE PersonalsID = ?"_s.arg(QString::fromUtf8(field)), {personalsID});
    }

    Staff st;
    // Kept for the whole test, because every window is opened through its menu.
    std::unique_ptr<TfmMain> main;
};

TEST_P(ExamPlanningTest, FiltersByUnitYearMonthAndOverdue)
{
    // Chosen before the window opens, so the planning window starts filtered to Ražošana.
    main->selectUnit(st.razosana);
    withWindow([&](TfmPersParb &w) {
        // As shown: the main window's unit, next year, every month, no date filter.
        EXPECT_EQ(w.windowTitle(), u"Personāla medicīniskās pārbaudes"_s);
        EXPECT_EQ(w.cbStrVien->itemText(0), u"Visas struktūrvienības "_s);
        EXPECT_EQ(w.cbStrVien->currentText(), u"Ražošana"_s);
        // The default year is taken from the clock, so the expectation is computed from today, not
        // fixed.
        EXPECT_EQ(w.UpDownNakParbGads->value(), QDate::currentDate().year() + 1);
        EXPECT_EQ(w.cbMenesis->currentText(), u"Visi mēneši"_s);
        EXPECT_FALSE(w.chNakParbGads->isChecked() || w.chVisi->isChecked());
        // The year, month and overdue controls are hidden until chNakParbGads is ticked, which is
        // checked at the fill below.
        EXPECT_TRUE(w.cbMenesis->isHidden() && w.chVisi->isHidden() && w.UpDownNakParbGads->isHidden());
        // Every stored year can be reached; the year is stepped, not typed.
        EXPECT_EQ(w.UpDownNakParbGads->minimum(), 2001);
        EXPECT_EQ(w.UpDownNakParbGads->maximum(), QDate::currentDate().year() + 10);
        EXPECT_TRUE(w.edNakParbGads->isReadOnly());

        const QList<int> razosanaAll{st.agrais, st.aprila, st.bezDatuma, st.decembra, st.februara, st.marta,
                                     st.nakamgada};
        // With no date filter every Ražošana employee is listed, Bezdatuma included.
        EXPECT_EQ(w.listedPersonalsIDs(), razosanaAll);
        fill(&w, u"chNakParbGads"_s, true);
        EXPECT_FALSE(w.cbMenesis->isHidden() || w.chVisi->isHidden() || w.UpDownNakParbGads->isHidden());

        struct Case
        {
            const char *what;
            // The index follows the combo's order: the all-units entry, then the units
            // alphabetically.
            int unit; // index in cbStrVien: 0 every unit, 1 Birojs, 2 Ražošana
            bool byYear;
            int year;
            int month;
            bool overdue;
            QList<int> listed;
        };
        // Worked example for the first case: overdue up to March 2004 cuts at 01.04.2004. That
        // takes Agrais (2001), Februāra (29.02), Marta (31.03) and Biroja (10.03), but not Aprīļa
        // (01.04). Without overdue only dates inside the chosen year or month count, so Agrais
        // drops out. Bezdatuma is never listed while the date filter is on.
        const Case cases[] = {
            {"overdue up to March 2004, years earlier included", 0, true, 2004, 3, true,
             {st.agrais, st.februara, st.marta, st.biroja}},
            {"overdue up to December: cut at 1 January 2005", 0, true, 2004, 12, true,
             {st.agrais, st.aprila, st.decembra, st.februara, st.marta, st.biroja}},
            {"overdue in every month: the same cut", 0, true, 2004, 0, true,
             {st.agrais, st.aprila, st.decembra, st.februara, st.marta, st.biroja}},
            {"due in 2004", 0, true, 2004, 0, false, {st.aprila, st.decembra, st.februara, st.marta, st.biroja}},
            {"due in February 2004: 29 February", 0, true, 2004, 2, false, {st.februara}},
            {"due in December 2004: 31 December", 0, true, 2004, 12, false, {st.decembra}},
            {"due in January 2005: 1 January", 0, true, 2005, 1, false, {st.nakamgada}},
            {"due in 2003: nobody", 0, true, 2003, 0, false, {}},
            {"one unit, overdue up to March 2004", 2, true, 2004, 3, true, {st.agrais, st.februara, st.marta}},
            {"the other unit without the date filter", 1, false, 2004, 3, true, {st.biroja}},
            {"every unit without the date filter", 0, false, 2004, 0, false,
             razosanaAll + QList<int>{st.biroja}},
        };
        // The cases run one after another in the same window, relying on choose to reset every
        // filter.
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            choose(w, c.unit, c.byYear, c.year, c.month, c.overdue);
            EXPECT_EQ(w.listedPersonalsIDs(), c.listed);
            // The print button and the card action are enabled exactly when the list is not empty.
            EXPECT_EQ(w.tbPrint->isEnabled(), !c.listed.isEmpty());
            EXPECT_EQ(w.poPrintParbKarte->isEnabled(), !c.listed.isEmpty());
            // The current employee is one of the list, or nobody.
            if (c.listed.isEmpty())
                EXPECT_EQ(w.currentPersonalsID(), 0);
            else
                EXPECT_TRUE(c.listed.contains(w.currentPersonalsID()));
        }
        // The start-up reminder counts by the same rule as the overdue list.
        choose(w, 0, true, 2004, 3, true);
        // Up to March 2004 with overdue lists four employees, and the reminder count before
        // 01.04.2004 must be the same four.
        EXPECT_EQ(countExaminationsDueBefore(db(), QDate(2004, 4, 1)), int(w.listedPersonalsIDs().size()));
        // The cut for a month is the first day after it: December 2004 gives 01.01.2005, which is
        // why Nākamgada stays out of the December cases.
        EXPECT_EQ(examCutoff(2004, 12), QDate(2005, 1, 1));
        // The list printout previews the employees of the chosen unit.
        CapturedOutput output;
        // The unit is looked up by its text rather than by a fixed index.
        choose(w, w.cbStrVien->findText(u"Birojs"_s), false, 2004, 0, false);
        click(&w, u"poPrintParbSaraksts"_s);
        ASSERT_EQ(output.delivered.size(), 1);
        EXPECT_EQ(output.delivered.at(0).destination, ReportDestination::Preview);
        // The unit section carries the unit name and the column titles.
        EXPECT_EQ(output.delivered.at(0).doc.texts(u"unit"_s), (QStringList{u"Birojs"_s, u"Pieņemts"_s, u"Pēd.med.pārb"_s}));
        // The employee line reads first name then surname, followed by the hire date. The employee
        // texts hold just these two, since no last examination date was seeded.
        EXPECT_EQ(output.delivered.at(0).doc.texts(u"employee"_s), (QStringList{u"Jānis Biroja"_s, u"02.05.2000"_s}));
    });
}

TEST_P(ExamPlanningTest, HarmfulFactorsOfAllWorkplacesEachOnceAndTheDatePanel)
{
    withWindow([&](TfmPersParb &w) {
        // No unit was selected in the main window, so the window starts on the every-units entry.
        EXPECT_EQ(w.cbStrVien->currentIndex(), 0); // no unit chosen in the main window
        selectEmployee(w, st.marta);
        // Putekļi stands at both of Marta's workplaces and is shown once.
        const auto factors = [&] {
            QStringList out;
            for (int r = 0; r < w.DBGrid3->model()->rowCount(); ++r)
                out << w.DBGrid3->cellText(r, 0) + u'|' + w.DBGrid3->cellText(r, 1) + u'|' + w.DBGrid3->cellText(r, 2);
            return out;
        };
        // Putekļi appears once although it reaches Marta through both workplaces. In this data the
        // rows run by appendix, then by factor name.
        EXPECT_EQ(factors(), (QStringList{u"1|Putekļi|1"_s, u"1|Troksnis|2"_s, u"2|Darbs augstumā|3"_s}));
        // Dates show as day.month.year. No DatKaitigums was seeded, so its label is empty.
        EXPECT_EQ(w.findChild<QLabel *>(u"stDatMedParbNak"_s)->text(), u"31.03.2004"_s);
        EXPECT_EQ(w.findChild<QLabel *>(u"stPienDat"_s)->text(), u"02.05.2000"_s);
        EXPECT_TRUE(w.findChild<QLabel *>(u"stDatKaitigums"_s)->text().isEmpty());
        const QAbstractItemModel *list = w.DBGrid1->model();
        const int row = w.DBGrid1->currentIndex().row();
        // The list's first column shows surname then first name, the reverse of the printout's
        // order.
        EXPECT_EQ(list->data(list->index(row, 0)).toString(), u"Marta Jānis"_s);
        EXPECT_EQ(list->data(list->index(row, 3)).toString(), u"Metinātājs"_s);
        EXPECT_EQ(list->data(list->index(row, 5)).toString(), u"31.03.2004"_s);

        selectEmployee(w, st.agrais);
        // Agrais has only Metināšana, so the factor reached through Krāsošana is missing.
        EXPECT_EQ(factors(), (QStringList{u"1|Putekļi|1"_s, u"1|Troksnis|2"_s}));
        selectEmployee(w, st.bezDatuma);
        // Bezdatuma has no workplace and no next date, so both the grid and the label stay empty.
        EXPECT_TRUE(factors().isEmpty());
        EXPECT_TRUE(w.findChild<QLabel *>(u"stDatMedParbNak"_s)->text().isEmpty());
    });
}

TEST_P(ExamPlanningTest, EditingTheDatesStoresDaysAndErasedDatesDropOutOfEveryYearFilter)
{
    withWindow([&](TfmPersParb &w) {
        selectEmployee(w, st.decembra);
        // Registered before buLabotDat is clicked below, since the dates dialog is modal and runs
        // inside that click.
        scripted.onModal(u"fmPersParbDatumi"_s, [&](QDialog *d) {
            auto &dates = *static_cast<TfmPersParbDatumi *>(d);
            EXPECT_EQ(dates.windowTitle(), u"Medicīnisko pārbaužu datumi"_s);
            // Stored dates in the pickers; an empty one covered, over today.
            EXPECT_EQ(dates.dpDatMedParbNak->date(), QDate(2004, 12, 31));
            // The ed cover hides when the matching picker holds a stored date. A missing date
            // shows the cover, while the picker underneath sits on today.
            EXPECT_TRUE(dates.edDatMedParbNak->isHidden());
            EXPECT_FALSE(dates.edDatMedParbPed->isHidden());
            EXPECT_EQ(dates.dpDatMedParbPed->date(), QDate::currentDate());
            EXPECT_EQ(control(d, u"buDzestDatMedParbNak"_s)->toolTip(), u"Erase date"_s);

            // Setting the picker counts as choosing a date and removes the cover.
            fill(d, u"dpDatMedParbPed"_s, QDate(2004, 2, 29)); // choosing a date uncovers it
            EXPECT_TRUE(dates.edDatMedParbPed->isHidden());
            fill(d, u"dpDatKaitigums"_s, QDate(2003, 12, 31));
            // The erase button puts the cover back, so on save this date is stored empty.
            click(d, u"buDzestDatMedParbNak"_s);
            EXPECT_FALSE(dates.edDatMedParbNak->isHidden());
            click(d, u"buOk"_s);
            return -1;
        });
        click(&w, u"buLabotDat"_s);
        // Saving raised no message box.
        EXPECT_TRUE(scripted.shown().isEmpty());

        // The erased next date is stored as NULL. The other two dates hold the days chosen, and
        // PienDat is untouched.
        EXPECT_TRUE(stored(st.decembra, "DatMedParbNak").isNull());
        EXPECT_EQ(dateFromDb(stored(st.decembra, "DatMedParbPed")), QDate(2004, 2, 29));
        EXPECT_EQ(dateFromDb(stored(st.decembra, "DatKaitigums")), QDate(2003, 12, 31));
        EXPECT_EQ(dateFromDb(stored(st.decembra, "PienDat")), QDate(2000, 5, 2));
        // The same employee stays current after the save, and the detail label shows the new last
        // date.
        EXPECT_EQ(w.currentPersonalsID(), st.decembra);
        EXPECT_EQ(w.findChild<QLabel *>(u"stDatMedParbPed"_s)->text(), u"29.02.2004"_s);

        // No year, month or overdue choice lists the employee any more.
        fill(&w, u"chNakParbGads"_s, true);
        // Every year the up-down allows, with and without overdue and for every month. A NULL next
        // date must match none of them.
        for (int year = w.UpDownNakParbGads->minimum(); year <= w.UpDownNakParbGads->maximum(); ++year) {
            for (bool overdue : {false, true}) {
                choose(w, 0, true, year, 0, overdue);
                EXPECT_FALSE(w.listedPersonalsIDs().contains(st.decembra)) << year << (overdue ? " overdue" : "");
            }
        }
        // Without the date filter the employee is listed again, so only the dates filter them out.
        choose(w, 0, false, 2004, 0, false);
        EXPECT_TRUE(w.listedPersonalsIDs().contains(st.decembra));

        // Cancel writes nothing.
        selectEmployee(w, st.marta);
        // Erase, then Cancel: Marta's stored date must survive unchanged.
        scripted.onModal(u"fmPersParbDatumi"_s, [](QDialog *d) {
            click(d, u"buDzestDatMedParbNak"_s);
            click(d, u"buCancel"_s);
            return -1;
        });
        click(&w, u"buLabotDat"_s);
        EXPECT_EQ(dateFromDb(stored(st.marta, "DatMedParbNak")), QDate(2004, 3, 31));
    });
}

// An empty date stays empty until a date is chosen: a click into it, a key or
// the wheel open the calendar or do nothing, and "Saglabāt" then stores no
// date; a day chosen in the calendar fills it.
TEST_P(ExamPlanningTest, AnEmptyDateIsFilledOnlyByChoosingADate)
{
    withWindow([&](TfmPersParb &w) {
        selectEmployee(w, st.decembra);
        scripted.onModal(u"fmPersParbDatumi"_s, [&](QDialog *d) {
            auto &dates = *static_cast<TfmPersParbDatumi *>(d);
            // Index 1 is the last examination date, the one edDatMedParbPed covers. Decembra has
            // none, so it starts erased.
            EXPECT_TRUE(dates.isErased(1));
            // A click into the cover only opens the picker's calendar popup.
            QTest::mouseClick(dates.edDatMedParbPed, Qt::LeftButton, {}, QPoint(10, 5));
            EXPECT_TRUE(dates.isErased(1)) << "a click opens the calendar only";
            QCalendarWidget *calendar = dates.dpDatMedParbPed->calendarWidget();
            EXPECT_TRUE(calendar->isVisible());
            // Hiding the popup's window closes it without a choice.
            calendar->window()->hide(); // closed without a choice
            // One wheel notch up (angle delta 120) sent straight to the cover, then an Up key to
            // the picker. Neither may invent a date.
            QWheelEvent wheel(QPointF(10, 5), dates.edDatMedParbPed->mapToGlobal(QPointF(10, 5)), {}, QPoint(0, 120),
                              Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
            QCoreApplication::sendEvent(dates.edDatMedParbPed, &wheel);
            QTest::keyClick(dates.dpDatMedParbPed, Qt::Key_Up);
            EXPECT_TRUE(dates.isErased(1)) << "neither the wheel nor a key makes up a date";
            // The date stays invalid, so Saglabāt stores NULL, as checked after the dialog closes.
            EXPECT_FALSE(dates.dates()[1].isValid());
            calendar->window()->hide();
            click(d, u"buOk"_s);
            return -1;
        });
        click(&w, u"buLabotDat"_s);
        EXPECT_TRUE(stored(st.decembra, "DatMedParbPed").isNull());

        scripted.onModal(u"fmPersParbDatumi"_s, [&](QDialog *d) {
            auto &dates = *static_cast<TfmPersParbDatumi *>(d);
            QTest::mouseClick(dates.edDatMedParbPed, Qt::LeftButton, {}, QPoint(10, 5));
            QCalendarWidget *calendar = dates.dpDatMedParbPed->calendarWidget();
            // Only moves the calendar's highlight and does not count as a choice.
            calendar->setSelectedDate(QDate::currentDate());
            EXPECT_TRUE(dates.isErased(1)) << "a day the calendar shows is not chosen yet";
            // Emitting clicked stands for a user's click on a day, and it fills the date.
            emit calendar->clicked(QDate::currentDate());
            EXPECT_FALSE(dates.isErased(1));
            click(d, u"buOk"_s);
            return -1;
        });
        click(&w, u"buLabotDat"_s);
        EXPECT_EQ(dateFromDb(stored(st.decembra, "DatMedParbPed")), QDate::currentDate());
    });
}

TEST_P(ExamPlanningTest, DatesOfAnEmployeeRemovedMeanwhileAreNotTakenForSaved)
{
    withWindow([&](TfmPersParb &w) {
        selectEmployee(w, st.marta);
        scripted.onModal(u"fmPersParbDatumi"_s, [&](QDialog *d) {
            // The employee's row is deleted while the dates dialog is open, so saving finds no row
            // to update.
            db().transact([&] { db().exec(u"DELETE FROM Personals WHERE PersonalsID = ?"_s, {st.marta}); });
            click(d, u"buOk"_s);
            return -1;
        });
        click(&w, u"buLabotDat"_s);
        // The save is refused with this message, and the count shows the row was not written back.
        EXPECT_EQ(scripted.last().text, u"Darbinieks datubāzē vairs nav atrodams; datumi netika saglabāti."_s);
        EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM Personals WHERE PersonalsID = ?"_s, {st.marta}).toInt(), 0);
    });
}

TEST_P(ExamPlanningTest, CardForOneEmployeeOrAConfirmedSelection)
{
    withWindow([&](TfmPersParb &w) {
        selectEmployee(w, st.marta);
        scripted.onModal(u"fmPersParbNosac"_s, [&](QDialog *d) {
            auto &card = *static_cast<TfmPersParbNosac *>(d);
            EXPECT_EQ(card.windowTitle(), u"Pārbaudes kartes drukāšanas nosacījumi"_s);
            EXPECT_EQ(card.lbDarbinieks->text(), u"Marta Jānis"_s);
            // Opened for the current employee alone, so the card holds just Marta.
            EXPECT_EQ(card.cardState().employees(), QList<int>{st.marta});
            // The signatory defaults come from the Uznemums row seeded in SetUp.
            EXPECT_EQ(card.edAmats->text(), u"Valdes priekšsēdētājs"_s);
            EXPECT_EQ(card.edUzvards->text(), u"Ozols"_s);
            EXPECT_EQ(card.edAmats1->text(), u"Darba aizsardzības speciālists"_s);
            EXPECT_EQ(card.edUzvards1->text(), u"Liepa"_s);
            // Positions read whole, from their first letter.
            for (QLineEdit *entry : {card.edAmats, card.edAmats1}) {
                // Each position entry is wide enough for its text and its cursor sits at the
                // start, so the text shows from its first letter.
                EXPECT_GE(entry->width(), entry->fontMetrics().horizontalAdvance(entry->text()))
                    << entry->objectName().toStdString();
                EXPECT_EQ(entry->cursorPosition(), 0);
            }
            EXPECT_TRUE(card.RadioButton3->isChecked() && card.rbDevejs->isChecked());
            EXPECT_FALSE(card.chMainitProfesiju->isChecked());
            EXPECT_TRUE(card.chDrukatMenesus->isChecked() && card.chDrukat1pielikums->isChecked()
                        && card.chDrukat2pielikums->isChecked());
            // The reason entry takes at most 50 characters.
            EXPECT_EQ(card.edIemesls->maxLength(), 50);
            for (const char *b : {"buOk11", "buOk12", "buOk13", "buOk21", "buOk22", "buOk23"})
                EXPECT_TRUE(control(d, QString::fromUtf8(b))->isEnabled()) << b;
            // These options are set here so that the second card opening can check which of them
            // are kept.
            fill(d, u"edMedIest"_s, u"Veselības centrs"_s);
            fill(d, u"edIemesls"_s, u"Trauma"_s);
            fill(d, u"RadioButton2"_s, true);

            // Ticking nobody, or answering No, keeps the one employee.
            scripted.onModal(u"fmPersParbNosacVisi"_s, [](QDialog *) { return int(QDialog::Accepted); });
            click(d, u"buSaraksts"_s);
            EXPECT_EQ(card.cardState().employees(), QList<int>{st.marta});
            // Ticks rows by their index in the list, in column 0.
            const auto tick = [](QDialog *choice, QList<int> rows) {
                auto *list = choice->findChild<QTreeWidget *>(u"lvPersonals"_s);
                for (int r : rows)
                    list->topLevelItem(r)->setCheckState(0, Qt::Checked);
            };
            scripted.onModal(u"fmPersParbNosacVisi"_s, [&](QDialog *choice) {
                EXPECT_EQ(choice->windowTitle(), u"Darbinieku izvēle pārbaudes kartes drukāšanai"_s);
                auto *list = choice->findChild<QTreeWidget *>(u"lvPersonals"_s);
                EXPECT_TRUE(list->isHeaderHidden());
                // By unit, then surname; nobody ticked.
                EXPECT_EQ(list->topLevelItemCount(), 8);
                EXPECT_EQ(list->topLevelItem(0)->text(0), u"Biroja Jānis"_s);
                EXPECT_EQ(list->topLevelItem(0)->text(1), u"Birojs"_s);
                EXPECT_EQ(list->topLevelItem(1)->text(0), u"Agrais Jānis"_s);
                tick(choice, {0, 2});
                click(choice, u"buOk"_s);
                return -1;
            });
            // Answers No to the confirmation that follows the ticking, so the ticked rows are
            // dropped.
            scripted.answer(false);
            click(d, u"buSaraksts"_s);
            // The question names the number of ticked rows, here two.
            EXPECT_EQ(scripted.last().text, u"Sarakstā atzīmēts(i) 2 darbinieks(i).\nVai turpināt?"_s);
            EXPECT_EQ(card.lbDarbinieks->text(), u"Marta Jānis"_s);
            EXPECT_FALSE(card.cardState().isSelection());

            scripted.onModal(u"fmPersParbNosacVisi"_s, [&](QDialog *choice) {
                tick(choice, {0, 2});
                click(choice, u"buOk"_s);
                return -1;
            });
            scripted.answer(true);
            click(d, u"buSaraksts"_s);
            EXPECT_EQ(card.lbDarbinieks->text(), u"Atlasīts(i) 2 darbinieks(i)"_s);
            // The selection has one slot per list row, holding the employee's id where ticked and
            // 0 elsewhere. employees() keeps only the non-zero slots, in row order.
            EXPECT_EQ(card.cardState().selection, (QList<int>{st.biroja, 0, st.aprila, 0, 0, 0, 0, 0}));
            EXPECT_EQ(card.cardState().employees(), (QList<int>{st.biroja, st.aprila}));
            return int(QDialog::Rejected);
        });
        click(&w, u"tbPrint"_s);

        // The selection ends with the window; the institution is kept, the
        // other options start afresh.
        selectEmployee(w, st.agrais);
        scripted.onModal(u"fmPersParbNosac"_s, [&](QDialog *d) {
            auto &card = *static_cast<TfmPersParbNosac *>(d);
            EXPECT_EQ(card.cardState().employees(), QList<int>{st.agrais});
            // The institution survives into the next opening. The reason and the examination type
            // start afresh, and the earlier selection is gone.
            EXPECT_EQ(card.edMedIest->text(), u"Veselības centrs"_s);
            EXPECT_TRUE(card.edIemesls->text().isEmpty());
            EXPECT_TRUE(card.RadioButton3->isChecked());
            return int(QDialog::Rejected);
        });
        trigger(&w, u"poPrintParbKarte"_s);
        // The card options dialog was opened twice in this test.
        EXPECT_EQ(scripted.modalsRun().count(u"fmPersParbNosac"_s), 2);
    });
}

TEST_P(ExamPlanningTest, EnglishTexts)
{
    // Language 1 gives the English texts. It is set before the window is built, so the window's
    // texts are English from the start.
    setInterfaceLanguage(1);
    withWindow([&](TfmPersParb &w) {
        EXPECT_EQ(w.windowTitle(), u"Medical inspections"_s);
        EXPECT_EQ(w.cbStrVien->itemText(0), u"All departments "_s);
        EXPECT_EQ(w.cbMenesis->itemText(0), u"All month"_s);
        EXPECT_EQ(w.cbMenesis->itemText(12), u"December"_s);
        // The texts are compared exactly, including their leading and trailing spaces.
        EXPECT_EQ(w.chNakParbGads->text(), u"    Further med.insp."_s);
        EXPECT_EQ(w.chVisi->text(), u"           Show overdue"_s);
        EXPECT_EQ(w.lbGads->text(), u"      Year  "_s);
        EXPECT_EQ(w.lbMenesis->text(), u"        Month  "_s);
        EXPECT_EQ(w.tbPrint->toolTip(), u"Print medical inspection checklist"_s);
        EXPECT_EQ(w.poPrintParbKarte->text(), u"Print medical inspection card"_s);
        EXPECT_EQ(w.poPrintParbSaraksts->text(), u"Print medical inspection checklist"_s);
        EXPECT_EQ(w.DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), u"Surname"_s);
        // Column 8 is the last date column of the employee list.
        EXPECT_EQ(w.DBGrid1->model()->headerData(8, Qt::Horizontal).toString(), u"Date 3rd."_s);
        EXPECT_EQ(w.DBGrid3->model()->headerData(2, Qt::Horizontal).toString(), u"Harm"_s);
        EXPECT_EQ(w.findChild<QLabel *>(u"lbDatMedParbNak"_s)->text(), u"Further medical inspection date"_s);
        EXPECT_EQ(w.buLabotDat->text(), u"Edit date"_s);

        scripted.onModal(u"fmPersParbDatumi"_s, [](QDialog *d) {
            EXPECT_EQ(d->windowTitle(), u"Date of medical inspection"_s);
            EXPECT_EQ(d->findChild<QLabel *>(u"lbDatPielikums"_s)->text(), u"Engage date with third appendix"_s);
            EXPECT_EQ(d->findChild<QPushButton *>(u"buOk"_s)->text(), u"Save"_s);
            return int(QDialog::Rejected);
        });
        click(&w, u"buLabotDat"_s);
        scripted.onModal(u"fmPersParbNosac"_s, [](QDialog *d) {
            auto &card = *static_cast<TfmPersParbNosac *>(d);
            EXPECT_EQ(card.windowTitle(), u"Medical inspection card"_s);
            EXPECT_EQ(card.RadioButton2->text(), u"Extraordinary check up"_s);
            EXPECT_EQ(card.rbPersona->text(), u"Authorized person of Employer"_s);
            EXPECT_EQ(card.lbAmats1->text(), u"Avocation"_s);
            EXPECT_EQ(card.buOk22->text(), u"Show 1st page (reduced)"_s);
            EXPECT_EQ(card.buCancel->text(), u"Close"_s);
            // Texts without an English form stay Latvian.
            EXPECT_EQ(card.chDrukatMenesus->text(), u"Drukāt nākamās pārbaudes datumu kā mēnešu skaitu"_s);
            return int(QDialog::Rejected);
        });
        click(&w, u"tbPrint"_s);
    });
}

// Instantiates every test of the parameterized fixture.
RISKS_INSTANTIATE_ENGINE_TESTS(ExamPlanningTest);

} // namespace risks::test
