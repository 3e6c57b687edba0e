/*
 * Builds the main window and runs its start-up. The constructor makes the menus, toolbar, panels
 * and status bar, then connects each subsystem's commands to them; none of this touches the
 * database. The first showing queues FormShow, which runs once. It reads the settings, checks the
 * table structure, applies the English texts, opens the organisation table, sets write access,
 * gives the reminders, and then follows other users' changes. English texts are gathered as
 * closures through english() while the widgets are built, and setEnglishTexts runs them all
 * together.
 */
#include "app/Main.h"

#include "app/About.h"
#include "app/BackupCommands.h"
#include "reports/history/HistoryCommands.h"
#include "app/Application.h"
#include "app/CheckCommands.h"
#include "shell/ChangeFollower.h"
#include "shell/DetailGrid.h"
#include "app/GridCommands.h"
#include "app/NodeCommands.h"
#include "shell/Icons.h"
#include "shell/Options.h"
#include "app/OptionsDialog.h"
#include "tree/PictureCommands.h"
#include "app/Splash.h"
#include "app/Startup.h"
#include "tree/UznemumsData.h"
#include "tree/StructureCommands.h"
#include "shell/User.h"
#include "shell/WriteAccess.h"
#include "tree/UznemumsCommands.h"
#include "assess/AssessmentCommands.h"
#include "assess/VideNovertCommands.h"
#include "assign/CopyPasteCommands.h"
#include "assign/PlacementCommands.h"
#include "assign/RiskLinkCommands.h"
#include "assign/WorkerItemCommands.h"
#include "assign/WorkplaceRiskCommands.h"
#include "catalog/DocCatalogCommands.h"
#include "deadlines/DeadlineCommands.h"
#include "catalog/PersonnelCommands.h"
#include "catalog/RiskCatalogCommands.h"
#include "catalog/ToolCatalogCommands.h"
#include "medical/MedicalCommands.h"
#include "ppe/EquipmentCommands.h"
#include "reports/ReportCommands.h"
#include "search/SearchCommands.h"
#include "data/Dati.h"
#include "data/Settings.h"
#include "data/Texts.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

// The constructor sets this, and the destructor clears it only while it still points at that
// window, so destroying an older window leaves a newer one registered.
TfmMain *fmMain = nullptr;

