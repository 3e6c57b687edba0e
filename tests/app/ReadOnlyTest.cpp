// A database the login may only read: a server role of the readers, or an
// embedded file open for reading only. Every command and control that would
// write is disabled, in the main window and in each window that writes, while
// documents, exports and searches work; a writer finds them all. And nothing
// the reader can reach writes: a user who tries every enabled command and
// button of every window is never refused a write.

#include "support/AppFixture.h"
#include "support/TestRoles.h"

#include "catalog/CatalogGrid.h"
#include "data/DbError.h"
#include "data/Schema.h"
#include "data/Texts.h"
#include "tree/TreeNode.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <functional>

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

// Tries everything it is offered: every question is answered Yes, a file to
// open is the one given, a file to save goes to a folder of its own, and
// every window that opens has each of its enabled commands and buttons
// pressed (windows opened from those are only looked at). Each window is
// tried once. What it was told is kept.
class ExploringUser : public UserInteraction
{
public:
    ExploringUser(QString fileToOpen, QString saveFolder)
        : m_open(std::move(fileToOpen)), m_saveFolder(std::move(saveFolder)), m_previous(setUser(this))
    {
    }
    ~ExploringUser() override { setUser(m_previous); }

    // Writes refused because the database takes none, with what was pressed.
    QStringList refused;
    QStringList windows; // every window shown, by object name
    QStringList saved;   // files written on request

    void press(QObject *commandOrButton)
    {
        const QString before = m_pressing;
        m_pressing = before + u" > "_s + commandOrButton->objectName();
        if (auto *a = qobject_cast<QAction *>(commandOrButton))
            a->trigger();
        else if (auto *b = qobject_cast<QAbstractButton *>(commandOrButton))
            b->click();
        QApplication::processEvents();
        m_pressing = before;
    }

    void message(MessageKind, const QString &, const QString &text) override
    {
        if (text == DbError::userMessage(DbErrorKind::Refused) || text.contains(u"tikai lasīšanai"_s))
            refused << m_pressing + u": "_s + text;
    }
    bool question(const QString &, const QString &) override { return true; }
    QString openFile(const QString &, const QString &, const QString &) override { return m_open; }
    QString saveFile(const QString &, const QString &, const QString &filter) override
    {
        static const QRegularExpression extension(u"\\*\\.(\\w+)"_s);
        const QString path = QDir(m_saveFolder).filePath(
            u"%1.%2"_s.arg(saved.size() + 1).arg(extension.match(filter).captured(1)));
        saved << path;
        return path;
    }
    std::optional<QString> inputBox(const QString &, const QString &, const QString &, bool) override
    {
        return u"Jauns"_s;
    }
    bool openExternally(const QString &) override { return true; }

    int runModal(QDialog *dialog) override
    {
        const QString name = dialog->objectName();
        windows << name;
        dialog->setResult(QDialog::Rejected);
        dialog->show();
        QApplication::processEvents();
        // Qt's own dialogs (printing, fonts) are only looked at: their
        // buttons open dialogs of their own that wait for a real user.
        const bool programs = QByteArray(dialog->metaObject()->className()).startsWith("risks::");
        if (programs && m_depth < 2 && !m_tried.contains(name)) {
            m_tried << name;
            ++m_depth;
            for (QObject *o : pressable(dialog))
                if (o && isEnabled(o))
                    press(o);
            --m_depth;
        }
        const int result = dialog->result();
        dialog->hide();
        return result;
    }

private:
    static bool isEnabled(QObject *o)
    {
        if (auto *a = qobject_cast<QAction *>(o))
            return a->isEnabled();
        return static_cast<QWidget *>(o)->isEnabled();
    }
    // The window's own named commands and buttons, not Qt's inner ones.
    static QList<QPointer<QObject>> pressable(QWidget *window)
    {
        QList<QPointer<QObject>> out;
        const auto own = [](const QObject *o) {
            return !o->objectName().isEmpty() && !o->objectName().startsWith(u"qt_"_s);
        };
        for (QAction *a : window->findChildren<QAction *>())
            if (own(a) && !a->isSeparator() && !a->menu())
                out << a;
        for (QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
            // A button that only pops up its menu waits for a real user.
            const auto *tool = qobject_cast<QToolButton *>(b);
            const auto *push = qobject_cast<QPushButton *>(b);
            if ((tool && tool->menu() && tool->popupMode() == QToolButton::InstantPopup) || (push && push->menu()))
                continue;
            if (own(b))
                out << b;
        }
        return out;
    }

