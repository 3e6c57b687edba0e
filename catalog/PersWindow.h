#pragma once

#include "print/PrintContext.h"

#include <QDialog>
#include <functional>

class QAction;
class QMenu;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;

namespace risks {

class TDM;
class Workbench;
class TfmPersOne;
class TfmStrvOne;

// Units with their employees as a tree: level 0 the units by name, level 1
// each unit's employees by last name. Units and employees are created,
// edited and deleted here; every change of units refreshes the main window's
// unit selector at once. Nodes added here go to the end of their level and
// take their sorted place when the window is shown again.
class TfmPers : public QDialog
{
    Q_OBJECT

public:
    TfmPers(TDM &dm, Workbench &main, QWidget *parent = nullptr);

    // Node payload: the unit's key, and the employee's key (0 on unit nodes).
    static int unitOf(const QTreeWidgetItem *node);
    static int personOf(const QTreeWidgetItem *node);
    static constexpr int employeeStateImage = 10;

    QToolBar *ToolBar1;
    QAction *tbJaunsStrv, *tbJaunsPers, *tbLabot, *tbDzest, *tbIALidz, *tbPrint;
    QAction *tbTreeClose, *tbTreeOpen, *tbTreeCloseAll, *tbTreeOpenAll, *tvExit;
    QTreeWidget *tvPers;
    QMenu *poTree, *poDrukat;
    QAction *poJaunsStrv, *poLabotStrv, *poDzestStrv, *poJaunsPers, *poLabotPers, *poDzestPers;
    QAction *poDrukatStrv, *poDrukatPers;
    TfmPersOne *fmPersOne;
    TfmStrvOne *fmStrvOne;

    void FormShow();
    void tvPersChange();

    void tbJaunsStrvClick();
    void tbJaunsPersClick();
    void tbLabotClick();
    void tbDzestClick();
    void tbPrintClick();
    void printPersonnelClick();
    void tbTreeCloseClick();
    void tbTreeOpenClick();
    void tbTreeCloseAllClick();
    void tbTreeOpenAllClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QAction *command(QAction *&member, const char *name, const QIcon &icon, void (TfmPers::*handler)());
    QAction *popupItem(const char *name, const char *text, void (TfmPers::*handler)());
    void applyTexts();
    void buildTree();
    QTreeWidgetItem *addUnitNode(int strVienId, const QString &name);
    QTreeWidgetItem *addPersonNode(QTreeWidgetItem *unitNode, int personalsId, const QString &name);
    QTreeWidgetItem *unitNode(int strVienId) const;
    // The unit node whose trimmed text equals the name, or null.
    QTreeWidgetItem *unitNamed(const QString &trimmedName) const;
    void unitsChanged();
    void editUnit(QTreeWidgetItem *node);
    void editPerson(QTreeWidgetItem *node);
    void deleteUnit(QTreeWidgetItem *node);
    void deletePerson(QTreeWidgetItem *node);
    void selectTop();
    void preview(bool personnel);

    TDM &m_dm;
    Workbench &m_main;
};

} // namespace risks
