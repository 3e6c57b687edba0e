/*
 * Shows and edits the scored assessment of the environment on the data module's current taVide
 * row: five header edits, a grid of assessed risks, a grid of people taking part, and a result
 * label. FormShow runs on each show and reads m_videID and the header, then points both grids at
 * their detail datasets. Before any command that needs stored data, and before the window closes,
 * typed edits are written through postPendingEdits. Deletions go through the data-layer functions,
 * after which the affected grid is reread and the result label refreshed. m_videID and
 * m_loadedHeader are the state the load, write and delete paths share.
 */
#include "assess/VideNovert.h"
#include "shell/WriteAccess.h"

#include "assess/LevelDelegates.h"
#include "assess/NovertBase.h"
#include "assess/VideNovertData.h"
#include "assess/VideNovertIzv.h"
#include "shell/Icons.h"
#include "shell/User.h"
#include "catalog/CatalogGrid.h"
#include "catalog/LookupDelegate.h"
#include "data/Dati.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include <limits>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

QString errorBoxTitle()
{
    // This window's texts are Latvian in both interface languages; its two
    // "not found" messages carry this title as they always have.
    return QStringLiteral("Error");
}

// The text is read as UTF-8 so that the Latvian letters in the literals survive, and the parent
// owns the label.
QLabel *caption(QWidget *parent, const char *text)
{
    return new QLabel(QString::fromUtf8(text), parent);
}

// Every command button in the window is built this way: flat (auto-raised), with a 20-pixel icon
// and an object name equal to its member name.
QToolButton *toolButton(QWidget *parent, const char *name, const QIcon &icon, const char *hint)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setIcon(icon);
    b->setToolTip(QString::fromUtf8(hint));
    b->setAutoRaise(true);
    b->setIconSize(QSize(20, 20));
    return b;
}

// Only the Ctrl bit of the modifiers is tested, so Ctrl+Shift+Delete also counts.
bool isCtrlDelete(QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto *key = static_cast<QKeyEvent *>(event);
    return key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier);
}

} // namespace

