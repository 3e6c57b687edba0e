/*
 * Modal dialog that shows and edits the organisation record: the address, the manager, the
 * authorised person and the risk assessment method. On each show it reloads the record from the
 * taUznemums dataset and fills the fields. On OK it saves the trimmed texts through
 * saveOrganisation. When a method was already set, changing it needs the user's confirmation and
 * also clears all risk assessments.
 */
#include "app/Uznemums.h"

#include "app/DialogButtons.h"
#include "app/User.h"
#include "app/UznemumsData.h"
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

namespace risks {

namespace {

QString s(const char *text)
{
    return QString::fromUtf8(text);
}

QLineEdit *edit(QWidget *parent, const char *name, int limit)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    // Typing stops at the given length: 100 characters for the address and 25 for the other texts.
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
    setObjectName(s("fmUznemums"));
    setModal(true);

    edAdrese = edit(this, "edAdrese", 100);
    edVadAmats = edit(this, "edVadAmats", 25);
    edVadUzvards = edit(this, "edVadUzvards", 25);
    edPersAmats = edit(this, "edPersAmats", 25);
    edPersUzvards = edit(this, "edPersUzvards", 25);
    // The width is about 40 widths of the letter 'm' in the dialog font, so it follows the font
    // size.
    edAdrese->setMinimumWidth(fontMetrics().horizontalAdvance(QLatin1Char('m')) * 40);
    cNovertMet = new QComboBox(this);
    cNovertMet->setObjectName(s("cNovertMet"));
    cNovertMet->setEditable(true);
    // The list can be typed into, but typed text is never added as an item, and chosenMethodEntry
    // only accepts an exact match.
    cNovertMet->setInsertPolicy(QComboBox::NoInsert);
    cNovertMet->addItems({s("1.Riska matrica (I) (Booth), 1994)"), s("2.Riska matrica (III) (Geronimo, 2001)"),
                          s("3.Riska matrica (II) (Geronimo, 2001)")});

    lbAdrese = label(this, "lbAdrese");
    lbVadAmats = label(this, "lbVadAmats");
    lbVadUzvards = label(this, "lbVadUzvards");
    lbPersAmats = label(this, "lbPersAmats");
    lbPersUzvards = label(this, "lbPersUzvards");
    lbNovertMet = label(this, "lbNovertMet");
    lbNovertMet->setText(s("Riska novērtēšanas metode"));

    auto *form = new QFormLayout;
    form->addRow(lbAdrese, edAdrese);
    form->addRow(lbVadAmats, edVadAmats);
    form->addRow(lbVadUzvards, edVadUzvards);
    form->addRow(lbPersAmats, edPersAmats);
    form->addRow(lbPersUzvards, edPersUzvards);
    form->addRow(lbNovertMet, cNovertMet);

    QHBoxLayout *buttons = okCancelRow(this, buOk, buCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // The dialog keeps the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setTexts();

    connect(buOk, &QPushButton::clicked, this, &TfmUznemums::buOkClick);
    connect(buCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmUznemums::setTexts()
{
    setWindowTitle(tx(s("Organizācija"), s("Company")));
    lbAdrese->setText(tx(s("Organizācijas adrese"), s("Company address")));
    lbVadAmats->setText(tx(s("Vadītāja amats"), s("Manager job title")));
    lbVadUzvards->setText(tx(s("Vārds, uzvārds"), s("Surname")));
    lbPersAmats->setText(tx(s("Pilnvarotās personas amats"), s("Authorized person job title")));
    lbPersUzvards->setText(tx(s("Vārds, uzvārds"), s("Surname")));
    buOk->setText(tx(s("Labi"), s("Ok")));
    buCancel->setText(tx(s("Atcelt"), s("Cancel")));
}

int TfmUznemums::chosenMethodEntry() const
{
    // This is the item index of the shown text, or -1 when typed text matches no item. Index 0
    // stands for stored method 1.
    return cNovertMet->findText(cNovertMet->currentText(), Qt::MatchExactly);
}

void TfmUznemums::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Loading errors become message boxes instead of escaping from the show event, and the dialog
    // still appears.
    runCommand([this] { FormShow(); });
}

void TfmUznemums::FormShow()
{
    setTexts();
    if (QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    Dataset *t = m_dm.taUznemums;
    // Read afresh: the record may have been saved since the table was opened.
    if (t->isOpen())
        t->requery();
    else
        t->open();
    // With no rows there is no current row; otherwise the first row is taken as the organisation
    // record.
    t->setCurrentRow(t->isEmpty() ? -1 : 0);
    edAdrese->setText(t->value(s("Adrese")).toString());
    edVadAmats->setText(t->value(s("VadAmats")).toString());
    edVadUzvards->setText(t->value(s("VadUzvards")).toString());
    edPersAmats->setText(t->value(s("PersAmats")).toString());
    edPersUzvards->setText(t->value(s("PersUzvards")).toString());
    const int method = t->value(s("NovertMetode")).toInt();
    // Stored methods are 1-based, so 2 selects item index 1. A 0, or a number past the item count,
    // selects nothing and the edit text is cleared.
    cNovertMet->setCurrentIndex(method >= 1 && method <= cNovertMet->count() ? method - 1 : -1);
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

    // The stored method comes from the dataset row loaded when the dialog was shown.
    const int stored = m_dm.taUznemums->value(s("NovertMetode")).toInt();
    const int entry = chosenMethodEntry();
    int newMethod = 0;
    bool clearAssessments = false;
    // Example: stored method 1 with the second item chosen gives entry 1, so 2 differs and the
    // user is asked. Yes saves method 2 and clears the assessments, while No saves the texts only.
    // With no stored method (0) the choice is saved without asking. No matching item (-1), or the
    // same method, leaves the stored method as it is.
    if (entry >= 0 && stored != entry + 1) {
        if (stored == 0) {
            newMethod = entry + 1;
        } else if (ask(s("Uzmanību!"), s("Mainīta Riska novērtēšanas matrica!\nVisi iepriekšējie riska novērtēšanas "
                                         "dati tiks DZĒSTI.\n\nVai turpināt?"))) {
            newMethod = entry + 1;
            clearAssessments = true;
        }
    }
    bool saved = false;
    runCommand([&] {
        saveOrganisation(m_dm.ADOConnection1, texts, newMethod, clearAssessments);
        // This is set right after the save. A failing save keeps the dialog open with its message,
        // while a failing requery after a good save still closes the dialog.
        saved = true;
        m_dm.taUznemums->requery();
    });
    if (saved)
        accept();
}

} // namespace risks
