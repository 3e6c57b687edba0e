// Every window and dialog of the program opened at its opening size, in
// Latvian and in English, offscreen: no column heading and no label may be
// narrower than its text. The windows are reached as a user reaches them:
// every command of the main window's menus on each kind of tree node, and
// from the windows that open further windows, the commands that open them.
// The SQL these commands run is covered by their own tests; this one looks
// at geometry only.

#include "support/AppFixture.h"

#include "app/Splash.h"
#include "assess/HelpFiles.h"
#include "assess/VideNovert.h"
#include "data/Jpeg.h"
#include "data/Texts.h"
#include "shell/Options.h"
#include "tree/TreeNode.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTableView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <map>
#include <set>

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

// Windows the test does not open, each with the reason. Everything else the
// program has must be opened in both languages.
const std::map<QString, const char *> &notOpened()
{
    // Built once on first use and returned by reference. A name listed here is still recorded as
    // opened when it shows, but it is not measured and is not reported as missing.
    static const std::map<QString, const char *> list{
        {u"dlgPrint"_s, "the system's print dialog: its labels are Qt's, not the program's"},
        {u"fmProgress"_s, "shows only while a long report is laid out, for a moment the test cannot hold"},
    };
    return list;
}

// The windows of the program by object name.
const QStringList &everyWindow()
{
    // The test checks this list both ways: each name here must be opened unless notOpened()
    // excuses it, and each window that was opened must appear here.
    static const QStringList names{
        u"fmMain"_s,           u"fmScreen"_s,         u"AboutBox"_s,         u"fmOpcijas"_s,
        u"fmTermini"_s,        u"fmPreview"_s,        u"dlgPrint"_s,         u"fmProgress"_s,
        u"fmIzmainas"_s,
        u"fmTabParb"_s,        u"fmAmats"_s,          u"fmKaitigums"_s,      u"fmVietaPers"_s,
        u"fmIALidzGrupa"_s,    u"fmInstrukcija"_s,    u"fmVietaRisksVisi"_s, u"fmVRisksKait"_s,
        u"fmVRisksIAL"_s,      u"fmInstrPers"_s,      u"fmVieta"_s,          u"fmUznemums"_s,
        u"fmVide"_s,           u"fmPasakumi"_s,       u"fmVideNovert"_s,     u"fmVideNovertIzv"_s,
        u"fmDrVieta"_s,        u"fmBilde"_s,          u"fmDrPers"_s,         u"fmDrPersNov"_s,
        u"fmPersParb"_s,       u"fmPersParbNosac"_s,  u"fmDrPasakums"_s,     u"fmNovert1"_s,
        u"fmNovert2"_s,        u"fmNovert3"_s,        u"fmPask"_s,           u"fmDrVideNovRisks"_s,
        u"fmCopyVieta"_s,      u"fmVPers"_s,          u"fmMekletPers"_s,     u"fmInstrVieta"_s,
        u"fmInstrumGrupa"_s,   u"fmInstruments"_s,    u"fmInstrumPers"_s,    u"fmInstrumVieta"_s,
        u"fmMekletRisks"_s,    u"fmMekletKait"_s,     u"fmIALidz"_s,         u"fmIALidzPers"_s,
        u"fmIALidzIzsn"_s,     u"fmIALidzIzsnVisi"_s, u"fmIALidzIzsnOne"_s,  u"fmDrPersIAlidz"_s,
        u"fmIALIevads"_s,      u"fmDrInvIAlidz"_s,    u"fmVietaRisks"_s,     u"fmDrNovecIAlidz"_s,
        u"fmPersParbDatumi"_s, u"fmPersParbNosacVisi"_s, u"fmDrVietuSaraksts"_s, u"fmPers"_s,
        u"fmRisksPasak"_s,     u"fmRisksPasakOne"_s,  u"fmVRisksPasak"_s,    u"fmPersOne"_s,
        u"fmStrvOne"_s,        u"fmPersonals"_s,      u"fmDrVietaZurnals"_s, u"fmCopyRisks"_s,
    };
    return names;
}

