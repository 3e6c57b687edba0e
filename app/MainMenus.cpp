// The main window's menus, pop-up menus and toolbar.

#include "app/Main.h"

#include "app/Icons.h"
#include "data/Texts.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace risks {

QAction *TfmMain::menuItem(QMenu *menu, const char *name, const QString &latvian, const QString &english)
{
    auto *a = new QAction(latvian, this);
    a->setObjectName(QString::fromLatin1(name));
    a->setEnabled(false); // until its command is connected
    menu->addAction(a);
    if (!english.isEmpty())
        this->english([a, english] { a->setText(english); });
    return a;
}

QAction *TfmMain::submenu(QMenu *menu, const char *name, const QString &latvian, const QString &english)
{
    auto *m = new QMenu(latvian, this);
    m->setObjectName(QString::fromLatin1(name) + QStringLiteral("Menu"));
    menu->addMenu(m);
    QAction *a = m->menuAction();
    a->setObjectName(QString::fromLatin1(name));
    // A submenu is no command of its own: it is there as soon as it exists.
    m_connected.insert(a);
    if (!english.isEmpty())
        this->english([a, english] { a->setText(english); });
    return a;
}

QAction *TfmMain::twin(QMenu *menu, QAction *original, const char *name, const QString &latvian,
                       const QString &english)
{
    QAction *po = nullptr;
    if (original->menu()) {
        auto *m = new QMenu(latvian, this);
        m->setObjectName(QString::fromLatin1(name) + QStringLiteral("Menu"));
        menu->addMenu(m);
        po = m->menuAction();
    } else {
        po = new QAction(latvian, this);
        menu->addAction(po);
        connect(po, &QAction::triggered, original, &QAction::trigger);
    }
    po->setObjectName(QString::fromLatin1(name));
    po->setEnabled(original->isEnabled());
    connect(original, &QAction::enabledChanged, po, &QAction::setEnabled);
    if (!english.isEmpty())
        this->english([po, english] { po->setText(english); });
    return po;
}

