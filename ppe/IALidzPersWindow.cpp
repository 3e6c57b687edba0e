/*
 * The employee's protective-equipment window. The upper grid lists groups linked through risks of
 * any of the employee's workplaces, with summed stock. The lower grid lists the current group's
 * items, with issued totals for everybody and for this employee. showFor writes the employee id
 * into a hidden line edit; FormShow runs on every show, reads it into both queries and opens them,
 * and done closes them. A ChangeFollower on three tables and the shared holder list's
 * issuesChanged both lead to refresh. Apstrādāt opens the issue dialog for the current item and
 * refreshes after it.
 */
#include "ppe/IALidzPersWindow.h"
#include "shell/ChangeFollower.h"

#include "shell/User.h"
#include "data/Dati.h"
#include "ppe/EquipmentGrid.h"
#include "ppe/EquipmentWindows.h"
#include "ppe/IALidzIzsn.h"
#include "ppe/IALidzIzsnVisi.h"
#include "data/DerivedTexts.h"

#include <QAction>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// Groups linked to any risk of any workplace of the employee, with the sums
// of their items: bought and written off, issued to anybody, issued to the
// employee.
const char *groupSql =
    "SELECT G.IALidzGrupaID, G.IALidzGrupaKods, G.IALidzGrupa, S.SumOfSkaits, S.SumOfLikvidets, "
    "I.SumOfIzsnSkaits, P.SumOfIzsnSkaits AS SumOfPersIzsn "
    "FROM (SELECT VPersonals.PersonalsID, VRisksIALidzGrupa.IALidzGrupaID, "
    "MIN(IALidzGrupa.IALidzGrupaKods) AS IALidzGrupaKods, MIN(IALidzGrupa.IALidzGrupa) AS IALidzGrupa "
    "FROM (((VPersonals INNER JOIN Vieta ON VPersonals.VietaID = Vieta.VietaID) "
    "INNER JOIN VRisks ON Vieta.VietaID = VRisks.VietaID) "
    "INNER JOIN VRisksIALidzGrupa ON VRisks.VRisksID = VRisksIALidzGrupa.VRisksID) "
    "LEFT JOIN IALidzGrupa ON VRisksIALidzGrupa.IALidzGrupaID = IALidzGrupa.IALidzGrupaID "
    "WHERE VPersonals.PersonalsID = :PersonalsID "
    "GROUP BY VPersonals.PersonalsID, VRisksIALidzGrupa.IALidzGrupaID) G "
    "LEFT JOIN (SELECT IALidzGrupaID, SUM(Skaits) AS SumOfSkaits, SUM(Likvidets) AS SumOfLikvidets "
    "FROM IALidz GROUP BY IALidzGrupaID) S ON S.IALidzGrupaID = G.IALidzGrupaID "
    "LEFT JOIN (SELECT IALidz.IALidzGrupaID, SUM(IALidzPers.IzsnSkaits) AS SumOfIzsnSkaits "
    "FROM IALidz INNER JOIN IALidzPers ON IALidz.IALidzID = IALidzPers.IALidzID "
    "GROUP BY IALidz.IALidzGrupaID) I ON I.IALidzGrupaID = G.IALidzGrupaID "
    "LEFT JOIN (SELECT IALidz.IALidzGrupaID, IALidzPers.PersonalsID, SUM(IALidzPers.IzsnSkaits) AS SumOfIzsnSkaits "
    "FROM IALidz INNER JOIN IALidzPers ON IALidz.IALidzID = IALidzPers.IALidzID "
    "GROUP BY IALidz.IALidzGrupaID, IALidzPers.PersonalsID) P "
    "ON P.IALidzGrupaID = G.IALidzGrupaID AND P.PersonalsID = G.PersonalsID "
    "ORDER BY %1 NULLS FIRST, %2 NULLS FIRST, G.IALidzGrupaID";

