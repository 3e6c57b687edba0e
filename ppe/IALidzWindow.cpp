/*
 * Shows and edits the protective-equipment items of one group picked from a combo box. The
 * constructor builds a dataset filtered by the group parameter, a grid over it, toolbar actions
 * that each have a twin in the grid's context menu, and a description box. FormShow reloads the
 * group list on every showing, and choosing a group re-runs the item query. updateCommandStates
 * works out which commands are enabled from three facts: a group is chosen, a row is current, and
 * that row has a picture. It runs after every scroll. Editing loops through the TfmIALIevads
 * dialog until a save succeeds or the user cancels. Every command runs inside runCommand.
 */
#include "ppe/IALidzWindow.h"
#include "shell/ChangeFollower.h"
#include "shell/WriteAccess.h"

#include "shell/Icons.h"
#include "tree/PictureData.h"
#include "shell/Pictures.h"
#include "shell/User.h"
#include "data/Dati.h"
#include "data/Settings.h"
#include "data/Texts.h"
#include "ppe/EquipmentGrid.h"
#include "ppe/EquipmentWindows.h"
#include "ppe/IALIevads.h"
#include "ppe/IALidzData.h"
#include "ppe/IALidzIzsnVisi.h"
#include "print/ReportPreview.h"
#include "print/sheet/SaveSheet.h"
#include "data/DerivedTexts.h"
#include "catalog/ListReports.h"

#include <QAction>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// This is dataset column 2, which is IALidz in the query (after IALidzID and IALidzGrupaID).
// applyTexts passes 2 - 1 = 1 to setTitle, which is the second grid column, the item name.
const int nameColumn = 2; // data column of the item name

} // namespace