TfmMain::TfmMain(bool showSplash, QWidget *parent) : Workbench(parent), m_showSplash(showSplash)
{
    setObjectName(QStringLiteral("fmMain"));
    fmMain = this;
    setWindowTitle(QStringLiteral("Darba vietas riska faktoru novērtēšana"));
    // The English title is only registered here; it takes effect when FormShow finds Valoda is 1
    // and runs setEnglishTexts.
    english([this] { setWindowTitle(QStringLiteral("Working place risk assessment")); });
    setWindowIcon(QIcon(emblem(64)));

    // Puts the window at the top-left of its screen's usable area; with no screen the position
    // stays as it is.
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().topLeft());
    resize(1200, 780);
    setMinimumSize(801, 573);

    // Valoda stays 0 until FormShow reads the options. The document-folder check therefore reads
    // the language straight from the settings file and passes whether it is 1, the English case.
    Valoda = 0;
    DocPath = QDir(homeFolder()).filePath(QStringLiteral("Doc"));
    m_documentFolderReady = ensureDocumentFolder(DocPath, readInterfaceLanguageSetting(iniPath(homeFolder())) == 1);

    // All widgets, menus and actions exist before any connect call below, since those functions
    // reach them through the window.
    createMenus();
    createPopupMenus();
    createToolBar();
    createPanels();
    createStatusBar();

    // FormShow runs the guide only when this function is non-empty, so a caller may clear or
    // replace it before the window is shown.
    firstStartGuide = [this] { guideFirstStart(*this); };
    connectCommand(miBeigt, [this] { close(); });
    connectCommand(miPar, [this] { miParClick(); });
    connectCommand(miIestatijumi, [this] { miIestatijumiClick(); });
    connectGridCommands(*this);
    connectDocCatalogCommands(*this);
    connectRiskCatalogCommands(*this);
    connectPersonnelCommands(*this);
    connectToolCatalogCommands(*this);
    connectEquipmentCommands(*this);
    connectUznemumsCommands(*this);
    connectStructureCommands(*this);
    connectNodeCommands(*this);
    connectWorkplaceRiskCommands(*this);
    connectRiskLinkCommands(*this);
    connectPlacementCommands(*this);
    connectCopyPasteCommands(*this);
    connectWorkerItemCommands(*this);
    connectAssessmentCommands(*this);
    connectVideNovertCommands(*this);
    connectPictureCommands(*this);
    connectCheckCommands(*this);
    connectBackupCommands(*this);
    connectSearchCommands(*this);
    connectReportCommands(*this);
    connectMedicalCommands(*this);
    connectDeadlineCommands(*this);
    connectHistoryCommands(*this);
    // Forwards a heading and a personalsID to showEmployeeEquipment together with this window.
    showEquipmentOf = [this](const QString &heading, int personalsID) {
        showEmployeeEquipment(*this, heading, personalsID);
    };

    connect(cbStrVien, &QComboBox::currentIndexChanged, this, &TfmMain::cbStrVienChange);
    // A unit ID of 0 means no unit is selected, and then nothing is rebuilt. Toggling either check
    // box rebuilds the tree for the selected unit.
    const auto rebuild = [this] {
        if (const int unit = selectedStrVienID())
            runCommand([&] { BuildTree(unit); });
    };
    connect(chPersonals, &QCheckBox::toggled, this, rebuild);
    connect(chRisks, &QCheckBox::toggled, this, rebuild);
}

TfmMain::~TfmMain()
{
    if (fmMain == this)
        fmMain = nullptr;
}