// The items of the current group with their issued sums.
const char *itemSql =
    "SELECT IALidz.IALidzID, IALidz.IALidz, IALidz.IegDat, IALidz.Skaits, IALidz.Likvidets, IALidz.Periods, "
    "IALidz.Derigums, CASE WHEN IALidz.Bilde IS NULL THEN 0 ELSE 1 END AS HasBilde, IALidz.Augums, IALidz.Izmers, "
    "IALidz.IALidzApraksts, I.SumOfIzsnSkaits, P.SumOfIzsnSkaits AS SumOfPersIzsn "
    "FROM (IALidz LEFT JOIN (SELECT IALidzID, SUM(IzsnSkaits) AS SumOfIzsnSkaits FROM IALidzPers "
    "GROUP BY IALidzID) I ON I.IALidzID = IALidz.IALidzID) "
    "LEFT JOIN (SELECT IALidzID, SUM(IzsnSkaits) AS SumOfIzsnSkaits FROM IALidzPers "
    "WHERE PersonalsID = :PersonalsID GROUP BY IALidzID) P ON P.IALidzID = IALidz.IALidzID "
    "WHERE IALidz.IALidzGrupaID = :IALidzGrupaID "
    "ORDER BY %1 NULLS FIRST, IALidz.IALidzID";

} // namespace

