// The planning of medical examinations, driven as a user would: the filters
// of the employee list, the harmful factors over all workplaces, editing the
// dates, and the card options with the employee choice.

#include "support/AppFixture.h"
#include "../reports/ReportTestSupport.h"

#include "app/DetailGrid.h"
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
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QTreeWidget>

namespace risks::test {

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

// Employees by their next examination day. Two units; one employee stands at
// two workplaces with different harmful factors.
struct Staff
{
    int razosana = 0, birojs = 0;
    int agrais = 0;     // 15.06.2001, years overdue
    int februara = 0;   // 29.02.2004
    int marta = 0;      // 31.03.2004
    int aprila = 0;     // 01.04.2004
    int decembra = 0;   // 31.12.2004
    int nakamgada = 0;  // 01.01.2005
    int bezDatuma = 0;  // no next examination
    int biroja = 0;     // 10.03.2004, the other unit
    int troksnis = 0, putekli = 0, augstums = 0; // harmful factors
};

} // namespace

class ExamPlanningTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        st.razosana = add(s("StrVien"), {{s("StrVien"), s("Ražošana")}});
        st.birojs = add(s("StrVien"), {{s("StrVien"), s("Birojs")}});
        const int amats = add(s("Amats"), {{s("Amats"), s("Metinātājs")}, {s("AmatsKods"), s("7212")}});
        const auto employee = [&](int unit, const char *surname, const QDate &next) {
            QVariantMap v{{s("StrVienID"), unit}, {s("Uzvards"), s(surname)}, {s("Vards"), s("Jānis")},
                          {s("AmatsID"), amats}, {s("PienDat"), QDate(2000, 5, 2)}};
            if (next.isValid())
                v.insert(s("DatMedParbNak"), next);
            return add(s("Personals"), v);
        };
        st.agrais = employee(st.razosana, "Agrais", QDate(2001, 6, 15));
        st.aprila = employee(st.razosana, "Aprīļa", QDate(2004, 4, 1));
        st.bezDatuma = employee(st.razosana, "Bezdatuma", QDate());
        st.decembra = employee(st.razosana, "Decembra", QDate(2004, 12, 31));
        st.februara = employee(st.razosana, "Februāra", QDate(2004, 2, 29));
        st.marta = employee(st.razosana, "Marta", QDate(2004, 3, 31));
        st.nakamgada = employee(st.razosana, "Nākamgada", QDate(2005, 1, 1));
        st.biroja = employee(st.birojs, "Biroja", QDate(2004, 3, 10));

        // Marta works at Metināšana and at Krāsošana; Agrais only at Metināšana.
        const int cehs = add(s("Vide"), {{s("StrVienID"), st.razosana}, {s("Vide"), s("Cehs")}});
        const int metinasana = add(s("Vieta"), {{s("VideID"), cehs}, {s("Vieta"), s("Metināšana")}});
        const int krasosana = add(s("Vieta"), {{s("VideID"), cehs}, {s("Vieta"), s("Krāsošana")}});
        add(s("VPersonals"), {{s("VietaID"), metinasana}, {s("PersonalsID"), st.marta}});
        add(s("VPersonals"), {{s("VietaID"), krasosana}, {s("PersonalsID"), st.marta}});
        add(s("VPersonals"), {{s("VietaID"), metinasana}, {s("PersonalsID"), st.agrais}});
        const int faktors = add(s("Faktors"), {{s("Faktors"), s("Fizikālie")}});
        const int risks1 = add(s("Risks"), {{s("FaktorsID"), faktors}, {s("Risks"), s("Troksnis")}});
        const int risks2 = add(s("Risks"), {{s("FaktorsID"), faktors}, {s("Risks"), s("Putekļi")}});
        st.troksnis = add(s("Kaitigums"), {{s("Kaitigums"), s("Troksnis")}, {s("Pielikums"), 1}, {s("ParbPeriods"), 2}});
        st.putekli = add(s("Kaitigums"), {{s("Kaitigums"), s("Putekļi")}, {s("Pielikums"), 1}, {s("ParbPeriods"), 1}});
        st.augstums = add(s("Kaitigums"), {{s("Kaitigums"), s("Darbs augstumā")}, {s("Pielikums"), 2}, {s("ParbPeriods"), 3}});
        const int vr1 = add(s("VRisks"), {{s("VietaID"), metinasana}, {s("RisksID"), risks1}});
        const int vr2 = add(s("VRisks"), {{s("VietaID"), metinasana}, {s("RisksID"), risks2}});
        const int vr3 = add(s("VRisks"), {{s("VietaID"), krasosana}, {s("RisksID"), risks2}});
        add(s("VRisksKaitigums"), {{s("VRisksID"), vr1}, {s("KaitigumsID"), st.troksnis}});
        add(s("VRisksKaitigums"), {{s("VRisksID"), vr2}, {s("KaitigumsID"), st.putekli}});
        add(s("VRisksKaitigums"), {{s("VRisksID"), vr3}, {s("KaitigumsID"), st.putekli}});
        add(s("VRisksKaitigums"), {{s("VRisksID"), vr3}, {s("KaitigumsID"), st.augstums}});

        add(s("Uznemums"), {{s("VadAmats"), s("Valdes priekšsēdētājs")}, {s("VadUzvards"), s("Ozols")},
                            {s("PersAmats"), s("Darba aizsardzības speciālists")}, {s("PersUzvards"), s("Liepa")}});
        scripted.answer(false); // not now to the deadlines
        main = startMainWindow();
        scripted.clear(); // the start-up reminders
    }

    // Opens the planning window from the menu and hands it to the steps.
    void withWindow(const std::function<void(TfmPersParb &)> &steps)
    {
        bool ran = false;
        scripted.onModal(s("fmPersParb"), [&](QDialog *d) {
            ran = true;
            steps(*static_cast<TfmPersParb *>(d));
            return int(QDialog::Rejected);
        });
        trigger(main.get(), s("miPersParb"));
        EXPECT_TRUE(ran);
    }

    static void choose(TfmPersParb &w, int unitIndex, bool byYear, int year, int month, bool overdue)
    {
        fill(&w, s("cbStrVien"), unitIndex);
        fill(&w, s("chNakParbGads"), byYear);
        fill(&w, s("UpDownNakParbGads"), year);
        fill(&w, s("cbMenesis"), month);
        fill(&w, s("chVisi"), overdue);
    }

    static void selectEmployee(TfmPersParb &w, int personalsID)
    {
        const int row = int(w.listedPersonalsIDs().indexOf(personalsID));
        ASSERT_GE(row, 0);
        w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(row, 0));
    }

    QVariant stored(int personalsID, const char *field)
    {
        return db().scalar(s("SELECT %1 FROM Personals WHERE PersonalsID = ?").arg(s(field)), {personalsID});
    }

    Staff st;
    std::unique_ptr<TfmMain> main;
};