// The left side holds the tree above the hidden tool grid. The right side holds the information
// labels, four detail grids and the safety-measures text. The splitter starts at 560 and 640
// pixels, and both sides stretch equally.
void TfmMain::createPanels()
{
    spMain = new QSplitter(Qt::Horizontal, this);
    spMain->setObjectName(QStringLiteral("spMain"));
    spMain->setChildrenCollapsible(false);
    setCentralWidget(spMain);

    auto *left = new QWidget(spMain);
    left->setObjectName(QStringLiteral("pnLeft"));
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    tvVide = new QTreeWidget(left);
    tvVide->setObjectName(QStringLiteral("tvVide"));
    tvVide->setHeaderHidden(true);
    tvVide->setColumnCount(1);
    tvVide->setUniformRowHeights(true);
    tvVide->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvVide->setSelectionMode(QAbstractItemView::SingleSelection);
    tvVide->setContextMenuPolicy(Qt::CustomContextMenu);
    // Lets eventFilter turn Enter on a node into a double click.
    tvVide->installEventFilter(this);
    leftLayout->addWidget(tvVide);
    // With no data module the grid gets no data source. The group column is 160 pixels wide; width
    // 0 gives the tool column the rest.
    gridInstrum = new DetailGrid(QStringLiteral("gridInstrum"), DM ? DM->dsInstrum : nullptr,
                                 {{QStringLiteral("InstrumentsGrupa"), u"Instrumentu grupa"_s, u"Group of tools"_s, 160},
                                  {QStringLiteral("Instruments"), u"Instruments"_s, u"Working tool"_s, 0}},
                                 left);
    // It starts hidden. Its English headers are registered after the right-hand loop, because it
    // is not one of those grids.
    gridInstrum->hide();
    leftLayout->addWidget(gridInstrum);

    pnRight = new QWidget(spMain);
    pnRight->setObjectName(QStringLiteral("pnRight"));
    // The information panel and the grids need this much room.
    pnRight->setMinimumWidth(536);
    auto *info = new QGridLayout;
    info->setHorizontalSpacing(6);
    info->setVerticalSpacing(2);
    // Each caption starts with its Latvian text and registers its English text for
    // setEnglishTexts.
    const auto caption = [this](const char *name, const QString &lv, const QString &en) {
        auto *l = new QLabel(lv, pnRight);
        l->setObjectName(QString::fromLatin1(name));
        english([l, en] { l->setText(en); });
        return l;
    };
    // Value labels show data, not fixed wording, so they register no English text.
    const auto value = [this](const char *name, bool bold) {
        auto *l = new QLabel(pnRight);
        l->setObjectName(QString::fromLatin1(name));
        // Long names are cut, they do not widen the panel.
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        if (bold) {
            QFont f = l->font();
            f.setBold(true);
            l->setFont(f);
        }
        return l;
    };
    lbOrg = caption("lbOrg", u"Organizācija:"_s, u"Company:"_s);
    lbStrv = caption("lbStrv", u"Struktūrvienība:"_s, u"Department:"_s);
    lbDVide = caption("lbDVide", u"Darba vide:"_s, u"Working area:"_s);
    lbDVieta = caption("lbDVieta", u"Darba vieta:"_s, u"Working place:"_s);
    lbRFakt = caption("lbRFakt", u"Riska faktors:"_s, u"Risk factor:"_s);
    lbNovert = caption("lbNovert", u"Novērtējums:"_s, u"Risk assessment:"_s);
    lbUznemums = value("lbUznemums", true);
    lbStrVien = value("lbStrVien", true);
    lbVide = value("lbVide", true);
    lbVieta = value("lbVieta", true);
    lbRisks = value("lbRisks", true);
    lbNovertejums = value("lbNovertejums", true);
    // Seven zeros' width plus 8 pixels, at a fixed size policy, keeps the assessment column steady
    // as the value changes.
    lbNovertejums->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    lbNovertejums->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 8);
    lbPask = value("lbPask", false);
    // The level's sentence is read whole: it wraps instead of being cut.
    lbPask->setWordWrap(true);
    // Rows 0 to 4 put each caption in column 0 and its value across columns 1 and 2. Row 5 splits
    // into the assessment caption, its fixed value and the wrapping sentence. Only column 2
    // stretches.
    const QList<std::pair<QLabel *, QLabel *>> rows{{lbOrg, lbUznemums}, {lbStrv, lbStrVien}, {lbDVide, lbVide},
                                                    {lbDVieta, lbVieta}, {lbRFakt, lbRisks}};
    for (int r = 0; r < rows.size(); ++r) {
        info->addWidget(rows[r].first, r, 0);
        info->addWidget(rows[r].second, r, 1, 1, 2);
    }
    info->addWidget(lbNovert, 5, 0);
    info->addWidget(lbNovertejums, 5, 1);
    info->addWidget(lbPask, 5, 2);
    info->setColumnStretch(2, 1);

    // The appendix and period columns are 66 and 60 pixels wide; width 0 gives the harm text the
    // rest.
    gridKait = new DetailGrid(QStringLiteral("gridKait"), DM ? DM->dsKait : nullptr,
                              {{QStringLiteral("Pielikums"), u"Pielik.Nr."_s, u"Appendix"_s, 66},
                               {QStringLiteral("Kaitigums"), u"Riska kaitigumi - tiek pakārtoti riska faktoriem darba vietā"_s,
                                u"Harm-characterize the risk at the working place"_s, 0},
                               {QStringLiteral("ParbPeriods"), u"Periods"_s, u"Period"_s, 60}},
                              pnRight);
    gridPasak = new DetailGrid(
        QStringLiteral("gridPasak"), DM ? DM->dsPasak : nullptr,
        {{QStringLiteral("Pasak"), u"Riska samazināšanas pasākumi - tiek pakārtoti riska faktoriem darba vietā"_s,
          u"Occupational health and safety measures at work"_s, 0}},
        pnRight);
    gridIALidzeklis = new DetailGrid(
        QStringLiteral("gridIALidzeklis"), DM ? DM->dsIALidzeklis : nullptr,
        {{QStringLiteral("IALidzGrupaKods"), u"Kods"_s, u"Code"_s, 66},
         {QStringLiteral("IALidzGrupa"), u"Individuālo aizsardzības līdzekļu grupas - tiek pakārtotas riska faktoriem"_s,
          u"Personnel protection devices-PPD"_s, 0}},
        pnRight);
    gridInstr = new DetailGrid(QStringLiteral("gridInstr"), DM ? DM->dsInstr : nullptr,
                               {{QStringLiteral("InstrKods"), u"Kods"_s, u"Code"_s, 66},
                                {QStringLiteral("Instrukcija"), u"Instrukcijas - tiek piesaistītas darbiniekam darba vietā"_s,
                                 u"Instructions/Certificates"_s, 0}},
                               pnRight);

    lbPasakumi = caption("lbPasakumi", u"Darba vides kolektīvie aizsardzības pasākumi"_s, u"Safety measures"_s);
    stPasakumi = new QLabel(pnRight);
    stPasakumi->setObjectName(QStringLiteral("stPasakumi"));
    stPasakumi->setWordWrap(true);
    stPasakumi->setFrameShape(QFrame::StyledPanel);
    stPasakumi->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Three text lines plus 6 pixels for the frame keep room for the text even when it is empty.
    stPasakumi->setMinimumHeight(3 * fontMetrics().height() + 6);
    stPasakumi->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    stPasakumi->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto *right = new QVBoxLayout(pnRight);
    right->setContentsMargins(4, 2, 0, 0);
    right->addLayout(info);
    // Each right-hand grid gets stretch 1, so the four share the height left over. A right click
    // first gives the grid focus and then opens PopupMenu2. The menu's handlers pick their grid
    // from that focus.
    for (DetailGrid *g : {gridKait, gridPasak, gridIALidzeklis, gridInstr}) {
        right->addWidget(g, 1);
        english([g] { g->setEnglish(true); });
        g->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(g, &QWidget::customContextMenuRequested, this, [this, g](const QPoint &pos) {
            g->setFocus(Qt::MouseFocusReason);
            PopupMenu2->popup(g->viewport()->mapToGlobal(pos));
        });
    }
    english([this] { gridInstrum->setEnglish(true); });
    right->addWidget(lbPasakumi);
    right->addWidget(stPasakumi);

    spMain->addWidget(left);
    spMain->addWidget(pnRight);
    spMain->setStretchFactor(0, 1);
    spMain->setStretchFactor(1, 1);
    spMain->setSizes({560, 640});

    connect(tvVide, &QTreeWidget::currentItemChanged, this, &TfmMain::tvVideChange);
    connect(tvVide, &QTreeWidget::itemExpanded, this, &TfmMain::nodeExpanded);
    connect(tvVide, &QTreeWidget::itemDoubleClicked, this, &TfmMain::tvVideDblClick);
    // A right click on a node makes it current first, so PopupMenu1 acts on it. A click on empty
    // space still opens the menu for the node that is current.
    connect(tvVide, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (QTreeWidgetItem *item = tvVide->itemAt(pos))
            tvVide->setCurrentItem(item);
        PopupMenu1->popup(tvVide->viewport()->mapToGlobal(pos));
    });
}

