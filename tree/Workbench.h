#pragma once

// What the commands of every subsystem see of the main window: the workplace
// tree with its unit selector, selection, information panel and detail
// grids; the state the windows read (language, organisation name, document
// folder, risk method, unit list, copy buffer, date for printouts); and the
// menu commands to connect. The main window builds it and hands it down, so
// no subsystem needs to know the main window or another subsystem; what a
// lower layer must ask of a higher one is a function set here by the main
// window.

#include "print/PrintContext.h"
#include "data/ChangeSet.h"
#include "tree/TreeCommands.h"
#include "tree/TreeNode.h"
#include "tree/WorkplaceTree.h"

#include <QHash>
#include <QMainWindow>
#include <QSet>
#include <functional>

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

class Workbench : public QMainWindow
{
    Q_OBJECT

public:
    explicit Workbench(QWidget *parent = nullptr);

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

    // Another user's committed change: the unit list, the open branches of
    // the tree, the information panel and the detail grids are read again as
    // far as the change touches them, and the status bar says what changed.
    void followChange(const ChangeSet &change);
    // Reads again what the tree shows open and patches its nodes in place,
    // keeping the open branches, the selection (a node that went gives way to
    // the one above it) and the scroll position; note goes to the status bar.
    void refreshTree(const QString &note = {});
    // Branches left closed at the last refresh are read when they open; this
    // reads them now, under a node or in the whole tree (before a walk over
    // every node, such as a search's, or opening them all).
    void readClosedBranches(QTreeWidgetItem *under = nullptr);
    // The tree's handling of a node being opened.
    void nodeExpanded(QTreeWidgetItem *node);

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
    QAction *po3IALidzNovertPers, *po3IALidzInvent, *po3IALidzNovec, *poVietuSaraksts;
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
    QLabel *stLasit;              // the notice that the database is open for reading only
    QLabel *stAtjaunots = nullptr; // what another user changed, after the refresh

    // Services of higher layers, set by the main window; empty until it does.
    // Shows the protective equipment issued to an employee in its own window.
    std::function<void(const QString &heading, int personalsID)> showEquipmentOf;

signals:
    // A double click or Enter on a tree node.
    void tvVideDblClick();

protected:
    void showTreeWithoutNodes(bool newEnvironmentAllowed);
    void setCommandWanted(QAction *menuItem, bool wanted);
    void applyCommandStates(const TreeCommandStates &states);
    void showNodeInformation(QTreeWidgetItem *node);
    void tbTreeOpenClick();
    void tbTreeCloseClick();
    void expandAllNodes(bool expand);
    void showRefreshNote(const QString &note);

private:
    // TreeRefresh.cpp
    QList<QTreeWidgetItem *> syncChildren(QTreeWidgetItem *parent, const std::vector<TreeNodeSource> &wanted,
                                          const std::shared_ptr<const TreeTexts> &texts);
    void patchTree(const TreeReadScope &scope, bool readEnvironments);
    void markBranchRead(QTreeWidgetItem *node);
    bool branchIsCurrent(QTreeWidgetItem *node) const;
    void refreshUnitList(QString &status);

    // Each refresh is a generation; a branch is current when it was read in
    // the latest one (or the tree was built in it).
    int m_treeGeneration = 0;
    int m_builtGeneration = 0;
    QHash<int, int> m_readVide, m_readVieta; // key -> generation of the last reading

protected:

    // Menu items whose command is connected (a submenu counts from the start),
    // and whether the selection wants each enabled.
    QSet<const QAction *> m_connected;
    QHash<const QAction *, bool> m_wanted;
};

} // namespace risks
