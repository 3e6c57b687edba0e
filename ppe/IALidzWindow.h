#pragma once

#include "print/PrintContext.h"

#include <QDialog>
#include <functional>

class QAction;
class QComboBox;
class QMenu;
class QPlainTextEdit;
class QToolBar;

namespace risks {

class Dataset;
class EquipmentGrid;
class TDM;
class TfmIALIevads;

// The protective-equipment stock of one chosen group: items with their
// purchase date, size, bought, validity, issued and written-off pieces, the
// item's description and picture. Nothing can be done until a group is
// chosen.
class TfmIALidz : public QDialog
{
    Q_OBJECT

public:
    explicit TfmIALidz(TDM &dm, QWidget *parent = nullptr);

    // Where the stock list takes the organisation's name and the printout
    // date from (the main window).
    void setPrintContextSource(std::function<PrintContext()> source) { m_printContext = std::move(source); }

    QToolBar *ToolBar1;
    QAction *tbJauns, *tbLabot, *tbDzest, *tbPrint, *tbSkatitIzsn, *tbSkatitAtt, *tbJaunsAtt, *tbDzestAtt;
    QAction *tbExcel; // the grid's rows as a workbook
    QComboBox *cbIALidzGrupa;
    QPlainTextEdit *meIALidzApraksts;
    EquipmentGrid *gridIALidz;
    QMenu *poIAL;
    QAction *poJauns, *poLabot, *poDzest, *poPrint, *poSkatitIzsn, *poSkatitAtt, *poJaunsAtt, *poDzestAtt;
    Dataset *qIALidz;
    TfmIALIevads *fmIALIevads;
    QList<int> grupaIDs; // parallel to the items of cbIALidzGrupa

    void FormShow();
    void cbIALidzGrupaChange();
    void updateCommandStates();

    void tbJaunsClick();
    void tbLabotClick();
    void tbDzestClick();
    void tbPrintClick();
    void tbSkatitIzsnClick();
    void tbSkatitAttClick();
    void tbJaunsAttClick();
    void tbDzestAttClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QAction *command(const char *name, const QIcon &icon, void (TfmIALidz::*handler)());
    QAction *popupTwin(QAction *button, const char *name, const char *text);
    void applyTexts();
    int currentID() const;
    int chosenGroup() const;
    // Shows the dialog until the item is saved or the user cancels.
    void editInDialog(int ialidzID);
    QWidget &owner();

    TDM &m_dm;
    std::function<PrintContext()> m_printContext;
};

} // namespace risks