// The version label is fixed at 532 pixels and the note takes the stretch. The read-only notice
// sits at the right as a permanent widget, and FormShow shows it only for a read-only connection.
void TfmMain::createStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    stVersija = new QLabel(QStringLiteral(" Darba vietas riska faktoru novērtēšana, ") + programVersionText(), bar);
    stVersija->setObjectName(QStringLiteral("stVersija"));
    stVersija->setFixedWidth(532);
    english([this] { stVersija->setText(QStringLiteral(" Working place risk assessment, ") + programVersionText()); });
    stMetode = new QLabel(bar);
    stMetode->setObjectName(QStringLiteral("stMetode"));
    stLasit = new QLabel(bar);
    stLasit->setObjectName(QStringLiteral("stLasit"));
    stLasit->hide();
    stAtjaunots = new QLabel(bar);
    stAtjaunots->setObjectName(QStringLiteral("stAtjaunots"));
    // The note takes the room the other panels leave and never widens the
    // window; the whole of it is in its tip.
    stAtjaunots->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    stAtjaunots->setMinimumWidth(0);
    stAtjaunots->hide();
    bar->addWidget(stVersija);
    bar->addWidget(stMetode);
    bar->addWidget(stAtjaunots, 1);
    bar->addPermanentWidget(stLasit);
}

