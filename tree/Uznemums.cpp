/*
 * Edits the one organisation record in a modal dialog: address, head and authorised person with
 * their titles, and the risk-assessment method. Every showing reloads through FormShow, which
 * keeps a snapshot in m_read and fills the fields from the taUznemums dataset. OK turns the fields
 * into trimmed texts plus a method decision and passes them with m_read to saveOrganisation. A
 * returned record means another user changed it in between, so the dialog reloads instead of
 * closing.
 */
#include "tree/Uznemums.h"
#include "shell/WriteAccess.h"

#include "shell/DialogButtons.h"
#include "shell/User.h"
#include "tree/UznemumsData.h"
#include "data/Dati.h"
#include "data/Texts.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// Makes a line edit owned by parent, with an object name for lookup and a maximum length in
// characters.
QLineEdit *edit(QWidget *parent, const char *name, int limit)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setMaxLength(limit);
    return e;
}

QLabel *label(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

TfmUznemums::TfmUznemums(TDM &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(u"fmUznemums"_s);
    setModal(true);

    // The address takes up to 100 characters, each title and name up to 25.
    edAdrese = edit(this, "edAdrese", 100);
    edVadAmats = edit(this, "edVadAmats", 25);
    edVadUzvards = edit(this, "edVadUzvards", 25);
    edPersAmats = edit(this, "edPersAmats", 25);
    edPersUzvards = edit(this, "edPersUzvards", 25);
    // At least forty widths of 'm' in the dialog's font: with a 9-pixel 'm' the field is at least
    // 360 pixels wide.
    edAdrese->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('m')) * 40);
    cNovertMet = new QComboBox(this);
    cNovertMet->setObjectName(u"cNovertMet"_s);
    // Typing is allowed but never adds an item, so a typed text that matches no entry leaves
    // chosenMethodEntry at -1.
    cNovertMet->setEditable(true);
    cNovertMet->setInsertPolicy(QComboBox::NoInsert);
    // An entry's position plus one is the stored method number, so the order must match
    // riskMethodText: the first entry is method 1.
    cNovertMet->addItems({u"1.Riska matrica (I) (Booth), 1994)"_s, u"2.Riska matrica (III) (Geronimo, 2001)"_s,
                          u"3.Riska matrica (II) (Geronimo, 2001)"_s});

    lbAdrese = label(this, "lbAdrese");
    lbVadAmats = label(this, "lbVadAmats");
    lbVadUzvards = label(this, "lbVadUzvards");
    lbPersAmats = label(this, "lbPersAmats");
    lbPersUzvards = label(this, "lbPersUzvards");
    lbNovertMet = label(this, "lbNovertMet");
    // Set only here and not in setTexts, so it reads the same in both languages.
    lbNovertMet->setText(u"Riska novērtēšanas metode"_s);
    lbPadoms = label(this, "lbPadoms");
    lbPadoms->setWordWrap(true);
    lbPadoms->setFrameShape(QFrame::StyledPanel);
    lbPadoms->setMargin(6);
    // Hidden until setGuide(true); the fixed-size layout below then grows the dialog to fit it.
    lbPadoms->hide();

    auto *form = new QFormLayout;
    form->addRow(lbAdrese, edAdrese);
    form->addRow(lbVadAmats, edVadAmats);
    form->addRow(lbVadUzvards, edVadUzvards);
    form->addRow(lbPersAmats, edPersAmats);
    form->addRow(lbPersUzvards, edPersUzvards);
    form->addRow(lbNovertMet, cNovertMet);

    // setTexts below writes to buOk and buCancel, so this row has to be built before it runs.
    QHBoxLayout *buttons = okCancelRow(this, buOk, buCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbPadoms);
    layout->addLayout(form);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTexts();

    markWriting(buOk);
    connect(buOk, &QPushButton::clicked, this, &TfmUznemums::buOkClick);
    connect(buCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Each tx call is given the Latvian and the English text; rerunning this on every show picks up a
// language change between showings.
void TfmUznemums::setTexts()
{
    setWindowTitle(tx(u"Organizācija"_s, u"Company"_s));
    lbAdrese->setText(tx(u"Organizācijas adrese"_s, u"Company address"_s));
    lbVadAmats->setText(tx(u"Vadītāja amats"_s, u"Manager job title"_s));
    lbVadUzvards->setText(tx(u"Vārds, uzvārds"_s, u"Surname"_s));
    lbPersAmats->setText(tx(u"Pilnvarotās personas amats"_s, u"Authorized person job title"_s));
    lbPersUzvards->setText(tx(u"Vārds, uzvārds"_s, u"Surname"_s));
    buOk->setText(tx(u"Labi"_s, u"Ok"_s));
    buCancel->setText(tx(u"Atcelt"_s, u"Cancel"_s));
    lbPadoms->setText(tx(u"Datubāzē vēl nav organizācijas datu. Sāciet ar tiem: adrese, vadītājs, pilnvarotā "
                          "persona un riska novērtēšanas metode. Organizācijas nosaukumu ievada "
                          "\"Darbības → Iestatījumi\", struktūrvienības un darbiniekus \"Dati → "
                          "Struktūrvienības un personāls\"."_s,
                         u"The database holds no company details yet. Start with them: address, manager, "
                          "authorized person and risk assessment method. The company name is entered in "
                          "\"Action → Settings\", departments and employees in \"Data → List of departments "
                          "and personnel\"."_s));
}

void TfmUznemums::setGuide(bool on)
{
    lbPadoms->setVisible(on);
}

// Looks the edit text up among the items exactly: a text equal to the second entry gives 1, and an
// empty or altered text gives -1.
int TfmUznemums::chosenMethodEntry() const
{
    return cNovertMet->findText(cNovertMet->currentText(), Qt::MatchExactly);
}

void TfmUznemums::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    runCommand([this] { FormShow(); });
}

