// The main window's menus, pop-up menus and toolbar.

#include "app/Main.h"

#include "shell/Icons.h"
#include "shell/WriteAccess.h"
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

using namespace Qt::StringLiterals;

namespace risks {

// Creates a command with its Latvian caption, appends it to menu and returns it. The QAction is
// parented to the window, so adding it to a menu does not make the menu its owner. An empty
// english hands no closure to english(), so the Latvian caption stays in both languages.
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

// Returns the submenu's action, not the QMenu; callers reach the QMenu through the action's
// menu(). The QMenu is named name plus "Menu" and the action takes the plain name. This is the
// reverse of the top-level menus in createMenus, whose menu takes the plain name while the action
// gets "Item". Unlike menuItem, the action is left enabled.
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

// Builds a mirror of original in another menu, so a pop-up entry acts and greys out like its
// main-menu command. For a plain command, the mirror's triggered signal fires original's trigger,
// so whatever is connected to original runs. For a submenu, the mirror gets a fresh, empty QMenu
// of its own. Nothing is forwarded from a submenu action, so the caller must fill that menu with
// twins of the original's items.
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
    // The writing mark is read once, now, so original must already be marked. createMenus marks
    // its commands at its end, before createPopupMenus makes the twins; a mark added to original
    // later does not reach the mirror.
    if (isMarkedWriting(original))
        markWriting(po);
    // The current state is copied first because enabledChanged only reports later changes. From
    // then on the mirror follows each change of original, and nothing flows back from the mirror.
    po->setEnabled(original->isEnabled());
    connect(original, &QAction::enabledChanged, po, &QAction::setEnabled);
    if (!english.isEmpty())
        this->english([po, english] { po->setText(english); });
    return po;
}

