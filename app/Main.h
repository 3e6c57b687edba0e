#pragma once

// The main window: the hub every command of the program starts from. It
// builds the menus, the tree and its panels that the workbench below holds,
// runs the start-up, and connects the commands of every subsystem.

#include "data/StructureCheck.h"
#include "tree/Workbench.h"

#include <functional>
#include <vector>

class QAction;
class QMenu;

namespace risks {

class ChangeFollower;
class TfmOpcijas;

class TfmMain : public Workbench
{
    Q_OBJECT

public:
    // Checks the document folder (DocPath) and binds the detail grids to the
    // data module's data sources: the data module must exist, but its
    // connection is opened later; nothing here touches the database.
    explicit TfmMain(bool showSplash = true, QWidget *parent = nullptr);
    ~TfmMain() override;

    // False when the document folder could not be created: the program ends.
    bool documentFolderReady() const { return m_documentFolderReady; }
    // The first showing: splash, settings, structure check, English texts,
    // unit list, risk method, document references, reminders. Runs once;
    // showing the window runs it when nobody did before.
    void FormShow();
    // False when start-up stopped (the table structure does not match).
    bool startedUp() const { return m_startedUp; }

    // The table-structure check run at start-up; a test may replace it.
    std::function<bool(const QString &mode)> structureCheck = checkTableStructure;
    // The last step of start-up: the organisation window for a database
    // without an organisation record. A test of something else may leave it out.
    std::function<void()> firstStartGuide;

    // Windows created on first use and kept.
    TfmOpcijas *fmOpcijas = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // MainMenus.cpp
    void createMenus();
    void createPopupMenus();
    void createToolBar();
    QAction *menuItem(QMenu *menu, const char *name, const QString &latvian, const QString &english);
    QAction *submenu(QMenu *menu, const char *name, const QString &latvian, const QString &english);
    QAction *twin(QMenu *menu, QAction *original, const char *name, const QString &latvian,
                  const QString &english);
    void updateToolButtons();
    // Main.cpp
    void createPanels();
    void createStatusBar();
    void english(const std::function<void()> &apply) { m_englishTexts.push_back(apply); }
    void setEnglishTexts();
    void FormClose();
    void miParClick();
    void miIestatijumiClick();
    // Other users' changes reach the tree, the panel and the grids.
    void followOtherUsers();

    bool m_showSplash;
    bool m_documentFolderReady = false;
    bool m_formShown = false;
    bool m_startedUp = false;
    std::vector<std::function<void()>> m_englishTexts;
    ChangeFollower *m_changeFollower = nullptr;
};

// The main window of the run; null before it is created.
extern TfmMain *fmMain;

} // namespace risks
