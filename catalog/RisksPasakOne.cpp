/*
 * Builds a dialog for one risk-catalogue entry with five label and line-edit pairs: factor, risk,
 * cause, criteria and reduction measure. The constructor creates the pairs from the boxes table.
 * prepare() fills them, then chooses which are hidden, read-only or editable from the entry kind.
 * Box state lives only in the widgets: setBoxState writes it and boxState reads it back. showEvent
 * and accept rely on that to pick the box that gets focus and to check the editable boxes against
 * the schema's field lengths before the dialog may close.
 */
#include "catalog/RisksPasakOne.h"
#include "shell/WriteAccess.h"

#include "shell/User.h"
#include "data/Schema.h"
#include "data/Texts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// Names one box: its edit and label object names, its caption, and the schema table and field
// whose length limits its text.
struct BoxInfo
{
    const char *edit;
    const char *label;
    const char *caption;
    const char *table;
    const char *field;
};

// In box order: factor, risk, cause, criteria, measure.
constexpr BoxInfo boxes[] = {
    {"edFaktors", "lbFaktors", "Faktors:", "Faktors", "Faktors"},
    {"edRisks", "lbRisks", "Risks:", "Risks", "Risks"},
    {"edCelonis", "lbCelonis", "Cēlonis:", "Risks", "Celonis"},
    {"edNovertejums", "lbNovertejums", "Vērtēšanas kritēriji:", "Risks", "Novertejums"},
    {"edPasak", "lbPasak", "Riska samaz.pasākums:", "RisksPasak", "Pasak"},
};

// Indexes boxes by the enum's integer value, so boxes must stay in the order of the Box
// enumerators; for example Box::Celonis is 2, which gives the "edCelonis" entry.
const BoxInfo &info(TfmRisksPasakOne::Box box)
{
    return boxes[int(box)];
}

// Returns 0 when the schema knows neither the table nor the field, and tooLong treats 0 as no
// limit.
int fieldLength(TfmRisksPasakOne::Box box)
{
    const schema::Table *t = schema::table(QString::fromLatin1(info(box).table));
    const schema::Field *f = t ? t->field(QString::fromLatin1(info(box).field)) : nullptr;
    return f ? f->length : 0;
}

// The order tooLong checks the boxes in, so the first too-long box in this order is the one
// reported and focused.
constexpr TfmRisksPasakOne::Box allBoxes[] = {TfmRisksPasakOne::Box::Faktors, TfmRisksPasakOne::Box::Risks,
                                              TfmRisksPasakOne::Box::Celonis, TfmRisksPasakOne::Box::Novertejums,
                                              TfmRisksPasakOne::Box::Pasak};

} // namespace

