#pragma once

#include "catalog/RiskCatalog.h"
#include "print/PrintContext.h"
#include "print/engine/ReportDocument.h"
#include "print/sheet/Sheet.h"

#include <QDialog>
#include <QTreeWidgetItem>
#include <functional>

class QAction;
class QMenu;
class QToolBar;
class QTreeWidget;

namespace risks {
namespace report { class ReportDocument; }

class TDM;
class TfmRisksPasakOne;

// The record every node of the catalogue tree carries.
struct TPasakNodeData
{
    qint32 FaktorsID = 0;
    qint32 RisksID = 0;      // 0 on factor nodes
    qint32 RisksPasakID = 0; // 0 on factor and risk nodes
    QString Celonis;         // risk nodes only, trimmed
    QString Novertejums;     // risk nodes only, trimmed
};

// A node of tvPasak: level 0 factor, 1 risk, 2 measure.
class PasakNode : public QTreeWidgetItem
{
public:
    static constexpr int Type = QTreeWidgetItem::UserType + 51;
    PasakNode(const QString &text, const TPasakNodeData &record);
    TPasakNodeData data;
};

// The risk catalogue window: factors, their risks and the risks' reduction
// measures as one tree, with entry, deletion, search and the three lists.
class TfmRisksPasak : public QDialog
{
    Q_OBJECT

public:
    enum Level { FactorLevel = 0, RiskLevel = 1, MeasureLevel = 2 };

    explicit TfmRisksPasak(TDM &dm, QWidget *parent = nullptr);

    // Where the printouts take the organisation's name and printout date
    // from; by default today and the name in the settings file.
    void setPrintContextSource(std::function<PrintContext()> source);

    QToolBar *toolBar;
    QAction *tbJauns;
    QAction *tbJaunsPak;
    QAction *tbLabot;
    QAction *tbDzest;
    QAction *tbPrint;
    QAction *tbMeklet;
    QAction *tbNotirit;
    QAction *tbTreeClose;
    QAction *tbTreeOpen;
    QAction *tbTreeCloseAll;
    QAction *tbTreeOpenAll;
    QAction *tvExit;

    QMenu *poPrint;
    QAction *poPrintFaktors;
    QAction *poPrintRisks;
    QAction *poPrintRisksPasak;

    QMenu *poTree;
    QAction *poFaktorsJauns;
    QAction *poFaktorsLabot;
    QAction *poFaktorsDzest;
    QAction *poRisksJauns;
    QAction *poRisksLabot;
    QAction *poRisksDzest;
    QAction *poPasakJauns;
    QAction *poPasakLabot;
    QAction *poPasakDzest;

    QTreeWidget *tvPasak;
    TfmRisksPasakOne *fmRisksPasakOne;

    // The selected node, or null.
    PasakNode *selectedNode() const;
    static int nodeLevel(const QTreeWidgetItem *item);
    // The entry a node shows and its key.
    static catalog::Entry entryOf(const PasakNode *node);
    static int keyOf(const PasakNode *node);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void FormShow();
    void buildTree();
    void tvPasakChange();
    void applyCommandStates();

    void tbJaunsClick();
    void tbJaunsPakClick();
    void tbLabotClick();
    void tbDzestClick();
    void tbMekletClick();
    void tbNotiritClick();
    void tbTreeCloseClick();
    void tbTreeOpenClick();
    void tbTreeCloseAllClick();
    void tbTreeOpenAllClick();

    void newFactor();
    void editFactor(PasakNode *node);
    void newRisk(PasakNode *factorNode);
    void editRisk(PasakNode *node);
    void newMeasure(PasakNode *riskNode);
    void editMeasure(PasakNode *node);
    void deleteEntry(PasakNode *node);

    bool runEntryDialog();
    // Shows a refusal; true when the entry was saved.
    bool saved(const catalog::SaveResult &result);
    void addNode(QTreeWidgetItem *parent, PasakNode *node);
    void removeNode(PasakNode *node);
    void selectFirstNode();
    // Previews a list; the preview can also save its sheet.
    void print(const std::function<report::ReportDocument(TDM &, const PrintContext &)> &build,
               const std::function<bool(TDM &, const PrintContext &, report::SheetSink &)> &sheet);

    TDM &m_dm;
    std::function<PrintContext()> m_printContext;
    bool m_changed = false;
};

} // namespace risks