TEST_P(ExamPlanningTest, FiltersByUnitYearMonthAndOverdue)
{
    main->selectUnit(st.razosana);
    withWindow([&](TfmPersParb &w) {
        // As shown: the main window's unit, next year, every month, no date filter.
        EXPECT_EQ(w.windowTitle(), s("Personāla medicīniskās pārbaudes"));
        EXPECT_EQ(w.cbStrVien->itemText(0), s("Visas struktūrvienības "));
        EXPECT_EQ(w.cbStrVien->currentText(), s("Ražošana"));
        EXPECT_EQ(w.UpDownNakParbGads->value(), QDate::currentDate().year() + 1);
        EXPECT_EQ(w.cbMenesis->currentText(), s("Visi mēneši"));
        EXPECT_FALSE(w.chNakParbGads->isChecked() || w.chVisi->isChecked());
        EXPECT_TRUE(w.cbMenesis->isHidden() && w.chVisi->isHidden() && w.UpDownNakParbGads->isHidden());
        // Every stored year can be reached; the year is stepped, not typed.
        EXPECT_EQ(w.UpDownNakParbGads->minimum(), 2001);
        EXPECT_EQ(w.UpDownNakParbGads->maximum(), QDate::currentDate().year() + 10);
        EXPECT_TRUE(w.edNakParbGads->isReadOnly());

        const QList<int> razosanaAll{st.agrais, st.aprila, st.bezDatuma, st.decembra, st.februara, st.marta,
                                     st.nakamgada};
        EXPECT_EQ(w.listedPersonalsIDs(), razosanaAll);
        fill(&w, s("chNakParbGads"), true);
        EXPECT_FALSE(w.cbMenesis->isHidden() || w.chVisi->isHidden() || w.UpDownNakParbGads->isHidden());

        struct Case
        {
            const char *what;
            int unit; // index in cbStrVien: 0 every unit, 1 Birojs, 2 Ražošana
            bool byYear;
            int year;
            int month;
            bool overdue;
            QList<int> listed;
        };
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
        for (const Case &c : cases) {
            SCOPED_TRACE(c.what);
            choose(w, c.unit, c.byYear, c.year, c.month, c.overdue);
            EXPECT_EQ(w.listedPersonalsIDs(), c.listed);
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
        EXPECT_EQ(countExaminationsDueBefore(db(), QDate(2004, 4, 1)), int(w.listedPersonalsIDs().size()));
        EXPECT_EQ(examCutoff(2004, 12), QDate(2005, 1, 1));
        // The list printout previews the employees of the chosen unit.
        CapturedOutput output;
        choose(w, w.cbStrVien->findText(s("Birojs")), false, 2004, 0, false);
        click(&w, s("poPrintParbSaraksts"));
        ASSERT_EQ(output.delivered.size(), 1);
        EXPECT_EQ(output.delivered.at(0).destination, ReportDestination::Preview);
        EXPECT_EQ(output.delivered.at(0).doc.texts(s("unit")), (QStringList{s("Birojs"), s("Pieņemts"), s("Pēd.med.pārb")}));
        EXPECT_EQ(output.delivered.at(0).doc.texts(s("employee")), (QStringList{s("Jānis Biroja"), s("02.05.2000")}));
    });
}

TEST_P(ExamPlanningTest, HarmfulFactorsOfAllWorkplacesEachOnceAndTheDatePanel)
{
    withWindow([&](TfmPersParb &w) {
        EXPECT_EQ(w.cbStrVien->currentIndex(), 0); // no unit chosen in the main window
        selectEmployee(w, st.marta);
        // Putekļi stands at both of Marta's workplaces and is shown once.
        const auto factors = [&] {
            QStringList out;
            for (int r = 0; r < w.DBGrid3->model()->rowCount(); ++r)
                out << w.DBGrid3->cellText(r, 0) + u'|' + w.DBGrid3->cellText(r, 1) + u'|' + w.DBGrid3->cellText(r, 2);
            return out;
        };
        EXPECT_EQ(factors(), (QStringList{s("1|Putekļi|1"), s("1|Troksnis|2"), s("2|Darbs augstumā|3")}));
        EXPECT_EQ(w.findChild<QLabel *>(s("stDatMedParbNak"))->text(), s("31.03.2004"));
        EXPECT_EQ(w.findChild<QLabel *>(s("stPienDat"))->text(), s("02.05.2000"));
        EXPECT_TRUE(w.findChild<QLabel *>(s("stDatKaitigums"))->text().isEmpty());
        const QAbstractItemModel *list = w.DBGrid1->model();
        const int row = w.DBGrid1->currentIndex().row();
        EXPECT_EQ(list->data(list->index(row, 0)).toString(), s("Marta Jānis"));
        EXPECT_EQ(list->data(list->index(row, 3)).toString(), s("Metinātājs"));
        EXPECT_EQ(list->data(list->index(row, 5)).toString(), s("31.03.2004"));

        selectEmployee(w, st.agrais);
        EXPECT_EQ(factors(), (QStringList{s("1|Putekļi|1"), s("1|Troksnis|2")}));
        selectEmployee(w, st.bezDatuma);
        EXPECT_TRUE(factors().isEmpty());
        EXPECT_TRUE(w.findChild<QLabel *>(s("stDatMedParbNak"))->text().isEmpty());
    });
}

TEST_P(ExamPlanningTest, EditingTheDatesStoresDaysAndErasedDatesDropOutOfEveryYearFilter)
{
    withWindow([&](TfmPersParb &w) {
        selectEmployee(w, st.decembra);
        scripted.onModal(s("fmPersParbDatumi"), [&](QDialog *d) {
            auto &dates = *static_cast<TfmPersParbDatumi *>(d);
            EXPECT_EQ(dates.windowTitle(), s("Medicīnisko pārbaužu datumi"));
            // Stored dates in the pickers; an empty one covered, over today.
            EXPECT_EQ(dates.dpDatMedParbNak->date(), QDate(2004, 12, 31));
            EXPECT_TRUE(dates.edDatMedParbNak->isHidden());
            EXPECT_FALSE(dates.edDatMedParbPed->isHidden());
            EXPECT_EQ(dates.dpDatMedParbPed->date(), QDate::currentDate());
            EXPECT_EQ(control(d, s("buDzestDatMedParbNak"))->toolTip(), s("Erase date"));

            fill(d, s("dpDatMedParbPed"), QDate(2004, 2, 29)); // choosing a date uncovers it
            EXPECT_TRUE(dates.edDatMedParbPed->isHidden());
            fill(d, s("dpDatKaitigums"), QDate(2003, 12, 31));
            click(d, s("buDzestDatMedParbNak"));
            EXPECT_FALSE(dates.edDatMedParbNak->isHidden());
            click(d, s("buOk"));
            return -1;
        });
        click(&w, s("buLabotDat"));
        EXPECT_TRUE(scripted.shown().isEmpty());

        EXPECT_TRUE(stored(st.decembra, "DatMedParbNak").isNull());
        EXPECT_EQ(dateFromDb(stored(st.decembra, "DatMedParbPed")), QDate(2004, 2, 29));
        EXPECT_EQ(dateFromDb(stored(st.decembra, "DatKaitigums")), QDate(2003, 12, 31));
        EXPECT_EQ(dateFromDb(stored(st.decembra, "PienDat")), QDate(2000, 5, 2));
        EXPECT_EQ(w.currentPersonalsID(), st.decembra);
        EXPECT_EQ(w.findChild<QLabel *>(s("stDatMedParbPed"))->text(), s("29.02.2004"));

        // No year, month or overdue choice lists the employee any more.
        fill(&w, s("chNakParbGads"), true);
        for (int year = w.UpDownNakParbGads->minimum(); year <= w.UpDownNakParbGads->maximum(); ++year) {
            for (bool overdue : {false, true}) {
                choose(w, 0, true, year, 0, overdue);
                EXPECT_FALSE(w.listedPersonalsIDs().contains(st.decembra)) << year << (overdue ? " overdue" : "");
            }
        }
        choose(w, 0, false, 2004, 0, false);
        EXPECT_TRUE(w.listedPersonalsIDs().contains(st.decembra));

        // Cancel writes nothing.
        selectEmployee(w, st.marta);
        scripted.onModal(s("fmPersParbDatumi"), [](QDialog *d) {
            click(d, s("buDzestDatMedParbNak"));
            click(d, s("buCancel"));
            return -1;
        });
        click(&w, s("buLabotDat"));
        EXPECT_EQ(dateFromDb(stored(st.marta, "DatMedParbNak")), QDate(2004, 3, 31));
    });
}

TEST_P(ExamPlanningTest, DatesOfAnEmployeeRemovedMeanwhileAreNotTakenForSaved)
{
    withWindow([&](TfmPersParb &w) {
        selectEmployee(w, st.marta);
        scripted.onModal(s("fmPersParbDatumi"), [&](QDialog *d) {
            db().exec(s("DELETE FROM Personals WHERE PersonalsID = ?"), {st.marta});
            click(d, s("buOk"));
            return -1;
        });
        click(&w, s("buLabotDat"));
        EXPECT_EQ(scripted.last().text, s("Darbinieks datubāzē vairs nav atrodams; datumi netika saglabāti."));
        EXPECT_EQ(db().scalar(s("SELECT COUNT(*) FROM Personals WHERE PersonalsID = ?"), {st.marta}).toInt(), 0);
    });
}

TEST_P(ExamPlanningTest, CardForOneEmployeeOrAConfirmedSelection)
{
    withWindow([&](TfmPersParb &w) {
        selectEmployee(w, st.marta);
        scripted.onModal(s("fmPersParbNosac"), [&](QDialog *d) {
            auto &card = *static_cast<TfmPersParbNosac *>(d);
            EXPECT_EQ(card.windowTitle(), s("Pārbaudes kartes drukāšanas nosacījumi"));
            EXPECT_EQ(card.lbDarbinieks->text(), s("Marta Jānis"));
            EXPECT_EQ(card.cardState().employees(), QList<int>{st.marta});
            EXPECT_EQ(card.edAmats->text(), s("Valdes priekšsēdētājs"));
            EXPECT_EQ(card.edUzvards->text(), s("Ozols"));
            EXPECT_EQ(card.edAmats1->text(), s("Darba aizsardzības speciālists"));
            EXPECT_EQ(card.edUzvards1->text(), s("Liepa"));
            EXPECT_TRUE(card.RadioButton3->isChecked() && card.rbDevejs->isChecked());
            EXPECT_FALSE(card.chMainitProfesiju->isChecked());
            EXPECT_TRUE(card.chDrukatMenesus->isChecked() && card.chDrukat1pielikums->isChecked()
                        && card.chDrukat2pielikums->isChecked());
            EXPECT_EQ(card.edIemesls->maxLength(), 50);
            for (const char *b : {"buOk11", "buOk12", "buOk13", "buOk21", "buOk22", "buOk23"})
                EXPECT_TRUE(control(d, s(b))->isEnabled()) << b;
            fill(d, s("edMedIest"), s("Veselības centrs"));
            fill(d, s("edIemesls"), s("Trauma"));
            fill(d, s("RadioButton2"), true);

            // Ticking nobody, or answering No, keeps the one employee.
            scripted.onModal(s("fmPersParbNosacVisi"), [](QDialog *) { return int(QDialog::Accepted); });
            click(d, s("buSaraksts"));
            EXPECT_EQ(card.cardState().employees(), QList<int>{st.marta});
            const auto tick = [](QDialog *choice, QList<int> rows) {
                auto *list = choice->findChild<QTreeWidget *>(s("lvPersonals"));
                for (int r : rows)
                    list->topLevelItem(r)->setCheckState(0, Qt::Checked);
            };
            scripted.onModal(s("fmPersParbNosacVisi"), [&](QDialog *choice) {
                EXPECT_EQ(choice->windowTitle(), s("Darbinieku izvēle pārbaudes kartes drukāšanai"));
                auto *list = choice->findChild<QTreeWidget *>(s("lvPersonals"));
                EXPECT_TRUE(list->isHeaderHidden());
                // By unit, then surname; nobody ticked.
                EXPECT_EQ(list->topLevelItemCount(), 8);
                EXPECT_EQ(list->topLevelItem(0)->text(0), s("Biroja Jānis"));
                EXPECT_EQ(list->topLevelItem(0)->text(1), s("Birojs"));
                EXPECT_EQ(list->topLevelItem(1)->text(0), s("Agrais Jānis"));
                tick(choice, {0, 2});
                click(choice, s("buOk"));
                return -1;
            });
            scripted.answer(false);
            click(d, s("buSaraksts"));
            EXPECT_EQ(scripted.last().text, s("Sarakstā atzīmēts(i) 2 darbinieks(i).\nVai turpināt?"));
            EXPECT_EQ(card.lbDarbinieks->text(), s("Marta Jānis"));
            EXPECT_FALSE(card.cardState().isSelection());

            scripted.onModal(s("fmPersParbNosacVisi"), [&](QDialog *choice) {
                tick(choice, {0, 2});
                click(choice, s("buOk"));
                return -1;
            });
            scripted.answer(true);
            click(d, s("buSaraksts"));
            EXPECT_EQ(card.lbDarbinieks->text(), s("Atlasīts(i) 2 darbinieks(i)"));
            EXPECT_EQ(card.cardState().selection, (QList<int>{st.biroja, 0, st.aprila, 0, 0, 0, 0, 0}));
            EXPECT_EQ(card.cardState().employees(), (QList<int>{st.biroja, st.aprila}));
            return int(QDialog::Rejected);
        });
        click(&w, s("tbPrint"));

        // The selection ends with the window; the institution is kept, the
        // other options start afresh.
        selectEmployee(w, st.agrais);
        scripted.onModal(s("fmPersParbNosac"), [&](QDialog *d) {
            auto &card = *static_cast<TfmPersParbNosac *>(d);
            EXPECT_EQ(card.cardState().employees(), QList<int>{st.agrais});
            EXPECT_EQ(card.edMedIest->text(), s("Veselības centrs"));
            EXPECT_TRUE(card.edIemesls->text().isEmpty());
            EXPECT_TRUE(card.RadioButton3->isChecked());
            return int(QDialog::Rejected);
        });
        trigger(&w, s("poPrintParbKarte"));
        EXPECT_EQ(scripted.modalsRun().count(s("fmPersParbNosac")), 2);
    });
}

TEST_P(ExamPlanningTest, EnglishTexts)
{
    setInterfaceLanguage(1);
    withWindow([&](TfmPersParb &w) {
        EXPECT_EQ(w.windowTitle(), s("Medical inspections"));
        EXPECT_EQ(w.cbStrVien->itemText(0), s("All departments "));
        EXPECT_EQ(w.cbMenesis->itemText(0), s("All month"));
        EXPECT_EQ(w.cbMenesis->itemText(12), s("December"));
        EXPECT_EQ(w.chNakParbGads->text(), s("    Further med.insp."));
        EXPECT_EQ(w.chVisi->text(), s("           Show overdue"));
        EXPECT_EQ(w.lbGads->text(), s("      Year  "));
        EXPECT_EQ(w.lbMenesis->text(), s("        Month  "));
        EXPECT_EQ(w.tbPrint->toolTip(), s("Print medical inspection checklist"));
        EXPECT_EQ(w.poPrintParbKarte->text(), s("Print medical inspection card"));
        EXPECT_EQ(w.poPrintParbSaraksts->text(), s("Print medical inspection checklist"));
        EXPECT_EQ(w.DBGrid1->model()->headerData(0, Qt::Horizontal).toString(), s("Surname"));
        EXPECT_EQ(w.DBGrid1->model()->headerData(8, Qt::Horizontal).toString(), s("Date 3rd."));
        EXPECT_EQ(w.DBGrid3->model()->headerData(2, Qt::Horizontal).toString(), s("Harm"));
        EXPECT_EQ(w.findChild<QLabel *>(s("lbDatMedParbNak"))->text(), s("Further medical inspection date"));
        EXPECT_EQ(w.buLabotDat->text(), s("Edit date"));

        scripted.onModal(s("fmPersParbDatumi"), [](QDialog *d) {
            EXPECT_EQ(d->windowTitle(), s("Date of medical inspection"));
            EXPECT_EQ(d->findChild<QLabel *>(s("lbDatPielikums"))->text(), s("Engage date with third appendix"));
            EXPECT_EQ(d->findChild<QPushButton *>(s("buOk"))->text(), s("Save"));
            return int(QDialog::Rejected);
        });
        click(&w, s("buLabotDat"));
        scripted.onModal(s("fmPersParbNosac"), [](QDialog *d) {
            auto &card = *static_cast<TfmPersParbNosac *>(d);
            EXPECT_EQ(card.windowTitle(), s("Medical inspection card"));
            EXPECT_EQ(card.RadioButton2->text(), s("Extraordinary check up"));
            EXPECT_EQ(card.rbPersona->text(), s("Authorized person of Employer"));
            EXPECT_EQ(card.lbAmats1->text(), s("Avocation"));
            EXPECT_EQ(card.buOk22->text(), s("Show 1st page (reduced)"));
            EXPECT_EQ(card.buCancel->text(), s("Close"));
            // Texts without an English form stay Latvian.
            EXPECT_EQ(card.chDrukatMenesus->text(), s("Drukāt nākamās pārbaudes datumu kā mēnešu skaitu"));
            return int(QDialog::Rejected);
        });
        click(&w, s("tbPrint"));
    });
}

RISKS_INSTANTIATE_ENGINE_TESTS(ExamPlanningTest);

} // namespace risks::test