TfmRisksPasakOne::TfmRisksPasakOne(QWidget *parent) : QDialog(parent)
{
    setObjectName(u"fmRisksPasakOne"_s);
    // Gives the window a title before prepare() sets the caption for the entry kind.
    setCaption(Caption::Default);
    setMinimumWidth(640);

    auto *grid = new QGridLayout;
    // Pointers to the member pointers let the loop assign the members themselves; index i matches
    // boxes[i] and becomes grid row i.
    QLabel **labels[] = {&lbFaktors, &lbRisks, &lbCelonis, &lbNovertejums, &lbPasak};
    QLineEdit **edits[] = {&edFaktors, &edRisks, &edCelonis, &edNovertejums, &edPasak};
    // Five is the number of entries in boxes and in the two arrays above.
    for (int i = 0; i < 5; ++i) {
        *labels[i] = new QLabel(QString::fromUtf8(boxes[i].caption), this);
        (*labels[i])->setObjectName(QString::fromLatin1(boxes[i].label));
        *edits[i] = new QLineEdit(this);
        (*edits[i])->setObjectName(QString::fromLatin1(boxes[i].edit));
        (*labels[i])->setBuddy(*edits[i]);
        // Labels go in column 0 and edits in column 1.
        grid->addWidget(*labels[i], i, 0);
        grid->addWidget(*edits[i], i, 1);
    }
    // Only the edit column stretches, so extra width goes to the boxes.
    grid->setColumnStretch(1, 1);

    buSaglabat = new QPushButton(u"Saglabāt"_s, this);
    buSaglabat->setObjectName(u"buSaglabat"_s);
    // As the default button, Enter in any box triggers it and so runs the length check in
    // accept().
    buSaglabat->setDefault(true);
    buAtcelt = new QPushButton(u"Atcelt"_s, this);
    buAtcelt->setObjectName(u"buAtcelt"_s);
    markWriting(buSaglabat);
    // Connected to the overriding accept(), so saving goes through the length check; Atcelt closes
    // with no check.
    connect(buSaglabat, &QPushButton::clicked, this, &TfmRisksPasakOne::accept);
    connect(buAtcelt, &QPushButton::clicked, this, &TfmRisksPasakOne::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(buSaglabat);
    buttons->addWidget(buAtcelt);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    // The stretch keeps the buttons at the bottom when prepare() hides some of the rows.
    layout->addStretch();
    layout->addLayout(buttons);
}

// Maps a Box to its edit; the trailing null is reached only for a value outside the enum.
QLineEdit *TfmRisksPasakOne::edit(Box box) const
{
    switch (box) {
    case Box::Faktors: return edFaktors;
    case Box::Risks: return edRisks;
    case Box::Celonis: return edCelonis;
    case Box::Novertejums: return edNovertejums;
    case Box::Pasak: return edPasak;
    }
    return nullptr;
}

QLabel *TfmRisksPasakOne::label(Box box) const
{
    switch (box) {
    case Box::Faktors: return lbFaktors;
    case Box::Risks: return lbRisks;
    case Box::Celonis: return lbCelonis;
    case Box::Novertejums: return lbNovertejums;
    case Box::Pasak: return lbPasak;
    }
    return nullptr;
}

// Example: Entry::Risk makes the factor read-only, makes risk, cause and criteria editable, and
// hides the measure.
void TfmRisksPasakOne::prepare(Entry entry, const Texts &texts, Caption caption)
{
    edFaktors->setText(texts.Faktors);
    edRisks->setText(texts.Risks);
    edCelonis->setText(texts.Celonis);
    edNovertejums->setText(texts.Novertejums);
    edPasak->setText(texts.Pasak);

    // One state shared by the three risk boxes: editable when entering a risk, read-only under a
    // measure, and hidden for a factor.
    const BoxState riskBoxes = entry == Entry::Risk ? BoxState::Editable
                             : entry == Entry::Measure ? BoxState::ReadOnly
                                                       : BoxState::Hidden;
    setBoxState(Box::Faktors, entry == Entry::Factor ? BoxState::Editable : BoxState::ReadOnly);
    setBoxState(Box::Risks, riskBoxes);
    setBoxState(Box::Celonis, riskBoxes);
    setBoxState(Box::Novertejums, riskBoxes);
    setBoxState(Box::Pasak, entry == Entry::Measure ? BoxState::Editable : BoxState::Hidden);
    setCaption(caption);
}

void TfmRisksPasakOne::setBoxState(Box box, BoxState state)
{
    QLineEdit *e = edit(box);
    const bool shown = state != BoxState::Hidden;
    e->setVisible(shown);
    label(box)->setVisible(shown);
    // Hidden boxes are made read-only as well, so only Editable leaves a box writable.
    e->setReadOnly(state != BoxState::Editable);
    // Read-only boxes can still be scrolled and copied from, but Tab passes them by.
    e->setFocusPolicy(state == BoxState::Editable ? Qt::StrongFocus : Qt::ClickFocus);
}

// Uses isHidden, which reports an explicit hide, instead of isVisible; this gives the right answer
// before the dialog is shown, when isVisible would be false for every box.
TfmRisksPasakOne::BoxState TfmRisksPasakOne::boxState(Box box) const
{
    const QLineEdit *e = edit(box);
    if (e->isHidden())
        return BoxState::Hidden;
    return e->isReadOnly() ? BoxState::ReadOnly : BoxState::Editable;
}

void TfmRisksPasakOne::setCaption(Caption caption)
{
    switch (caption) {
    case Caption::Default:
        setWindowTitle(u"Riska samazināšanas pasākums"_s);
        break;
    case Caption::New:
        setWindowTitle(u"Jauns riska samazināšanas pasākums"_s);
        break;
    case Caption::Edit:
        setWindowTitle(u"Riska samazināšanas pasākuma labošana"_s);
        break;
    }
}

// Fields in Texts declaration order, untrimmed.
TfmRisksPasakOne::Texts TfmRisksPasakOne::texts() const
{
    return {edFaktors->text(), edRisks->text(), edCelonis->text(), edNovertejums->text(), edPasak->text()};
}

QString TfmRisksPasakOne::text(Box box) const
{
    return edit(box)->text();
}

void TfmRisksPasakOne::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Called after the base event so the dialog shrinks or grows to fit the rows that prepare()
    // left visible.
    adjustSize();
    // The name box being entered: the measure, else the risk, else the factor.
    for (Box box : {Box::Pasak, Box::Risks, Box::Faktors}) {
        // Example: for Entry::Measure only Pasak is editable, so it gets focus; for Entry::Factor
        // both Pasak and Risks are skipped and Faktors gets focus.
        if (boxState(box) == BoxState::Editable) {
            edit(box)->setFocus();
            break;
        }
    }
}

// Checks only editable boxes. Example: a field of length 100 and a box whose trimmed text is 120
// characters long set the message to report 120 against 100 and return that box's edit.
QLineEdit *TfmRisksPasakOne::tooLong(QString *message) const
{
    for (Box box : allBoxes) {
        if (boxState(box) != BoxState::Editable)
            continue;
        // Leading and trailing spaces are not counted against the limit.
        const qsizetype length = text(box).trimmed().size();
        const int limit = fieldLength(box);
        if (limit > 0 && length > limit) {
            QString name = label(box)->text();
            // Every caption in boxes ends in a colon, which the message leaves out.
            name.chop(1); // the colon
            *message = tx(u"Teksts laukā \"%1\" ir par garu: %2 zīmes, atļautas ne vairāk kā %3."_s
                              .arg(name).arg(length).arg(limit),
                          u"The text in \"%1\" is too long: %2 characters, at most %3 allowed."_s
                              .arg(name).arg(length).arg(limit));
            // The edit is returned so accept() can put focus back on it.
            return edit(box);
        }
    }
    return nullptr;
}

void TfmRisksPasakOne::accept()
{
    QString message;
    // Any editable box over its field length keeps the dialog open, shows the message and focuses
    // that box.
    if (QLineEdit *e = tooLong(&message)) {
        showWarning(warningTitle(), message);
        e->setFocus();
        return;
    }
    // Reached only when every editable box fits its field.
    QDialog::accept();
}

} // namespace risks