void TfmMain::createMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    const auto top = [this, bar](const char *name, const QString &lv, const QString &en) {
        auto *m = bar->addMenu(lv);
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Item"));
        english([m, en] { m->setTitle(en); });
        return m;
    };
    const auto s = [](const char *text) { return QString::fromUtf8(text); };

    mmDarbibas = top("mmDarbibas", s("Darbības"), s("Action"));
    miPersParb = menuItem(mmDarbibas, "miPersParb", s("Medic.pārbaudes"), s("Medical inspection"));
    miTermini = menuItem(mmDarbibas, "miTermini", s("Termiņi"), s("Deadlines"));
    mmDarbibas->addSeparator();
    miKopija = menuItem(mmDarbibas, "miKopija", s("Veidot datu kopiju"), s("Create backup"));
    miDatiParb = menuItem(mmDarbibas, "miDatiParb", s("Datu inegritātes pārbaude"), {});
    miTabParb = menuItem(mmDarbibas, "miTabParb", s("Tabulu struktūras pārbaude"), s("Table test"));
    mmDarbibas->addSeparator();
    miFindPers = menuItem(mmDarbibas, "miFindPers", s("Meklēt darbinieku"), s("Find personnel"));
    miFindRisks = menuItem(mmDarbibas, "miFindRisks", s("Meklēt risku"), s("Find risks"));
    miFindKait = menuItem(mmDarbibas, "miFindKait", s("Meklēt kaitīgumu"), s("Find harm"));
    mmDarbibas->addSeparator();
    miDrukat = submenu(mmDarbibas, "miDrukat", s("Drukāt"), s("Print"));
    QMenu *drukat = miDrukat->menu();
    miDrRisksVieta = menuItem(drukat, "miDrRisksVieta", s("Darba vietas riska novērtējums"),
                              s("Working place risk assessment"));
    miDrRisksVietaZurnals = menuItem(drukat, "miDrRisksVietaZurnals", s("DA instruktāžas žurnāls"), {});
    miDrRisksPers = menuItem(drukat, "miDrRisksPers", s("Personāla riska novērtējums"), s("Personnel risk assessment"));
    miDrRisksKait = menuItem(drukat, "miDrRisksKait", s("Ar risku saistītie parametri"),
                             s("Interconnected risk parameters"));
    miDrPasakumi = menuItem(drukat, "miDrPasakumi", s("Kolektīvie aizsardzības pasākumi"),
                            s("Safety measures assessment"));
    miDrVideRisks = menuItem(drukat, "miDrVideRisks", s("Darba vides riska novērtējums"),
                             s("Working area risk assessment"));
    drukat->addSeparator();
    miIALidzNovertPers = menuItem(drukat, "miIALidzNovertPers", s("Personāla IAL novērtējums"),
                                  s("Personnel PPE assessment"));
    miIALidzInvent = menuItem(drukat, "miIALidzInvent", s("IA līdzekļu inventarizācija"), s("PPE Inventory"));
    miIALidzNovec = menuItem(drukat, "miIALidzNovec", s("IA līdzekļu derīguma kontrole"), s("PPE validity control"));
    miIALidzAtbilstiba = menuItem(drukat, "miIALidzAtbilstiba", s("Izsniegto IA līdzekļu neatbilstība"), {});
    drukat->addSeparator();
    miVietuSaraksts = menuItem(drukat, "miVietuSaraksts", s("Darba vietu saraksts"), s("Working place list"));
    mmDarbibas->addSeparator();
    miIestatijumi = menuItem(mmDarbibas, "miIestatijumi", s("Iestatījumi"), s("Settings"));
    mmDarbibas->addSeparator();
    miBeigt = menuItem(mmDarbibas, "miBeigt", s("Beigt darbu"), s("Exit"));

    mmLabot = top("mmLabot", s("Labot"), s("Edit"));
    miJVide = menuItem(mmLabot, "miJVide", s("Jauna darba vide"), s("New working area"));
    miJVieta = menuItem(mmLabot, "miJVieta", s("Jauna darba vieta"), s("New working place"));
    miJPersona = menuItem(mmLabot, "miJPersona", s("Darbinieki darba vietā"), s("Employees at working place"));
    mmLabot->addSeparator();
    miJRisks = menuItem(mmLabot, "miJRisks", s("Jauns riska faktors (viens)"), s("New risk factor (One)"));
    miJRisksVisi = menuItem(mmLabot, "miJRisksVisi", s("Jauns riska faktors (visi)"), s("New risk factor (All)"));
    miCopyRisks = menuItem(mmLabot, "miCopyRisks", s("Kopēt riska faktoru"), {});
    miPasteRisks = menuItem(mmLabot, "miPasteRisks", s("Ievietot riska faktoru"), {});
    mmLabot->addSeparator();
    miJKait = menuItem(mmLabot, "miJKait", s("Riska kaitīgumi"), s("Harm"));
    miRSamPasak = menuItem(mmLabot, "miRSamPasak", s("Riska samazin.pasākumi"), s("Risk safety measures"));
    miJIALGrupa = menuItem(mmLabot, "miJIALGrupa", s("Riska IA līdzekļu grupas"), s("Groups of Protection devices"));
    mmLabot->addSeparator();
    miJInstr = menuItem(mmLabot, "miJInstr", s("Darbinieka instrukcijas"), s("Employeer's instructions"));
    miJInstrum = menuItem(mmLabot, "miJInstrum", s("Darbinieka instrumenti"), s("Employeer's working tools"));
    miJIALidz = menuItem(mmLabot, "miJIALidz", s("Darbinieka indiv.aizs.līdz."), s("Employeer's Protection devices"));
    mmLabot->addSeparator();
    miLabot = menuItem(mmLabot, "miLabot", s("Labot"), s("Edit"));
    miDzest = menuItem(mmLabot, "miDzest", s("Dzēst"), s("Delete"));
    mmLabot->addSeparator();
    miCopy = menuItem(mmLabot, "miCopy", s("Kopēt darba vietu"), s("Copy working place"));
    miPaste = menuItem(mmLabot, "miPaste", s("Ievietot darba vietu"), s("Paste working place"));
    mmLabot->addSeparator();
    miNovertejums = menuItem(mmLabot, "miNovertejums", s("Riska novērtējums"), s("Risk assessment"));
    miVideNovert = menuItem(mmLabot, "miVideNovert", s("Vides novērtējums"), s("Working area assessment"));
    miPasakumi = menuItem(mmLabot, "miPasakumi", s("Kolektīvie pasākumi (videi)"), s("Safety measures"));
    mmLabot->addSeparator();
    const auto pictureItems = [&](QMenu *m, const char *add, const char *show, const char *del, const char *print,
                                  QAction **a, QAction **sh, QAction **d, QAction **p) {
        *a = menuItem(m, add, s("Piesaistīt attēlu"), s("Add picture"));
        *sh = menuItem(m, show, s("Parādīt attēlu"), s("Show picture"));
        *d = menuItem(m, del, s("Dzēst attēlu"), s("Delete picture"));
        *p = menuItem(m, print, s("Drukāt attēlu"), s("Print picture"));
    };
    miVideBilde = submenu(mmLabot, "miVideBilde", s("Vides attēls"), s("Working area picture"));
    pictureItems(miVideBilde->menu(), "miVideBildeAdd", "miVideBildeShow", "miVideBildeDel", "miVideBildePrint",
                 &miVideBildeAdd, &miVideBildeShow, &miVideBildeDel, &miVideBildePrint);
    miVietaBilde = submenu(mmLabot, "miVietaBilde", s("Darba vietas attēls"), s("Working place picture"));
    pictureItems(miVietaBilde->menu(), "miVietaBildeAdd", "miVietaBildeShow", "miVietaBildeDel",
                 "miVietaBildePrint", &miVietaBildeAdd, &miVietaBildeShow, &miVietaBildeDel, &miVietaBildePrint);

    mmDati = top("mmDati", s("Dati"), s("Data"));
    miPasak = menuItem(mmDati, "miPasak", s("Riski un to samaz.pasākumi"), s("List of risks"));
    miKaitigums = menuItem(mmDati, "miKaitigums", s("Kaitigums"), s("List of harms"));
    miIALidzGrupa = menuItem(mmDati, "miIALidzGrupa", s("Indiv.aizs.līdzekļu grupas"), s("List of PPD groups"));
    miIALidz = menuItem(mmDati, "miIALidz", s("Indiv.aizs.līdzekļi"), s("List of PPD"));
    miInstrukcija = menuItem(mmDati, "miInstrukcija", s("Instrukcijas"), s("List of instructions"));
    miInstrGrupa = menuItem(mmDati, "miInstrGrupa", s("Instrumentu grupas"), s("List of working tools groups"));
    miInstruments = menuItem(mmDati, "miInstruments", s("Instrumenti"), s("List of working tools"));
    mmDati->addSeparator();
    miStrVienPers = menuItem(mmDati, "miStrVienPers", s("Struktūrvienības un personāls"),
                             s("List of departments and personnel"));
    miPersonals = menuItem(mmDati, "miPersonals", s("Personāls (vecais)"), s("Personnel - old version"));
    miAmati = menuItem(mmDati, "miAmati", s("Amati"), s("List of avocations"));
    mmDati->addSeparator();
    miOrganizacija = menuItem(mmDati, "miOrganizacija", s("Organizācija"), s("Company"));

    mmPaligs = top("mmPaligs", s("Palīgs"), s("Help"));
    miHelp = menuItem(mmPaligs, "miHelp", s("Darbs ar programmu"), s("Help"));
    miPaskaidrojumi = submenu(mmPaligs, "miPaskaidrojumi", s("Riska vērtēšanas paskaidrojumi"), {});
    QMenu *pask = miPaskaidrojumi->menu();
    miTroksnis = menuItem(pask, "miTroksnis", s("Troksnis"), {});
    miApgaism = menuItem(pask, "miApgaism", s("Apgaismojums"), {});
    miVibracija1 = menuItem(pask, "miVibracija1", s("Vibrācija rokām"), {});
    miVibracija2 = menuItem(pask, "miVibracija2", s("Vibrācija ķermenim"), {});
    miLauks1 = menuItem(pask, "miLauks1", s("E-magn.lauks (ZF)"), {});
    miLauks2 = menuItem(pask, "miLauks2", s("E-magn.lauks (AF)"), {});
    miKlimats = menuItem(pask, "miKlimats", s("Mikroklimats"), {});
    miTemp1 = menuItem(pask, "miTemp1", s("Darba ilgums, ja T>norm."), {});
    miTemp2 = menuItem(pask, "miTemp2", s("Darba ilgums, ja T<norm."), {});
    mmPaligs->addSeparator();
    miPar = menuItem(mmPaligs, "miPar", s("Par programmu"), s("About"));

    // Commands that need a tree node wait for one.
    for (const QString &name : treeCommandNames())
        m_wanted.insert(action(name), false);
}