TfmIALidz::TfmIALidz(TDM &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("fmIALidz"));
    // Another user's change to the stock or its issues shows at once; the
    // item being edited is edited in a dialog of its own, over which nothing
    // is refreshed.
    new ChangeFollower(this, {QStringLiteral("IALidz"), QStringLiteral("IALidzPers"), QStringLiteral("IALidzGrupa")},
                       [this](const ChangeSet &) {
                           runCommand([this] {
                               // Before the first showing the dataset is closed and there is
                               // nothing to refresh. cbIALidzGrupaChange itself does nothing while
                               // no group is chosen.
                               if (qIALidz->isOpen())
                                   cbIALidzGrupaChange();
                           });
                           return true;
                       });

    // The picture itself stays in the database: the list only needs to know
    // whether there is one.
    qIALidz = new Dataset(
        dm.ADOConnection1, QStringLiteral("qIALidz"),
        QStringLiteral("SELECT IALidz.IALidzID, IALidz.IALidzGrupaID, IALidz.IALidz, IALidz.IegDat, IALidz.Skaits, "
                       "IALidz.Periods, IALidz.Derigums, IALidz.Augums, IALidz.Izmers, IALidz.IALidzApraksts, "
                       "IALidz.Likvidets, CASE WHEN IALidz.Bilde IS NULL THEN 0 ELSE 1 END AS HasBilde, "
                       "Izsn.SumOfIzsnSkaits "
                       "FROM IALidz LEFT JOIN (SELECT IALidzID, SUM(IzsnSkaits) AS SumOfIzsnSkaits FROM IALidzPers "
                       "GROUP BY IALidzID) Izsn ON Izsn.IALidzID = IALidz.IALidzID "
                       "WHERE IALidz.IALidzGrupaID = :IALidzGrupaID "
                       "ORDER BY %1 NULLS FIRST, IALidz.IALidzID")
            .arg(dm.ADOConnection1.dialect().latvian(QStringLiteral("IALidz.IALidz"))),
        this);
    // The LEFT JOIN leaves SumOfIzsnSkaits null for an item with no issue records, and issuedText
    // receives that null as it is.
    addEquipmentItemTexts(qIALidz);
    // This adds the issued column by name. The other My_ fields in the grid below are not columns
    // of the query.
    qIALidz->addCalculatedField(QStringLiteral("My_Izsniegts"), [](const Dataset &d, int row) -> QVariant {
        return issuedText(d.value(row, QStringLiteral("SumOfIzsnSkaits")));
    });

    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    // The grid shows seven columns, built from the query fields and the calculated ones. HasBilde
    // is given to the grid separately from the column list.
    gridIALidz = new EquipmentGrid(QStringLiteral("gridIALidz"), qIALidz,
                                   {{QStringLiteral("My_IegDat"), u"Ieg.dat."_s, 80},
                                    {QStringLiteral("IALidz"), u"Individuālais aizsardzības līdzeklis"_s, 0},
                                    {QStringLiteral("My_Izmeri"), u"Izmērs"_s, 110},
                                    {QStringLiteral("My_Skaits"), u"Skaits"_s, 60, right},
                                    {QStringLiteral("My_Derigums"), u"Derīgums"_s, 80},
                                    {QStringLiteral("My_Izsniegts"), u"Izsniegts"_s, 70, right},
                                    {QStringLiteral("My_Likvidets"), u"Likvidēts"_s, 70, right}},
                                   QStringLiteral("HasBilde"), this);
    // The custom policy makes the grid emit customContextMenuRequested, which pops up poIAL at the
    // click.
    gridIALidz->setContextMenuPolicy(Qt::CustomContextMenu);

    QStyle *st = style();
    // Each action is created without text, because applyTexts fills it in. Its handler runs inside
    // runCommand.
    tbJauns = command("tbJauns", st->standardIcon(QStyle::SP_FileIcon), &TfmIALidz::tbJaunsClick);
    tbLabot = command("tbLabot", st->standardIcon(QStyle::SP_FileDialogDetailedView), &TfmIALidz::tbLabotClick);
    tbDzest = command("tbDzest", st->standardIcon(QStyle::SP_TrashIcon), &TfmIALidz::tbDzestClick);
    tbPrint = command("tbPrint", toolIcon(ToolIcon::Print), &TfmIALidz::tbPrintClick);
    tbSkatitIzsn = command("tbSkatitIzsn", st->standardIcon(QStyle::SP_FileDialogInfoView),
                           &TfmIALidz::tbSkatitIzsnClick);
    tbSkatitAtt = command("tbSkatitAtt", toolIcon(ToolIcon::Find), &TfmIALidz::tbSkatitAttClick);
    tbJaunsAtt = command("tbJaunsAtt", st->standardIcon(QStyle::SP_DialogOpenButton), &TfmIALidz::tbJaunsAttClick);
    tbDzestAtt = command("tbDzestAtt", st->standardIcon(QStyle::SP_DialogDiscardButton), &TfmIALidz::tbDzestAttClick);
    // These five change data. Print, the issued list and picture viewing stay unmarked, and
    // popupTwin copies the mark to each menu twin.
    markWriting({tbJauns, tbLabot, tbDzest, tbJaunsAtt, tbDzestAtt});

    cbIALidzGrupa = new QComboBox(this);
    cbIALidzGrupa->setObjectName(QStringLiteral("cbIALidzGrupa"));
    cbIALidzGrupa->setMaxVisibleItems(35);
    cbIALidzGrupa->setMinimumWidth(360);
    // FormShow blocks this signal while it refills the list, so only a choice the user makes
    // re-runs the query.
    connect(cbIALidzGrupa, &QComboBox::currentIndexChanged, this,
            [this] { runCommand([this] { cbIALidzGrupaChange(); }); });

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(18, 18));
    for (QAction *a : {tbJauns, tbLabot, tbDzest})
        ToolBar1->addAction(a);
    ToolBar1->addSeparator();
    ToolBar1->addAction(tbPrint);
    // The export uses the same print-context fallback as tbPrintClick. updateCommandStates enables
    // it only while a row is current.
    tbExcel = report::addGridExport(ToolBar1, gridIALidz, [this] {
        return m_printContext ? m_printContext() : PrintContext::today(defaultOrganisationName());
    });
    ToolBar1->addAction(tbSkatitIzsn);
    ToolBar1->addSeparator();
    for (QAction *a : {tbSkatitAtt, tbJaunsAtt, tbDzestAtt})
        ToolBar1->addAction(a);
    ToolBar1->addSeparator();
    ToolBar1->addWidget(new QLabel(u"IAL grupa  "_s, this));
    ToolBar1->addWidget(cbIALidzGrupa);

    poIAL = new QMenu(this);
    poIAL->setObjectName(QStringLiteral("poIAL"));
    // The menu items appear in the order of these calls, with one separator between the item
    // commands and the picture commands.
    poJauns = popupTwin(tbJauns, "poJauns", "Jauns IAL");
    poLabot = popupTwin(tbLabot, "poLabot", "Labot IAL");
    poDzest = popupTwin(tbDzest, "poDzest", "Dzēst IAL");
    poPrint = popupTwin(tbPrint, "poPrint", "Drukāt");
    poSkatitIzsn = popupTwin(tbSkatitIzsn, "poSkatitIzsn", "Skatīt izsniegtos");
    poIAL->addSeparator();
    poSkatitAtt = popupTwin(tbSkatitAtt, "poSkatitAtt", "Skatīt attēlu");
    poJaunsAtt = popupTwin(tbJaunsAtt, "poJaunsAtt", "Pielikt attēlu");
    poDzestAtt = popupTwin(tbDzestAtt, "poDzestAtt", "Dzēst attēlu");
    connect(gridIALidz, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { poIAL->popup(gridIALidz->viewport()->mapToGlobal(at)); });
    // A double click edits only while editing is enabled, that is, while a row is current.
    connect(gridIALidz, &QAbstractItemView::doubleClicked, this, [this] {
        if (tbLabot->isEnabled())
            tbLabot->trigger();
    });

    meIALidzApraksts = equipmentDescriptionBox(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(ToolBar1);
    layout->addWidget(meIALidzApraksts);
    layout->addWidget(gridIALidz, 1);

    // Each move of the current row refreshes the description box and the enabled states.
    connect(qIALidz, &Dataset::afterScroll, this, &TfmIALidz::updateCommandStates);
    fmIALIevads = new TfmIALIevads(this);

    // The window is placed at the top-left of the primary screen's free area. It is not moved when
    // there is no screen.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().topLeft());
    resize(1001, 780);
    applyTexts();
    // With no group chosen yet, this disables every command.
    updateCommandStates();
}