// Builds the four top-level menus in menu-bar order. Every item made by menuItem starts disabled.
// The members stored here are what createPopupMenus twins and createToolBar connects, so this must
// run before both.
void TfmMain::createMenus()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // Adds a top-level menu to the bar. It hands english() a title closure on every call, so each
    // call here passes an English text.
    const auto top = [this, bar](const char *name, const QString &lv, const QString &en) {
        auto *m = bar->addMenu(lv);
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name) + QStringLiteral("Item"));
        english([m, en] { m->setTitle(en); });
        return m;
    };
    mmDarbibas = top("mmDarbibas", u"Darbības"_s, u"Action"_s);
    miPersParb = menuItem(mmDarbibas, "miPersParb", u"Medic.pārbaudes"_s, u"Medical inspection"_s);
    miTermini = menuItem(mmDarbibas, "miTermini", u"Termiņi"_s, u"Deadlines"_s);
    // The change-history item is not kept in a member here.
    menuItem(mmDarbibas, "miIzmainas", u"Izmaiņu vēsture"_s, u"Change history"_s);
    mmDarbibas->addSeparator();
    miKopija = menuItem(mmDarbibas, "miKopija", u"Veidot datu kopiju"_s, u"Create backup"_s);
    // An empty English caption, here and for several items below, keeps the Latvian caption in the
    // English interface.
    miDatiParb = menuItem(mmDarbibas, "miDatiParb", u"Datu inegritātes pārbaude"_s, {});
    miTabParb = menuItem(mmDarbibas, "miTabParb", u"Tabulu struktūras pārbaude"_s, u"Table test"_s);
    mmDarbibas->addSeparator();
    miFindPers = menuItem(mmDarbibas, "miFindPers", u"Meklēt darbinieku"_s, u"Find personnel"_s);
    miFindRisks = menuItem(mmDarbibas, "miFindRisks", u"Meklēt risku"_s, u"Find risks"_s);
    miFindKait = menuItem(mmDarbibas, "miFindKait", u"Meklēt kaitīgumu"_s, u"Find harm"_s);
    mmDarbibas->addSeparator();
    // The print submenu's action is kept in miDrukat, and its reports are added to the QMenu that
    // action carries.
    miDrukat = submenu(mmDarbibas, "miDrukat", u"Drukāt"_s, u"Print"_s);
    QMenu *drukat = miDrukat->menu();
    miDrRisksVieta = menuItem(drukat, "miDrRisksVieta", u"Darba vietas riska novērtējums"_s,
                              u"Working place risk assessment"_s);
    miDrRisksVietaZurnals = menuItem(drukat, "miDrRisksVietaZurnals", u"DA instruktāžas žurnāls"_s, {});
    miDrRisksPers = menuItem(drukat, "miDrRisksPers", u"Personāla riska novērtējums"_s, u"Personnel risk assessment"_s);
    miDrRisksKait = menuItem(drukat, "miDrRisksKait", u"Ar risku saistītie parametri"_s,
                             u"Interconnected risk parameters"_s);
    miDrPasakumi = menuItem(drukat, "miDrPasakumi", u"Kolektīvie aizsardzības pasākumi"_s,
                            u"Safety measures assessment"_s);
    miDrVideRisks = menuItem(drukat, "miDrVideRisks", u"Darba vides riska novērtējums"_s,
                             u"Working area risk assessment"_s);
    drukat->addSeparator();
    miIALidzNovertPers = menuItem(drukat, "miIALidzNovertPers", u"Personāla IAL novērtējums"_s,
                                  u"Personnel PPE assessment"_s);
    miIALidzInvent = menuItem(drukat, "miIALidzInvent", u"IA līdzekļu inventarizācija"_s, u"PPE Inventory"_s);
    miIALidzNovec = menuItem(drukat, "miIALidzNovec", u"IA līdzekļu derīguma kontrole"_s, u"PPE validity control"_s);
    miIALidzAtbilstiba = menuItem(drukat, "miIALidzAtbilstiba", u"Izsniegto IA līdzekļu neatbilstība"_s, {});
    drukat->addSeparator();
    miVietuSaraksts = menuItem(drukat, "miVietuSaraksts", u"Darba vietu saraksts"_s, u"Working place list"_s);
    mmDarbibas->addSeparator();
    miIestatijumi = menuItem(mmDarbibas, "miIestatijumi", u"Iestatījumi"_s, u"Settings"_s);
    mmDarbibas->addSeparator();
    miBeigt = menuItem(mmDarbibas, "miBeigt", u"Beigt darbu"_s, u"Exit"_s);

    mmLabot = top("mmLabot", u"Labot"_s, u"Edit"_s);
    miJVide = menuItem(mmLabot, "miJVide", u"Jauna darba vide"_s, u"New working area"_s);
    miJVieta = menuItem(mmLabot, "miJVieta", u"Jauna darba vieta"_s, u"New working place"_s);
    miJPersona = menuItem(mmLabot, "miJPersona", u"Darbinieki darba vietā"_s, u"Employees at working place"_s);
    mmLabot->addSeparator();
    miJRisks = menuItem(mmLabot, "miJRisks", u"Jauns riska faktors (viens)"_s, u"New risk factor (One)"_s);
    miJRisksVisi = menuItem(mmLabot, "miJRisksVisi", u"Jauns riska faktors (visi)"_s, u"New risk factor (All)"_s);
    miCopyRisks = menuItem(mmLabot, "miCopyRisks", u"Kopēt riska faktoru"_s, {});
    miPasteRisks = menuItem(mmLabot, "miPasteRisks", u"Ievietot riska faktoru"_s, {});
    mmLabot->addSeparator();
    miJKait = menuItem(mmLabot, "miJKait", u"Riska kaitīgumi"_s, u"Harm"_s);
    miRSamPasak = menuItem(mmLabot, "miRSamPasak", u"Riska samazin.pasākumi"_s, u"Risk safety measures"_s);
    miJIALGrupa = menuItem(mmLabot, "miJIALGrupa", u"Riska IA līdzekļu grupas"_s, u"Groups of Protection devices"_s);
    mmLabot->addSeparator();
    miJInstr = menuItem(mmLabot, "miJInstr", u"Darbinieka instrukcijas"_s, u"Employeer's instructions"_s);
    miJInstrum = menuItem(mmLabot, "miJInstrum", u"Darbinieka instrumenti"_s, u"Employeer's working tools"_s);
    miJIALidz = menuItem(mmLabot, "miJIALidz", u"Darbinieka indiv.aizs.līdz."_s, u"Employeer's Protection devices"_s);
    mmLabot->addSeparator();
    miLabot = menuItem(mmLabot, "miLabot", u"Labot"_s, u"Edit"_s);
    miDzest = menuItem(mmLabot, "miDzest", u"Dzēst"_s, u"Delete"_s);
    mmLabot->addSeparator();
    miCopy = menuItem(mmLabot, "miCopy", u"Kopēt darba vietu"_s, u"Copy working place"_s);
    miPaste = menuItem(mmLabot, "miPaste", u"Ievietot darba vietu"_s, u"Paste working place"_s);
    mmLabot->addSeparator();
    miNovertejums = menuItem(mmLabot, "miNovertejums", u"Riska novērtējums"_s, u"Risk assessment"_s);
    miVideNovert = menuItem(mmLabot, "miVideNovert", u"Vides novērtējums"_s, u"Working area assessment"_s);
    miPasakumi = menuItem(mmLabot, "miPasakumi", u"Kolektīvie pasākumi (videi)"_s, u"Safety measures"_s);
    mmLabot->addSeparator();
    // Fills a picture submenu with the four picture commands and hands each action back through
    // its out-pointer. The two picture submenus share these captions and differ only in object
    // names and members.
    const auto pictureItems = [&](QMenu *m, const char *add, const char *show, const char *del, const char *print,
                                  QAction **a, QAction **sh, QAction **d, QAction **p) {
        *a = menuItem(m, add, u"Piesaistīt attēlu"_s, u"Add picture"_s);
        *sh = menuItem(m, show, u"Parādīt attēlu"_s, u"Show picture"_s);
        *d = menuItem(m, del, u"Dzēst attēlu"_s, u"Delete picture"_s);
        *p = menuItem(m, print, u"Drukāt attēlu"_s, u"Print picture"_s);
    };
    // Each picture submenu stays enabled because submenu() leaves it so; only the four commands
    // inside start disabled.
    miVideBilde = submenu(mmLabot, "miVideBilde", u"Vides attēls"_s, u"Working area picture"_s);
    pictureItems(miVideBilde->menu(), "miVideBildeAdd", "miVideBildeShow", "miVideBildeDel", "miVideBildePrint",
                 &miVideBildeAdd, &miVideBildeShow, &miVideBildeDel, &miVideBildePrint);
    miVietaBilde = submenu(mmLabot, "miVietaBilde", u"Darba vietas attēls"_s, u"Working place picture"_s);
    pictureItems(miVietaBilde->menu(), "miVietaBildeAdd", "miVietaBildeShow", "miVietaBildeDel",
                 "miVietaBildePrint", &miVietaBildeAdd, &miVietaBildeShow, &miVietaBildeDel, &miVietaBildePrint);

    mmDati = top("mmDati", u"Dati"_s, u"Data"_s);
    miPasak = menuItem(mmDati, "miPasak", u"Riski un to samaz.pasākumi"_s, u"List of risks"_s);
    miKaitigums = menuItem(mmDati, "miKaitigums", u"Kaitigums"_s, u"List of harms"_s);
    miIALidzGrupa = menuItem(mmDati, "miIALidzGrupa", u"Indiv.aizs.līdzekļu grupas"_s, u"List of PPD groups"_s);
    miIALidz = menuItem(mmDati, "miIALidz", u"Indiv.aizs.līdzekļi"_s, u"List of PPD"_s);
    miInstrukcija = menuItem(mmDati, "miInstrukcija", u"Instrukcijas"_s, u"List of instructions"_s);
    miInstrGrupa = menuItem(mmDati, "miInstrGrupa", u"Instrumentu grupas"_s, u"List of working tools groups"_s);
    miInstruments = menuItem(mmDati, "miInstruments", u"Instrumenti"_s, u"List of working tools"_s);
    mmDati->addSeparator();
    miStrVienPers = menuItem(mmDati, "miStrVienPers", u"Struktūrvienības un personāls"_s,
                             u"List of departments and personnel"_s);
    miPersonals = menuItem(mmDati, "miPersonals", u"Personāls (vecais)"_s, u"Personnel - old version"_s);
    miAmati = menuItem(mmDati, "miAmati", u"Amati"_s, u"List of avocations"_s);
    mmDati->addSeparator();
    miOrganizacija = menuItem(mmDati, "miOrganizacija", u"Organizācija"_s, u"Company"_s);

    mmPaligs = top("mmPaligs", u"Palīgs"_s, u"Help"_s);
    miHelp = menuItem(mmPaligs, "miHelp", u"Darbs ar programmu"_s, u"Help"_s);
    // This submenu and all its explanation items have no English caption, so they keep Latvian in
    // both languages.
    miPaskaidrojumi = submenu(mmPaligs, "miPaskaidrojumi", u"Riska vērtēšanas paskaidrojumi"_s, {});
    QMenu *pask = miPaskaidrojumi->menu();
    miTroksnis = menuItem(pask, "miTroksnis", u"Troksnis"_s, {});
    miApgaism = menuItem(pask, "miApgaism", u"Apgaismojums"_s, {});
    miVibracija1 = menuItem(pask, "miVibracija1", u"Vibrācija rokām"_s, {});
    miVibracija2 = menuItem(pask, "miVibracija2", u"Vibrācija ķermenim"_s, {});
    miLauks1 = menuItem(pask, "miLauks1", u"E-magn.lauks (ZF)"_s, {});
    miLauks2 = menuItem(pask, "miLauks2", u"E-magn.lauks (AF)"_s, {});
    miKlimats = menuItem(pask, "miKlimats", u"Mikroklimats"_s, {});
    miTemp1 = menuItem(pask, "miTemp1", u"Darba ilgums, ja T>norm."_s, {});
    miTemp2 = menuItem(pask, "miTemp2", u"Darba ilgums, ja T<norm."_s, {});
    mmPaligs->addSeparator();
    miPar = menuItem(mmPaligs, "miPar", u"Par programmu"_s, u"About"_s);

    // Commands that need a tree node wait for one.
    for (const QString &name : treeCommandNames())
        m_wanted.insert(action(name), false);

    // Commands that change the database; copying only prepares a paste.
    // The windows that show and print as well as change (catalogues,
    // examinations, equipment, the environment's assessment, the
    // organisation) stay open to every user and hold their own writing
    // controls.
    markWriting({miDatiParb, miJVide, miJVieta, miJPersona, miJRisks, miJRisksVisi, miCopyRisks, miPasteRisks, miJKait,
                 miRSamPasak, miJIALGrupa, miJInstr, miJInstrum, miLabot, miDzest, miCopy, miPaste, miNovertejums,
                 miPasakumi, miVideBildeAdd, miVideBildeDel, miVietaBildeAdd, miVietaBildeDel});
}

