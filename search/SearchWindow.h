#pragma once

// What the three search windows share: a drop-down box of candidates, the
// result tree of units, environments and workplaces where the chosen item
// occurs, and going from a result to its node in the main window's tree.
// The windows are modeless and kept for the whole run.

#include "search/SearchData.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace risks {

class Workbench;
struct TTreeNodeData;

class TSearchWindow : public QDialog
{
    Q_OBJECT

public:
    QComboBox *combo; // cbPers, cbRisks or cbKait
    QCheckBox *chMekletAll;
    QPushButton *buMeklet;
    QTreeWidget *tvMeklet;
    QPushButton *buIzvele;
    QPushButton *buCancel;

    // Builds the result tree (the button "Veidot darba vietu sarakstu").
    void buMekletClick();
    // Goes to the chosen result in the main tree (the button "Meklēt").
    void buIzveleClick();

protected:
    // The window's own texts, all Latvian in both interface languages.
    struct Texts
    {
        QString missingInput;   // titled "Kļūda"
        QString notFoundAll;    // nothing found in any unit
        QString notFoundUnit;   // nothing found in the main window's unit
        QString hiddenNodes;    // the main tree does not show the nodes sought
        QString itemNotFound;   // the sought employee or risk node is not in the main tree
    };

    TSearchWindow(Workbench &main, const char *objectName, const QString &caption, const char *comboName,
                  const Texts &texts);

    // The row holding the input controls, for the windows to fill.
    QHBoxLayout *inputRow;
    Workbench &m_main;

    virtual QList<SearchCandidate> readCandidates() = 0;
    // The control with the search text when it is empty, else null.
    virtual QWidget *emptyInput();
    virtual QString missingInputMessage() const { return m_texts.missingInput; }
    virtual QList<SearchRow> search(int key, int strVienID) = 0;
    // Workplaces are level 2; a window may add the risks below them.
    virtual bool hasRiskLevel() const { return false; }
    virtual bool mainTreeShowsItems() const = 0;
    // Whether a main-tree node is the one sought for a result node of level 1-3.
    virtual bool matches(int level, int key, const TTreeNodeData &node) const = 0;
    // Step 1, run on every showing.
    virtual void prepare();
    void inputChanged(const QString &text);
    void clearResults();

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    int chosenKey() const;
    QTreeWidgetItem *addResult(QTreeWidgetItem *parent, const QString &text, int key);

    Texts m_texts;
    QList<SearchCandidate> m_candidates;
};

} // namespace risks
