/*
 * Builds the modal window that shows a copied risk factor's catalogue texts and lets the user
 * choose which of its four parts to paste. fill loads the texts and resets the part boxes before a
 * showing, and parts() reads the boxes back through riskParts once the dialog is accepted. OK and
 * Cancel only close the dialog, so the caller decides what to do with the result.
 */
#include "assign/CopyRisks.h"
#include "shell/WriteAccess.h"

#include "shell/DialogButtons.h"
#include "assign/CopyChoice.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// The field is disabled, so it only displays a source text and cannot be edited; the parent widget
// owns it.
QLineEdit *shownField(QWidget *parent, const char *name)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(QString::fromUtf8(name));
    field->setEnabled(false);
    return field;
}

} // namespace

TfmCopyRisks::TfmCopyRisks(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"fmCopyRisks"_s);
    setModal(true);
    setWindowTitle(u"Riska faktora ievietošana"_s);
    resize(600, 0);

    edRisks = shownField(this, "edRisks");
    edCelonis = shownField(this, "edCelonis");
    edNovertejums = shownField(this, "edNovertejums");
    // The four part boxes come from the same helper as the workplace window's, and both windows
    // read them back with riskParts in the same order.
    std::tie(chRNovert, chKait, chPasak, chIAL) = makeRiskPartBoxes(this);

    QHBoxLayout *buttons = okCancelRow(this, buOk, buCancel);
    markWriting(buOk);
    buOk->setText(u"Saglabāt"_s);
    buCancel->setText(u"Atcelt"_s);

    auto *form = new QFormLayout;
    form->addRow(u"Risks:"_s, edRisks);
    form->addRow(u"Riska cēlonis:"_s, edCelonis);
    form->addRow(u"Vērtēšanas kritēriji:"_s, edNovertejums);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    for (QCheckBox *box : {chRNovert, chKait, chPasak, chIAL})
        layout->addWidget(box);
    layout->addLayout(buttons);

    connect(buOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(buCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmCopyRisks::fill(const copypaste::RiskSourceTexts &texts)
{
    edRisks->setText(texts.Risks);
    edCelonis->setText(texts.Celonis);
    edNovertejums->setText(texts.Novertejums);
    // Every box is reset at each fill, so a choice made at an earlier paste does not carry over to
    // the next one.
    for (QCheckBox *box : {chRNovert, chKait, chPasak, chIAL}) {
        box->setChecked(true);
        box->setEnabled(true);
    }
}

copypaste::RiskParts TfmCopyRisks::parts() const
{
    return riskParts({chRNovert, chKait, chPasak, chIAL});
}

// Focus moves to the save button only after the base class has shown the window.
void TfmCopyRisks::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    buOk->setFocus();
}

} // namespace risks
