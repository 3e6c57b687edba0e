#include "assign/VRisksIAL.h"
#include "shell/WriteAccess.h"

#include "shell/DialogButtons.h"
#include "shell/CheckListRows.h"
#include "assign/RiskLinks.h"
#include "shell/User.h"
#include "data/Dati.h"
#include "data/Texts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

TfmVRisksIAL::TfmVRisksIAL(TDM &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(u"fmVRisksIAL"_s);
    setModal(true);

    lvIAL = checklist::makeList(this, u"lvIAL"_s);
    lvIAL->setColumnCount(1);
    lvIAL->setHeaderHidden(true);

    QHBoxLayout *buttons = okCancelRow(this, buOk, buCancel);
    markWriting(buOk);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lvIAL, 1);
    layout->addLayout(buttons);
    setTexts();
    resize(560, 440);

    connect(buOk, &QPushButton::clicked, this, &TfmVRisksIAL::buOkClick);
    connect(buCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmVRisksIAL::setTexts()
{
    setWindowTitle(tx(u"Individuālo aizsardzības līdzekļu grupu saraksts"_s,
                      u"List of personnel protection devices"_s));
    buOk->setText(tx(u"Saglabāt"_s, u"Ok"_s));
    buCancel->setText(tx(u"Atcelt"_s, u"Cancel"_s));
}

void TfmVRisksIAL::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    setTexts();
    // A failure to read shows an error box and leaves the list empty; the
    // exception must not cross the event loop.
    runCommand([this] { FormShow(); });
    if (lvIAL->topLevelItemCount() > 0)
        lvIAL->setCurrentItem(lvIAL->topLevelItem(0));
    lvIAL->setFocus();
}

void TfmVRisksIAL::FormShow()
{
    lvIAL->clear();
    const std::vector<links::GroupChoice> groups = links::groupCatalogue(m_dm.ADOConnection1);
    const QSet<int> present = links::presentLinks(*m_dm.qRisksIALidzGrupa, VRisksID, u"IALidzGrupaID"_s);
    QList<QTreeWidgetItem *> items;
    items.reserve(qsizetype(groups.size()));
    for (const links::GroupChoice &group : groups) {
        items << checklist::makeRow({group.IALidzGrupa}, group.IALidzGrupaID, present.contains(group.IALidzGrupaID));
    }
    lvIAL->addTopLevelItems(items);
}

void TfmVRisksIAL::SaveIzmainas()
{
    const QList<QTreeWidgetItem *> changed = checklist::changedRows(lvIAL);
    const QList<links::LinkChange> changes = checklist::changes<links::LinkChange>(lvIAL);
    links::applyLinks(m_dm.ADOConnection1, links::Family::Group, VRisksID, changes);
    // Marked only once the writes are committed: after a failure the same
    // changes are still pending.
    for (QTreeWidgetItem *item : changed)
        checklist::markPresent(item);
    links::rerunGridQuery(*m_dm.qRisksIALidzGrupa, VRisksID);
}

void TfmVRisksIAL::buOkClick()
{
    // Runs inside the window's own event loop: a database error is shown
    // here and the window stays open with the ticks as they were.
    bool saved = false;
    runCommand([&] {
        SaveIzmainas();
        saved = true;
    });
    if (saved)
        accept();
}

} // namespace risks