// Strips mnemonic ampersands the way a label draws them. "&&" is parked as \x01 so that removing
// single '&' cannot touch it, then it is restored as one '&'. For example, "&Save && close"
// becomes "Save \x01 close" and then "Save & close".
QString shown(const QString &text)
{
    QString plain = text;
    plain.replace(u"&&"_s, u"\x01"_s);
    plain.remove(u'&');
    plain.replace(u"\x01"_s, u"&"_s);
    return plain;
}

// A label grows to fit its widest line, not the sum of its lines. So "ab\nabcd" needs the advance
// of "abcd". Text without a newline is measured as one line.
int widestLine(const QFontMetrics &metrics, const QString &text)
{
    int widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// Stands in for the user: measures every window it is asked to show, opens
// the windows a window leads to, and says No to every question.
class MeasuringUser : public UserInteraction
{
public:
    // setUser installs this object and hands back the one it replaces, which the destructor puts
    // back. Nested instances must therefore end in reverse order of creation.
    MeasuringUser() : m_previous(setUser(this)) {}
    ~MeasuringUser() override { setUser(m_previous); }

    // Steps that open the windows a window leads to, by its name; run at its
    // first showing.
    std::map<QString, std::function<void(QDialog *)>> leadsTo;
    // Every window name passed to look(), excused ones included; openEverything() hands it back to
    // the test.
    std::set<QString> opened;
    // One line per label, date box or column found too narrow, naming the window, the widget, the
    // text, the width needed and the width available.
    QStringList clipped;

    // Message texts in the order shown. Detailed messages are joined with " / ". They are printed
    // when windows are missing, to show why a command did not get as far as its window.
    QStringList messages;
    void message(MessageKind, const QString &, const QString &text) override { messages << text; }
    void detailedMessage(MessageKind, const QString &, const QString &text, const QString &details) override
    {
        messages << text + u" / "_s + details;
    }
    // Every question is answered No. File dialogs and input boxes come back empty or cancelled,
    // and openExternally reports success without opening anything.
    bool question(const QString &, const QString &) override { return false; }
    QString openFile(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFile(const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QString> inputBox(const QString &, const QString &, const QString &, bool) override { return {}; }
    bool openExternally(const QString &) override { return true; }

    // The result is set to Rejected before showing, so the dialog reads as cancelled whatever its
    // steps do. processEvents lets the layout settle so that look() measures final geometry.
    int runModal(QDialog *dialog) override
    {
        dialog->setResult(QDialog::Rejected);
        dialog->show();
        QApplication::processEvents();
        look(dialog);
        const QString name = dialog->objectName();
        // m_explored is kept apart from opened because look() has already added this name just
        // above. The leadsTo steps run only at a window's first showing, so windows that lead to
        // each other cannot recurse without end.
        if (auto step = leadsTo.find(name); step != leadsTo.end() && !m_explored.count(name)) {
            m_explored.insert(name);
            step->second(dialog);
        }
        dialog->hide();
        return QDialog::Rejected;
    }

    // Measures a window (once per name) and notes it as opened.
    void look(QWidget *window)
    {
        // Only the first instance of each name is measured; a later showing with other contents is
        // skipped.
        const QString name = window->objectName();
        if (opened.count(name))
            return;
        opened.insert(name);
        // Excused windows count as opened but their widgets are never measured.
        if (notOpened().count(name))
            return;
        measure(window);
    }

    // Windows left open beside the main window (the search windows): looked
    // at and closed.
    void lookAtOpenWindows(QWidget *main)
    {
        // processEvents lets windows that the last command opened without a modal loop appear.
        // Each visible top-level dialog other than the main window is then measured and closed, so
        // the next command starts without it.
        QApplication::processEvents();
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w != main && w->isVisible() && qobject_cast<QDialog *>(w)) {
                look(w);
                w->close();
            }
        }
    }

private:
    void measure(QWidget *window)
    {
        const QString where = window->objectName() + u": "_s;
        for (QLabel *label : window->findChildren<QLabel *>()) {
            // Skipped: hidden labels, empty labels, word-wrapped labels (they wrap instead of
            // clipping), labels with an Ignored horizontal policy, and rich text, whose drawn
            // width plain font metrics would not match.
            if (!label->isVisibleTo(window) || label->text().isEmpty() || label->wordWrap()
                || label->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored
                || label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()))
                continue;
            // Only a label with a buddy turns '&' into an underline; without a buddy the
            // ampersands are drawn and so are measured.
            const QString text = label->buddy() ? shown(label->text()) : label->text();
            const int needed = widestLine(label->fontMetrics(), text);
            // An explicit indent (>= 0) is used as is. Otherwise a framed label loses half the
            // advance of 'x', so an 'x' 8 px wide takes 4 px, and an unframed label loses nothing.
            const int indent = label->indent() >= 0 ? label->indent()
                : label->frameWidth() > 0              ? label->fontMetrics().horizontalAdvance(u'x') / 2
                                                       : 0;
            // Room is the contents width less the margin on both sides and the indent. For
            // example, 120 px of contents with margin 2 and indent 4 leaves 112 px.
            const int room = label->contentsRect().width() - 2 * label->margin() - indent;
            if (room < needed)
                clipped << where + label->objectName() + u" \""_s + text + u"\" needs "_s + QString::number(needed)
                        + u", has "_s + QString::number(room);
        }
        // A date box shows its whole date beside anything drawn into it.
        for (QDateEdit *date : window->findChildren<QDateEdit *>()) {
            // The date is measured in the font of the box's inner line edit. The room is that
            // edit's contents width less its text margins and a further 4 px. A date box without
            // an inner line edit is skipped.
            auto *edit = date->findChild<QLineEdit *>();
            if (!date->isVisibleTo(window) || !edit)
                continue;
            const QMargins margins = edit->textMargins();
            const int needed = edit->fontMetrics().horizontalAdvance(date->text());
            const int room = edit->contentsRect().width() - margins.left() - margins.right() - 4;
            if (room < needed)
                clipped << where + date->objectName() + u" \""_s + date->text() + u"\" needs "_s
                        + QString::number(needed) + u", has "_s + QString::number(room);
        }
        for (QHeaderView *header : window->findChildren<QHeaderView *>()) {
            // Only visible horizontal headers that have a model are checked, that is, column
            // headings.
            if (header->orientation() != Qt::Horizontal || !header->isVisibleTo(window) || !header->model())
                continue;
            const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            QFont bold = header->font();
            for (int section = 0; section < header->count(); ++section) {
                if (header->isSectionHidden(section))
                    continue;
                const QString text = header->model()->headerData(section, Qt::Horizontal).toString();
                if (text.isEmpty())
                    continue;
                // Needed is the widest line of the heading plus PM_HeaderMargin on each side. A 80
                // px heading with a 4 px margin needs 88 px, so a section of 85 px is reported.
                const int needed = widestLine(QFontMetrics(bold), text) + 2 * margin;
                if (header->sectionSize(section) < needed)
                    clipped << where + header->parentWidget()->objectName() + u" column \""_s + text
                            + u"\" needs "_s + QString::number(needed) + u", has "_s
                            + QString::number(header->sectionSize(section));
            }
        }
    }

    UserInteraction *m_previous;
    std::set<QString> m_explored;
};

