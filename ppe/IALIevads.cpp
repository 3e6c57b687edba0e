/*
 * Builds the item dialog and moves values between it and an IALidzItem: reset prepares a new item,
 * fill loads a stored one with the pieces already issued, and copyInto writes the boxes back. The
 * "unknown date" check box and the three validity buttons enable or clear the boxes they govern,
 * so copyInto and numberProblem read only the boxes of the chosen mode. Counts pass CountValidator
 * on each key, numberProblem on Saglabāt, and last countProblem, which compares bought pieces with
 * the issued and written-off ones.
 */
#include "ppe/IALIevads.h"
#include "shell/WriteAccess.h"

#include "shell/DialogButtons.h"
#include "shell/User.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QValidator>

#include <limits>
#include <tuple>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// The largest count the stock's fields hold.
constexpr qint64 maxCount = std::numeric_limits<qint32>::max();

// Digits only, at most maxDigits of them (0: any number) and no number above
// the field's range: a key that would go beyond it is refused.
class CountValidator : public QValidator
{
public:
    CountValidator(int maxDigits, QObject *parent) : QValidator(parent), m_maxDigits(maxDigits) {}

    State validate(QString &input, int &) const override
    {
        // Invalid rather than Intermediate makes the box reject the key outright, so typed text
        // never holds a value the field cannot store.
        return countAcceptable(input, m_maxDigits) ? Acceptable : Invalid;
    }

    static bool countAcceptable(const QString &text, int maxDigits)
    {
        // An empty box passes; accept turns empty piece boxes into 0, and boxNumber reads any
        // other empty box as 0.
        if (text.isEmpty())
            return true;
        // The ten-character cap keeps toLongLong below within qint64; maxCount itself has ten
        // digits, so every text within range reaches the range check.
        if ((maxDigits > 0 && text.size() > maxDigits) || text.size() > 10)
            return false;
        // Only ASCII digits, so a sign or space is refused and no count can be negative.
        for (const QChar c : text)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        // Example: 2147483647 passes; 2147483648 also has ten digits but exceeds maxCount and is
        // refused.
        return text.toLongLong() <= maxCount;
    }

private:
    // 0 means no digit cap of its own, leaving only the ten-character and maxCount limits.
    int m_maxDigits;
};

// A box that takes digits only, at most maxDigits of them (0: as many as the
// field's range allows).
QLineEdit *digitsBox(QWidget *parent, const char *name, int maxDigits)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setValidator(new CountValidator(maxDigits, box));
    // The length cap only for boxes with a digit limit; with 0 the validator alone bounds the
    // text.
    if (maxDigits > 0)
        box->setMaxLength(maxDigits);
    // Example: maxDigits 3 gives the tooltip 0 - 999; 0 gives 0 - 2147483647.
    box->setToolTip(maxDigits > 0 ? QStringLiteral("0 - %1").arg(QString(maxDigits, QLatin1Char('9')))
                                  : QStringLiteral("0 - %1").arg(maxCount));
    return box;
}

qint64 boxNumber(const QLineEdit *box)
{
    // An empty box gives 0, since toLongLong returns 0 for text it cannot convert.
    return box->text().toLongLong();
}

QString numberOrEmpty(qint64 value)
{
    // Zero and negative counts show as an empty box, so an item with nothing bought or written off
    // opens with blank counts.
    return value < 1 ? QString() : QString::number(value);
}

} // namespace

const QStringList &TfmIALIevads::letterSizes()
{
    // The blank entry at index 0 stands for no letter size; fill falls back to it for a size not
    // in the list.
    static const QStringList sizes{QString(),        QStringLiteral("XXXS"), QStringLiteral("XXS"),
                                   QStringLiteral("XS"), QStringLiteral("S"),  QStringLiteral("M"),
                                   QStringLiteral("L"),  QStringLiteral("XL"), QStringLiteral("XXL"),
                                   QStringLiteral("XXXL")};
    return sizes;
}