TfmIALidzPers::TfmIALidzPers(TDM &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("fmIALidzPers"));
    // Another user's issue, return or catalogue change shows at once.
    new ChangeFollower(this, {QStringLiteral("IALidzPers"), QStringLiteral("IALidz"), QStringLiteral("IALidzGrupa")},
                       [this](const ChangeSet &) {
                           refresh();
                           return true;
                       });
    setWindowTitle(u"Individuālo aizsardzības līdzekļu izsniegšana darbiniekam"_s);

    StaticText1 = new QLabel(this);
    StaticText1->setObjectName(QStringLiteral("StaticText1"));
    QFont heading = StaticText1->font();
    heading.setBold(true);
    // pointSizeF is -1 when the font is sized in pixels, so only a point-sized font is enlarged,
    // by a fifth.
    if (heading.pointSizeF() > 0)
        heading.setPointSizeF(heading.pointSizeF() * 1.2);
    StaticText1->setFont(heading);
    // A hidden field carrying the employee id as text from showFor to FormShow.
    edPersonalsID = new QLineEdit(this);
    edPersonalsID->setObjectName(QStringLiteral("edPersonalsID"));
    edPersonalsID->hide();

    const auto right = Qt::AlignRight | Qt::AlignVCenter;
    // The SQL is built from the dialect, so its two %1/%2 ordering slots get the dialect's
    // latvian() expressions for the group code and the group name.
    qIALidzGrupa = new Dataset(dm.ADOConnection1, QStringLiteral("qIALidzPersGrupa"), [](const Dialect &d) {
        return QString::fromLatin1(groupSql).arg(d.latvian(QStringLiteral("G.IALidzGrupaKods")),
                                                 d.latvian(QStringLiteral("G.IALidzGrupa")));
    }, this);
    gridIALidzGrupa = new EquipmentGrid(QStringLiteral("gridIALidzGrupa"), qIALidzGrupa,
                                        {{QStringLiteral("IALidzGrupaKods"), u"Kods"_s, 70},
                                         {QStringLiteral("IALidzGrupa"), u"Individuālo aizsardzības līdzekļu grupa"_s, 0},
                                         {QStringLiteral("SumOfSkaits"), u"IAL\nkopā"_s, 60, right},
                                         {QStringLiteral("SumOfLikvidets"), u"Likv."_s, 60, right},
                                         {QStringLiteral("SumOfIzsnSkaits"), u"Izsn.\nkopā"_s, 60, right},
                                         {QStringLiteral("SumOfPersIzsn"), u"Izsn.\ndarb."_s, 60, right, true}},
                                        {}, this);

    qIALidz = new Dataset(dm.ADOConnection1, QStringLiteral("qIALidzPersIALidz"), [](const Dialect &d) {
        return QString::fromLatin1(itemSql).arg(d.latvian(QStringLiteral("IALidz.IALidz")));
    }, this);
    // The My_ columns of the item grid below (purchase date, sizes, validity, counts) come from
    // here, not from itemSql.
    addEquipmentItemTexts(qIALidz);
    // The items follow the current group: its IALidzGrupaID fills the :IALidzGrupaID parameter of
    // itemSql.
    qIALidz->setMaster(qIALidzGrupa, QStringLiteral("IALidzGrupaID"), QStringLiteral("IALidzGrupaID"));
    gridIALidz = new EquipmentGrid(QStringLiteral("gridIALidz"), qIALidz,
                                   {{QStringLiteral("My_IegDat"), u"Iegādes\ndatums"_s, 80},
                                    {QStringLiteral("My_Izmeri"), u"Izmērs"_s, 100},
                                    {QStringLiteral("My_Derigums"), u"Derīgums"_s, 80},
                                    {QStringLiteral("IALidz"), u"Individuālais aizsardzības līdzeklis"_s, 0},
                                    {QStringLiteral("My_Skaits"), u"IAL\nkopā"_s, 60, right},
                                    {QStringLiteral("My_Likvidets"), u"Likv."_s, 60, right},
                                    {QStringLiteral("SumOfIzsnSkaits"), u"Izsn.\nkopā"_s, 60, right},
                                    {QStringLiteral("SumOfPersIzsn"), u"Izsn.\ndarb."_s, 60, right, true}},
                                   QStringLiteral("HasBilde"), this);
    // Right-clicking the item grid emits customContextMenuRequested, which pops up poIALidz below.
    gridIALidz->setContextMenuPolicy(Qt::CustomContextMenu);

    meIALidzApraksts = equipmentDescriptionBox(this);

    const auto button = [this](const char *name, const char *text) {
        auto *b = new QPushButton(QString::fromUtf8(text), this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    buApstradat = button("buApstradat", "Apstrādāt");
    buSkatitDarb = button("buSkatitDarb", "Skatīt darbiniekus");
    buSkatitAtt = button("buSkatitAtt", "Skatīt attēlu");
    buBeigt = button("buBeigt", "Beigt");
    connect(buApstradat, &QPushButton::clicked, this, [this] { runCommand([this] { buApstradatClick(); }); });
    connect(buSkatitDarb, &QPushButton::clicked, this, [this] { runCommand([this] { buSkatitDarbClick(); }); });
    connect(buSkatitAtt, &QPushButton::clicked, this, [this] { runCommand([this] { buSkatitAttClick(); }); });
    connect(buBeigt, &QPushButton::clicked, this, &QDialog::accept);

    poIALidz = new QMenu(this);
    poIALidz->setObjectName(QStringLiteral("poIALidz"));
    // Each menu action clicks its button, so it runs through the same runCommand path.
    // updateCommandStates sets the enabled states of the buttons and the actions separately.
    const auto twin = [this](QPushButton *b, const char *name, const char *text) {
        QAction *a = poIALidz->addAction(QString::fromUtf8(text));
        a->setObjectName(QLatin1String(name));
        connect(a, &QAction::triggered, b, &QPushButton::click);
        return a;
    };
    poApstradat = twin(buApstradat, "poApstradat", "Apstrādāt IAL");
    poSkatitDarb = twin(buSkatitDarb, "poSkatitDarb", "Skatīt darbiniekus");
    poSkatitAtt = twin(buSkatitAtt, "poSkatitAtt", "Skatīt attēlu");
    connect(gridIALidz, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { poIALidz->popup(gridIALidz->viewport()->mapToGlobal(at)); });
    // A double-click issues only when Apstrādāt is enabled, that is, when the current item has
    // bought pieces; otherwise a warning is shown.
    connect(gridIALidz, &QAbstractItemView::doubleClicked, this, [this] {
        if (buApstradat->isEnabled())
            buApstradat->click();
        else
            showWarning(u"Uzmanību!"_s, u"Nav atrasti IAL, ko varētu izsniegt!"_s);
    });
    connect(qIALidz, &Dataset::afterScroll, this, &TfmIALidzPers::updateCommandStates);
    // Opening the item set does not necessarily scroll it, so the buttons are also updated then.
    connect(qIALidz, &Dataset::opened, this, &TfmIALidzPers::updateCommandStates);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {buApstradat, buSkatitDarb, buSkatitAtt})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(buBeigt);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(StaticText1);
    auto *groupsLabel = new QLabel(u"Darbiniekam piesaistītās individuālo aizsardzības līdzekļi grupas visās darba "
                                     "vietās (IA grupas atkarīgas no darbinieka piesaistītā riska) "_s,
                                   this);
    groupsLabel->setWordWrap(true);
    layout->addWidget(groupsLabel);
    layout->addWidget(gridIALidzGrupa, 2);
    layout->addWidget(new QLabel(u"IA līdzekļu grupai piesaistītie IA līdzekļi, piesaiste notiek iegādājoties IA "
                                   "līdzekļus"_s,
                                 this));
    layout->addWidget(gridIALidz, 3);
    layout->addWidget(meIALidzApraksts);
    layout->addLayout(buttons);

    fmIALidzIzsn = new TfmIALidzIzsn(dm, this);
    // Places the window at the top-left of the primary screen's free area. The null check covers
    // the case of no screen.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().topLeft());
    resize(1001, 780);
    updateCommandStates();
}