// An action of that name is tried first, then a button. A disabled control is left alone, and if
// neither exists nothing happens, so a step for a window that lacks the control is harmless.
void clickIfThere(QWidget *window, const char *name)
{
    const QString objectName = QString::fromLatin1(name);
    if (auto *action = window->findChild<QAction *>(objectName)) {
        if (action->isEnabled())
            action->trigger();
    } else if (auto *button = window->findChild<QAbstractButton *>(objectName)) {
        if (button->isEnabled())
            button->click();
    }
}

class WindowClippingTest : public AppTest
{
protected:
    // Rows of sample data so that the windows that list them have rows to show. It adds an item
    // issued to berzins, a risk on a piece of equipment in cehs, dates a few days ahead, and
    // pictures for cehs and metinasana.
    void addEquipmentAndAssessments(const Organisation &o)
    {
        add(u"Uznemums"_s, {{u"NovertMetode"_s, 1}, {u"VadAmats"_s, u"Valdes priekšsēdētājs"_s},
                           {u"PersAmats"_s, u"Darba aizsardzības speciālists"_s}});
        // Takes the lowest existing IALidzGrupaID. If the table is empty, MIN gives NULL and
        // toInt() gives 0.
        const int grupa = db().scalar(u"SELECT MIN(IALidzGrupaID) FROM IALidzGrupa"_s).toInt();
        const int item = add(u"IALidz"_s, {{u"IALidzGrupaID"_s, grupa}, {u"IALidz"_s, u"Austiņas ar skaņas slāpēšanu"_s},
                                          {u"Skaits"_s, 10}, {u"Likvidets"_s, 0}, {u"Periods"_s, 12}});
        add(u"IALidzPers"_s, {{u"IALidzID"_s, item}, {u"PersonalsID"_s, o.berzins}, {u"IzsnSkaits"_s, 1},
                              {u"IzsnDat"_s, QDate::currentDate()}, {u"Derigums"_s, QDate::currentDate().addDays(9)}});
        add(u"VideRisks"_s, {{u"VideID"_s, o.cehs}, {u"Iekarta"_s, u"Kvalitātes kontrole un iepakošana"_s},
                             {u"RisksID"_s, o.troksnis}});
        db().transact([&] {
            db().exec(u"UPDATE Personals SET DatMedParbNak = ? WHERE PersonalsID = ?"_s,
                      {QDate::currentDate().addDays(5), o.berzins});
        });
        // Pictures that can be shown.
        JpegImage picture;
        picture.width = 320;
        picture.height = 200;
        // Three bytes per pixel, all 150: 320 × 200 × 3 = 192000 bytes of uniform grey.
        picture.rgb = QByteArray(picture.width * picture.height * 3, char(150));
        const QByteArray jpeg = encodeJpeg(picture);
        db().transact([&] {
            db().exec(u"UPDATE Vide SET Bilde = ? WHERE VideID = ?"_s, {jpeg, o.cehs});
            db().exec(u"UPDATE Vieta SET Bilde = ? WHERE VietaID = ?"_s, {jpeg, o.metinasana});
        });
    }