QAction *TfmIALidz::command(const char *name, const QIcon &icon, void (TfmIALidz::*handler)())
{
    // The action is owned by the window. The member-function handler is called through the pointer
    // inside runCommand, so every command shares that wrapper.
    auto *a = new QAction(icon, QString(), this);
    a->setObjectName(QLatin1String(name));
    connect(a, &QAction::triggered, this, [this, handler] { runCommand([this, handler] { (this->*handler)(); }); });
    return a;
}

QAction *TfmIALidz::popupTwin(QAction *button, const char *name, const char *text)
{
    // The menu item only triggers its toolbar button, so both run the same handler and the same
    // checks.
    QAction *a = poIAL->addAction(QString::fromUtf8(text));
    a->setObjectName(QLatin1String(name));
    connect(a, &QAction::triggered, button, &QAction::trigger);
    if (isMarkedWriting(button))
        markWriting(a);
    // enabledChanged reports only later changes, so the line after copies the current state once.
    connect(button, &QAction::enabledChanged, a, &QAction::setEnabled);
    a->setEnabled(button->isEnabled());
    return a;
}

void TfmIALidz::applyTexts()
{
    // Each command gets the same text as its label and its tooltip.
    const auto hint = [](QAction *a, const QString &text) {
        a->setText(text);
        a->setToolTip(text);
    };
    setWindowTitle(tx(u"Individuālo aizsardzības līdzekļu saraksts"_s, u"List of personnel protection devices"_s));
    hint(tbJauns, u"Jauns IAL līdzeklis"_s);
    hint(tbLabot, u"Labot IA līdzekli"_s);
    hint(tbDzest, tx(u"Dzēst IA līdzekli"_s, u"Delete personnel protection device"_s));
    hint(tbPrint, tx(u"Drukāt IAL sarakstu"_s, u"Print personnel protection devices list"_s));
    hint(tbSkatitIzsn, u"Skatīt izsniegtos IA līdzekļus"_s);
    hint(tbSkatitAtt, u"Skatīt attēlu"_s);
    hint(tbJaunsAtt, u"Pievienot attēlu"_s);
    hint(tbDzestAtt, u"Dzēst attēlu"_s);
    // The title index is one less than the dataset column; see nameColumn.
    gridIALidz->gridModel()->setTitle(nameColumn - 1, tx(u"Individuālais aizsardzības līdzeklis"_s,
                                                         u"Personnel protection devices"_s));
}

QWidget &TfmIALidz::owner()
{
    // This is the parent given to the issued-items and picture windows opened from here.
    return keptWindowsOwner(*this);
}

void TfmIALidz::showEvent(QShowEvent *event)
{
    // The base class handles the event first, then the group list and texts are refreshed on every
    // showing.
    QDialog::showEvent(event);
    FormShow();
}

