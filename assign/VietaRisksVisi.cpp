/*
 * Shows the whole risk catalogue as a modal two-column check list, ticking the risks given as
 * present. fill() builds each item with its RisksID, its original present flag and an image index
 * stored in item data roles. changes() returns one ChecklistStep of key and new tick for each item
 * whose tick differs from that flag. The search button marks, with an arrow icon, every item whose
 * "Darba risks" text contains the entered text, then reports how many it found. Each showing fixes
 * the window size and column widths and focuses the first item.
 */
#include "assign/VietaRisksVisi.h"
#include "shell/WriteAccess.h"

#include "shell/DialogButtons.h"
#include "shell/CheckListRows.h"
#include "shell/User.h"
#include "data/Texts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// These roles share column 0 with checklist::PresentRole, so they must differ from it.
constexpr int RisksIDRole = Qt::UserRole + 1;
using checklist::PresentRole;
constexpr int ImageRole = Qt::UserRole + 3;

QIcon plainImage()
{
    // A transparent icon of the same size keeps unmarked texts aligned with marked ones.
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    return QIcon(p);
}

// A search hit: a small arrow pointing at the text.
QIcon hitImage()
{
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    QPainter painter(&p);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(128, 0, 0));
    painter.setBrush(QColor(220, 30, 30));
    // A triangle pointing right, toward the item text.
    const QPointF arrow[3] = {{2, 1}, {11, 6}, {2, 11}};
    painter.drawPolygon(arrow, 3);
    return QIcon(p);
}

} // namespace

TfmVietaRisksVisi::TfmVietaRisksVisi(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"fmVietaRisksVisi"_s);
    setModal(true);
    // Index 0 is the plain image and index 1 the hit; setImage() and imageIndex() use these
    // numbers.
    m_images[0] = plainImage();
    m_images[1] = hitImage();

    lvRisks = checklist::makeList(this, u"lvRisks"_s);
    lvRisks->setColumnCount(2);
    lvRisks->setHeaderLabels({u"Riska faktors"_s, u"Darba risks"_s});
    lvRisks->header()->setStretchLastSection(false);

    buMeklet = new QPushButton(u"Meklēt kolonnā \"Darba risks\""_s, this);
    buMeklet->setObjectName(u"buMeklet"_s);
    // The search button is added to the OK and Cancel row.
    QHBoxLayout *buttons = okCancelRow(this, buOk, buCancel, {buMeklet});
    markWriting(buOk);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lvRisks, 1);
    layout->addLayout(buttons);
    setTexts();

    connect(buMeklet, &QPushButton::clicked, this, &TfmVietaRisksVisi::buMekletClick);
    connect(buOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(buCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmVietaRisksVisi::setTexts()
{
    setWindowTitle(tx(u"Darba risku saraksts"_s, u"List of risks"_s));
    buOk->setText(tx(u"Labi"_s, u"Ok"_s));
    buCancel->setText(tx(u"Atcelt"_s, u"Cancel"_s));
}

void TfmVietaRisksVisi::fill(const std::vector<RiskChoice> &catalogue, const QSet<int> &present)
{
    lvRisks->clear();
    QList<QTreeWidgetItem *> items;
    items.reserve(qsizetype(catalogue.size()));
    for (const RiskChoice &risk : catalogue) {
        auto *item = new QTreeWidgetItem({risk.Faktors, risk.Risks});
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        const bool has = present.contains(risk.RisksID);
        item->setCheckState(0, has ? Qt::Checked : Qt::Unchecked);
        item->setData(0, RisksIDRole, risk.RisksID);
        item->setData(0, PresentRole, has);
        // Every item starts with the plain image, so no search hit is carried over from an earlier
        // fill.
        setImage(item, 0);
        items << item;
    }
    lvRisks->addTopLevelItems(items);
}

int TfmVietaRisksVisi::risksID(const QTreeWidgetItem *item)
{
    return item->data(0, RisksIDRole).toInt();
}

bool TfmVietaRisksVisi::isPresent(const QTreeWidgetItem *item)
{
    return item->data(0, PresentRole).toBool();
}

bool TfmVietaRisksVisi::isTicked(const QTreeWidgetItem *item)
{
    return item->checkState(0) == Qt::Checked;
}

int TfmVietaRisksVisi::imageIndex(const QTreeWidgetItem *item)
{
    return item->data(0, ImageRole).toInt();
}

void TfmVietaRisksVisi::setImage(QTreeWidgetItem *item, int image)
{
    item->setData(0, ImageRole, image);
    // image indexes m_images, so only 0 and 1 are valid.
    item->setIcon(0, m_images[image]);
}

QList<ChecklistStep> TfmVietaRisksVisi::changes() const
{
    QList<ChecklistStep> steps;
    for (int i = 0; i < lvRisks->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lvRisks->topLevelItem(i);
        // For example, a present risk that was unticked gives {RisksID, false}, and a newly ticked
        // one gives {RisksID, true}; unchanged items give nothing.
        if (isTicked(item) != isPresent(item))
            steps.append({risksID(item), isTicked(item)});
    }
    return steps;
}

void TfmVietaRisksVisi::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    setTexts();
    // The size is fixed on each showing; the two column widths add up to 1162 pixels.
    setFixedSize(1200, 600);
    lvRisks->setColumnWidth(0, 480);
    lvRisks->setColumnWidth(1, 682);
    if (lvRisks->topLevelItemCount() > 0)
        lvRisks->setCurrentItem(lvRisks->topLevelItem(0));
    lvRisks->setFocus();
}

void TfmVietaRisksVisi::buMekletClick()
{
    // Cancelling gives nullopt, and the icons from any earlier search stay as they are.
    const std::optional<QString> text = user().inputBox(u"Meklēšana"_s, u"Ievadiet tekstu"_s, QString());
    if (text && lvRisks->topLevelItemCount() > 0) {
        int found = 0;
        for (int i = 0; i < lvRisks->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = lvRisks->topLevelItem(i);
            // An empty text is found nowhere.
            const bool hit = !text->isEmpty() && item->text(1).contains(*text, Qt::CaseSensitive);
            setImage(item, hit ? 1 : 0);
            found += hit ? 1 : 0;
        }
        // The message quotes the text exactly as entered, including an empty one.
        const QString quoted = QLatin1Char('"') + *text + QLatin1Char('"');
        showMessage(u"Meklēšana"_s, found == 0 ? u"Simbolu virkne "_s + quoted + u" netika atrasta."_s
                                               : u"Simbolu virkne "_s + quoted + u" tika atrasta "_s
                                                     + QString::number(found) + u" reizes."_s);
    }
    // Runs whether or not a search was made.
    focusTopItem();
}

void TfmVietaRisksVisi::focusTopItem()
{
    // itemAt(0, 0) gives the item at the top of the viewport, which is the first visible row
    // rather than the first item; it is null for an empty list.
    if (QTreeWidgetItem *top = lvRisks->itemAt(0, 0))
        lvRisks->setCurrentItem(top);
    lvRisks->setFocus();
}

} // namespace risks