    // Registers, by window name, the clicks that open the next window. The print-selection windows
    // all press buSkatit, which leads on to fmPreview, whose own step presses tbPrint.
    void leadOn(MeasuringUser &user)
    {
        const auto to = [&user](const char *window, std::function<void(QDialog *)> steps) {
            user.leadsTo[QString::fromLatin1(window)] = std::move(steps);
        };
        const auto preview = [](QDialog *d) { clickIfThere(d, "buSkatit"); };
        for (const char *selection : {"fmDrVieta", "fmDrVietaZurnals", "fmDrPasakums", "fmDrVideNovRisks",
                                      "fmDrVietuSaraksts", "fmDrInvIAlidz", "fmDrNovecIAlidz", "fmIzmainas"})
            to(selection, preview);
        to("fmPreview", [](QDialog *d) { clickIfThere(d, "tbPrint"); });
        to("fmDrPers", [](QDialog *d) { clickIfThere(d, "buSaraksts"); });
        to("fmDrPersNov", [](QDialog *d) { clickIfThere(d, "buSaraksts"); });
        to("fmDrPersIAlidz", [](QDialog *d) { clickIfThere(d, "buSaraksts"); });
        to("fmTermini", [](QDialog *d) { clickIfThere(d, "buDrukat"); });
        to("fmPersParb", [](QDialog *d) {
            clickIfThere(d, "buLabotDat");
            clickIfThere(d, "tbPrint");
        });
        to("fmPersParbNosac", [](QDialog *d) { clickIfThere(d, "buSaraksts"); });
        to("fmIALidz", [](QDialog *d) {
            // The first group is made current, when there is one, before the new and issue
            // commands are clicked.
            if (auto *c = d->findChild<QComboBox *>(u"cbIALidzGrupa"_s); c && c->count() > 0)
                c->setCurrentIndex(0);
            clickIfThere(d, "tbJauns");
            clickIfThere(d, "tbSkatitIzsn");
        });
        to("fmIALidzPers", [](QDialog *d) { clickIfThere(d, "buApstradat"); });
        to("fmIALidzIzsn", [](QDialog *d) { clickIfThere(d, "buIzsniegt"); });
        to("fmRisksPasak", [](QDialog *d) { clickIfThere(d, "tbJauns"); });
        to("fmPers", [](QDialog *d) {
            clickIfThere(d, "tbJaunsStrv");
            clickIfThere(d, "tbJaunsPers");
            // The first child of the first top-level item becomes current, if it exists, before
            // tbIALidz is clicked.
            if (auto *tree = d->findChild<QTreeWidget *>(u"tvPers"_s); tree && tree->topLevelItemCount() > 0
                && tree->topLevelItem(0)->childCount() > 0)
                tree->setCurrentItem(tree->topLevelItem(0)->child(0));
            clickIfThere(d, "tbIALidz");
        });
        to("fmVideNovert", [](QDialog *d) {
            if (auto *grid = d->findChild<QTableView *>(u"DBGrid1"_s); grid && grid->model()->rowCount() > 0)
                grid->setCurrentIndex(grid->model()->index(0, 0));
            // The cast relies on the window named fmVideNovert being a TfmVideNovert. Row 0 is
            // made current first when the grid has rows, then the edit-button handler is called
            // directly.
            static_cast<TfmVideNovert *>(d)->DBGrid1EditButtonClick();
        });
    }