void TfmIALidz::FormShow()
{
    applyTexts();
    runCommand([this] {
        {
            // The blocker keeps clear, addItem and the reset to -1 from calling
            // cbIALidzGrupaChange halfway through the refill.
            const QSignalBlocker quiet(cbIALidzGrupa);
            cbIALidzGrupa->clear();
            // grupaIDs is rebuilt in step with the combo, so item i of the combo has key
            // grupaIDs[i].
            grupaIDs.clear();
            const Dialect &d = m_dm.ADOConnection1.dialect();
            const QString sql = QStringLiteral("SELECT IALidzGrupaID, IALidzGrupa FROM IALidzGrupa "
                                               "ORDER BY %1 NULLS FIRST, %2 NULLS FIRST")
                                    .arg(d.latvian(QStringLiteral("IALidzGrupaKods")),
                                         d.latvian(QStringLiteral("IALidzGrupa")));
            Rows q = m_dm.ADOConnection1.exec(sql);
            while (q.next()) {
                cbIALidzGrupa->addItem(q.value(1).toString());
                grupaIDs << q.value(0).toInt();
            }
            // After every showing no group is chosen, so commands stay disabled until the user
            // picks one.
            cbIALidzGrupa->setCurrentIndex(-1);
        }
        // The list keeps the group shown last until another is chosen.
        if (!qIALidz->isOpen())
            qIALidz->open();
    });
    gridIALidz->setFocus();
    updateCommandStates();
}

int TfmIALidz::chosenGroup() const
{
    const int index = cbIALidzGrupa->currentIndex();
    // The result is 0 when nothing is chosen or when the index has no matching key.
    return index >= 0 && index < grupaIDs.size() ? grupaIDs.at(index) : 0;
}

int TfmIALidz::currentID() const
{
    // The result is 0 when the dataset has no current row. Every command handler treats an id of 0
    // or less as nothing to act on.
    return qIALidz->currentRow() < 0 ? 0 : qIALidz->value(QStringLiteral("IALidzID")).toInt();
}

void TfmIALidz::cbIALidzGrupaChange()
{
    // An index of -1 comes from clearing or resetting the combo, and no query is run for it.
    if (cbIALidzGrupa->currentIndex() < 0)
        return;
    qIALidz->setParam(QStringLiteral("IALidzGrupaID"), chosenGroup());
    qIALidz->requery();
    // After the requery the grid is told to follow the dataset's new rows and current position.
    gridIALidz->followDataset();
    updateCommandStates();
}

void TfmIALidz::updateCommandStates()
{
    // Example: with a group chosen and a current row whose HasBilde is 1, everything is enabled.
    // With a group chosen but no rows, only tbJauns and tbPrint are enabled.
    const bool grouped = cbIALidzGrupa->currentIndex() >= 0;
    const bool rows = grouped && qIALidz->isOpen() && qIALidz->currentRow() >= 0;
    const bool picture = rows && qIALidz->value(QStringLiteral("HasBilde")).toInt() == 1;
    tbJauns->setEnabled(grouped);
    tbPrint->setEnabled(grouped);
    // The workbook holds the rows the grid shows: none before a group is chosen.
    for (QAction *a : {tbLabot, tbDzest, tbSkatitIzsn, tbJaunsAtt, tbExcel})
        a->setEnabled(rows);
    tbSkatitAtt->setEnabled(picture);
    tbDzestAtt->setEnabled(picture);
    // The description box always shows the current row's description, or nothing when there is no
    // row.
    meIALidzApraksts->setPlainText(rows ? qIALidz->value(QStringLiteral("IALidzApraksts")).toString() : QString());
}

void TfmIALidz::editInDialog(int ialidzID)
{
    // read is the stored version that the save compares against; item collects what was typed. A
    // new item (id 0) starts from an empty IALidzItem.
    IALidzItem read = ialidzID > 0 ? readItem(m_dm.ADOConnection1, ialidzID) : IALidzItem{};
    IALidzItem item = read;
    if (ialidzID > 0 && item.id == 0) {
        qIALidz->requery(); // removed by another user meanwhile
        return;
    }
    // Any refusal found while saving (pieces issued meanwhile, a value the
    // database does not take) keeps the dialog open with what was typed, as
    // the dialog's own check does.
    while (user().runModal(fmIALIevads) == QDialog::Accepted) {
        fmIALIevads->copyInto(item);
        QString problem;
        const CommandOutcome saved =
            runCommand([&] { problem = saveItem(m_dm.ADOConnection1, read, item, chosenGroup()); });
        // On success the list is queried again and the grid moves to the saved item's row.
        if (saved == CommandOutcome::Done && problem.isEmpty()) {
            qIALidz->requery();
            qIALidz->locate(QStringLiteral("IALidzID"), item.id);
            gridIALidz->followDataset();
            return;
        }
        // A Stale outcome ends the edit after the list is refreshed.
        if (saved == CommandOutcome::Stale) {
            qIALidz->requery();
            gridIALidz->followDataset();
            return;
        }
        if (!problem.isEmpty())
            showError(QStringLiteral("Kļūda"), problem);
        // The item is read again to find out whether it still exists and what is stored now.
        const IALidzItem now = item.id > 0 ? readItem(m_dm.ADOConnection1, item.id) : IALidzItem{};
        if (item.id > 0 && now.id == 0) {
            qIALidz->requery();
            gridIALidz->followDataset();
            return;
        }
        // Changed by another user meanwhile: the dialog shows what is stored
        // now, and saving again starts from it.
        if (item.id > 0 && problem == changedMeanwhileText({})) {
            read = now;
            Stock stock;
            readStock(m_dm.ADOConnection1, item.id, stock);
            fmIALIevads->fill(now, stock.issued);
        }
    }
}

