#pragma once

// The main window: the hub every command of the program starts from. It holds
// the state other windows read (language, organisation name, document
// folder, risk method, unit list, copy buffer, date for printouts), the
// menus and the workplace tree with its information panel and detail grids.

#include "app/TreeCommands.h"
#include "app/TreeNode.h"
#include "app/WorkplaceTree.h"
#include "data/StructureCheck.h"
#include "reports/PrintContext.h"

#include <QHash>
#include <QMainWindow>
#include <QSet>
#include <functional>
#include <vector>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QMenu;
class QSplitter;
class QToolButton;
class QTreeWidget;

namespace risks {

class DetailGrid;
class TfmOpcijas;

class TfmMain : public QMainWindow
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

    // State other windows read.
    int Valoda = 0;
    QString UznNosaukums;
    QString DocPath;
    int NovertMetode = 0;
    QStringList StrVienIDs; // unit keys, parallel to the items of cbStrVien
    TCopyBuf CopyBuf;
    QDateEdit *dpDatumsDruka;
    QCheckBox *chDatumsDruka; // the date picker's tick box
    // The date reports print: the picked date when ticked, else today.
    QDate printoutDate() const;
    QString printoutDateText() const; // dd.mm.yyyy
    // What every printout takes from this window: organisation, date, language.
    PrintContext printContext() const;

    // The table-structure check run at start-up; a test may replace it.
    std::function<bool(const QString &mode)> structureCheck = checkTableStructure;

    // Units and the tree.
    void RefreshStrVienList();
    // The unit selector's change handling: rebuilds the tree for the chosen
    // unit, or empties it when none is chosen. Windows that changed names the
    // tree shows call it after closing.
    void cbStrVienChange();
    void BuildTree(int strVienID);
    // Chooses a unit in the selector and rebuilds the tree once.
    bool selectUnit(int strVienID);
    int selectedStrVienID() const; // 0 when no unit is chosen
    // The selection change: commands, captions, information panel, grids.
    void tvVideChange();

    // Single nodes, for commands that patch the tree.
    QTreeWidgetItem *selectedNode() const;
    // Appends a node as the last child of parent (null: at the end of the top level).
    TreeNode *addNode(QTreeWidgetItem *parent, const QString &text, const TTreeNodeData &data, NodeIcon icon);
    void setNodeText(QTreeWidgetItem *node, const QString &text);
    void setNodeIcon(QTreeWidgetItem *node, NodeIcon icon);
    // Deletes a node with its children; the selection moves on as the tree decides.
    void deleteNode(QTreeWidgetItem *node);
    // Selects a node (running the selection change) and scrolls it into view.
    void selectNode(QTreeWidgetItem *node);
    static QTreeWidgetItem *environmentNodeOf(QTreeWidgetItem *node);
    static QTreeWidgetItem *workplaceNodeOf(QTreeWidgetItem *node); // null at level 0

    // Commands. A menu item does nothing and stays disabled until its command
    // is connected; after that it is enabled whenever the tree selection
    // allows it. Runs the handler inside runCommand; its pop-up twins follow.
    void connectCommand(QAction *menuItem, const std::function<void()> &handler);
    bool commandConnected(const QAction *menuItem) const { return m_connected.contains(menuItem); }
    QAction *action(const QString &objectName) const;

    // Menus (object names as the members).
    QMenu *mmDarbibas, *mmLabot, *mmDati, *mmPaligs;
    QAction *miPersParb, *miKopija, *miDatiParb, *miTabParb, *miFindPers, *miFindRisks, *miFindKait, *miDrukat;
    QAction *miDrRisksVieta, *miDrRisksVietaZurnals, *miDrRisksPers, *miDrRisksKait, *miDrPasakumi, *miDrVideRisks;
    QAction *miIALidzNovertPers, *miIALidzInvent, *miIALidzNovec, *miVietuSaraksts, *miIestatijumi, *miBeigt;
    QAction *miIALidzAtbilstiba;
    QAction *miJVide, *miJVieta, *miJPersona, *miJRisks, *miJRisksVisi, *miCopyRisks, *miPasteRisks, *miJKait;
    QAction *miRSamPasak, *miJIALGrupa, *miJInstr, *miJInstrum, *miJIALidz, *miLabot, *miDzest, *miCopy, *miPaste;
    QAction *miNovertejums, *miVideNovert, *miPasakumi;
    QAction *miTermini; // the deadlines window
    QAction *miVideBilde, *miVideBildeAdd, *miVideBildeShow, *miVideBildeDel, *miVideBildePrint;
    QAction *miVietaBilde, *miVietaBildeAdd, *miVietaBildeShow, *miVietaBildeDel, *miVietaBildePrint;
    QAction *miPasak, *miKaitigums, *miIALidzGrupa, *miIALidz, *miInstrukcija, *miInstrGrupa, *miInstruments;
    QAction *miStrVienPers, *miPersonals, *miAmati, *miOrganizacija;
    QAction *miHelp, *miPaskaidrojumi, *miTroksnis, *miApgaism, *miVibracija1, *miVibracija2, *miLauks1, *miLauks2;
    QAction *miKlimats, *miTemp1, *miTemp2, *miPar;

