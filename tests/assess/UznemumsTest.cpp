/*
 * Tests the organisation dialog fmUznemums, opened through miOrganizacija. When no organisation
 * record exists, the first save creates the single Uznemums row and trims the address. The method
 * is stored as the chosen entry plus one and shown in the status text, and no question is asked.
 * Changing a method that is already set asks a Latvian question. Only the Yes answer empties every
 * VRisks assessment and rebuilds the tree with no assessed risk. Assessments of environments in
 * VideRisks stay either way.
 */
#include "support/MainFixture.h"

#include "app/Uznemums.h"
#include "app/UznemumsData.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>

namespace risks::test {
namespace {

// Expected word for word even with the English interface, as the case loop below checks.
const char *const methodQuestion =
    "Mainīta Riska novērtēšanas matrica!\nVisi iepriekšējie riska novērtēšanas dati tiks DZĒSTI.\n\nVai turpināt?";

class UznemumsTest : public MainWindowFixture
{
protected:
    // Opens the dialog, lets fillIn work on it and closes it with OK.
    void editOrganisation(const std::function<void(TfmUznemums *)> &fillIn, bool ok = true)
    {
        // Fills the dialog through fillIn, then closes it with OK or, when ok is false, with
        // Cancel.
        scripted.onModal(s("fmUznemums"), [&](QDialog *d) {
            fillIn(static_cast<TfmUznemums *>(d));
            click(d, ok ? s("buOk") : s("buCancel"));
            return -1;
        });
        trigger(window.get(), s("miOrganizacija"));
    }
    QStringList assessmentCodes()
    {
        QStringList out;
        // Assessment codes in key order, for a before-and-after comparison.
        Rows q = db().exec(s("SELECT Novertejums FROM VRisks ORDER BY VRisksID"));
        while (q.next())
            out << q.value(0).toString();
        return out;
    }
};

TEST_P(UznemumsTest, EmptyRecordIsCreatedAndItsFirstMethodErasesNothing)
{
    // The window is started without picking a unit; the dialog only needs the organisation record.
    startMainWindow();
    const QStringList codes = assessmentCodes();
    editOrganisation([](TfmUznemums *w) {
        EXPECT_EQ(w->edAdrese->text(), QString());
        // With no record, no method entry is chosen (-1) and the address field takes the focus.
        EXPECT_EQ(w->chosenMethodEntry(), -1);
        EXPECT_EQ(w->cNovertMet->currentText(), QString());
        EXPECT_TRUE(w->edAdrese->hasFocus());
        fill(w, s("edAdrese"), s(" Rīga, Brīvības iela 1 "));
        fill(w, s("edVadAmats"), s("Valdes priekšsēdētājs"));
        fill(w, s("edPersUzvards"), s("Anna Zariņa"));
        fill(w, s("cNovertMet"), 1);
    });
    // A first choice has nothing to erase, so no question is shown.
    EXPECT_EQ(scripted.shown().size(), 0);
    const OrganisationRecord r = readOrganisation(db());
    EXPECT_EQ(r.Adrese, s("Rīga, Brīvības iela 1"));
    EXPECT_EQ(r.VadAmats, s("Valdes priekšsēdētājs"));
    EXPECT_EQ(r.PersUzvards, s("Anna Zariņa"));
    // Entry 1 is stored as method 2, the entry index plus one.
    EXPECT_EQ(r.NovertMetode, 2);
    EXPECT_EQ(window->NovertMetode, 2);
    EXPECT_EQ(window->stMetode->text(), s(" Riska novērtēšanas metode - Riska matrica (III) (Geronimo, 2001)"));
    EXPECT_EQ(assessmentCodes(), codes);
    // Saving created exactly one organisation row.
    EXPECT_EQ(db().scalar(s("SELECT COUNT(*) FROM Uznemums")).toInt(), 1);

    // Shown again, the dialog reads what was saved.
    editOrganisation(
        [](TfmUznemums *w) {
            EXPECT_EQ(w->edAdrese->text(), s("Rīga, Brīvības iela 1"));
            EXPECT_EQ(w->chosenMethodEntry(), 1);
        },
        false);
}

struct MethodCase
{
    const char *name;
    // Holds an int entry index, or a text typed into the combo box.
    QVariant entry;      // index or typed text
    int answer;          // -1: no question expected; 0 No; 1 Yes
    bool ok;             // OK, else Cancel
    int method;          // stored afterwards
    bool erased;         // every assessment emptied
    const char *address; // stored afterwards
};

TEST_P(UznemumsTest, ChangingTheMethodAsksAndErasesOnlyOnYes)
{
    const MethodCase cases[] = {
        {"same method", 0, -1, true, 1, false, "Liepāja"},
        {"1 to 3, No", 2, 0, true, 1, false, "Liepāja"},
        {"typed text naming no method", s("4.Cita matrica"), -1, true, 1, false, "Liepāja"},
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
        // Method 1 is stored and an environment assessment is added before the window starts, so
        // both are in place when the dialog opens.
        setStoredMethod(1);
        const int videRisks = add(s("VideRisks"), {{s("VideID"), org.cehs}, {s("RisksID"), org.troksnis},
                                                   {s("NovertA"), 2.5}, {s("Pasakumi"), s("Ventilācija")}});
        startMainWindow();
        pickUnit(org.unit);
        ASSERT_EQ(window->NovertMetode, 1);
        const QStringList codes = assessmentCodes();
        ASSERT_TRUE(riskNodeTexts().contains(s("2-3-IV,  Troksnis")));
        // A reply is queued only when the case expects the question.
        if (c.answer >= 0)
            scripted.answer(c.answer == 1);
        setInterfaceLanguage(1); // the question and its title stay Latvian

        editOrganisation(
            [&](TfmUznemums *w) {
                fill(w, s("edAdrese"), s("Liepāja"));
                fill(w, s("cNovertMet"), c.entry);
            },
            c.ok);

        setInterfaceLanguage(0);
        EXPECT_EQ(scripted.texts(), c.answer >= 0 ? QStringList{s(methodQuestion)} : QStringList());
        if (c.answer >= 0) {
            EXPECT_EQ(scripted.last().title, s("Uzmanību!"));
        }
        const OrganisationRecord r = readOrganisation(db());
        EXPECT_EQ(r.NovertMetode, c.method);
        EXPECT_EQ(r.Adrese, s(c.address));
        // The open window follows the stored method, whether it changed or not.
        EXPECT_EQ(window->NovertMetode, c.method);
        if (c.erased) {
            // Row, Col, Novertejums and Pask are each empty on every VRisks row.
            Rows q = db().exec(s("SELECT Row, Col, Novertejums, Pask FROM VRisks"));
            while (q.next()) {
                for (int i = 0; i < 4; ++i)
                    EXPECT_TRUE(q.value(i).toString().isEmpty());
            }
            EXPECT_EQ(window->stMetode->text(), s(" Riska novērtēšanas metode - Riska matrica (II) (Geronimo, 2001)"));
            // The tree was rebuilt: no risk keeps an assessment.
            const QStringList texts = riskNodeTexts();
            EXPECT_FALSE(texts.isEmpty());
            for (const QString &t : texts)
                EXPECT_TRUE(t.startsWith(s(" ----    "))) << t.toStdString();
        } else {
            // On No or without a question, every stored code is as before, and the tree still
            // shows the assessed Troksnis.
            EXPECT_EQ(assessmentCodes(), codes);
            EXPECT_TRUE(riskNodeTexts().contains(s("2-3-IV,  Troksnis")));
        }
        // Environment assessments belong to no matrix and stay.
        EXPECT_EQ(db().scalar(s("SELECT Pasakumi FROM VideRisks WHERE VideRisksID = ?"), {videRisks}).toString(),
                  s("Ventilācija"));
    }
}

// Instantiates every UznemumsTest case for each engine the support code provides.
RISKS_INSTANTIATE_ENGINE_TESTS(UznemumsTest);

} // namespace
} // namespace risks::test