TfmVideNovert::TfmVideNovert(TDM &dm, TfmVideNovertIzv *scales, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_scales(scales)
{
    setObjectName(u"fmVideNovert"_s);
    setWindowTitle(u"Darba vides risku novērtēšana"_s);
    setModal(true);

    // Tool bar: the whole assessment.
    const QIcon deleteIcon = style()->standardIcon(QStyle::SP_DialogDiscardButton);
    ToolButton2 = toolButton(this, "ToolButton2", style()->standardIcon(QStyle::SP_TrashIcon),
                             "Dzēst visus vides riska faktoru novērtējumus un darbiniekus");
    ToolButton3 = toolButton(this, "ToolButton3", toolIcon(ToolIcon::Print), "Drukāt vides novērtējumu");
    // Stays disabled until setPrintHandler is given a non-empty handler.
    ToolButton3->setEnabled(false);
    auto *tools = new QHBoxLayout;
    tools->addWidget(ToolButton2);
    tools->addWidget(ToolButton3);
    tools->addStretch(1);

    // Header fields.
    StaticText1 = new QLabel(this);
    StaticText1->setObjectName(u"StaticText1"_s);
    QFont bold = StaticText1->font();
    bold.setBold(true);
    StaticText1->setFont(bold);
    DBEdit1 = headerEdit("DBEdit1", 50);
    DBEdit2 = headerEdit("DBEdit2", 50);
    DBEdit3 = headerEdit("DBEdit3", 11);
    // DarbSkaits accepts only whole numbers from 0 to INT_MAX.
    DBEdit3->setValidator(new QIntValidator(0, std::numeric_limits<int>::max(), DBEdit3));
    DBEdit3->setMaximumWidth(100);
    DBEdit4 = headerEdit("DBEdit4", 50);
    DBEdit5 = headerEdit("DBEdit5", 50);
    // m_header must follow the order of environmentHeaderFields() (Cehs, Iekarta, DarbSkaits,
    // NovertVeic, NovertPap). loadHeader and postHeader pair the two lists by index, so reordering
    // either one writes texts into the wrong fields.
    m_header = {DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5};
    StaticText2 = new QLabel(this);
    StaticText2->setObjectName(u"StaticText2"_s);
    StaticText2->setFont(bold);
    StaticText2->setFrameShape(QFrame::Panel);
    StaticText2->setFrameShadow(QFrame::Sunken);
    StaticText2->setMinimumWidth(260);
    TfmNovertBase::setBackground(StaticText2, TfmNovertBase::moneyGreen());

    auto *header = new QGridLayout;
    header->addWidget(caption(this, "Darba vide:"), 0, 0);
    header->addWidget(StaticText1, 0, 1, 1, 3);
    header->addWidget(caption(this, "Cehs/iecirknis:"), 1, 0);
    header->addWidget(DBEdit1, 1, 1);
    header->addWidget(caption(this, "Novērtējumu veic:"), 1, 2);
    header->addWidget(DBEdit4, 1, 3);
    header->addWidget(caption(this, "Darb.iek./darba veids:"), 2, 0);
    header->addWidget(DBEdit2, 2, 1);
    header->addWidget(caption(this, "Novērtējumā piedalījās:"), 2, 2);
    header->addWidget(DBEdit5, 2, 3);
    header->addWidget(caption(this, "Kopējais darbinieku sk.:"), 3, 0);
    header->addWidget(DBEdit3, 3, 1, Qt::AlignLeft);
    header->addWidget(caption(this, "Novērtējums"), 3, 2);
    header->addWidget(StaticText2, 3, 3);
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);

    // The assessed risks.
    const auto column = [](const char *field, const char *title, int width, bool readOnly = false) {
        CatalogColumn c{QString::fromUtf8(field), QString::fromUtf8(title), QString::fromUtf8(title)};
        c.width = width;
        c.readOnly = readOnly;
        return c;
    };
    // The column order is relied on elsewhere: 0 is the phase, 1 the risk factor, 2 to 5 the
    // scores and 6 (LevelColumn) the level. The delegate loop and fitPhaseColumn depend on these
    // indexes.
    DBGrid1 = new CatalogGrid(u"DBGrid1"_s, dm.dsVideRisks->dataSet(), u"VideRisks"_s,
                              {column("Iekarta", "Darba fāze\\Iekārta", 120), column("RisksID", "Riska faktors", 0),
                               column("NovertA", "A", 38, true), column("NovertB", "B", 38, true),
                               column("NovertC", "C", 38, true), column("NovertD", "D", 38, true),
                               column("Limenis", "Līmenis", 84, true), column("Pasakumi", "Pasākumi", 170)},
                              false, this);
    // A new row takes m_videID when it is inserted, not when the window is built, so it follows
    // the environment that FormShow last read.
    DBGrid1->catalogModel()->setNewRowValues([this] { return QVariantMap{{u"VideID"_s, m_videID}}; });
    // Shows the risk name from qRisks in place of RisksID, so qRisks has to be open while the
    // window is used.
    DBGrid1->setItemDelegateForColumn(1, new LookupDelegate(dm.qRisks, u"RisksID"_s, u"Risks"_s, u"cbRisks"_s, DBGrid1));
    DBGrid1->catalogModel()->addReference(u"VideID"_s, u"Vide"_s, u"darba vidi"_s, u"the work environment"_s);
    DBGrid1->catalogModel()->addReference(u"RisksID"_s, u"Risks"_s, u"izvēlēto riska faktoru"_s,
                                          u"the chosen risk factor"_s);
    // Columns 2 to 5 get one decimal place. Because the loop stops before LevelColumn, moving that
    // constant changes which columns get the delegate.
    for (int c = 2; c < LevelColumn; ++c)
        DBGrid1->setItemDelegateForColumn(c, new OneDecimalDelegate(DBGrid1));
    auto *level = new EllipsisDelegate(DBGrid1);
    DBGrid1->setItemDelegateForColumn(LevelColumn, level);
    // The clicked cell is made current before the command runs, because the command reads the
    // current row.
    connect(level, &EllipsisDelegate::buttonClicked, this, [this](const QModelIndex &index) {
        DBGrid1->setCurrentIndex(index);
        DBGrid1EditButtonClick();
    });
    // Both grids are filtered so that Ctrl+Delete can reach eventFilter.
    DBGrid1->installEventFilter(this);
    SpeedButton1 = toolButton(this, "SpeedButton1", deleteIcon, "Dzēst riska novērtējumu");
    auto *risksBar = new QHBoxLayout;
    risksBar->addWidget(caption(this, "Novērtētie riska faktori"));
    risksBar->addStretch(1);
    risksBar->addWidget(SpeedButton1);
    auto *risks = new QVBoxLayout;
    risks->addLayout(risksBar);
    risks->addWidget(DBGrid1, 1);

    // The people taking part, and the bands.
    DBGrid2 = new CatalogGrid(u"DBGrid2"_s, dm.dsVidePersonals->dataSet(), u"VidePersonals"_s,
                              {column("PersonalsID", "Personāls", 0)}, false, this);
    // As with the risk rows, a new person row takes the current m_videID.
    DBGrid2->catalogModel()->setNewRowValues([this] { return QVariantMap{{u"VideID"_s, m_videID}}; });
    DBGrid2->setItemDelegateForColumn(
        0, new LookupDelegate(dm.qPersonals, u"PersonalsID"_s, u"UzvVar"_s, u"cbPersonals"_s, DBGrid2));
    DBGrid2->catalogModel()->addReference(u"VideID"_s, u"Vide"_s, u"darba vidi"_s, u"the work environment"_s);
    DBGrid2->catalogModel()->addReference(u"PersonalsID"_s, u"Personals"_s, u"izvēlēto darbinieku"_s,
                                          u"the chosen employee"_s);
    DBGrid2->installEventFilter(this);
    ToolButton1 = toolButton(this, "ToolButton1", deleteIcon, "Dzēst darbinieku");
    auto *peopleBar = new QHBoxLayout;
    peopleBar->addWidget(caption(this, "Novērtējumā piedalās"));
    peopleBar->addStretch(1);
    peopleBar->addWidget(ToolButton1);
    auto *side = new QVBoxLayout;
    side->addLayout(peopleBar);
    side->addWidget(DBGrid2, 1);
    side->addWidget(createLegend());

    auto *body = new QHBoxLayout;
    body->addLayout(risks, 3);
    body->addLayout(side, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(tools);
    layout->addLayout(header);
    layout->addLayout(body, 1);

    // The environment's assessment is shown and printed to every user; only
    // changing it needs the right to write.
    markWriting({DBEdit1, DBEdit2, DBEdit3, DBEdit4, DBEdit5, SpeedButton1, ToolButton1, ToolButton2});
    connect(SpeedButton1, &QToolButton::clicked, this, [this] { runCommand([this] { SpeedButton1Click(); }); });
    connect(ToolButton1, &QToolButton::clicked, this, [this] { runCommand([this] { ToolButton1Click(); }); });
    connect(ToolButton2, &QToolButton::clicked, this, [this] { runCommand([this] { ToolButton2Click(); }); });
    connect(ToolButton3, &QToolButton::clicked, this, [this] { runCommand([this] { ToolButton3Click(); }); });

    // The window is placed at the top-left of the primary screen's available area. If there is no
    // primary screen, only the fixed size is applied.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().topLeft());
    resize(1001, 573);
}

QLineEdit *TfmVideNovert::headerEdit(const char *name, int maxLength)
{
    auto *edit = new QLineEdit(this);
    edit->setObjectName(QString::fromUtf8(name));
    edit->setMaxLength(maxLength);
    return edit;
}

// Row 0 holds the title, and rows 1 to BandCount each hold one band's range and name. The labels
// are named lbRezRange<n> and lbRez<n>, using the same band number.
QWidget *TfmVideNovert::createLegend()
{
    auto *legend = new QWidget(this);
    legend->setObjectName(u"pnLegend"_s);
    auto *rows = new QGridLayout(legend);
    rows->setContentsMargins(0, 4, 0, 0);
    rows->setHorizontalSpacing(8);
    rows->setVerticalSpacing(1);
    QLabel *title = caption(legend, "Riska novērtējums");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setAlignment(Qt::AlignCenter);
    TfmNovertBase::setBackground(title, TfmNovertBase::moneyGreen());
    rows->addWidget(title, 0, 0, 1, 2);
    for (int band = 1; band <= BandCount; ++band) {
        auto *range = new QLabel(bandRange(band), legend);
        range->setObjectName(u"lbRezRange%1"_s.arg(band));
        auto *name = new QLabel(bandName(band), legend);
        name->setObjectName(u"lbRez%1"_s.arg(band));
        rows->addWidget(range, band, 0);
        rows->addWidget(name, band, 1);
    }
    rows->setColumnStretch(1, 1);
    return legend;
}

void TfmVideNovert::setPrintHandler(const std::function<void(int)> &print)
{
    // An empty handler disables the print button again.
    m_print = print;
    ToolButton3->setEnabled(bool(m_print));
}

void TfmVideNovert::showEvent(QShowEvent *event)
{
    // The base class runs first. FormShow then runs on every show, so a kept window that is opened
    // again reloads whatever taVide row is current at that moment.
    QDialog::showEvent(event);
    FormShow();
}

// Expects taVide to be on the environment to assess. m_videID is set first because new grid rows
// and every later write use it.
void TfmVideNovert::FormShow()
{
    m_videID = m_dm.taVide->value(u"VideID"_s).toInt();
    // Adds one blank before the name and two after it.
    StaticText1->setText(QLatin1Char(' ') + m_dm.taVide->value(u"Vide"_s).toString() + u"  "_s);
    loadHeader();
    DBGrid1->followDataset();
    DBGrid2->followDataset();
    // Sized after the grids follow their data, so the size hints reflect the rows actually shown.
    fitPhaseColumn();
    runCommand([this] { refreshResult(); });
    DBGrid1->setFocus();
}

void TfmVideNovert::fitPhaseColumn()
{
    // The phases as long as they are written where the fixed columns leave
    // room for them and the risk factors (stretched, they take the rest);
    // where not, the two share the room by what they need.
    int fixed = 0;
    // Adds up the current widths of every column after the risk factor.
    for (int column = 2; column < DBGrid1->model()->columnCount(); ++column)
        fixed += DBGrid1->columnWidth(column);
    const QAbstractItemView *view = DBGrid1;
    const QHeaderView *header = DBGrid1->horizontalHeader();
    const int phases = std::max(view->sizeHintForColumn(0), header->sectionSizeHint(0));
    const int risks = std::max(view->sizeHintForColumn(1), header->sectionSizeHint(1));
    const int room = DBGrid1->viewport()->width() - fixed;
    // For example, a viewport of 900 with fixed columns of 406 leaves a room of 494. If the phases
    // need 300 and the risks 400, the 700 total exceeds 494, so the phases get 494*300/700 = 211.
    // max(1, …) guards against a zero divisor.
    const int width = phases + risks <= room ? phases : room * phases / std::max(1, phases + risks);
    // The width never goes below 120, even when the room is smaller or negative.
    DBGrid1->setColumnWidth(0, std::max(120, width));
}

void TfmVideNovert::loadHeader()
{
    m_loadedHeader.clear();
    const QStringList fields = environmentHeaderFields();
    for (int i = 0; i < fields.size(); ++i) {
        const QVariant v = m_dm.taVide->value(fields.at(i));
        // Null becomes an empty text, so it compares equal to an untouched empty edit in
        // postHeader.
        const QString text = v.isNull() ? QString() : v.toString();
        m_header.at(i)->setText(text);
        m_loadedHeader << text;
    }
}

bool TfmVideNovert::postHeader()
{
    QVariantMap changed;
    const QStringList fields = environmentHeaderFields();
    for (int i = 0; i < fields.size(); ++i) {
        // Only the fields whose text differs from what was loaded are sent.
        if (m_header.at(i)->text() != m_loadedHeader.at(i))
            changed.insert(fields.at(i), m_header.at(i)->text());
    }
    // True with nothing to write, or when no environment has been read (m_videID of 0 or less).
    if (changed.isEmpty() || m_videID <= 0)
        return true;
    bool written = false;
    std::optional<QStringList> storedNow;
    // If writeEnvironmentHeader does not return normally (for example, it refuses input), written
    // stays false and storedNow stays empty, so the method returns false.
    runCommand([&] {
        storedNow = writeEnvironmentHeader(m_dm.ADOConnection1, m_videID, m_loadedHeader, changed);
        written = !storedNow;
    });
    if (storedNow) {
        // Another user changed the header meanwhile: shown as it is now.
        for (int i = 0; i < fields.size() && i < storedNow->size(); ++i) {
            m_header.at(i)->setText(storedNow->at(i));
            // The loaded texts take the stored values too, so the next post compares against what
            // is in the database now.
            m_loadedHeader[i] = storedNow->at(i);
        }
        showChangedMeanwhile({});
        return false;
    }
    if (written) {
        // After a write, the typed texts become the loaded ones, so the same change is not sent
        // again.
        for (int i = 0; i < fields.size(); ++i)
            m_loadedHeader[i] = m_header.at(i)->text();
    }
    return written;
}

bool TfmVideNovert::postPendingEdits()
{
    // People are written first, then risks, then the header. && stops at the first failure and
    // leaves the later ones unwritten.
    return DBGrid2->post() && DBGrid1->post() && postHeader();
}

void TfmVideNovert::refreshResult()
{
    const StoredEnvironmentResult r = readEnvironmentResult(m_dm.ADOConnection1, m_videID);
    // resultText gets whether any risk rows exist alongside the stored maximum and result.
    StaticText2->setText(resultText(r.hasRiskRows, r.novertMax, r.novertejums));
}

void TfmVideNovert::rereadRows(CatalogGrid *grid)
{
    Dataset *rows = grid->dataset();
    rows->requery();
    // The current row becomes -1 on an empty table, so no stale row stays current.
    rows->setCurrentRow(rows->isEmpty() ? -1 : 0);
    grid->followDataset();
}

void TfmVideNovert::DBGrid1EditButtonClick()
{
    if (!DBGrid1->post())
        return;
    Dataset *rows = m_dm.taVideRisks;
    // A row being typed is written first; an empty new row has nothing to assess.
    if (rows->currentRow() < 0 || rows->value(u"VideRisksID"_s).toInt() <= 0)
        return;
    // The scales window is modal and works on the current taVideRisks row.
    user().runModal(m_scales);
    // It may have stored new scores and a new level, so the rows are read again and the result
    // label refreshed.
    runCommand([this, rows] {
        rows->requery();
        DBGrid1->followDataset();
        refreshResult();
    });
}

void TfmVideNovert::SpeedButton1Click()
{
    if (!DBGrid1->post())
        return;
    Dataset *rows = m_dm.taVideRisks;
    // An empty table is reported. A row with no key yet is passed over silently by the next check.
    if (rows->isEmpty()) {
        showError(errorBoxTitle(), u"Darba videi piesaistītie riska faktori nav atrasti."_s);
        return;
    }
    const int key = rows->value(u"VideRisksID"_s).toInt();
    if (rows->currentRow() < 0 || key <= 0)
        return;
    QString name = rows->value(u"My_Risks"_s).toString();
    if (name.isEmpty())
        name = u"Nezināms risks"_s;
    if (!ask(u"Uzmanību!"_s, name + QLatin1Char('\n') + u"Vai tiešām dzēst riska faktoru?"_s))
        return;
    // The environment's id is passed as well, so only a row of this environment is removed. The
    // data layer stores the new result in the same transaction, and refreshResult then shows it.
    deleteEnvironmentRisk(m_dm.ADOConnection1, m_videID, key);
    rereadRows(DBGrid1);
    refreshResult();
}

void TfmVideNovert::ToolButton1Click()
{
    if (!DBGrid2->post())
        return;
    Dataset *rows = m_dm.taVidePersonals;
    if (rows->isEmpty()) {
        showError(errorBoxTitle(), u"Darba videi piesaistītie darbinieki nav atrasti."_s);
        return;
    }
    const int key = rows->value(u"VidePersonalsID"_s).toInt();
    // A person row with no chosen employee (PersonalsID of 0 or less) is not deleted.
    if (rows->currentRow() < 0 || key <= 0 || rows->value(u"PersonalsID"_s).toInt() <= 0)
        return;
    const QString name = rows->value(u"My_Personals"_s).toString();
    if (!ask(u"Uzmanību!"_s, name + QLatin1Char('\n') + u"Vai tiešām dzēst darbinieku?"_s))
        return;
    deleteEnvironmentPerson(m_dm.ADOConnection1, key);
    rereadRows(DBGrid2);
}

void TfmVideNovert::ToolButton2Click()
{
    // Pending edits are written first, so a refused edit stops the command before the confirmation
    // is asked.
    if (!postPendingEdits())
        return;
    if (!ask(u"Uzmanību!"_s, u"Vai tiešām dzēst darba vides novērtējumu?"_s))
        return;
    deleteEnvironmentAssessment(m_dm.ADOConnection1, m_videID);
    // Ten blanks clear the result label.
    StaticText2->setText(QString(10, QLatin1Char(' ')));
    Dataset *vide = m_dm.taVide;
    // taVide is read again to pick up the emptied header fields. locate then puts it back on this
    // environment before loadHeader reads from it.
    vide->requery();
    vide->locate(u"VideID"_s, m_videID);
    loadHeader();
    rereadRows(DBGrid1);
    rereadRows(DBGrid2);
}

void TfmVideNovert::ToolButton3Click()
{
    // Edits are posted first so that the report reads stored data. Nothing happens without a
    // handler.
    if (!m_print || !postPendingEdits())
        return;
    // An environment with no risk rows is refused for printing.
    if (m_dm.taVideRisks->isEmpty()) {
        showError(u"Kļūda"_s, u"Izdruka netiek gatavota, jo darba videi nav veikts riska faktoru novērtējums."_s);
        return;
    }
    m_print(m_videID);
}

void TfmVideNovert::done(int result)
{
    // What is typed is written before the window closes; a refused value
    // keeps it open so the user can mend it.
    if (isVisible() && !postPendingEdits())
        return;
    QDialog::done(result);
}

bool TfmVideNovert::eventFilter(QObject *watched, QEvent *event)
{
    if (isCtrlDelete(event) && (watched == DBGrid1 || watched == DBGrid2)) {
        // As its delete button would, when that is there to press.
        QToolButton *button = watched == DBGrid1 ? SpeedButton1 : ToolButton1;
        if (button->isEnabled())
            button->click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace risks