    // The tree's pop-up menu and the twins of the edit commands.
    QMenu *PopupMenu1;
    QAction *poJVide, *poJVieta, *poJPersona, *poJRisks, *poJRisksVisi, *poCopyRisks, *poPasteRisks, *poJKait;
    QAction *poRSamPasak, *poJIALGrupa, *poJInstr, *poJInstrum, *poJIALidz, *poLabot, *poDzest, *poCopy, *poPaste;
    QAction *poNovertejums, *poVideNovert, *poPasakumi;
    QAction *poVideBilde, *poVideBildeAdd, *poVideBildeShow, *poVideBildeDel, *poVideBildePrint;
    QAction *poVietaBilde, *poVietaBildeAdd, *poVietaBildeShow, *poVietaBildeDel, *poVietaBildePrint;
    // The detail grids' pop-up menu.
    QMenu *PopupMenu2;
    QAction *po2Atvert, *po2Labot, *po2Dzest;
    // The report and find menus of the toolbar buttons.
    QMenu *PopupMenu3;
    QAction *poDrRisksVieta, *poDrRisksPers, *poDrRisksKait, *poDrPasakumi, *poDrVideRisks;
    QAction *po3IALidzNovertPers, *po3IALidzInvent, *po3IALidzNovec, *po3VietuSaraksts;
    QAction *po3IALidzAtbilstiba;
    QMenu *PopupMenu4;
    QAction *poFindPers, *poFindRisks, *poFindKait;

    // Toolbar.
    QComboBox *cbStrVien;
    QToolButton *tbPrint, *tbFind, *tbTreeClose, *tbTreeOpen, *tbTreeCloseAll, *tbTreeOpenAll;
    QCheckBox *chPersonals, *chRisks;

    // Tree, information panel and grids.
    QSplitter *spMain;
    QTreeWidget *tvVide;
    QWidget *pnRight;
    QLabel *lbOrg, *lbStrv, *lbDVide, *lbDVieta, *lbRFakt, *lbNovert, *lbPasakumi;
    QLabel *lbUznemums, *lbStrVien, *lbVide, *lbVieta, *lbRisks, *lbNovertejums, *lbPask, *stPasakumi;
    DetailGrid *gridKait, *gridPasak, *gridIALidzeklis, *gridInstr, *gridInstrum;
    QLabel *stVersija, *stMetode; // status-bar panels

    // Windows created on first use and kept.
    TfmOpcijas *fmOpcijas = nullptr;

signals:
    // A double click or Enter on a tree node.
    void tvVideDblClick();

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
    // MainTree.cpp
    void showTreeWithoutNodes(bool newEnvironmentAllowed);
    void setCommandWanted(QAction *menuItem, bool wanted);
    void applyCommandStates(const TreeCommandStates &states);
    void showNodeInformation(QTreeWidgetItem *node);
    void tbTreeOpenClick();
    void tbTreeCloseClick();
    void expandAllNodes(bool expand);

    bool m_showSplash;
    bool m_documentFolderReady = false;
    bool m_formShown = false;
    bool m_startedUp = false;
    QSet<const QAction *> m_connected;
    QHash<const QAction *, bool> m_wanted;
    std::vector<std::function<void()>> m_englishTexts;
};

// The main window of the run; null before it is created.
extern TfmMain *fmMain;

} // namespace risks