// Builds the four pop-up menus, mostly from twins of commands made in createMenus. It must run
// after createMenus, which also sets the writing marks the twins copy. It must run before
// createToolBar, which hangs PopupMenu3 and PopupMenu4 on its buttons.
void TfmMain::createPopupMenus()
{
    // One mirror to make. target receives the new action, original is the main-menu command it
    // follows, and name becomes its object name.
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
    // The tree pop-up mirrors the edit menu's node commands in the same order. Separators are
    // inserted afterwards at the same breaks as in mmLabot.
    const QList<Twin> edit{
        {&poJVide, miJVide, "poJVide", u"Jauna darba vide"_s, u"New working area"_s},
        {&poJVieta, miJVieta, "poJVieta", u"Jauna darba vieta"_s, u"New working place"_s},
        {&poJPersona, miJPersona, "poJPersona", u"Darbinieki darba vietā"_s, u"Employees at working place"_s},
        {&poJRisks, miJRisks, "poJRisks", u"Jauns riska faktors (viens)"_s, u"New risk factor"_s},
        {&poJRisksVisi, miJRisksVisi, "poJRisksVisi", u"Jauns riska faktors (visi)"_s, u"-"_s},
        {&poCopyRisks, miCopyRisks, "poCopyRisks", u"Kopēt riska faktoru"_s, u"-"_s},
        {&poPasteRisks, miPasteRisks, "poPasteRisks", u"Ievietot riska faktoru"_s, u"-"_s},
        {&poJKait, miJKait, "poJKait", u"Riska kaitīgumi"_s, u"Harm"_s},
        {&poRSamPasak, miRSamPasak, "poRSamPasak", u"Riska samaz.pasāk."_s, u"-"_s},
        {&poJIALGrupa, miJIALGrupa, "poJIALGrupa", u"Riska IA līdzekļu grupas"_s, u"Groups pf Protection devices"_s},
        {&poJInstr, miJInstr, "poJInstr", u"Darbinieka instrukcijas"_s, u"Employee's instructions"_s},
        {&poJInstrum, miJInstrum, "poJInstrum", u"Darbinieka instrumenti"_s, u"-"_s},
        {&poJIALidz, miJIALidz, "poJIALidz", u"Darbinieka indiv.aizs.līdz."_s, u"-"_s},
        {&poLabot, miLabot, "poLabot", u"Labot"_s, u"Edit"_s},
        {&poDzest, miDzest, "poDzest", u"Dzēst"_s, u"Delete"_s},
        {&poCopy, miCopy, "poCopy", u"Kopēt darba vietu"_s, u"Copy working place"_s},
        {&poPaste, miPaste, "poPaste", u"Ievietot darba vietu"_s, u"Paste working place"_s},
        {&poNovertejums, miNovertejums, "poNovertejums", u"Riska novērtējums"_s, u"Risk assessment"_s},
        {&poVideNovert, miVideNovert, "poVideNovert", u"Vides novērtējums"_s, u"Working area assessment"_s},
        {&poPasakumi, miPasakumi, "poPasakumi", u"Kolektīvie pasākumi"_s, u"Safety measures"_s},
    };
    // Creates each twin in list order, appending it to menu, and stores it through its target. A
    // "-" becomes an empty text, which twin takes as no English caption.
    const auto makeTwins = [this](QMenu *menu, const QList<Twin> &twins) {
        for (const Twin &t : twins)
            *t.target = twin(menu, t.original, t.name, t.latvian, t.english == QStringLiteral("-") ? QString() : t.english);
    };
    makeTwins(PopupMenu1, edit);
    // insertSeparator puts a separator before the given action, so the twins must already exist.
    // For example, poJRisks starts the risk-factor group after poJPersona.
    PopupMenu1->insertSeparator(poJRisks);
    PopupMenu1->insertSeparator(poJKait);
    PopupMenu1->insertSeparator(poJInstr);
    PopupMenu1->insertSeparator(poLabot);
    PopupMenu1->insertSeparator(poCopy);
    PopupMenu1->insertSeparator(poNovertejums);
    // Who changed the node and what is under it, and when.
    PopupMenu1->addSeparator();
    // A plain command of its own, not a twin, so it starts disabled like every menuItem and
    // follows no main-menu command.
    menuItem(PopupMenu1, "poIzmainas", u"Izmaiņu vēsture"_s, u"Change history"_s);
    PopupMenu1->addSeparator();
    // miVideBilde has a menu, so this twin gets an empty submenu of its own. The next call fills
    // it with twins of the four picture commands, each following its main-menu command.
    poVideBilde = twin(PopupMenu1, miVideBilde, "poVideBilde", u"Vides attēls"_s, u"Working area picture"_s);
    makeTwins(poVideBilde->menu(),
              {{&poVideBildeAdd, miVideBildeAdd, "poVideBildeAdd", u"Piesaistīt attēlu"_s, u"Add picture"_s},
               {&poVideBildeShow, miVideBildeShow, "poVideBildeShow", u"Parādīt attēlu"_s, u"Open picture"_s},
               {&poVideBildeDel, miVideBildeDel, "poVideBildeDel", u"Dzēst attēlu"_s, u"Delete picture"_s},
               {&poVideBildePrint, miVideBildePrint, "poVideBildePrint", u"Drukāt attēlu"_s, u"Print picture"_s}});
    // Same as the working-area picture: an empty twin submenu filled with twins of the workplace
    // picture commands.
    poVietaBilde = twin(PopupMenu1, miVietaBilde, "poVietaBilde", u"Darba vietas attēls"_s, u"Working place picture"_s);
    makeTwins(poVietaBilde->menu(),
              {{&poVietaBildeAdd, miVietaBildeAdd, "poVietaBildeAdd", u"Piesaistīt attēlu"_s, u"Add picture"_s},
               {&poVietaBildeShow, miVietaBildeShow, "poVietaBildeShow", u"Parādīt attēlu"_s, u"Show picture"_s},
               {&poVietaBildeDel, miVietaBildeDel, "poVietaBildeDel", u"Dzēst attēlu"_s, u"Delete picture"_s},
               {&poVietaBildePrint, miVietaBildePrint, "poVietaBildePrint", u"Drukāt attēlu"_s,
                u"Print picture"_s}});

    // The detail grids' menu; its commands come with the grids' editing.
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName(QStringLiteral("PopupMenu2"));
    // New commands, not twins, so nothing in the main menu drives their enabled state. Each is
    // entered in m_wanted as false, like the tree commands in createMenus.
    po2Atvert = menuItem(PopupMenu2, "po2Atvert", u"Atvērt dokumentu"_s, u"Open attached document"_s);
    po2Labot = menuItem(PopupMenu2, "po2Labot", u"Labot vērtību"_s, u"Edit item"_s);
    po2Dzest = menuItem(PopupMenu2, "po2Dzest", u"Dzēst vērtību"_s, u"Delete item"_s);
    for (QAction *a : {po2Atvert, po2Labot, po2Dzest})
        m_wanted.insert(a, false);
    markWriting({po2Labot, po2Dzest});

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    // Mirrors the print submenu's reports, without the instruction log item. It serves as
    // tbPrint's drop-down in createToolBar.
    makeTwins(PopupMenu3,
              {{&poDrRisksVieta, miDrRisksVieta, "poDrRisksVieta", u"Darba vietas riska novērtējums"_s,
                u"Working place risk assessment"_s},
               {&poDrRisksPers, miDrRisksPers, "poDrRisksPers", u"Personāla riska novērtējums"_s,
                u"Personnel risk assessment"_s},
               {&poDrRisksKait, miDrRisksKait, "poDrRisksKait", u"Ar risku saistītie parametri"_s,
                u"Interconnected risk parameters"_s},
               {&poDrPasakumi, miDrPasakumi, "poDrPasakumi", u"Kolektīvie aizsardzības pasākumi"_s,
                u"Safety measures assessment"_s},
               {&poDrVideRisks, miDrVideRisks, "poDrVideRisks", u"Darba vides riska novērtējums"_s,
                u"Working area risk assessment"_s},
               {&po3IALidzNovertPers, miIALidzNovertPers, "po3IALidzNovertPers", u"Personāla IAL novērtējums"_s, u"-"_s},
               {&po3IALidzInvent, miIALidzInvent, "po3IALidzInvent", u"IA līdzekļu inventarizācija"_s, u"-"_s},
               {&po3IALidzNovec, miIALidzNovec, "po3IALidzNovec", u"IA līdzekļu derīguma kontrole"_s, u"-"_s},
               {&po3IALidzAtbilstiba, miIALidzAtbilstiba, "po3IALidzAtbilstiba",
                u"Izsniegto IA līdzekļu neatbilstība"_s, u"-"_s},
               {&poVietuSaraksts, miVietuSaraksts, "poVietuSaraksts", u"Darba vietu saraksts"_s, u"-"_s}});
    // These repeat the print submenu's breaks before the protective-equipment group and before the
    // workplace list.
    PopupMenu3->insertSeparator(po3IALidzNovertPers);
    PopupMenu3->insertSeparator(poVietuSaraksts);

    PopupMenu4 = new QMenu(this);
    PopupMenu4->setObjectName(QStringLiteral("PopupMenu4"));
    // The search pop-up, tbFind's drop-down, mirrors the three search commands.
    makeTwins(PopupMenu4,
              {{&poFindPers, miFindPers, "poFindPers", u"Meklēt darbinieku"_s, u"Find personel"_s},
               {&poFindRisks, miFindRisks, "poFindRisks", u"Meklēt risku"_s, u"Find risk"_s},
               {&poFindKait, miFindKait, "poFindKait", u"Meklēt kaitīgumu"_s, u"Find harm"_s}});
}