void TfmMain::createPopupMenus()
{
    const auto s = [](const char *text) { return QString::fromUtf8(text); };
    struct Twin
    {
        QAction **target;
        QAction *original;
        const char *name;
        QString latvian;
        QString english; // "-": keeps the Latvian caption
    };

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    const QList<Twin> edit{
        {&poJVide, miJVide, "poJVide", s("Jauna darba vide"), s("New working area")},
        {&poJVieta, miJVieta, "poJVieta", s("Jauna darba vieta"), s("New working place")},
        {&poJPersona, miJPersona, "poJPersona", s("Darbinieki darba vietā"), s("Employees at working place")},
        {&poJRisks, miJRisks, "poJRisks", s("Jauns riska faktors (viens)"), s("New risk factor")},
        {&poJRisksVisi, miJRisksVisi, "poJRisksVisi", s("Jauns riska faktors (visi)"), s("-")},
        {&poCopyRisks, miCopyRisks, "poCopyRisks", s("Kopēt riska faktoru"), s("-")},
        {&poPasteRisks, miPasteRisks, "poPasteRisks", s("Ievietot riska faktoru"), s("-")},
        {&poJKait, miJKait, "poJKait", s("Riska kaitīgumi"), s("Harm")},
        {&poRSamPasak, miRSamPasak, "poRSamPasak", s("Riska samaz.pasāk."), s("-")},
        {&poJIALGrupa, miJIALGrupa, "poJIALGrupa", s("Riska IA līdzekļu grupas"), s("Groups pf Protection devices")},
        {&poJInstr, miJInstr, "poJInstr", s("Darbinieka instrukcijas"), s("Employee's instructions")},
        {&poJInstrum, miJInstrum, "poJInstrum", s("Darbinieka instrumenti"), s("-")},
        {&poJIALidz, miJIALidz, "poJIALidz", s("Darbinieka indiv.aizs.līdz."), s("-")},
        {&poLabot, miLabot, "poLabot", s("Labot"), s("Edit")},
        {&poDzest, miDzest, "poDzest", s("Dzēst"), s("Delete")},
        {&poCopy, miCopy, "poCopy", s("Kopēt darba vietu"), s("Copy working place")},
        {&poPaste, miPaste, "poPaste", s("Ievietot darba vietu"), s("Paste working place")},
        {&poNovertejums, miNovertejums, "poNovertejums", s("Riska novērtējums"), s("Risk assessment")},
        {&poVideNovert, miVideNovert, "poVideNovert", s("Vides novērtējums"), s("Working area assessment")},
        {&poPasakumi, miPasakumi, "poPasakumi", s("Kolektīvie pasākumi"), s("Safety measures")},
    };
    const auto makeTwins = [this](QMenu *menu, const QList<Twin> &twins) {
        for (const Twin &t : twins)
            *t.target = twin(menu, t.original, t.name, t.latvian, t.english == QStringLiteral("-") ? QString() : t.english);
    };
    makeTwins(PopupMenu1, edit);
    PopupMenu1->insertSeparator(poJRisks);
    PopupMenu1->insertSeparator(poJKait);
    PopupMenu1->insertSeparator(poJInstr);
    PopupMenu1->insertSeparator(poLabot);
    PopupMenu1->insertSeparator(poCopy);
    PopupMenu1->insertSeparator(poNovertejums);
    PopupMenu1->addSeparator();
    poVideBilde = twin(PopupMenu1, miVideBilde, "poVideBilde", s("Vides attēls"), s("Working area picture"));
    makeTwins(poVideBilde->menu(),
              {{&poVideBildeAdd, miVideBildeAdd, "poVideBildeAdd", s("Piesaistīt attēlu"), s("Add picture")},
               {&poVideBildeShow, miVideBildeShow, "poVideBildeShow", s("Parādīt attēlu"), s("Open picture")},
               {&poVideBildeDel, miVideBildeDel, "poVideBildeDel", s("Dzēst attēlu"), s("Delete picture")},
               {&poVideBildePrint, miVideBildePrint, "poVideBildePrint", s("Drukāt attēlu"), s("Print picture")}});
    poVietaBilde = twin(PopupMenu1, miVietaBilde, "poVietaBilde", s("Darba vietas attēls"), s("Working place picture"));
    makeTwins(poVietaBilde->menu(),
              {{&poVietaBildeAdd, miVietaBildeAdd, "poVietaBildeAdd", s("Piesaistīt attēlu"), s("Add picture")},
               {&poVietaBildeShow, miVietaBildeShow, "poVietaBildeShow", s("Parādīt attēlu"), s("Show picture")},
               {&poVietaBildeDel, miVietaBildeDel, "poVietaBildeDel", s("Dzēst attēlu"), s("Delete picture")},
               {&poVietaBildePrint, miVietaBildePrint, "poVietaBildePrint", s("Drukāt attēlu"),
                s("Print picture")}});

    // The detail grids' menu; its commands come with the grids' editing.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    po2Atvert = menuItem(PopupMenu2, "po2Atvert", s("Atvērt dokumentu"), s("Open attached document"));
    po2Labot = menuItem(PopupMenu2, "po2Labot", s("Labot vērtību"), s("Edit item"));
    po2Dzest = menuItem(PopupMenu2, "po2Dzest", s("Dzēst vērtību"), s("Delete item"));
    for (QAction *a : {po2Atvert, po2Labot, po2Dzest})
        m_wanted.insert(a, false);

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    makeTwins(PopupMenu3,
              {{&poDrRisksVieta, miDrRisksVieta, "poDrRisksVieta", s("Darba vietas riska novērtējums"),
                s("Working place risk assessment")},
               {&poDrRisksPers, miDrRisksPers, "poDrRisksPers", s("Personāla riska novērtējums"),
                s("Personnel risk assessment")},
               {&poDrRisksKait, miDrRisksKait, "poDrRisksKait", s("Ar risku saistītie parametri"),
                s("Interconnected risk parameters")},
               {&poDrPasakumi, miDrPasakumi, "poDrPasakumi", s("Kolektīvie aizsardzības pasākumi"),
                s("Safety measures assessment")},
               {&poDrVideRisks, miDrVideRisks, "poDrVideRisks", s("Darba vides riska novērtējums"),
                s("Working area risk assessment")},
               {&po3IALidzNovertPers, miIALidzNovertPers, "po3IALidzNovertPers", s("Personāla IAL novērtējums"), s("-")},
               {&po3IALidzInvent, miIALidzInvent, "po3IALidzInvent", s("IA līdzekļu inventarizācija"), s("-")},
               {&po3IALidzNovec, miIALidzNovec, "po3IALidzNovec", s("IA līdzekļu derīguma kontrole"), s("-")},
               {&po3IALidzAtbilstiba, miIALidzAtbilstiba, "po3IALidzAtbilstiba",
                s("Izsniegto IA līdzekļu neatbilstība"), s("-")},
               {&po3VietuSaraksts, miVietuSaraksts, "po3VietuSaraksts", s("Darba vietu saraksts"), s("-")}});
    PopupMenu3->insertSeparator(po3IALidzNovertPers);
    PopupMenu3->insertSeparator(po3VietuSaraksts);

    PopupMenu4 = new QMenu(this);
    PopupMenu4->setObjectName(QStringLiteral("PopupMenu4"));
    makeTwins(PopupMenu4,
              {{&poFindPers, miFindPers, "poFindPers", s("Meklēt darbinieku"), s("Find personel")},
               {&poFindRisks, miFindRisks, "poFindRisks", s("Meklēt risku"), s("Find risk")},
               {&poFindKait, miFindKait, "poFindKait", s("Meklēt kaitīgumu"), s("Find harm")}});
}

