/*
 * Implements the search window that the employee, risk and harmful-factor searches share. Each
 * showing fills the editable combo box from the subclass's candidates, and m_candidates keeps the
 * same order as the box's items. The build button turns the text into a candidate key, asks the
 * subclass for matching rows and groups them into unit, environment, workplace and, where a window
 * has a risk level, risk nodes. The choose button finds the chosen result in the main window's
 * tree and selects it. Editing the text or ticking the all-units box clears the results, so
 * results always match the current input.
 */
#include "search/SearchWindow.h"

#include "shell/Icons.h"
#include "tree/Workbench.h"
#include "tree/TreeNode.h"
#include "shell/User.h"
#include "data/Dati.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace risks {

namespace {

const QString kError = QStringLiteral("Kļūda");
const QString kAttention = QStringLiteral("Uzmanību");
// Every result node keeps its key here: a unit its StrVienID, an environment its VideID, a
// workplace its VietaID (or the itemID when it is the leaf), and a risk its itemID.
constexpr int KeyRole = Qt::UserRole;

// Expands the whole subtree under the item, not just the item itself, so every descendant of the
// node found in the main tree shows.
void expandWithDescendants(QTreeWidgetItem *item)
{
    item->setExpanded(true);
    for (int i = 0; i < item->childCount(); ++i)
        expandWithDescendants(item->child(i));
}

} // namespace

TSearchWindow::TSearchWindow(Workbench &main, const char *objectName, const QString &caption, const char *comboName,
                             const Texts &texts)
    : QDialog(&main), m_main(main), m_texts(texts)
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(caption);
    setModal(false);

    combo = new QComboBox(this);
    combo->setObjectName(QString::fromLatin1(comboName));
    combo->setEditable(true);
    // Typed text is never added to the list, so the list's items and m_candidates keep the same
    // indexes.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumWidth(300);
    combo->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    chMekletAll = new QCheckBox(QStringLiteral("Meklēt visās struktūrvienībās"), this);
    chMekletAll->setObjectName(QStringLiteral("chMekletAll"));
    buMeklet = new QPushButton(QStringLiteral("Veidot darba vietu sarakstu"), this);
    buMeklet->setObjectName(QStringLiteral("buMeklet"));
    // The buttons are kept out of the dialog's Enter handling, so pressing Enter in the box does
    // not start a search.
    buMeklet->setAutoDefault(false);
    tvMeklet = new QTreeWidget(this);
    tvMeklet->setObjectName(QStringLiteral("tvMeklet"));
    tvMeklet->setHeaderHidden(true);
    tvMeklet->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Keep the chosen result visible while the user works in the main window.
    QPalette palette = tvMeklet->palette();
    palette.setBrush(QPalette::Inactive, QPalette::Highlight, palette.brush(QPalette::Active, QPalette::Highlight));
    palette.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                     palette.brush(QPalette::Active, QPalette::HighlightedText));
    tvMeklet->setPalette(palette);
    buIzvele = new QPushButton(QStringLiteral("Meklēt"), this);
    buIzvele->setObjectName(QStringLiteral("buIzvele"));
    buIzvele->setAutoDefault(false);
    buCancel = new QPushButton(QStringLiteral("Beigt"), this);
    buCancel->setObjectName(QStringLiteral("buCancel"));
    buCancel->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    inputRow = new QHBoxLayout;
    layout->addLayout(inputRow);
    auto *searchRow = new QHBoxLayout;
    searchRow->addWidget(chMekletAll);
    searchRow->addStretch();
    searchRow->addWidget(buMeklet);
    layout->addLayout(searchRow);
    layout->addWidget(tvMeklet, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(buIzvele);
    buttons->addWidget(buCancel);
    layout->addLayout(buttons);
    resize(480, 420);

    // Any edit of the text drops the old results, and a click on the check box drops them as well,
    // because they were built for a different scope.
    connect(combo, &QComboBox::editTextChanged, this, &TSearchWindow::inputChanged);
    connect(chMekletAll, &QCheckBox::clicked, this, &TSearchWindow::clearResults);
    connect(buMeklet, &QPushButton::clicked, this, [this] { runCommand([this] { buMekletClick(); }); });
    connect(buIzvele, &QPushButton::clicked, this, [this] { runCommand([this] { buIzveleClick(); }); });
    connect(tvMeklet, &QTreeWidget::itemDoubleClicked, this,
            [this] { runCommand([this] { buIzveleClick(); }); });
    // Closing hides the window, and hideEvent then drops the candidates.
    connect(buCancel, &QPushButton::clicked, this, &QDialog::close);
}

void TSearchWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs after the base show handling on every showing, so the candidates reflect the data as it
    // is at that moment.
    runCommand([this] { prepare(); });
}

void TSearchWindow::hideEvent(QHideEvent *event)
{
    // The candidates are read again on the next showing.
    m_candidates.clear();
    QDialog::hideEvent(event);
}

void TSearchWindow::prepare()
{
    m_candidates.clear();
    {
        // Blocks editTextChanged while the box is refilled, so inputChanged does not fire once for
        // each item. The buttons are then set explicitly below.
        const QSignalBlocker quiet(combo);
        combo->clear();
        m_candidates = readCandidates();
        for (const SearchCandidate &c : std::as_const(m_candidates))
            combo->addItem(c.text);
        // No item is preselected and the text is empty, so the build button stays disabled until
        // the user types or picks.
        combo->setCurrentIndex(-1);
        combo->setEditText(QString());
    }
    clearResults();
    chMekletAll->setChecked(false);
    buMeklet->setEnabled(false);
    buIzvele->setEnabled(false);
}

void TSearchWindow::inputChanged(const QString &text)
{
    clearResults();
    // Text that is only whitespace counts as empty and keeps the build button disabled.
    buMeklet->setEnabled(!text.trimmed().isEmpty());
}

void TSearchWindow::clearResults()
{
    tvMeklet->clear();
    buIzvele->setEnabled(false);
}

QWidget *TSearchWindow::emptyInput()
{
    // Subclasses may override this to name a different control. The caller puts focus on whatever
    // control is returned.
    return combo->currentText().trimmed().isEmpty() ? combo : nullptr;
}

// The chosen candidate; typed text takes the first candidate it begins, so
// the text itself never reaches the query. 0 (matches nothing) when none does.
int TSearchWindow::chosenKey() const
{
    const QString text = combo->currentText().trimmed();
    const int i = combo->currentIndex();
    // The index is trusted only when its item text still equals the untrimmed edit text, so a
    // stale index left over from before typing is ignored.
    if (i >= 0 && i < m_candidates.size() && m_candidates.at(i).text == combo->currentText())
        return m_candidates.at(i).key;
    // An exact match wins over a prefix match. Take candidates "Ozola Anna (12)" with key 5 and
    // "Ozols Juris (7)" with key 9: typing "ozols" skips the first candidate and yields 9, while
    // typing "Ozol" yields 5.
    for (const SearchCandidate &c : m_candidates)
        if (c.text.compare(text, Qt::CaseInsensitive) == 0)
            return c.key;
    for (const SearchCandidate &c : m_candidates)
        if (c.text.startsWith(text, Qt::CaseInsensitive))
            return c.key;
    return 0;
}

QTreeWidgetItem *TSearchWindow::addResult(QTreeWidgetItem *parent, const QString &text, int key)
{
    // A null parent makes the item a top-level item of tvMeklet, which is a unit node.
    auto *item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tvMeklet);
    item->setText(0, text);
    item->setData(0, KeyRole, key);
    return item;
}