    QString m_open;
    QString m_saveFolder;
    UserInteraction *m_previous;
    QString m_pressing;
    QStringList m_tried;
    int m_depth = 0;
};

class ReadOnlyTest : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        org = addOrganisation();
        // Equipment in stock and issued, so the equipment windows have rows.
        const int grupa = add(u"IALidzGrupa"_s, {{u"IALidzGrupaKods"_s, u"B2"_s}, {u"IALidzGrupa"_s, u"Cimdi"_s}});
        const int cimdi = add(u"IALidz"_s, {{u"IALidzGrupaID"_s, grupa}, {u"IALidz"_s, u"Ādas cimdi"_s}, {u"Skaits"_s, 10}});
        add(u"IALidzPers"_s, {{u"PersonalsID"_s, org.berzins}, {u"IALidzID"_s, cimdi}, {u"IzsnSkaits"_s, 1}});
        add(u"Uznemums"_s, {{u"NovertMetode"_s, 1}, {u"Adrese"_s, u"Rīga"_s}});
    }
    void TearDown() override
    {
        window.reset();
        dm.reset();
        roles.reset();
        AppTest::TearDown();
    }

    // The data module again, as the reader or a writer: on the server a
    // login of that group, on SQLite the same file for reading only or not.
    void reopenAs(bool reader)
    {
        ConnectionSettings settings = database->settings();
        PasswordPrompt password;
        if (GetParam() == Engine::PostgreSQL) {
            roles = std::make_unique<TestRoles>(*database);
            roles->grant();
            settings = reader ? roles->reader() : roles->writer();
            password = roles->password();
        } else {
            settings.openForReading = reader;
        }
        dm.reset();
        dm = std::make_unique<TDM>();
        dm->DataModuleCreate(settings, password);
        ASSERT_EQ(dm->ADOConnection1.isReadOnly(), reader);
        window = startMainWindow();
        ASSERT_TRUE(window->selectUnit(org.unit));
    }

    // A window that changed the unit list leaves no unit chosen: the unit is
    // chosen again.
    QTreeWidgetItem *node(const std::function<bool(const TTreeNodeData &)> &is) const
    {
        for (int attempt = 0; attempt < 2; ++attempt) {
            for (QTreeWidgetItemIterator it(window->tvVide); *it; ++it)
                if (const TTreeNodeData *d = nodeData(*it); d && is(*d))
                    return *it;
            window->selectUnit(org.unit);
        }
        ADD_FAILURE() << "no such node";
        return nullptr;
    }
    // Selects a node of a level: 0 environment, 1 workplace, 2 risk,
    // 3 employee. Looked up each time: windows that close rebuild the tree.
    void selectLevel(int level)
    {
        const Organisation o = org;
        const std::function<bool(const TTreeNodeData &)> is[] = {
            [o](const auto &d) { return d.VideID == o.cehs && d.VietaID == 0; },
            [o](const auto &d) { return d.VietaID == o.metinasana && d.RisksID == 0 && d.PersonalsID == 0; },
            [o](const auto &d) { return d.VRisksID == o.vrTroksnis; },
            [o](const auto &d) { return d.VPersonalsID == o.vpBerzins; }};
        if (QTreeWidgetItem *n = node(is[level]))
            window->selectNode(n);
    }

    // Rows of every table, to see that nothing changed.
    QStringList contents()
    {
        QStringList out;
        for (const schema::Table &t : schema::tables())
            out << u"%1 %2 %3"_s.arg(t.name)
                       .arg(count(u"SELECT COUNT(*) FROM %1"_s.arg(t.name)))
                       .arg(count(u"SELECT COALESCE(MAX(%1), 0) FROM %2"_s.arg(t.key(), t.name)));
        return out;
    }

    Organisation org;
    std::unique_ptr<TestRoles> roles;
    std::unique_ptr<TfmMain> window;
};