TfmIALIevads::TfmIALIevads(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmIALIevads"));
    setWindowTitle(u"Individuālais aizsardzības līdzeklis"_s);

    edIALidz = new QLineEdit(this);
    edIALidz->setObjectName(QStringLiteral("edIALidz"));
    edIALidz->setMaxLength(150);
    chIegDatNezinams = new QCheckBox(u"Iegādes datums nav zināms"_s, this);
    chIegDatNezinams->setObjectName(QStringLiteral("chIegDatNezinams"));
    dpIegDat = datePicker(this, "dpIegDat");
    edSkaits = digitsBox(this, "edSkaits", 0);
    edLikvidets = digitsBox(this, "edLikvidets", 0);
    rbDerigsLidz = new QRadioButton(u"Derīgs līdz"_s, this);
    rbDerigsLidz->setObjectName(QStringLiteral("rbDerigsLidz"));
    dpDerigums = datePicker(this, "dpDerigums");
    rbPeriods = new QRadioButton(u"Periods"_s, this);
    rbPeriods->setObjectName(QStringLiteral("rbPeriods"));
    // Periods and centimetres take at most three digits; the two piece counts are bounded only by
    // maxCount.
    edPeriods = digitsBox(this, "edPeriods", 3);
    rbNavDerigums = new QRadioButton(u"Derīgums pagaidām netiek ievadīts"_s, this);
    rbNavDerigums->setObjectName(QStringLiteral("rbNavDerigums"));
    // The group makes the three validity buttons exclusive.
    auto *modes = new QButtonGroup(this);
    for (QRadioButton *rb : {rbDerigsLidz, rbPeriods, rbNavDerigums})
        modes->addButton(rb);
    cbAugums = new QComboBox(this);
    cbAugums->setObjectName(QStringLiteral("cbAugums"));
    cbAugums->addItems(letterSizes());
    edIzmers = digitsBox(this, "edIzmers", 3);
    meIALidzApraksts = new QPlainTextEdit(this);
    meIALidzApraksts->setObjectName(QStringLiteral("meIALidzApraksts"));
    // Cuts the description to 250 characters; the setPlainText inside raises textChanged again,
    // which then finds 250 or fewer and stops.
    connect(meIALidzApraksts, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = meIALidzApraksts->toPlainText();
        if (text.size() > 250)
            meIALidzApraksts->setPlainText(text.left(250));
    });

    auto *form = new QGridLayout;
    int row = 0;
    form->addWidget(new QLabel(u"Individuālā aizsardzības līdzekļa nosaukums (150 zīmes):"_s, this), row++, 0, 1, 3);
    form->addWidget(edIALidz, row++, 0, 1, 3);
    form->addWidget(chIegDatNezinams, row++, 0, 1, 3);
    form->addWidget(new QLabel(u"Iegādes datums:"_s, this), row, 0);
    form->addWidget(dpIegDat, row++, 1);
    form->addWidget(new QLabel(u"Iegādāto IAL skaits:"_s, this), row, 0);
    form->addWidget(edSkaits, row, 1);
    form->addWidget(new QLabel(u"(kopā ar likvidētiem IAL)"_s, this), row++, 2);
    form->addWidget(new QLabel(u"Likvidēto IAL skaits:"_s, this), row, 0);
    form->addWidget(edLikvidets, row++, 1);
    form->addWidget(rbDerigsLidz, row, 0);
    form->addWidget(dpDerigums, row++, 1);
    form->addWidget(rbPeriods, row, 0);
    form->addWidget(edPeriods, row, 1);
    form->addWidget(new QLabel(u"mēneši"_s, this), row++, 2);
    form->addWidget(rbNavDerigums, row++, 0, 1, 3);
    form->addWidget(new QLabel(u"Augums"_s, this), row, 0);
    form->addWidget(cbAugums, row++, 1);
    form->addWidget(new QLabel(u"Izmērs (cm)"_s, this), row, 0);
    form->addWidget(edIzmers, row++, 1);
    form->addWidget(new QLabel(u"Apraksts:"_s, this), row++, 0, 1, 3);
    form->addWidget(meIALidzApraksts, row++, 0, 1, 3);

    QHBoxLayout *buttons = okCancelRow(this, buOk, buCancel);
    buOk->setText(u"Saglabāt"_s);
    buCancel->setText(u"Atcelt"_s);
    markWriting(buOk);
    connect(buOk, &QPushButton::clicked, this, &TfmIALIevads::accept);
    connect(buCancel, &QPushButton::clicked, this, &TfmIALIevads::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    resize(480, 470);

    // Connected before reset, so the state reset sets up already runs through these handlers.
    connect(chIegDatNezinams, &QCheckBox::toggled, this, &TfmIALIevads::applyPurchaseDate);
    for (QRadioButton *rb : {rbDerigsLidz, rbPeriods, rbNavDerigums})
        connect(rb, &QRadioButton::toggled, this, [this, rb](bool on) {
            // Only the button turned on reacts, so a change of mode applies the new mode once
            // rather than once per button.
            if (on)
                applyValidityMode();
            Q_UNUSED(rb);
        });
    reset();
}

void TfmIALIevads::applyPurchaseDate()
{
    const bool unknown = chIegDatNezinams->isChecked();
    // While the date is unknown the picker is disabled, and copyInto stores no date whatever it
    // shows.
    dpIegDat->setEnabled(!unknown);
    showDate(dpIegDat, !unknown);
}

void TfmIALIevads::applyValidityMode()
{
    const bool untilDate = rbDerigsLidz->isChecked();
    const bool period = rbPeriods->isChecked();
    dpDerigums->setEnabled(untilDate);
    showDate(dpDerigums, untilDate);
    // Leaving Periods empties its box, so coming back to it starts blank.
    if (!period)
        edPeriods->clear();
    edPeriods->setEnabled(period);
}

void TfmIALIevads::reset()
{
    // -1 issued pieces makes countProblem check bought pieces only against written-off ones.
    m_issued = -1;
    for (QLineEdit *box : {edIALidz, edSkaits, edLikvidets, edPeriods, edIzmers})
        box->clear();
    meIALidzApraksts->clear();
    cbAugums->setCurrentIndex(0);
    dpIegDat->setDate(QDate::currentDate());
    chIegDatNezinams->setChecked(false);
    // setChecked emits no toggled when the state is unchanged, so both apply calls here are made
    // explicitly.
    applyPurchaseDate();
    dpDerigums->setDate(QDate::currentDate());
    rbDerigsLidz->setChecked(true);
    applyValidityMode();
}