void TSearchWindow::buMekletClick()
{
    if (QWidget *empty = emptyInput()) {
        showError(kError, missingInputMessage());
        empty->setFocus();
        return;
    }
    // The key is taken from the candidates before the scope is checked. A key of 0 still runs the
    // search and finds nothing.
    const int key = chosenKey();
    int unit = 0;
    if (!chMekletAll->isChecked()) {
        // A unit ID of 0 from the main window means no unit is chosen there, so a search limited
        // to one unit cannot run.
        unit = m_main.selectedStrVienID();
        if (unit == 0) {
            showWarning(kAttention, QStringLiteral("Galvenajā formā nepieciešams izvēlēties struktūrvienību!"));
            return;
        }
    }
    const QList<SearchRow> rows = search(key, unit);

    // The old tree is cleared only after the query has returned, and it is cleared even when the
    // query finds nothing.
    clearResults();
    if (rows.isEmpty()) {
        showWarning(kAttention, chMekletAll->isChecked() ? m_texts.notFoundAll : m_texts.notFoundUnit);
        return;
    }
    // New nodes are created only when an ID changes, so the rows must arrive with each unit,
    // environment and workplace kept together. Take rows (unit 4, env 2, place 10), (4, 2, 11) and
    // (4, 3, 12): they give one unit node, environment 2 with two workplaces, and environment 3
    // with one.
    int strVienID = 0, videID = 0, vietaID = 0;
    QTreeWidgetItem *unitNode = nullptr, *environmentNode = nullptr, *workplaceNode = nullptr;
    for (const SearchRow &r : rows) {
        // The null check makes the first row open a unit node even when its StrVienID is 0.
        if (r.StrVienID != strVienID || !unitNode) {
            unitNode = addResult(nullptr, r.StrVien, r.StrVienID);
            strVienID = r.StrVienID;
            // Resetting the environment ID forces a new environment node under each new unit, even
            // when that environment's ID matches the previous one.
            videID = 0;
        }
        if (r.VideID != videID) {
            environmentNode = addResult(unitNode, r.Vide, r.VideID);
            videID = r.VideID;
            vietaID = 0;
        }
        // Workplaces carry the main tree's workplace mark, risks its risk icon.
        if (!hasRiskLevel()) {
            // Without a risk level, each row is a workplace leaf keyed by itemID, which is the key
            // that matches() looks for.
            addResult(environmentNode, r.Vieta, r.itemID)->setIcon(0, nodeIcon(NodeIcon::NewItem));
            continue;
        }
        // With a risk level, workplaces are keyed by VietaID and the risks beneath them by itemID.
        // Consecutive rows of one workplace share a single workplace node.
        if (r.VietaID != vietaID) {
            workplaceNode = addResult(environmentNode, r.Vieta, r.VietaID);
            workplaceNode->setIcon(0, nodeIcon(NodeIcon::NewItem));
            vietaID = r.VietaID;
        }
        addResult(workplaceNode, r.Risks, r.itemID)->setIcon(0, nodeIcon(NodeIcon::Risk));
    }
    tvMeklet->expandAll();
    // The first unit node becomes current, so the choose button always has an item to work on.
    tvMeklet->setCurrentItem(tvMeklet->topLevelItem(0));
    buIzvele->setEnabled(true);
}

void TSearchWindow::buIzveleClick()
{
    QTreeWidgetItem *result = tvMeklet->currentItem();
    if (!result) {
        showWarning(kAttention, QStringLiteral("Nepieciešams izvēlēties kādu no vērtībām sarakstā!"));
        return;
    }
    if (!mainTreeShowsItems()) {
        showWarning(kAttention, m_texts.hiddenNodes);
        return;
    }
    const int level = nodeLevel(result);
    // Level 0 is a unit node, and a unit alone names nothing to go to.
    if (level == 0) {
        showWarning(kAttention, QStringLiteral("Nepieciešams izvēlēties darba vidi vai vietu!"));
        return;
    }
    QTreeWidgetItem *unitNode = result;
    // Walks up to the top-level ancestor, because only unit nodes carry the unit key.
    while (unitNode->parent())
        unitNode = unitNode->parent();
    const int unit = unitNode->data(0, KeyRole).toInt();
    if (m_main.selectedStrVienID() != unit) {
        if (!ask(kAttention, QStringLiteral("Galvenajā formā tiks izvēlēta atbilstošā struktūrvienība!\n\n"
                                            "Vai turpināt?")))
            return;
        // The unit is switched only after the user agrees. Declining leaves the main window as it
        // is and stops here.
        m_main.selectUnit(unit);
    }

    const int key = result->data(0, KeyRole).toInt();
    // A branch closed at the last refresh is read before it is searched.
    m_main.readClosedBranches();
    // Walks every node of the main tree in order, and the first node that matches() accepts is
    // selected. A node that is already expanded is left as it is.
    for (QTreeWidgetItemIterator it(m_main.tvVide); *it; ++it) {
        const TTreeNodeData *data = nodeData(*it);
        if (!data || !matches(level, key, *data))
            continue;
        m_main.selectNode(*it);
        if (!(*it)->isExpanded())
            expandWithDescendants(*it);
        m_main.tvVide->setFocus();
        return;
    }
    // When the search was limited to one unit, a result that is not found produces no message.
    if (!chMekletAll->isChecked())
        return;
    // The unit is compared again in case selectUnit did not change it. Whether an item-level
    // result is at level 3 or level 2 depends on hasRiskLevel, and a workplace node at level 2
    // under a risk level produces no message.
    if (m_main.selectedStrVienID() != unit)
        showWarning(kAttention, QStringLiteral("Galvenajā formā nepieciešams izvēlēties atbilstošo struktūrvienību!"));
    else if (level == 1)
        showWarning(kAttention, QStringLiteral("Darba vide nav atrasta!"));
    else if (level == (hasRiskLevel() ? 3 : 2))
        showWarning(kAttention, m_texts.itemNotFound);
}

} // namespace risks