    // Every enabled command of the main window's menus, but those that end
    // the program or delete.
    // A catalogue window rebuilds the tree when it closes: before each
    // command the node is selected again.
    void triggerEveryCommand(TfmMain &main, MeasuringUser &user, const std::function<void()> &select = {})
    {
        // miBeigt and miDzest are never triggered.
        static const std::set<QString> left{u"miBeigt"_s, u"miDzest"_s};
        // Submenus are walked recursively. Their own entries are not triggered; only leaf actions
        // are.
        std::function<void(QMenu *)> walk = [&](QMenu *menu) {
            for (QAction *a : menu->actions()) {
                if (a->menu()) {
                    walk(a->menu());
                    continue;
                }
                // select runs before the enabled check, so whether a command counts as enabled
                // reflects the node just reselected.
                if (select)
                    select();
                if (!a->isSeparator() && a->isEnabled() && !left.count(a->objectName())) {
                    a->trigger();
                    user.lookAtOpenWindows(&main);
                }
            }
        };
        for (QAction *top : main.menuBar()->actions())
            if (top->menu())
                walk(top->menu());
    }

    // Searches the whole tree depth first and returns the first match. With no match it records a
    // non-fatal failure, giving the environment count and the selected unit, and returns nullptr,
    // which the caller checks.
    QTreeWidgetItem *node(TfmMain &main, const std::function<bool(const TTreeNodeData &)> &which)
    {
        for (QTreeWidgetItemIterator it(main.tvVide); *it; ++it)
            if (const TTreeNodeData *data = nodeData(*it); data && which(*data))
                return *it;
        ADD_FAILURE() << "no such node among " << main.tvVide->topLevelItemCount() << " environments, unit "
                      << main.selectedStrVienID();
        return nullptr;
    }

