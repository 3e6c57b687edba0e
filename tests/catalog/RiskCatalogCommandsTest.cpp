// The risk catalogue opened from the main window's "Dati" menu.

#include "catalog/RisksPasak.h"

#include "support/AppFixture.h"

#include <QAction>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

// Fixture with no members of its own; RISKS_INSTANTIATE_WINDOW_FLOW_TESTS at the end runs each
// TEST_P below once for every parameter that macro supplies.
class RiskCatalogCommandsTest : public AppTest
{
};

// Collects the column-0 text of every node, depth first with each parent before its children, so a
// test can ask whether a text is anywhere in the tree whatever its level or whether its parent is
// expanded.
QStringList treeTexts(QTreeWidget *tree)
{
    QStringList out;
    // The lambda calls itself through the std::function it is stored in, which is why it cannot be
    // declared auto.
    std::function<void(QTreeWidgetItem *)> walk = [&](QTreeWidgetItem *item) {
        out << item->text(0);
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i));
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i));
    return out;
}

TEST_P(RiskCatalogCommandsTest, AfterClosingTheMainTreeShowsARenamedRisk)
{
    const Organisation o = addOrganisation();
    std::unique_ptr<TfmMain> main = startMainWindow();
    ASSERT_TRUE(main->selectUnit(o.unit));
    ASSERT_TRUE(main->miPasak->isEnabled());
    EXPECT_EQ(main->miPasak->text(), u"Riski un to samaz.pasākumi"_s);
    const QString before = riskNodeText(u"12"_s, u"Troksnis"_s);
    ASSERT_TRUE(treeTexts(main->tvVide).contains(before));

    // The outer handler is registered before the trigger at 59 opens the catalogue. It registers
    // the entry dialog's handler itself, so that handler is in place when tbLabot opens the entry
    // dialog from inside the catalogue's modal run.
    scripted.onModal(u"fmRisksPasak"_s, [&](QDialog *dialog) {
        auto *window = static_cast<TfmRisksPasak *>(dialog);
        EXPECT_EQ(window->parent(), main.get());
        // The factor "Fizikālie" holds "Troksnis" and "Vibrācija".
        QTreeWidgetItem *noise = window->tvPasak->topLevelItem(0)->child(0);
        EXPECT_EQ(noise->text(0), u"Troksnis"_s);
        // With a risk node current, tbLabot edits that risk rather than its factor.
        window->tvPasak->setCurrentItem(noise);
        scripted.onModal(u"fmRisksPasakOne"_s, [](QDialog *entry) {
            // The spaces around the name check trimming: 65 expects the tree to show "Troksnis
            // darbnīcā" without them.
            fill(entry, u"edRisks"_s, u" Troksnis darbnīcā "_s);
            click(entry, u"buSaglabat"_s);
            return -1;
        });
        click(window, u"tbLabot"_s);
        click(window, u"tvExit"_s);
        return -1;
    });
    trigger(main.get(), u"miPasak"_s);

    // Modals are listed in the order they ran, so this shows the entry dialog was opened from
    // within the catalogue.
    EXPECT_EQ(scripted.modalsRun(), (QStringList{u"fmRisksPasak"_s, u"fmRisksPasakOne"_s}));
    // The unit selected at 37 is still selected after the main tree is rebuilt on closing.
    EXPECT_EQ(main->selectedStrVienID(), o.unit);
    const QStringList after = treeTexts(main->tvVide);
    // The old text is gone and the new one is present at 65, so the tree was rebuilt from the
    // saved row rather than extended.
    EXPECT_FALSE(after.contains(before));
    EXPECT_TRUE(after.contains(riskNodeText(u"12"_s, u"Troksnis darbnīcā"_s)));
    // No message box appeared, so the rename passed the catalogue's checks.
    EXPECT_TRUE(scripted.shown().isEmpty());

    // The window is kept for the run.
    scripted.onModal(u"fmRisksPasak"_s, [&](QDialog *dialog) {
        EXPECT_EQ(static_cast<TfmRisksPasak *>(dialog)->tvPasak->topLevelItem(0)->child(0)->text(0),
                  u"Troksnis darbnīcā"_s);
        // Rejected closes the catalogue unchanged; the handler only reads the tree that this
        // second showing built.
        return int(QDialog::Rejected);
    });
    trigger(main.get(), u"miPasak"_s);
    // A single child of this type shows the second trigger reused the window made by the first
    // one.
    EXPECT_EQ(main->findChildren<TfmRisksPasak *>().size(), 1);
}

// The catalogue's reads and writes are RiskCatalog's, run on both engines by
// RiskCatalogTest; the tree's by UnitTreeTest.
RISKS_INSTANTIATE_WINDOW_FLOW_TESTS(RiskCatalogCommandsTest);

} // namespace
} // namespace risks::test