// Builds the single fixed toolbar and needs PopupMenu3 and PopupMenu4 from createPopupMenus.
void TfmMain::createToolBar()
{
    // The toolbar title is Latvian only; no English is registered for it.
    auto *bar = addToolBar(u"Rīki"_s);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setMovable(false);
    bar->setIconSize(QSize(24, 24));

    cbStrVien = new QComboBox(bar);
    cbStrVien->setObjectName(QStringLiteral("cbStrVien"));
    cbStrVien->setFixedWidth(361);
    cbStrVien->setMaxVisibleItems(25);
    bar->addWidget(cbStrVien);
    bar->addSeparator();

    // Creates an auto-raised button with its icon and Latvian tool tip, registers the English tool
    // tip and appends the button to the bar. Unlike menu commands, buttons start enabled, and
    // updateToolButtons at the end sets the print and search ones.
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
    tbPrint = button("tbPrint", ToolIcon::Print, u"Drukāt"_s, u"Print reports"_s);
    tbPrint->setMenu(PopupMenu3);
    // The button's arrow opens PopupMenu3. A click on the button itself runs the workplace risk
    // assessment report through miDrRisksVieta.
    tbPrint->setPopupMode(QToolButton::MenuButtonPopup);
    // The click goes to the main-menu command rather than its twin; both run the same handlers,
    // since the twin only forwards to it.
    connect(tbPrint, &QToolButton::clicked, miDrRisksVieta, &QAction::trigger);
    tbFind = button("tbFind", ToolIcon::Find, u"Meklēt"_s, u"Find"_s);
    tbFind->setMenu(PopupMenu4);
    tbFind->setPopupMode(QToolButton::MenuButtonPopup);
    // Likewise, a plain click on tbFind runs the employee search.
    connect(tbFind, &QToolButton::clicked, miFindPers, &QAction::trigger);
    bar->addSeparator();
    tbTreeClose = button("tbTreeClose", ToolIcon::TreeClose, u"Aizvērt"_s, u"Close Tree Item"_s);
    tbTreeOpen = button("tbTreeOpen", ToolIcon::TreeOpen, u"Atvērt"_s, u"Open Tree Item"_s);
    tbTreeCloseAll = button("tbTreeCloseAll", ToolIcon::TreeCloseAll, u"Aizvērt visus"_s, u"Close All Tree Items"_s);
    tbTreeOpenAll = button("tbTreeOpenAll", ToolIcon::TreeOpenAll, u"Atvērt visus"_s, u"Open All Tree Items"_s);
    connect(tbTreeClose, &QToolButton::clicked, this, &TfmMain::tbTreeCloseClick);
    connect(tbTreeOpen, &QToolButton::clicked, this, &TfmMain::tbTreeOpenClick);
    // The "all" buttons call expandAllNodes directly, with false to collapse and true to expand.
    // The single-node buttons go through their own click handlers.
    connect(tbTreeCloseAll, &QToolButton::clicked, this, [this] { expandAllNodes(false); });
    connect(tbTreeOpenAll, &QToolButton::clicked, this, [this] { expandAllNodes(true); });
    bar->addSeparator();

    chPersonals = new QCheckBox(u"Personāls"_s, bar);
    chPersonals->setObjectName(QStringLiteral("chPersonals"));
    // Both filters start checked, and their English captions come through english().
    chPersonals->setChecked(true);
    english([this] { chPersonals->setText(QStringLiteral("Personel")); });
    chRisks = new QCheckBox(u"Risks"_s, bar);
    chRisks->setObjectName(QStringLiteral("chRisks"));
    chRisks->setChecked(true);
    english([this] { chRisks->setText(QStringLiteral("Risk")); });
    bar->addWidget(chPersonals);
    bar->addWidget(chRisks);
    bar->addSeparator();

    // The date label has no English caption.
    auto *lbDatums = new QLabel(u" Datums izdrukām: "_s, bar);
    lbDatums->setObjectName(QStringLiteral("lbDatumsDruka"));
    bar->addWidget(lbDatums);
    chDatumsDruka = new QCheckBox(bar);
    chDatumsDruka->setObjectName(QStringLiteral("chDatumsDruka"));
    // The box starts checked and the date editor starts enabled, so they agree. toggled only
    // reports changes, so changing either starting state alone would leave them out of step until
    // the first click.
    chDatumsDruka->setChecked(true);
    bar->addWidget(chDatumsDruka);
    // Starts at today's date, with a calendar pop-up.
    dpDatumsDruka = new QDateEdit(QDate::currentDate(), bar);
    dpDatumsDruka->setObjectName(QStringLiteral("dpDatumsDruka"));
    dpDatumsDruka->setCalendarPopup(true);
    dpDatumsDruka->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    bar->addWidget(dpDatumsDruka);
    connect(chDatumsDruka, &QCheckBox::toggled, dpDatumsDruka, &QWidget::setEnabled);

    // The two buttons with menus are usable once one of their reports or
    // searches is.
    for (QMenu *m : {PopupMenu3, PopupMenu4}) {
        // Each twin here follows its main-menu command, so a change there reaches
        // updateToolButtons through the twin's own enabledChanged signal.
        for (QAction *a : m->actions())
            connect(a, &QAction::enabledChanged, this, &TfmMain::updateToolButtons);
    }
    // Sets the starting state, which no signal has reported: the twins copied their originals'
    // state when they were made.
    updateToolButtons();
}

// Enables each menu button when at least one command in its pop-up is enabled, and greys it out
// when none is.
void TfmMain::updateToolButtons()
{
    const auto anyEnabled = [](QMenu *m) {
        const QList<QAction *> actions = m->actions();
        // Separators are skipped because a separator action is enabled by default and would
        // otherwise keep the button enabled with every command off.
        return std::any_of(actions.begin(), actions.end(),
                           [](QAction *a) { return !a->isSeparator() && a->isEnabled(); });
    };
    // A plain click triggers miDrRisksVieta, so tbPrint can be enabled while that report is not,
    // for example when only the inventory report is enabled.
    tbPrint->setEnabled(anyEnabled(PopupMenu3));
    tbFind->setEnabled(anyEnabled(PopupMenu4));
}

} // namespace risks