void TfmMain::createToolBar()
{
    const auto s = [](const char *text) { return QString::fromUtf8(text); };
    auto *bar = addToolBar(s("Rīki"));
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    bar->setIconSize(QSize(24, 24));

    cbStrVien = new QComboBox(bar);
    cbStrVien->setObjectName(QStringLiteral("cbStrVien"));
    cbStrVien->setFixedWidth(361);
    cbStrVien->setMaxVisibleItems(25);
    bar->addWidget(cbStrVien);
    bar->addSeparator();

    const auto button = [this, bar](const char *name, ToolIcon icon, const QString &lv, const QString &en) {
        auto *b = new QToolButton(bar);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(toolIcon(icon));
        b->setToolTip(lv);
        b->setAutoRaise(true);
        english([b, en] { b->setToolTip(en); });
        bar->addWidget(b);
        return b;
    };
    tbPrint = button("tbPrint", ToolIcon::Print, s("Drukāt"), s("Print reports"));
    tbPrint->setMenu(PopupMenu3);
    tbPrint->setPopupMode(QToolButton::MenuButtonPopup);
    connect(tbPrint, &QToolButton::clicked, miDrRisksVieta, &QAction::trigger);
    tbFind = button("tbFind", ToolIcon::Find, s("Meklēt"), s("Find"));
    tbFind->setMenu(PopupMenu4);
    tbFind->setPopupMode(QToolButton::MenuButtonPopup);
    connect(tbFind, &QToolButton::clicked, miFindPers, &QAction::trigger);
    bar->addSeparator();
    tbTreeClose = button("tbTreeClose", ToolIcon::TreeClose, s("Aizvērt"), s("Close Tree Item"));
    tbTreeOpen = button("tbTreeOpen", ToolIcon::TreeOpen, s("Atvērt"), s("Open Tree Item"));
    tbTreeCloseAll = button("tbTreeCloseAll", ToolIcon::TreeCloseAll, s("Aizvērt visus"), s("Close All Tree Items"));
    tbTreeOpenAll = button("tbTreeOpenAll", ToolIcon::TreeOpenAll, s("Atvērt visus"), s("Open All Tree Items"));
    connect(tbTreeClose, &QToolButton::clicked, this, &TfmMain::tbTreeCloseClick);
    connect(tbTreeOpen, &QToolButton::clicked, this, &TfmMain::tbTreeOpenClick);
    connect(tbTreeCloseAll, &QToolButton::clicked, this, [this] { expandAllNodes(false); });
    connect(tbTreeOpenAll, &QToolButton::clicked, this, [this] { expandAllNodes(true); });
    bar->addSeparator();

    chPersonals = new QCheckBox(s("Personāls"), bar);
    chPersonals->setObjectName(QStringLiteral("chPersonals"));
    chPersonals->setChecked(true);
    english([this] { chPersonals->setText(QStringLiteral("Personel")); });
    chRisks = new QCheckBox(s("Risks"), bar);
    chRisks->setObjectName(QStringLiteral("chRisks"));
    chRisks->setChecked(true);
    english([this] { chRisks->setText(QStringLiteral("Risk")); });
    bar->addWidget(chPersonals);
    bar->addWidget(chRisks);
    bar->addSeparator();

    auto *lbDatums = new QLabel(s(" Datums izdrukām: "), bar);
    lbDatums->setObjectName(QStringLiteral("lbDatumsDruka"));
    bar->addWidget(lbDatums);
    chDatumsDruka = new QCheckBox(bar);
    chDatumsDruka->setObjectName(QStringLiteral("chDatumsDruka"));
    chDatumsDruka->setChecked(true);
    bar->addWidget(chDatumsDruka);
    dpDatumsDruka = new QDateEdit(QDate::currentDate(), bar);
    dpDatumsDruka->setObjectName(QStringLiteral("dpDatumsDruka"));
    dpDatumsDruka->setCalendarPopup(true);
    dpDatumsDruka->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    bar->addWidget(dpDatumsDruka);
    connect(chDatumsDruka, &QCheckBox::toggled, dpDatumsDruka, &QWidget::setEnabled);

    // The two buttons with menus are usable once one of their reports or
    // searches is.
    for (QMenu *m : {PopupMenu3, PopupMenu4}) {
        for (QAction *a : m->actions())
            connect(a, &QAction::enabledChanged, this, &TfmMain::updateToolButtons);
    }
    updateToolButtons();
}

void TfmMain::updateToolButtons()
{
    const auto anyEnabled = [](QMenu *m) {
        const QList<QAction *> actions = m->actions();
        return std::any_of(actions.begin(), actions.end(),
                           [](QAction *a) { return !a->isSeparator() && a->isEnabled(); });
    };
    tbPrint->setEnabled(anyEnabled(PopupMenu3));
    tbFind->setEnabled(anyEnabled(PopupMenu4));
}

} // namespace risks