    // Opens every window in the language of the settings; returns what was
    // found clipped.
    QStringList openEverything(int valoda, std::set<QString> &opened)
    {
        // Settings are written before the main window starts, so it comes up in that language.
        // NovertMetode is reset to 1 because the previous pass leaves it at 3.
        writeOptions(iniPath(home()), valoda, 1);
        db().transact([&] { db().exec(u"UPDATE Uznemums SET NovertMetode = 1"_s); });
        writeDeadlineQuestionSetting(iniPath(home()), false);
        // The user must exist before the main window, so that every dialog passes through it. It
        // is declared first, so it is destroyed after the window.
        MeasuringUser user;
        leadOn(user);
        withFirstStartGuide = false;
        const auto main = startMainWindow();
        main->resize(1200, 780);
        main->show();
        QApplication::processEvents();
        user.look(main.get());
        {
            // The splash lives in its own scope, so it is gone before any command runs.
            TfmScreen splash(main.get());
            splash.show();
            QApplication::processEvents();
            user.look(&splash);
        }

        // The first round runs with no particular node selected.
        triggerEveryCommand(*main, user);
        main->RefreshStrVienList();
        // If the unit cannot be selected, the failure lists the known unit IDs.
        EXPECT_TRUE(main->selectUnit(org.unit)) << main->StrVienIDs.join(u',').toStdString() << " unit " << org.unit;
        const auto at = [&](const std::function<bool(const TTreeNodeData &)> &which) {
            // The item is searched for again before each command rather than kept, since a rebuilt
            // tree holds new items. A node is selected only when it differs from the current one.
            triggerEveryCommand(*main, user, [&] {
                if (main->selectedStrVienID() != org.unit)
                    main->selectUnit(org.unit);
                if (QTreeWidgetItem *item = node(*main, which); item && main->selectedNode() != item)
                    main->selectNode(item);
            });
        };
        // Four kinds of node in turn: the cehs environment, the metinasana workplace with no
        // person or risk, berzins's person node, and the troksnis risk.
        at([&](const TTreeNodeData &d) { return d.VideID == org.cehs && !d.VietaID; });
        at([&](const TTreeNodeData &d) { return d.VietaID == org.metinasana && !d.VPersonalsID && d.RisksID < 1; });
        at([&](const TTreeNodeData &d) { return d.VPersonalsID == org.vpBerzins && d.RisksID < 1; });
        at([&](const TTreeNodeData &d) { return d.VRisksID == org.vrTroksnis; });
        // The other two matrices.
        for (const int method : {2, 3}) {
            // Both the database and main's own copy of NovertMetode are changed before the
            // assessment command, so that it opens the window for methods 2 and 3.
            db().transact([&] { db().exec(u"UPDATE Uznemums SET NovertMetode = ?"_s, {method}); });
            main->NovertMetode = method;
            main->miNovertejums->trigger();
        }
        // Pasting a copied workplace or risk asks what goes where.
        at([&](const TTreeNodeData &d) { return d.VideID == org.cehs && !d.VietaID; });
        // After the copy made on metinasana, a paste on another workplace, krasosana, reaches the
        // paste windows.
        at([&](const TTreeNodeData &d) { return d.VietaID == org.krasosana && !d.VPersonalsID && d.RisksID < 1; });
        // A last sweep for windows still open. Then the names and messages are copied out before
        // the user goes out of scope.
        user.lookAtOpenWindows(main.get());
        main->hide();
        opened.insert(user.opened.begin(), user.opened.end());
        messagesShown = user.messages;
        return user.clipped;
    }

    Organisation org;
    QStringList messagesShown;
};

TEST_P(WindowClippingTest, NoHeadingOrLabelIsNarrowerThanItsText)
{
    // The data is added once and serves both language passes.
    org = addOrganisation();
    addEquipmentAndAssessments(org);
    installHelpFiles(home()); // the explanation pictures the help menu shows
    // 0 is Latvian and 1 English, as the trace labels say.
    for (const int valoda : {0, 1}) {
        SCOPED_TRACE(valoda ? "English" : "Latvian");
        std::set<QString> opened;
        const QStringList clipped = openEverything(valoda, opened);
        EXPECT_TRUE(clipped.isEmpty()) << clipped.join(u'\n').toStdString();
        QStringList missing, unknown;
        // A listed window that was neither opened nor excused is missing. An opened window that is
        // not in the list is unknown.
        for (const QString &name : everyWindow())
            if (!opened.count(name) && !notOpened().count(name))
                missing << name;
        for (const QString &name : opened)
            if (!everyWindow().contains(name))
                unknown << name;
        EXPECT_TRUE(missing.isEmpty()) << "not opened: " << missing.join(u' ').toStdString() << "\nmessages: "
                                       << messagesShown.join(u'\n').toStdString();
        EXPECT_TRUE(unknown.isEmpty()) << "windows to add to the list: " << unknown.join(u' ').toStdString();
        // The interface language is set back to 0 after each pass.
        setInterfaceLanguage(0);
    }
}

// Geometry only: the commands' SQL runs on both engines in their own tests.
RISKS_INSTANTIATE_WINDOW_FLOW_TESTS(WindowClippingTest);

} // namespace
} // namespace risks::test