void TfmIALIevads::fill(const IALidzItem &item, qint64 issued)
{
    m_issued = issued;
    edIALidz->setText(item.name);
    dpIegDat->setDate(item.iegDat.isValid() ? item.iegDat : QDate::currentDate());
    chIegDatNezinams->setChecked(!item.iegDat.isValid());
    applyPurchaseDate();
    edSkaits->setText(numberOrEmpty(item.skaits));
    edLikvidets->setText(numberOrEmpty(item.likvidets));
    // The stored validity date is shown only when no period is set; otherwise the picker holds
    // today.
    dpDerigums->setDate(item.periods < 1 && item.derigums.isValid() ? item.derigums : QDate::currentDate());
    // A period of one month or more wins over a stored date: periods 12 with a date set opens in
    // Periods mode.
    if (item.periods >= 1)
        rbPeriods->setChecked(true);
    else if (!item.derigums.isValid())
        rbNavDerigums->setChecked(true);
    else
        rbDerigsLidz->setChecked(true);
    // Called even if the chosen button was already on; the period text is set after it.
    applyValidityMode();
    if (item.periods >= 1)
        edPeriods->setText(QString::number(item.periods));
    // An unknown or blank size gives indexOf -1, which max turns into the blank entry.
    cbAugums->setCurrentIndex(std::max(0, int(letterSizes().indexOf(item.augums.trimmed()))));
    edIzmers->setText(numberOrEmpty(item.izmers));
    meIALidzApraksts->setPlainText(item.apraksts);
}

void TfmIALIevads::copyInto(IALidzItem &item) const
{
    // Id and group stay as they were; name, size and description are stored trimmed.
    item.name = edIALidz->text().trimmed();
    item.iegDat = chIegDatNezinams->isChecked() ? QDate() : dpIegDat->date();
    item.skaits = boxNumber(edSkaits);
    item.likvidets = boxNumber(edLikvidets);
    item.izmers = boxNumber(edIzmers);
    // Only the chosen mode's value is kept: the other validity field is cleared, and "not entered"
    // clears both.
    if (rbDerigsLidz->isChecked()) {
        item.derigums = dpDerigums->date();
        item.periods = 0;
    } else if (rbPeriods->isChecked()) {
        item.periods = boxNumber(edPeriods);
        item.derigums = QDate();
    } else {
        item.derigums = QDate();
        item.periods = 0;
    }
    item.augums = cbAugums->currentText().trimmed();
    item.apraksts = meIALidzApraksts->toPlainText().trimmed();
}

QString TfmIALIevads::numberProblem() const
{
    // Text put into a box past its checks (pasted, or set by a program).
    const QList<std::tuple<QLineEdit *, const char *, int>> boxes{{edSkaits, "Iegādāto IAL skaits", 0},
                                                                  {edLikvidets, "Likvidēto IAL skaits", 0},
                                                                  {edPeriods, "Periods", 3},
                                                                  {edIzmers, "Izmērs (cm)", 3}};
    for (const auto &[box, field, digits] : boxes) {
        // A disabled box is not stored, so its text is not checked; the first bad box ends the
        // check.
        if (!box->isEnabled() || CountValidator::countAcceptable(box->text(), digits))
            continue;
        // The bad box gets the focus with its text selected, ready to be typed over.
        box->setFocus();
        box->selectAll();
        // Example: Periods allows up to 999, the piece counts up to 2147483647.
        const QString highest = digits > 0 ? QString(digits, QLatin1Char('9')) : QString::number(maxCount);
        return QStringLiteral("Laukā \"%1\" jābūt veselam skaitlim no 0 līdz %2.")
            .arg(QString::fromUtf8(field), highest);
    }
    return {};
}

void TfmIALIevads::accept()
{
    // Number texts are checked before anything reads them as counts.
    if (const QString problem = numberProblem(); !problem.isEmpty()) {
        showError(QStringLiteral("Kļūda"), problem);
        return;
    }
    // Empty piece boxes are shown as 0, the value boxNumber reads from them.
    for (QLineEdit *box : {edSkaits, edLikvidets}) {
        if (box->text().isEmpty())
            box->setText(QStringLiteral("0"));
    }
    // Example: bought 5 with 3 issued and 4 written off gives 5 < 7, so the dialog stays open; for
    // a new item m_issued is -1 and only written-off pieces count.
    const QString problem = countProblem(boxNumber(edSkaits), m_issued, boxNumber(edLikvidets));
    if (!problem.isEmpty()) {
        showError(QStringLiteral("Kļūda"), problem);
        return;
    }
    QDialog::accept();
}

void TfmIALIevads::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A new item starts at its name, an existing one at its bought count.
    if (edIALidz->text().isEmpty())
        edIALidz->setFocus();
    else
        edSkaits->setFocus();
}

} // namespace risks