void TfmUznemums::FormShow()
{
    setTexts();
    // When screen() is null the dialog keeps its position.
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    Dataset *t = m_dm.taUznemums;
    // Read afresh: the record may have been saved since the table was opened.
    if (t->isOpen())
        t->requery();
    else
        t->open();
    // The snapshot is taken after the dataset is refreshed; buOkClick hands it to
    // saveOrganisation, which writes only while the stored record still equals it.
    m_read = readOrganisation(m_dm.ADOConnection1);
    t->setCurrentRow(t->isEmpty() ? -1 : 0);
    edAdrese->setText(t->value(u"Adrese"_s).toString());
    edVadAmats->setText(t->value(u"VadAmats"_s).toString());
    edVadUzvards->setText(t->value(u"VadUzvards"_s).toString());
    edPersAmats->setText(t->value(u"PersAmats"_s).toString());
    edPersUzvards->setText(t->value(u"PersUzvards"_s).toString());
    const int method = t->value(u"NovertMetode"_s).toInt();
    // A stored 1 to 3 picks entry 0 to 2; 0, the value while no method is chosen, or any other
    // number picks none.
    cNovertMet->setCurrentIndex(method >= 1 && method <= cNovertMet->count() ? method - 1 : -1);
    // With no entry chosen, the edit text is emptied so that chosenMethodEntry reads -1 until the
    // user picks an entry.
    if (cNovertMet->currentIndex() < 0)
        cNovertMet->setEditText(QString());
    edAdrese->setFocus();
}

void TfmUznemums::buOkClick()
{
    OrganisationRecord texts;
    texts.Adrese = edAdrese->text().trimmed();
    texts.VadAmats = edVadAmats->text().trimmed();
    texts.VadUzvards = edVadUzvards->text().trimmed();
    texts.PersAmats = edPersAmats->text().trimmed();
    texts.PersUzvards = edPersUzvards->text().trimmed();

    // Traced: stored 0 and entry 1 sets method 2 without asking; stored 1 and entry 2 asks, and
    // yes sets 3 and clears the assessments, while no keeps 1 but still saves the texts; entry -1
    // or an unchanged entry keeps the stored method.
    const int stored = m_read.NovertMetode;
    const int entry = chosenMethodEntry();
    int newMethod = 0;
    bool clearAssessments = false;
    if (entry >= 0 && stored != entry + 1) {
        if (stored == 0) {
            newMethod = entry + 1;
        } else if (ask(u"Uzmanību!"_s, u"Mainīta Riska novērtēšanas matrica!\nVisi iepriekšējie riska novērtēšanas "
                                         "dati tiks DZĒSTI.\n\nVai turpināt?"_s)) {
            newMethod = entry + 1;
            clearAssessments = true;
        }
    }
    // saved starts false and is set only inside the command, so if the command does not run to its
    // end the dialog stays open.
    bool saved = false;
    std::optional<OrganisationRecord> storedNow;
    runCommand([&] {
        storedNow = saveOrganisation(m_dm.ADOConnection1, m_read, texts, newMethod, clearAssessments);
        saved = !storedNow;
        m_dm.taUznemums->requery();
    });
    if (storedNow) {
        // Another user saved the record meanwhile: shown as it is now.
        showChangedMeanwhile({});
        // FormShow also renews m_read, so the next OK compares with the record as it is stored
        // now.
        FormShow();
        return;
    }
    if (saved)
        accept();
}

} // namespace risks