// The main window's commands that change the database, by the node level at
// which a writer has them (0 environment, 1 workplace, 2 risk, 3 employee),
// and commands of every user at the same levels.
struct LevelCommands
{
    int level;
    QStringList writing;
    QStringList reading;
};
const QList<LevelCommands> &mainWindowCommands()
{
    static const QList<LevelCommands> commands{
        {0,
         {u"miJVide"_s, u"miJVieta"_s, u"miLabot"_s, u"miDzest"_s, u"miPasakumi"_s, u"miVideBildeAdd"_s,
          u"miVideBildeDel"_s, u"miDatiParb"_s, u"poJVide"_s, u"poJVieta"_s, u"poLabot"_s, u"poDzest"_s,
          u"poPasakumi"_s, u"poVideBildeAdd"_s, u"poVideBildeDel"_s},
         {u"miVideNovert"_s, u"miVideBildeShow"_s, u"miVideBildePrint"_s, u"miDrRisksVieta"_s, u"miTabParb"_s,
          u"miKopija"_s, u"miFindPers"_s, u"miTermini"_s, u"miPersParb"_s, u"miIestatijumi"_s, u"miPasak"_s,
          u"miKaitigums"_s, u"miIALidz"_s, u"miStrVienPers"_s, u"miPersonals"_s, u"miAmati"_s, u"miOrganizacija"_s,
          u"poVideBildeShow"_s, u"poDrRisksVieta"_s, u"poFindRisks"_s}},
        {1,
         {u"miJVieta"_s, u"miJPersona"_s, u"miJRisks"_s, u"miJRisksVisi"_s, u"miCopy"_s, u"miJInstr"_s,
          u"miJInstrum"_s, u"miVietaBildeAdd"_s, u"miVietaBildeDel"_s, u"poJPersona"_s, u"poJRisks"_s, u"poCopy"_s,
          u"poVietaBildeDel"_s},
         {u"miVietaBildeShow"_s, u"miVietaBildePrint"_s, u"miDrRisksPers"_s, u"miVietuSaraksts"_s}},
        {2,
         {u"miJKait"_s, u"miJIALGrupa"_s, u"miRSamPasak"_s, u"miNovertejums"_s, u"miCopyRisks"_s, u"miLabot"_s,
          u"poJKait"_s, u"poNovertejums"_s},
         {u"miDrRisksKait"_s}},
        {3, {u"miJInstr"_s, u"miJInstrum"_s, u"miDzest"_s}, {u"miJIALidz"_s, u"poJIALidz"_s}},
    };
    return commands;
}

