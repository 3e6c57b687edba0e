/*
 * Builds the modal window that lets the user rename, recount and redescribe a pasted workplace,
 * and choose which of its workers, their instructions and tools, and its risk factors with their
 * parts go along. Two master boxes, chDarb and chRisks, drive their dependants through follow.
 * fill loads the source and then applies both masters, so the dependants match before any click.
 * After acceptance the caller reads fields() and parts().
 */
#include "assign/CopyVieta.h"
#include "shell/WriteAccess.h"

#include "shell/DialogButtons.h"
#include "assign/CopyChoice.h"

#include <QCheckBox>
#include <QEvent>
#include <QFormLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// Ticking a master ticks and enables every dependant; unticking clears and disables them, so no
// dependant stays ticked under an unticked master.
void follow(bool on, std::initializer_list<QCheckBox *> dependants)
{
    for (QCheckBox *box : dependants) {
        box->setChecked(on);
        box->setEnabled(on);
    }
}

} // namespace

TfmCopyVieta::TfmCopyVieta(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"fmCopyVieta"_s);
    setModal(true);
    setWindowTitle(u"Darba vietas ievietošana"_s);

    edVieta = new QLineEdit(this);
    edVieta->setObjectName(u"edVieta"_s);
    edVieta->setMaxLength(250);
    edSkaits = new QLineEdit(this);
    edSkaits->setObjectName(u"edSkaits"_s);
    // Three characters of digits keep the count within 0 to 999, or empty.
    edSkaits->setMaxLength(3);
    // Digits only; a count left empty reads as 0.
    edSkaits->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), edSkaits));
    // The window watches its own count field so that eventFilter sees the field's focus loss.
    edSkaits->installEventFilter(this);
    meApraksts = new QPlainTextEdit(this);
    meApraksts->setObjectName(u"meApraksts"_s);

    chDarb = copyCheckBox(this, "chDarb", "Ievietot darbiniekus ");
    chInstr = copyCheckBox(this, "chInstr", "Ievietot darbiniekiem piesaistītās instrukcijas");
    chInstrum = copyCheckBox(this, "chInstrum", "Ievietot darbiniekiem piesaistītos instrumentus");
    chRisks = copyCheckBox(this, "chRisks", "Ievietot darba vietas riskus");
    std::tie(chRNovert, chKait, chPasak, chIAL) = makeRiskPartBoxes(this);

    QHBoxLayout *buttons = okCancelRow(this, buOk, buCancel);
    markWriting(buOk);
    buOk->setText(u"Saglabāt"_s);
    buCancel->setText(u"Atcelt"_s);

    auto *form = new QFormLayout;
    form->addRow(u"Darba vietas nosaukums"_s, edVieta);
    form->addRow(u"Darba vietu skaits"_s, edSkaits);
    form->addRow(u"Darba vietas apraksts"_s, meApraksts);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    for (QCheckBox *box : {chDarb, chInstr, chInstrum, chRisks, chRNovert, chKait, chPasak, chIAL})
        layout->addWidget(box);
    // The indent shows which boxes hang from chDarb and which from chRisks.
    for (QCheckBox *box : {chInstr, chInstrum, chRNovert, chKait, chPasak, chIAL})
        box->setContentsMargins(20, 0, 0, 0);
    layout->addLayout(buttons);

    // clicked is emitted on user clicks but not by setChecked, which is why fill calls both
    // handlers itself.
    connect(chDarb, &QCheckBox::clicked, this, [this] { chDarbClick(); });
    connect(chRisks, &QCheckBox::clicked, this, [this] { chRisksClick(); });
    connect(buOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(buCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmCopyVieta::fill(const copypaste::WorkplaceSource &source)
{
    edVieta->setText(source.Vieta);
    meApraksts->setPlainText(source.Apraksts);
    edSkaits->setText(source.Skaits);
    // A workplace without placements or risks leaves that master unticked and disabled.
    chDarb->setChecked(source.hasPlacements);
    chDarb->setEnabled(source.hasPlacements);
    chRisks->setChecked(source.hasRisks);
    chRisks->setEnabled(source.hasRisks);
    // Both handlers run after both masters are set; for example, a source with placements but no
    // risks ends with chInstr and chInstrum ticked and all four risk parts unticked and disabled.
    chDarbClick();
    chRisksClick();
}

void TfmCopyVieta::chDarbClick()
{
    follow(chDarb->isChecked(), {chInstr, chInstrum});
}

void TfmCopyVieta::chRisksClick()
{
    follow(chRisks->isChecked(), {chRNovert, chKait, chPasak, chIAL});
}

copypaste::WorkplaceFields TfmCopyVieta::fields() const
{
    return {edVieta->text(), meApraksts->toPlainText(), edSkaits->text()};
}

copypaste::WorkplaceParts TfmCopyVieta::parts() const
{
    copypaste::WorkplaceParts p;
    p.workers = chDarb->isChecked();
    // Instructions and tools count only when workers are copied, whatever their own boxes show.
    p.instructions = p.workers && chInstr->isChecked();
    p.tools = p.workers && chInstrum->isChecked();
    p.risks = chRisks->isChecked();
    // The risk parts are read without a chRisks check, unlike instructions and tools above.
    p.riskParts = riskParts({chRNovert, chKait, chPasak, chIAL});
    return p;
}

void TfmCopyVieta::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    buOk->setFocus();
}

// Only a focus loss from an empty count field is handled; for example, clearing "12" and tabbing
// away leaves "0". The event then still goes to the base class.
bool TfmCopyVieta::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edSkaits && event->type() == QEvent::FocusOut && edSkaits->text().isEmpty())
        edSkaits->setText(u"0"_s);
    return QDialog::eventFilter(watched, event);
}

} // namespace risks