void TfmIALidzPers::showFor(const QString &heading, int personalsID)
{
    // Only stores the heading and the id; runModal shows the window, and showEvent then loads the
    // data through FormShow.
    StaticText1->setText(heading);
    edPersonalsID->setText(QString::number(personalsID));
    user().runModal(this);
}

void TfmIALidzPers::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TfmIALidzPers::FormShow()
{
    // Holders deleted in the shared holder list change the figures here.
    TfmIALidzIzsnVisi &holders = fmIALidzIzsnVisi(keptWindowsOwner(*this));
    // FormShow runs on every show. UniqueConnection keeps repeated shows from adding further
    // connections and refreshing several times for one deletion.
    connect(&holders, &TfmIALidzIzsnVisi::issuesChanged, this, &TfmIALidzPers::refresh, Qt::UniqueConnection);
    runCommand([this] {
        // An empty field converts to 0.
        const QVariant employee = edPersonalsID->text().toInt();
        qIALidzGrupa->setParam(QStringLiteral("PersonalsID"), employee);
        qIALidz->setParam(QStringLiteral("PersonalsID"), employee);
        qIALidzGrupa->open(); // the items follow its first row
        // The groups open first, so the items' master row and their employee parameter are in
        // place before the item query runs.
        if (!qIALidz->isOpen())
            qIALidz->open();
        qIALidz->requery();
    });
    gridIALidzGrupa->followDataset();
    gridIALidz->followDataset();
    gridIALidz->setFocus();
    updateCommandStates();
}

void TfmIALidzPers::done(int result)
{
    // accept and reject both pass through done. With the queries closed, refresh ignores change
    // notices until FormShow opens them again for the next employee.
    qIALidz->close();
    qIALidzGrupa->close();
    QDialog::done(result);
}

void TfmIALidzPers::refresh()
{
    // Notices from the ChangeFollower or from the holder list can arrive while this window is
    // closed.
    if (!qIALidzGrupa->isOpen())
        return;
    runCommand([this] {
        qIALidzGrupa->requery(); // stays on the current group
        qIALidz->requery();      // and on the current item
    });
    gridIALidzGrupa->followDataset();
    gridIALidz->followDataset();
    updateCommandStates();
}

void TfmIALidzPers::updateCommandStates()
{
    // An item with Skaits 0 cannot be issued nor have its holders listed, so its double-click
    // shows the warning. The picture buttons use HasBilde, computed in itemSql as 1 when Bilde is
    // not NULL.
    const bool item = qIALidz->isOpen() && qIALidz->currentRow() >= 0;
    const bool bought = item && qIALidz->value(QStringLiteral("Skaits")).toLongLong() > 0;
    const bool picture = item && qIALidz->value(QStringLiteral("HasBilde")).toInt() == 1;
    buApstradat->setEnabled(bought);
    buSkatitDarb->setEnabled(bought);
    buSkatitAtt->setEnabled(picture);
    poApstradat->setEnabled(bought);
    poSkatitDarb->setEnabled(bought);
    poSkatitAtt->setEnabled(picture);
    // The description box is emptied when no item is selected.
    meIALidzApraksts->setPlainText(item ? qIALidz->value(QStringLiteral("IALidzApraksts")).toString() : QString());
}

int TfmIALidzPers::currentItem() const
{
    // Returns 0 when the group has no items; the handlers then do nothing.
    return qIALidz->currentRow() < 0 ? 0 : qIALidz->value(QStringLiteral("IALidzID")).toInt();
}

void TfmIALidzPers::buApstradatClick()
{
    const int item = currentItem();
    if (item <= 0)
        return;
    // The issue dialog is modal. Its issue, return or write-off changes the sums in both grids, so
    // both are requeried when it closes.
    fmIALidzIzsn->showFor(item, edPersonalsID->text().toInt(), StaticText1->text());
    refresh();
}

void TfmIALidzPers::buSkatitDarbClick()
{
    const int item = currentItem();
    // The item's name becomes the holder list's window title.
    if (item > 0)
        fmIALidzIzsnVisi(keptWindowsOwner(*this)).showFor(item, qIALidz->value(QStringLiteral("IALidz")).toString());
}

void TfmIALidzPers::buSkatitAttClick()
{
    const int item = currentItem();
    // Shows the stored picture of the current item; the button is enabled only when HasBilde is 1.
    if (item > 0)
        showEquipmentPicture(keptWindowsOwner(*this), item);
}

} // namespace risks
