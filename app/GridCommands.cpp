#include "app/GridCommands.h"

#include "shell/DetailGrid.h"
#include "app/GridLinks.h"
#include "app/Main.h"
#include "shell/User.h"
#include "tree/WorkplaceTree.h"
#include "catalog/Documents.h"
#include "data/Dati.h"
#include "data/Texts.h"

#include <QAction>
#include <QMenu>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// What a grid lists when it shows the links of one risk or placement.
struct GridFamily
{
    DetailGrid *grid;
    Dataset *item;     // the item query
    bool ofRisk;       // links of a workplace risk, else of a placement
    QAction *edit;     // the main menu's assignment command
    bool opens;        // whether documents are opened from this grid
    QString table;     // link table
    QString keyField;  // its key, a field of the item query too
    QString latvian;   // the delete question
    QString english;
};

QList<GridFamily> families(TfmMain &main)
{
    return {
        {main.gridKait, DM->qRisksKait, true, main.miJKait, true, u"VRisksKaitigums"_s, u"VRisksKaitigumsID"_s,
         u"Vai tiešām dzēst riska kaitīgumu no saraksta?"_s, u"Are you sure to delete harm from list?"_s},
        {main.gridPasak, DM->qRisksPasak, true, main.miRSamPasak, true, u"VRisksPasak"_s, u"VRisksPasakID"_s,
         u"Vai tiešām dzēst riska samazināšanas pasākumu no saraksta?"_s,
         u"Are you sure to delete riska samazināšanas pasākumu from list?"_s},
        {main.gridIALidzeklis, DM->qRisksIALidzGrupa, true, main.miJIALGrupa, true, u"VRisksIALidzGrupa"_s,
         u"VRisksIALidzGrupaID"_s, u"Vai tiešām dzēst riskam pakārtoto IA līdzekļu grupu?"_s,
         u"Are you sure to delete group of personnel protection device from list?"_s},
        {main.gridInstr, DM->qPersInstr, false, main.miJInstr, true, u"VPersInstr"_s, u"VPersonalsInstrID"_s,
         u"Vai tiešām dzēst darbinieka instrukciju no saraksta?"_s, u"Are you sure to delete instruction from list?"_s},
        {main.gridInstrum, DM->qPersInstrum, false, main.miJInstrum, false, u"VPersInstrum"_s,
         u"VPersonalsInstrumID"_s, u"Vai tiešām dzēst darbinieka instrumentu no saraksta?"_s,
         u"Are you sure to delete instrument from list?"_s},
    };
}

// The focused grid's family; null when no grid has the focus.
const GridFamily *focusedFamily(TfmMain &main, QList<GridFamily> &all)
{
    DetailGrid *grid = focusedGrid(main);
    for (const GridFamily &f : all)
        if (f.grid == grid)
            return &f;
    return nullptr;
}

// The grid's current row in its dataset; -1 when the dataset is closed,
// empty or no row is current.
int currentRow(const DetailGrid &grid)
{
    const Dataset *d = grid.dataset();
    if (!d || !d->isOpen() || d->isEmpty())
        return -1;
    const int row = grid.currentIndex().isValid() ? grid.currentIndex().row() : 0;
    return row < d->rowCount() ? row : -1;
}

QString currentDoc(const DetailGrid &grid)
{
    const int row = currentRow(grid);
    const Dataset *d = grid.dataset();
    if (row < 0 || !d->hasField(u"Doc"_s))
        return {};
    return d->value(row, u"Doc"_s).toString().trimmed();
}

// Whether the grid lists the links of the selected risk or placement.
bool showsItemLinks(TfmMain &main, const GridFamily &f)
{
    QTreeWidgetItem *node = main.selectedNode();
    const TTreeNodeData *record = nodeData(node);
    if (!record || f.grid->dataset() != f.item)
        return false;
    const int level = nodeLevel(node);
    return f.ofRisk ? isRiskNode(level, *record) : isEmployeeNode(level, *record);
}

} // namespace

DetailGrid *focusedGrid(TfmMain &main)
{
    // The window keeps its focus child while it is not active, so the
    // grid a right click focused is found either way.
    QWidget *focus = main.focusWidget();
    for (DetailGrid *g : {main.gridKait, main.gridPasak, main.gridIALidzeklis, main.gridInstr, main.gridInstrum})
        if (focus && (focus == g || g->isAncestorOf(focus)))
            return g;
    return nullptr;
}

void PopupMenu2Popup(TfmMain &main)
{
    // Without nodes the items keep their state: the tree's emptying
    // disabled them already.
    if (main.tvVide->topLevelItemCount() == 0)
        return;
    QList<GridFamily> all = families(main);
    const GridFamily *f = focusedFamily(main, all);
    bool open = false, change = false;
    if (f && currentRow(*f->grid) >= 0) {
        open = f->opens && !currentDoc(*f->grid).isEmpty();
        change = showsItemLinks(main, *f);
    }
    main.po2Atvert->setEnabled(open);
    // Editing needs the family's assignment command; a command not yet
    // connected leaves editing off.
    main.po2Labot->setEnabled(change && f && main.commandConnected(f->edit));
    main.po2Dzest->setEnabled(change);
}

void po2AtvertClick(TfmMain &main)
{
    QList<GridFamily> all = families(main);
    const GridFamily *f = focusedFamily(main, all);
    if (!f || !f->opens)
        return;
    const QString doc = currentDoc(*f->grid);
    if (doc.isEmpty())
        return;
    openDocumentFile(main.DocPath, doc, true);
}

void po2LabotClick(TfmMain &main)
{
    QList<GridFamily> all = families(main);
    const GridFamily *f = focusedFamily(main, all);
    if (!f || !showsItemLinks(main, *f) || !main.commandConnected(f->edit))
        return;
    f->edit->trigger();
}

void po2DzestClick(TfmMain &main)
{
    QList<GridFamily> all = families(main);
    const GridFamily *f = focusedFamily(main, all);
    // A late trigger (the menu was set for another selection) deletes nothing.
    if (!f || !showsItemLinks(main, *f))
        return;
    const int row = currentRow(*f->grid);
    if (row < 0)
        return;
    const int key = f->item->value(row, f->keyField).toInt();
    if (!ask(warningTitle(), tx(f->latvian, f->english)))
        return;
    deleteGridLink(DM->ADOConnection1, f->table, f->keyField, key);
    f->item->requery();
}

void connectGridCommands(TfmMain &main)
{
    main.connectCommand(main.po2Atvert, [&main] { po2AtvertClick(main); });
    main.connectCommand(main.po2Labot, [&main] { po2LabotClick(main); });
    main.connectCommand(main.po2Dzest, [&main] { po2DzestClick(main); });
    QObject::connect(main.PopupMenu2, &QMenu::aboutToShow, &main, [&main] { PopupMenu2Popup(main); });
    // The items start disabled, as after the tree's emptying.
    for (QAction *a : {main.po2Atvert, main.po2Labot, main.po2Dzest})
        a->setEnabled(false);
}

} // namespace risks