// The windows that both show and change: what changes is disabled for a
// reader, what shows and prints is not.
struct WindowControls
{
    QString command; // the main window's command that opens it
    QString window;
    QStringList writing;
    QStringList reading;
    std::pair<QString, QString> choose = {}; // a control set first, as a user would
};
const QList<WindowControls> &writingWindows()
{
    static const QList<WindowControls> windows{
        {u"miKaitigums"_s, u"fmKaitigums"_s, {u"tbDelete"_s, u"poDelete"_s, u"tbDzestDoc"_s, u"poDzestDoc"_s},
         {u"tbPrint"_s, u"tbAtvertDoc"_s, u"tbExcel"_s}},
        {u"miInstrukcija"_s, u"fmInstrukcija"_s, {u"tbDelete"_s, u"tbRaditDoc"_s}, {u"tbPrint"_s}},
        {u"miIALidzGrupa"_s, u"fmIALidzGrupa"_s, {u"tbDelete"_s}, {u"tbPrint"_s}},
        {u"miAmati"_s, u"fmAmats"_s, {u"tbDelete"_s}, {u"tbPrint"_s, u"tbExcel"_s}},
        {u"miInstrGrupa"_s, u"fmInstrumGrupa"_s, {u"tbDelete"_s}, {u"tbPrint"_s}},
        {u"miInstruments"_s, u"fmInstruments"_s, {u"tbDelete"_s}, {u"tbPrint"_s}},
        {u"miPersonals"_s, u"fmPersonals"_s, {u"tbDelete"_s, u"edAdrese1"_s, u"edAdrese2"_s}, {u"tbPrint"_s, u"tbIALidz"_s}},
        {u"miPasak"_s, u"fmRisksPasak"_s, {u"tbJauns"_s, u"poFaktorsJauns"_s}, {u"tbPrint"_s, u"tbMeklet"_s}},
        {u"miStrVienPers"_s, u"fmPers"_s, {u"tbJaunsStrv"_s, u"poJaunsStrv"_s}, {u"tbPrint"_s}},
        {u"miIALidz"_s, u"fmIALidz"_s, {u"tbJauns"_s, u"poJauns"_s, u"tbLabot"_s, u"tbDzest"_s}, {u"tbPrint"_s, u"tbSkatitIzsn"_s},
         {u"cbIALidzGrupa"_s, u"Cimdi"_s}},
        {u"miPersParb"_s, u"fmPersParb"_s, {u"buLabotDat"_s}, {u"tbPrint"_s}},
        {u"miOrganizacija"_s, u"fmUznemums"_s, {u"buOk"_s}, {u"buCancel"_s}},
        {u"miVideNovert"_s, u"fmVideNovert"_s, {u"DBEdit1"_s, u"ToolButton2"_s, u"SpeedButton1"_s, u"ToolButton1"_s},
         {u"ToolButton3"_s}},
    };
    return windows;
}

bool enabled(QObject *root, const QString &name)
{
    if (auto *a = root->findChild<QAction *>(name))
        return a->isEnabled();
    if (auto *w = root->findChild<QWidget *>(name))
        return w->isEnabled();
    ADD_FAILURE() << "no " << name.toStdString() << " in " << root->objectName().toStdString();
    return false;
}

// Each level's commands, and each writing window's controls, as a reader
// (writing off) or a writer (all on) finds them.
void expectCommands(TfmMain &window, const std::function<void(int)> &selectLevel, ScriptedUser &scripted,
                    bool reader)
{
    for (const LevelCommands &l : mainWindowCommands()) {
        selectLevel(l.level);
        for (const QString &name : l.writing)
            EXPECT_EQ(enabled(&window, name), !reader) << name.toStdString() << " at level " << l.level;
        for (const QString &name : l.reading)
            EXPECT_TRUE(enabled(&window, name)) << name.toStdString() << " at level " << l.level;
    }
    for (const WindowControls &w : writingWindows()) {
        selectLevel(0);
        bool shown = false;
        scripted.onModal(w.window, [&](QDialog *d) {
            shown = true;
            if (!w.choose.first.isEmpty())
                fill(d, w.choose.first, w.choose.second);
            for (const QString &name : w.writing)
                EXPECT_EQ(enabled(d, name), !reader) << w.window.toStdString() << " " << name.toStdString();
            for (const QString &name : w.reading)
                EXPECT_TRUE(enabled(d, name)) << w.window.toStdString() << " " << name.toStdString();
            // Grids edited in place edit nothing for a reader.
            for (CatalogGrid *grid : d->findChildren<CatalogGrid *>())
                EXPECT_EQ(grid->editTriggers() == QAbstractItemView::NoEditTriggers, reader)
                    << w.window.toStdString() << " " << grid->objectName().toStdString();
            return int(QDialog::Rejected);
        });
        trigger(&window, w.command);
        EXPECT_TRUE(shown) << w.window.toStdString();
    }
}