void TfmIALidz::tbJaunsClick()
{
    // The dialog is cleared before adding, and id 0 makes editInDialog skip the read.
    fmIALIevads->reset();
    editInDialog(0);
}

void TfmIALidz::tbLabotClick()
{
    const int id = currentID();
    if (id <= 0)
        return;
    IALidzItem item = readItem(m_dm.ADOConnection1, id);
    const QVariant issued = qIALidz->value(QStringLiteral("SumOfIzsnSkaits"));
    // The issued count comes from the grid row. It is null for an item never issued, and that is
    // passed on as 0.
    fmIALIevads->fill(item, issued.isNull() ? 0 : issued.toLongLong());
    editInDialog(id);
}

void TfmIALidz::tbDzestClick()
{
    const int id = currentID();
    if (id <= 0)
        return;
    const auto confirm = [] {
        return ask(warningTitle(),
                   tx(u"IA līdzelis ir izsniegts darbiniekam(kiem).\nJa tas tiks dzēsts, tad IAL tiks dzēsts visiem "
                        "darbiniekiem, kuriem tas ir izsniegts!\n\nVai turpināt?"_s,
                      u"Protection device shouldn't be deleted because it is connected to personel!"_s));
    };
    Connection &db = m_dm.ADOConnection1;
    bool confirmed = false;
    // The question is asked up front only when issue records exist. The answer is passed on as
    // confirmed.
    if (issueRecordCount(db, id) > 0) {
        if (!confirm())
            return;
        confirmed = true;
    }
    // Issued by another user after the check: the question is asked then.
    if (!deleteItem(db, id, confirmed)) {
        if (!confirm())
            return;
        deleteItem(db, id, true);
    }
    qIALidz->requery();
    gridIALidz->followDataset();
}

void TfmIALidz::tbPrintClick()
{
    // Without a source set by the caller, the printout carries today's date and the default
    // organisation name. The preview and its sheet export share this one context.
    const PrintContext context = m_printContext ? m_printContext() : PrintContext::today(defaultOrganisationName());
    previewReport(
        report::QRrepIAL(m_dm, context), this,
        [this, context](report::SheetSink &sink) { return report::QRrepIALSheet(m_dm, context, sink); }, context);
}

void TfmIALidz::tbSkatitIzsnClick()
{
    const int id = currentID();
    if (id <= 0)
        return;
    fmIALidzIzsnVisi(owner()).showFor(id, qIALidz->value(QStringLiteral("IALidz")).toString());
    // Holders deleted there change the issued column.
    qIALidz->requery();
    gridIALidz->followDataset();
}

void TfmIALidz::tbSkatitAttClick()
{
    const int id = currentID();
    // The command is enabled only when HasBilde is 1, and the id check also covers a trigger with
    // no current row.
    if (id > 0)
        showEquipmentPicture(owner(), id);
}

void TfmIALidz::tbJaunsAttClick()
{
    const int id = currentID();
    if (id <= 0)
        return;
    const QString path = user().openFile(u"Pievienot attēlu"_s, {},
                                         u"All (*.jpg *.);;JPEG Image Files (*.jpg)"_s);
    // An empty path means the file dialog was cancelled, and nothing is written.
    if (path.isEmpty())
        return;
    const QByteArray bytes = readPictureFile(path);
    // An empty or unreadable file leaves the stored picture unchanged.
    if (bytes.isEmpty())
        return;
    writePicture(m_dm.ADOConnection1, PictureOwner::Equipment, id, bytes);
    // The requery refreshes HasBilde, which in turn enables viewing and deleting the picture.
    qIALidz->requery();
}

void TfmIALidz::tbDzestAttClick()
{
    const int id = currentID();
    if (id <= 0)
        return;
    clearPicture(m_dm.ADOConnection1, PictureOwner::Equipment, id);
    // The requery sets HasBilde to 0 for this row, which disables viewing and deleting the
    // picture.
    qIALidz->requery();
}

} // namespace risks
