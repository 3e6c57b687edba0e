/*
 * Shows a risk's four texts as read-only fields above a one-column check list of its reduction
 * measures. fill() loads the texts and adds one item per measure, keeping each item's key and
 * original present flag in item data roles. Jauns and Labot open the shared single-measure dialog
 * with the risk texts disabled, and they only add or rename items in the list. items() reads every
 * item back with its key, text, tick and present flag, for the caller to store after OK. Enter in
 * the list is caught by the event filter and edits the selected item.
 */
#include "assign/VRisksPasak.h"
#include "shell/WriteAccess.h"

#include "shell/User.h"
#include "shell/CheckListRows.h"
#include "catalog/RisksPasakOne.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

using checklist::KeyRole;
using checklist::PresentRole;

// Each of the four risk text fields is built the same way: named and read-only.
QLineEdit *readOnlyField(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromUtf8(name));
    e->setReadOnly(true);
    return e;
}

} // namespace

// The window's texts are Latvian in both interface languages.
TfmVRisksPasak::TfmVRisksPasak(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"fmVRisksPasak"_s);
    setModal(true);
    setWindowTitle(u"Riska samazināšanas pasākumu saraksts"_s);

    lbFaktors = new QLabel(u"Faktors:"_s, this);
    lbFaktors->setObjectName(u"lbFaktors"_s);
    lbRisks = new QLabel(u"Risks:"_s, this);
    lbRisks->setObjectName(u"lbRisks"_s);
    lbCelonis = new QLabel(u"Cēlonis:"_s, this);
    lbCelonis->setObjectName(u"lbCelonis"_s);
    lbNovertejums = new QLabel(u"Vērtēšanas kritēriji:"_s, this);
    lbNovertejums->setObjectName(u"lbNovertejums"_s);
    edFaktors = readOnlyField(this, "edFaktors");
    edRisks = readOnlyField(this, "edRisks");
    edCelonis = readOnlyField(this, "edCelonis");
    edNovertejums = readOnlyField(this, "edNovertejums");
    auto *fields = new QGridLayout;
    // Each label is the buddy of its field, so the label's mnemonic moves focus to that field.
    const std::pair<QLabel *, QLineEdit *> rows[] = {
        {lbFaktors, edFaktors}, {lbRisks, edRisks}, {lbCelonis, edCelonis}, {lbNovertejums, edNovertejums}};
    int r = 0;
    for (const auto &[label, field] : rows) {
        label->setBuddy(field);
        fields->addWidget(label, r, 0);
        fields->addWidget(field, r++, 1);
    }
    fields->setColumnStretch(1, 1);

    lvPasak = checklist::makeList(this, u"lvPasak"_s);
    lvPasak->setColumnCount(1);
    lvPasak->setHeaderLabels({u"     Pasākumi"_s});
    // Lets eventFilter() turn Enter in the list into an edit.
    lvPasak->installEventFilter(this);

    buJauns = new QPushButton(u"Jauns pasākums"_s, this);
    buJauns->setObjectName(u"buJauns"_s);
    buLabot = new QPushButton(u"Labot pasākumu"_s, this);
    buLabot->setObjectName(u"buLabot"_s);
    buOk = new QPushButton(u"Labi"_s, this);
    buOk->setObjectName(u"buOk"_s);
    buCancel = new QPushButton(u"Atcelt"_s, this);
    buCancel->setObjectName(u"buCancel"_s);
    // Enter in the list edits the selected measure; it must not close the window.
    for (QPushButton *b : {buJauns, buLabot, buOk, buCancel})
        b->setAutoDefault(false);
    markWriting({buJauns, buLabot, buOk});
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(buJauns);
    buttons->addWidget(buLabot);
    buttons->addStretch(1);
    buttons->addWidget(buOk);
    buttons->addWidget(buCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(lvPasak, 1);
    layout->addLayout(buttons);
    resize(820, 520);

    // Created once and reused by every add and edit; askMeasureText() prepares it again before
    // each use.
    fmRisksPasakOne = new TfmRisksPasakOne(this);

    connect(buJauns, &QPushButton::clicked, this, &TfmVRisksPasak::buJaunsClick);
    connect(buLabot, &QPushButton::clicked, this, &TfmVRisksPasak::buLabotClick);
    connect(lvPasak, &QTreeWidget::itemDoubleClicked, this, &TfmVRisksPasak::buLabotClick);
    connect(buOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(buCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmVRisksPasak::fill(const links::RiskTexts &risk, const std::vector<links::MeasureChoice> &measures,
                          const QSet<int> &present)
{
    edFaktors->setText(risk.Faktors);
    edRisks->setText(risk.Risks);
    edCelonis->setText(risk.Celonis);
    edNovertejums->setText(risk.Novertejums);
    // Long texts are shown from their start, not scrolled to the end.
    for (QLineEdit *e : {edFaktors, edRisks, edCelonis, edNovertejums})
        e->setCursorPosition(0);
    // Items from an earlier fill, including ones entered and not yet stored, are dropped.
    lvPasak->clear();
    for (const links::MeasureChoice &measure : measures)
        addItem(measure.RisksPasakID, measure.Pasak, present.contains(measure.RisksPasakID));
}

QTreeWidgetItem *TfmVRisksPasak::addItem(int risksPasakID, const QString &text, bool present)
{
    // Passing the list as parent appends the item at the end of the list.
    auto *item = new QTreeWidgetItem(lvPasak, {text});
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(0, present ? Qt::Checked : Qt::Unchecked);
    // items() reads the key and the present flag back from these roles; new items carry key 0.
    item->setData(0, KeyRole, risksPasakID);
    item->setData(0, PresentRole, present);
    return item;
}

QList<links::MeasureItem> TfmVRisksPasak::items() const
{
    QList<links::MeasureItem> out;
    for (int i = 0; i < lvPasak->topLevelItemCount(); ++i) {
        const QTreeWidgetItem *item = lvPasak->topLevelItem(i);
        // Each item's fields in order: key, text, ticked, and present when filled.
        out.append({item->data(0, KeyRole).toInt(), item->text(0), item->checkState(0) == Qt::Checked,
                    item->data(0, PresentRole).toBool()});
    }
    return out;
}

std::optional<QString> TfmVRisksPasak::askMeasureText(const QString &text)
{
    using Box = TfmRisksPasakOne::Box;
    // The dialog is filled from the risk fields on this window plus the measure text being edited.
    fmRisksPasakOne->prepare(TfmRisksPasakOne::Entry::Measure,
                             {edFaktors->text(), edRisks->text(), edCelonis->text(), edNovertejums->text(), text},
                             TfmRisksPasakOne::Caption::Default);
    // Only the measure is entered here; the risk's texts are shown disabled.
    for (QLineEdit *e : {fmRisksPasakOne->edFaktors, fmRisksPasakOne->edRisks, fmRisksPasakOne->edCelonis,
                         fmRisksPasakOne->edNovertejums})
        e->setEnabled(false);
    // Cancel gives nullopt, so callers can tell it apart from an empty text entered with OK.
    if (user().runModal(fmRisksPasakOne) != QDialog::Accepted)
        return std::nullopt;
    // The text is returned untrimmed; both callers trim it.
    return fmRisksPasakOne->text(Box::Pasak);
}

void TfmVRisksPasak::buJaunsClick()
{
    // A new measure starts from an empty text.
    if (const std::optional<QString> entered = askMeasureText(QString())) {
        const QString text = entered->trimmed();
        bool taken = false;
        // Texts are compared trimmed and case-sensitively, stopping at the first match; for
        // example, " Helmets " is taken when "Helmets" is listed, but "helmets" is not.
        for (int i = 0; i < lvPasak->topLevelItemCount() && !taken; ++i)
            taken = lvPasak->topLevelItem(i)->text(0).trimmed() == text;
        if (taken) {
            showError(u"Kļūda"_s, u"Riskam samazināšanas pasākums ar tādu nosaukumu jau ir ievadīts."_s);
        } else {
            // A new item has key 0 and is neither ticked nor present, until the user ticks it.
            QTreeWidgetItem *item = addItem(0, text, false);
            lvPasak->setCurrentItem(item);
            lvPasak->scrollToItem(item);
        }
    }
    // Focus goes back to the list whether the entry was added, refused or cancelled.
    lvPasak->setFocus();
}

void TfmVRisksPasak::buLabotClick()
{
    // On an empty list nothing happens and no warning is shown.
    if (lvPasak->topLevelItemCount() == 0)
        return;
    const QList<QTreeWidgetItem *> selected = lvPasak->selectedItems();
    if (selected.isEmpty()) {
        showWarning(u"Uzmanību!"_s, u"Izvēlēties no saraksta riska samazināšanas pasākuma vērtību!"_s);
    } else {
        // Only the first selected item is edited.
        QTreeWidgetItem *item = selected.first();
        // The dialog opens on the item's current text.
        if (const std::optional<QString> entered = askMeasureText(item->text(0))) {
            // An edited text is not checked against the other items.
            if (entered->trimmed() != item->text(0).trimmed())
                item->setText(0, entered->trimmed());
        }
    }
    lvPasak->setFocus();
}

void TfmVRisksPasak::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (lvPasak->topLevelItemCount() > 0)
        lvPasak->setCurrentItem(lvPasak->topLevelItem(0));
    lvPasak->setFocus();
}

bool TfmVRisksPasak::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lvPasak && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // When Labot is disabled, Enter is still swallowed and does nothing.
            if (buLabot->isEnabled())
                buLabotClick();
            // Consuming the key stops Enter from reaching the dialog's default button handling.
            return true;
        }
    }
    // Every other event, and every key other than Enter and Return, is handled as usual.
    return QDialog::eventFilter(watched, event);
}

} // namespace risks