TEST_P(ReadOnlyTest, AReaderFindsEveryWritingCommandDisabledWithANotice)
{
    // A writer would be offered to remove the reference at start-up; the
    // reader is asked nothing it could not do.
    add(u"Instrukcija"_s, {{u"InstrKods"_s, u"DA-02"_s}, {u"Doc"_s, u"nav.doc"_s}});
    reopenAs(true);
    if (HasFatalFailure())
        return;
    EXPECT_TRUE(window->stLasit->isVisibleTo(window.get()));
    EXPECT_TRUE(window->stLasit->text().startsWith(u"Tikai lasīšanai: "_s)) << window->stLasit->text().toStdString();
    if (GetParam() == Engine::PostgreSQL)
        EXPECT_TRUE(window->stLasit->text().contains(roles->reader().user)) << window->stLasit->text().toStdString();
    expectCommands(*window, [this](int level) { selectLevel(level); }, scripted, true);
}

TEST_P(ReadOnlyTest, AWriterFindsThemAllAndWrites)
{
    reopenAs(false);
    if (HasFatalFailure())
        return;
    EXPECT_FALSE(window->stLasit->isVisibleTo(window.get()));
    expectCommands(*window, [this](int level) { selectLevel(level); }, scripted, false);

    scripted.onModal(u"fmVide"_s, [](QDialog *d) {
        fill(d, u"meVide"_s, u"Noliktava"_s);
        click(d, u"buOk"_s);
        return -1;
    });
    trigger(window.get(), u"miJVide"_s);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM Vide WHERE Vide = ?"_s, {u"Noliktava"_s}), 1);
}

TEST_P(ReadOnlyTest, NothingTheReaderCanReachWritesWhileDocumentsAndExportsWork)
{
    reopenAs(true);
    if (HasFatalFailure())
        return;
    const QStringList before = contents();
    QTemporaryDir exports;
    const QString text = QDir(exports.path()).filePath(u"teksts.txt"_s);
    QFile(text).open(QIODevice::WriteOnly);
    {
        ExploringUser explorer(text, exports.path());
        for (int level = 0; level < 4; ++level) {
            for (QAction *a : window->findChildren<QAction *>()) {
                const QString name = a->objectName();
                if (!(name.startsWith(u"mi"_s) || name.startsWith(u"po"_s)) || name == u"miBeigt"_s || a->menu())
                    continue;
                // A window that closed may have rebuilt the tree.
                selectLevel(level);
                if (a->isEnabled())
                    explorer.press(a);
            }
        }
        EXPECT_EQ(explorer.refused, QStringList());
        // The windows that change data were there to try.
        for (const QString &name : {u"fmKaitigums"_s, u"fmPers"_s, u"fmIALidz"_s, u"fmPersParb"_s, u"fmVideNovert"_s,
                                    u"fmUznemums"_s, u"fmPreview"_s})
            EXPECT_TRUE(explorer.windows.contains(name)) << name.toStdString();
        // Documents and lists were saved as PDF and as workbooks.
        QStringList written;
        for (const QString &path : explorer.saved)
            if (QFileInfo(path).size() > 0)
                written << QFileInfo(path).suffix();
        EXPECT_TRUE(written.contains(u"pdf"_s)) << explorer.saved.join(u", "_s).toStdString();
        EXPECT_TRUE(written.contains(u"xlsx"_s)) << explorer.saved.join(u", "_s).toStdString();
    }
    EXPECT_EQ(contents(), before);
}

RISKS_INSTANTIATE_ENGINE_TESTS(ReadOnlyTest);

} // namespace
} // namespace risks::test