void TfmMain::setEnglishTexts()
{
    // Runs every registered setter in the order it was registered.
    for (const auto &apply : m_englishTexts)
        apply();
}

void TfmMain::FormShow()
{
    // With this guard FormShow runs once, whether the call queued by showEvent or an explicit call
    // reaches it first.
    if (m_formShown)
        return;
    m_formShown = true;
    const QString home = homeFolder();
    const QString ini = iniPath(home);

    if (m_showSplash) {
        // The splash speaks the language of the settings file.
        setInterfaceLanguage(readInterfaceLanguageSetting(ini));
        TfmScreen splash(this);
        user().runModal(&splash);
    }

    // The options are read and repaired before the language is applied and before the structure
    // check.
    const Options options = readAndRepairOptions(ini);
    UznNosaukums = readOrganisationName(home);
    lbUznemums->setText(UznNosaukums);
    dpDatumsDruka->setDate(QDate::currentDate());
    chDatumsDruka->setChecked(true);

    Valoda = options.Valoda;
    setInterfaceLanguage(Valoda);
    installQtTranslation(Valoda != 1);
    // A failed check closes the window and exits with code 1 before m_startedUp is set, so
    // startedUp() stays false.
    if (options.checkStructure() && !structureCheck(QStringLiteral("No_Show"))) {
        // The check has told the user why; the program ends.
        close();
        QCoreApplication::exit(1);
        return;
    }
    // English texts are applied only after the structure check has passed.
    if (Valoda == 1)
        setEnglishTexts();

    // The copy buffer and the unit IDs are emptied before the unit list is filled again.
    CopyBuf = TCopyBuf{};
    StrVienIDs.clear();
    runCommand([this] { RefreshStrVienList(); });

    // tx picks by the language just set; the pop-up twins copy the menu captions.
    miLabot->setText(tx(QStringLiteral("Labot"), QStringLiteral("Edit")));
    miDzest->setText(tx(QStringLiteral("Dzēst"), QStringLiteral("Delete")));
    poLabot->setText(miLabot->text());
    poDzest->setText(miDzest->text());
    // Every tree command and each grid pop-up item starts as not wanted, the listed assignment
    // pop-up items are hidden, and the panel's value labels start empty.
    for (const QString &name : treeCommandNames())
        setCommandWanted(action(name), false);
    for (QAction *a : {po2Atvert, po2Labot, po2Dzest})
        setCommandWanted(a, false);
    for (QAction *po : {poJPersona, poJRisks, poJKait, poJIALGrupa, poJInstr, poCopy, poPaste})
        po->setVisible(false);
    for (QLabel *l : {lbStrVien, lbVide, lbVieta, lbRisks, lbNovertejums, lbPask, stPasakumi})
        l->clear();

    NovertMetode = 0;
    // The organisation table opens only now, after the structure check. Its first row, if any,
    // gives the risk method shown in the status bar; an empty table leaves no current row.
    runCommand([this] {
        DM->taUznemums->open();
        DM->taUznemums->setCurrentRow(DM->taUznemums->isEmpty() ? -1 : 0);
        NovertMetode = DM->taUznemums->value(QStringLiteral("NovertMetode")).toInt();
    });
    stMetode->setText(riskMethodText(NovertMetode));
    // What the database takes is known now that it is open: every command
    // that would write follows it.
    applyWriteAccess();
    stLasit->setText(DM->ADOConnection1.readOnlyNotice());
    stLasit->setVisible(DM->ADOConnection1.isReadOnly());

    // The document references, expired dates, deadlines and first-start guide run in this order.
    // Following other users comes last, and m_startedUp is set only after all of them.
    checkDocumentReferences(DocPath);
    runCommand([] { remindOfExpiredDates(DM->ADOConnection1, QDate::currentDate()); });
    runCommand([this] { remindOfDeadlines(*this, QDate::currentDate()); });
    // A new database: the user is shown where to begin, after the questions
    // of a normal start (there is nothing due in an empty database anyway).
    if (firstStartGuide)
        runCommand(firstStartGuide);
    followOtherUsers();
    m_startedUp = true;
}

