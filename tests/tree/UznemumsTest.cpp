/*
 * Tests the organisation dialog opened from the main window's menu: it creates the record when
 * none exists, and it changes the assessment method. A method change asks a question and erases
 * workplace risk assessments only when the answer is Yes. scripted.onModal fills in the dialog and
 * clicks OK or Cancel, while scripted.answer queues the reply to any message box and
 * scripted.texts() records the boxes shown. The method cases each rebuild the fixture, so every
 * case starts from the same stored method and data.
 */
#include "support/MainFixture.h"

#include "tree/Uznemums.h"
#include "tree/UznemumsData.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

// The one message box text expected whenever the stored method would be replaced; compared whole
// against scripted.texts().
const char *const methodQuestion =
    "Mainīta Riska novērtēšanas matrica!\nVisi iepriekšējie riska novērtēšanas dati tiks DZĒSTI.\n\nVai turpināt?";

class UznemumsTest : public MainWindowFixture
{
protected:
    // Opens the dialog, lets fillIn work on it and closes it with OK.
    void editOrganisation(const std::function<void(TfmUznemums *)> &fillIn, bool ok = true)
    {
        // Registered before the menu action fires, so the handler is waiting when the dialog named
        // fmUznemums opens modally.
        scripted.onModal(u"fmUznemums"_s, [&](QDialog *d) {
            fillIn(static_cast<TfmUznemums *>(d));
            click(d, ok ? u"buOk"_s : u"buCancel"_s);
            return -1;
        });
        trigger(window.get(), u"miOrganizacija"_s);
    }
    // Every workplace risk assessment code in key order; comparing the lists before and after an
    // edit shows whether any assessment was erased or altered.
    QStringList assessmentCodes()
    {
        QStringList out;
        Rows q = db().exec(u"SELECT Novertejums FROM VRisks ORDER BY VRisksID"_s);
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};

TEST_P(UznemumsTest, EmptyRecordIsCreatedAndItsFirstMethodErasesNothing)
{
    startMainWindow();
    const QStringList codes = assessmentCodes();
    editOrganisation([](TfmUznemums *w) {
        EXPECT_EQ(w->edAdrese->text(), QString());
        EXPECT_EQ(w->chosenMethodEntry(), -1);
        EXPECT_EQ(w->cNovertMet->currentText(), QString());
        EXPECT_TRUE(w->edAdrese->hasFocus());
        // Blanks at both ends are given on purpose: the stored address comes back trimmed.
        fill(w, u"edAdrese"_s, u" Rīga, Brīvības iela 1 "_s);
        fill(w, u"edVadAmats"_s, u"Valdes priekšsēdētājs"_s);
        fill(w, u"edPersUzvards"_s, u"Anna Zariņa"_s);
        // Combo entry 1 is stored as method 2: the stored method is the entry index plus one.
        fill(w, u"cNovertMet"_s, 1);
    });
    // No question is shown, because there was no earlier method whose data could be lost.
    EXPECT_EQ(scripted.shown().size(), 0);
    const OrganisationRecord r = readOrganisation(db());
    EXPECT_EQ(r.Adrese, u"Rīga, Brīvības iela 1"_s);
    EXPECT_EQ(r.VadAmats, u"Valdes priekšsēdētājs"_s);
    EXPECT_EQ(r.PersUzvards, u"Anna Zariņa"_s);
    EXPECT_EQ(r.NovertMetode, 2);
    EXPECT_EQ(window->NovertMetode, 2);
    EXPECT_EQ(window->stMetode->text(), u" Riska novērtēšanas metode - Riska matrica (III) (Geronimo, 2001)"_s);
    EXPECT_EQ(assessmentCodes(), codes);
    // Exactly one organisation row, so saving created the record rather than adding a second one.
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM Uznemums"_s).toInt(), 1);

    // Shown again, the dialog reads what was saved.
    editOrganisation(
        [](TfmUznemums *w) {
            EXPECT_EQ(w->edAdrese->text(), u"Rīga, Brīvības iela 1"_s);
            // Entry 1 again, read back from stored method 2.
            EXPECT_EQ(w->chosenMethodEntry(), 1);
        },
        false);
}

// One scenario of the method table below, with what should be stored and shown afterwards.
struct MethodCase
{
    const char *name;
    QVariant entry;      // index or typed text
    int answer;          // -1: no question expected; 0 No; 1 Yes
    bool ok;             // OK, else Cancel
    int method;          // stored afterwards
    bool erased;         // every assessment emptied
    const char *address; // stored afterwards
};

TEST_P(UznemumsTest, ChangingTheMethodAsksAndErasesOnlyOnYes)
{
    // Entry 0 is the already stored method 1, so no question; entry 2 is method 3; unknown typed
    // text keeps method 1 but still saves the address; Cancel keeps the fixture address "Rīga".
    const MethodCase cases[] = {
        {"same method", 0, -1, true, 1, false, "Liepāja"},
        {"1 to 3, No", 2, 0, true, 1, false, "Liepāja"},
        {"typed text naming no method", u"4.Cita matrica"_s, -1, true, 1, false, "Liepāja"},
        {"cancelled", 2, -1, false, 1, false, "Rīga"},
        {"1 to 3, Yes", 2, 1, true, 3, true, "Liepāja"},
    };
    for (const MethodCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case on a fresh database.
        TearDown();
        SetUp();
        ASSERT_FALSE(HasFatalFailure());
        scripted.clear();
        // Method 1 is stored before the window starts, so the window reads it at start-up (checked
        // by the ASSERT below).
        setStoredMethod(1);
        // An environment risk with its own assessment and measures, checked at the end to survive
        // every case.
        const int videRisks = add(u"VideRisks"_s, {{u"VideID"_s, org.cehs}, {u"RisksID"_s, org.troksnis},
                                                   {u"NovertA"_s, 2.5}, {u"Pasakumi"_s, u"Ventilācija"_s}});
        startMainWindow();
        pickUnit(org.unit);
        ASSERT_EQ(window->NovertMetode, 1);
        const QStringList codes = assessmentCodes();
        ASSERT_TRUE(riskNodeTexts().contains(u"2-3-IV,  Troksnis"_s));
        // A reply is queued only when a question is expected, so an unexpected box would show up
        // in scripted.texts().
        if (c.answer >= 0)
            scripted.answer(c.answer == 1);
        setInterfaceLanguage(1); // the question and its title stay Latvian

        editOrganisation(
            [&](TfmUznemums *w) {
                fill(w, u"edAdrese"_s, u"Liepāja"_s);
                fill(w, u"cNovertMet"_s, c.entry);
            },
            c.ok);

        setInterfaceLanguage(0);
        EXPECT_EQ(scripted.texts(), c.answer >= 0 ? QStringList{QString::fromUtf8(methodQuestion)} : QStringList());
        if (c.answer >= 0) {
            EXPECT_EQ(scripted.last().title, u"Uzmanību!"_s);
        }
        const OrganisationRecord r = readOrganisation(db());
        EXPECT_EQ(r.NovertMetode, c.method);
        EXPECT_EQ(r.Adrese, QString::fromUtf8(c.address));
        EXPECT_EQ(window->NovertMetode, c.method);
        if (c.erased) {
            Rows q = db().exec(u"SELECT Row, Col, Novertejums, Pask FROM VRisks"_s);
            while (q.next()) {
                for (int i = 0; i < 4; ++i)
                    EXPECT_TRUE(q.value(i).toString().isEmpty());
            }
            EXPECT_EQ(window->stMetode->text(), u" Riska novērtēšanas metode - Riska matrica (II) (Geronimo, 2001)"_s);
            // The tree was rebuilt: no risk keeps an assessment.
            const QStringList texts = riskNodeTexts();
            EXPECT_FALSE(texts.isEmpty());
            for (const QString &t : texts)
                EXPECT_TRUE(t.startsWith(u" ----    "_s)) << t.toStdString();
        } else {
            EXPECT_EQ(assessmentCodes(), codes);
            EXPECT_TRUE(riskNodeTexts().contains(u"2-3-IV,  Troksnis"_s));
        }
        // Environment assessments belong to no matrix and stay.
        EXPECT_EQ(db().scalar(u"SELECT Pasakumi FROM VideRisks WHERE VideRisksID = ?"_s, {videRisks}).toString(),
                  u"Ventilācija"_s);
    }
}

RISKS_INSTANTIATE_ENGINE_TESTS(UznemumsTest);

} // namespace
} // namespace risks::test