void TfmMain::followOtherUsers()
{
    // The follower is created once and kept. Each call points it at the change notices again and
    // starts them. The callback passes each change to followChange and returns true, and it keeps
    // following while the window is hidden.
    if (!m_changeFollower) {
        m_changeFollower = new ChangeFollower(this, {}, [this](const ChangeSet &change) {
            followChange(change);
            return true;
        });
        m_changeFollower->setFollowWhenHidden(true);
    }
    m_changeFollower->follow(DM->changeNotices);
    DM->changeNotices->start();
}

void TfmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The start-up steps run once the window is on screen, so the splash and
    // the reminders appear over it.
    if (!m_formShown)
        QMetaObject::invokeMethod(this, &TfmMain::FormShow, Qt::QueuedConnection);
}

// FormClose runs before the base handler, so every close (Esc, the exit command, a failed start)
// empties the tree and hides the window.
void TfmMain::closeEvent(QCloseEvent *event)
{
    FormClose();
    QMainWindow::closeEvent(event);
}

void TfmMain::FormClose()
{
    // Emptying the tree leaves PopupMenu2's items as they are, because that menu's handler returns
    // early when the tree has no top-level nodes.
    StrVienIDs.clear();
    hide();
    tvVide->clear();
}

// Esc with any modifier held goes on to the base handler.
void TfmMain::keyPressEvent(QKeyEvent *event)
{
    // Esc anywhere in the window ends the program.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// Enter is consumed only while a node is current; otherwise the key reaches the tree, and events
// for other watched objects pass on.
bool TfmMain::eventFilter(QObject *watched, QEvent *event)
{
    // Enter on a tree node acts as a double click.
    if (watched == tvVide && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && tvVide->currentItem()) {
            emit tvVideDblClick();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TfmMain::miParClick()
{
    // The About box is shown modally through user().runModal.
    AboutBox box(this);
    user().runModal(&box);
}

void TfmMain::miIestatijumiClick()
{
    // The options window is made on first use and kept; load refreshes it from the home folder
    // each time it opens.
    if (!fmOpcijas)
        fmOpcijas = new TfmOpcijas(this);
    const QString home = homeFolder();
    fmOpcijas->load(home);
    // The language index is noted before the dialog opens, so a change can be reported. A language
    // or database change takes effect only at the next start, but the organisation name is reread
    // and shown at once.
    const int language = fmOpcijas->cbValoda->currentIndex();
    if (user().runModal(fmOpcijas) != QDialog::Accepted)
        return;
    const bool database = fmOpcijas->connectionChanged();
    fmOpcijas->save(home);
    UznNosaukums = readOrganisationName(home);
    lbUznemums->setText(UznNosaukums);
    if (fmOpcijas->cbValoda->currentIndex() != language)
        showMessage(fmOpcijas->windowTitle(),
                    tx(QStringLiteral("Interfeisa valoda mainīsies, kad programmu atvērsiet nākamreiz."),
                       QStringLiteral("The interface language changes the next time the program starts.")));
    if (database)
        showMessage(fmOpcijas->windowTitle(),
                    tx(QStringLiteral("Datubāzes iestatījumi stāsies spēkā, kad programmu atvērsiet nākamreiz."),
                       QStringLiteral("The database settings take effect the next time the program starts.")));
}

} // namespace risks
