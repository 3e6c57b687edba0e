/*
 * Edits one Personals row in a modal dialog. openRecord reads the row into the boxes and keeps a
 * readPerson snapshot in m_read; openNew empties everything and sets m_personalsId to 0. accept
 * gathers typedValues and hands them with m_read to savePerson, reloading instead of closing when
 * the save reports the stored row changed meanwhile. Each of the six dates carries a flag in
 * m_dateSet: an unset date is hidden under a read-only blank that placeMarks lays over the picker,
 * and it is written as not set. setUnits must come before openRecord or openNew, because both look
 * the unit up in m_unitIds.
 */
#include "catalog/PersOne.h"
#include "shell/ChangeFollower.h"
#include "shell/WriteAccess.h"

#include "shell/DialogButtons.h"
#include "shell/User.h"
#include "catalog/CatalogGrid.h"
#include "catalog/Personnel.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/Texts.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

// Same order as dateCaptions, dpDates and the column indices in openRecord; index i means the same
// date everywhere.
const char *const TfmPersOne::dateFields[dateCount] = {"PienDat",      "DatMedParbPed", "DatMedParbNak",
                                                      "DatKaitigums", "DatApstakli",   "DatPielikums"};

namespace {

// Indexed like dateFields; decoded as UTF-8 when the labels are built.
const char *const dateCaptions[TfmPersOne::dateCount] = {
    "Pieņemšanas datums",
    "Pēdējās medicīniskās apskates datums",
    "Nākošās medicīniskās apskates datums",
    "Pieņemšanas datums kaitīgos apstākļos",
    "Pieņemšanas datums īpašajos apstākļos",
    "Pieņemšanas datums pēc 3.pielikuma",
};

// The length caps what can be typed, so a text longer than the column never reaches the save; the
// object name lets the box be found by name.
QLineEdit *textBox(QWidget *parent, const char *name, int length)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setMaxLength(length);
    return e;
}

// A size typed into its box: empty stays empty; anything else must be a
// number from 0 to 99.
QVariant sizeValue(const QString &typed, const QString &caption)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return QVariant();
    bool ok = false;
    // A comma is read as the decimal point, so " 42,5 " gives 42.5, while "100" or "4x" throw
    // InputError, which accept shows as a warning.
    const double value = QLocale::c().toDouble(QString(text).replace(QLatin1Char(','), QLatin1Char('.')), &ok);
    if (!ok || value < 0 || value > 99)
        throw InputError(tx(u"Lauka \"%1\" vērtībai jābūt no 0 līdz 99."_s, u"The value of \"%1\" must be from 0 to 99."_s)
                             .arg(caption));
    return value;
}

} // namespace

// m_db is held by reference, so the connection must outlive the dialog.
TfmPersOne::TfmPersOne(Connection &db, QWidget *parent) : QDialog(parent), m_db(db)
{
    setObjectName(QStringLiteral("fmPersOne"));
    setWindowTitle(u"Darbinieka dati"_s);
    setMinimumWidth(560);

    cbStrVienPers = new QComboBox(this);
    cbStrVienPers->setObjectName(QStringLiteral("cbStrVienPers"));
    edNumurs = textBox(this, "edNumurs", 6);
    edVards = textBox(this, "edVards", 100);
    edUzvards = textBox(this, "edUzvards", 150);
    edPersKods = textBox(this, "edPersKods", 12);
    edAdrese1 = textBox(this, "edAdrese1", 30);
    edAdrese2 = textBox(this, "edAdrese2", 150);
    cbAmats = new QComboBox(this);
    cbAmats->setObjectName(QStringLiteral("cbAmats"));
    cbAmats->setMaxVisibleItems(15);
    edApavi = textBox(this, "edApavi", 4);
    edApgerbs = textBox(this, "edApgerbs", 2);

    auto *form = new QFormLayout;
    form->addRow(u"Struktūrvienība"_s, cbStrVienPers);
    form->addRow(u"Darbinieka numurs:"_s, edNumurs);
    form->addRow(u"Vārds"_s, edVards);
    form->addRow(u"Uzvārds"_s, edUzvards);
    form->addRow(u"Personas kods"_s, edPersKods);
    form->addRow(u"Pilsēta, rajons"_s, edAdrese1);
    form->addRow(u"Iela, mājas nosaukums"_s, edAdrese2);
    form->addRow(u"Amats"_s, cbAmats);
    auto *sizes = new QHBoxLayout;
    sizes->addWidget(edApavi);
    sizes->addSpacing(12);
    sizes->addWidget(new QLabel(u"Apģērba izmērs"_s, this));
    sizes->addWidget(edApgerbs);
    sizes->addStretch(1);
    form->addRow(u"Apavu izmērs"_s, sizes);

    auto *rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);

    auto *dates = new QGridLayout;
    // For each date this builds a picker, the blank laid over it and a clear button; the lambdas
    // capture i so each button and calendar acts on its own date.
    for (int i = 0; i < dateCount; ++i) {
        const QString field = QLatin1String(dateFields[i]);
        dpDates[i] = new QDateEdit(this);
        dpDates[i]->setObjectName(QStringLiteral("dp") + field);
        dpDates[i]->setCalendarPopup(true);
        dpDates[i]->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        // The blank laid over the picker's text while the date is not set.
        edDateMarks[i] = new QLineEdit(dpDates[i]);
        edDateMarks[i]->setObjectName(QStringLiteral("ed") + field);
        // Read-only, frameless and out of the focus chain, so it only covers the text and cannot
        // be typed into or tabbed to.
        edDateMarks[i]->setReadOnly(true);
        edDateMarks[i]->setFrame(false);
        edDateMarks[i]->setFocusPolicy(Qt::NoFocus);
        buDateClear[i] = new QToolButton(this);
        buDateClear[i]->setObjectName(QStringLiteral("bu") + field);
        buDateClear[i]->setText(QStringLiteral("X"));
        // Clearing only drops the flag; the picker keeps its date, so the calendar reopens on it.
        connect(buDateClear[i], &QToolButton::clicked, this, [this, i] { clearDate(i); });
        // Closing the calendar with a day picked makes the date count.
        connect(dpDates[i]->calendarWidget(), &QCalendarWidget::clicked, this, [this, i] { setDateSet(i, true); });
        // activated covers picking with the keyboard; changing the date in any other way leaves
        // the flag as it was.
        connect(dpDates[i]->calendarWidget(), &QCalendarWidget::activated, this, [this, i] { setDateSet(i, true); });
        dates->addWidget(new QLabel(QString::fromUtf8(dateCaptions[i]), this), i, 0);
        dates->addWidget(dpDates[i], i, 1);
        dates->addWidget(buDateClear[i], i, 2);
    }
    dates->setColumnStretch(1, 1);

    lbCitsLietotajs = changedByAnotherUserNote(this);
    // What is typed is never replaced; the user is told when the stored
    // record no longer is the one the dialog opened with.
    new ChangeFollower(this, {QStringLiteral("Personals")}, [this](const ChangeSet &change) {
        // Only an opened existing record is checked; a new one has id 0 and an empty snapshot, so
        // changes by others are ignored.
        if (m_personalsId && !m_read.isEmpty() && change.mayTouchRow(QStringLiteral("Personals"), m_personalsId))
            runCommand([this] { lbCitsLietotajs->setVisible(storedRecordChanged()); });
        return true;
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lbCitsLietotajs);
    layout->addLayout(form);
    layout->addWidget(rule);
    layout->addLayout(dates);
    // okCancelRow fills buSaglabat and buAtcelt through their references, so the texts can only be
    // set after it.
    layout->addLayout(okCancelRow(this, buSaglabat, buAtcelt));
    buSaglabat->setText(u"Saglabāt"_s);
    buAtcelt->setText(u"Atcelt"_s);
    markWriting(buSaglabat);
    // Goes to the overridden accept, which keeps the dialog open when the save does not go
    // through.
    connect(buSaglabat, &QPushButton::clicked, this, &TfmPersOne::accept);
    connect(buAtcelt, &QPushButton::clicked, this, &QDialog::reject);
}

// ids[i] is the key of names[i]; chosenUnit relies on this pairing.
void TfmPersOne::setUnits(const QStringList &names, const QStringList &ids)
{
    cbStrVienPers->clear();
    cbStrVienPers->addItems(names);
    m_unitIds = ids;
}

int TfmPersOne::chosenUnit() const
{
    const int i = cbStrVienPers->currentIndex();
    // With ids {"4","7","9"} and the third name chosen this gives 9; no selection (-1) or an index
    // past the keys gives 0.
    return i >= 0 && i < m_unitIds.size() ? m_unitIds.at(i).toInt() : 0;
}

void TfmPersOne::loadPositions(const QVariant &current)
{
    cbAmats->clear();
    // The blank first item carries null data, so currentData yields a null AmatsID when no
    // position is chosen.
    cbAmats->addItem(QString(), QVariant()); // no position
    // Positions are sorted by the dialect's Latvian ordering of the name.
    Rows q = m_db.exec(
        QStringLiteral("SELECT AmatsID, Amats FROM Amats ORDER BY %1").arg(m_db.dialect().latvian(QStringLiteral("Amats"))));
    while (q.next())
        cbAmats->addItem(q.value(1).toString(), q.value(0).toInt());
    // A stored position that is no longer listed gives -1 from findData and falls back to the
    // blank item.
    const int at = current.isNull() ? 0 : cbAmats->findData(current.toInt());
    cbAmats->setCurrentIndex(at < 0 ? 0 : at);
}

void TfmPersOne::openRecord(int personalsId)
{
    Rows q = m_db.exec(
        QStringLiteral("SELECT PersonalsID, StrVienID, AmatsID, Numurs, Vards, Uzvards, PersKods, PienDat, MedApsk, "
                       "Adrese1, Adrese2, DatKaitigums, DatApstakli, DatPielikums, DatMedParbPed, DatMedParbNak, "
                       "Apavi, Apgerbs FROM Personals WHERE PersonalsID = ?"),
        {personalsId});
    // Nothing has been changed yet, so a missing row leaves the dialog's state as it was.
    if (!q.next())
        throw DbError(u"Darbinieks nav atrasts."_s);
    m_personalsId = personalsId;
    // The snapshot is read separately from the shown values; savePerson and storedRecordChanged
    // compare against it.
    m_read = readPerson(m_db, personalsId);
    lbCitsLietotajs->hide();
    // A unit missing from m_unitIds gives -1, leaving the selector empty, so chosenUnit is 0 and
    // accept refuses to save.
    const int unit = m_unitIds.indexOf(q.value(1).toString());
    cbStrVienPers->setCurrentIndex(unit);
    edNumurs->setText(q.value(3).toString());
    edVards->setText(q.value(4).toString());
    edUzvards->setText(q.value(5).toString());
    edPersKods->setText(q.value(6).toString());
    edAdrese1->setText(q.value(9).toString());
    edAdrese2->setText(q.value(10).toString());
    const QVariant apavi = q.value(16);
    // C locale with one decimal: 42.5 shows as "42.5" and 43 as "43.0", which sizeValue reads back
    // unchanged.
    edApavi->setText(apavi.isNull() ? QString() : QLocale::c().toString(apavi.toDouble(), 'f', 1));
    edApgerbs->setText(q.value(17).isNull() ? QString() : QString::number(q.value(17).toInt()));
    loadPositions(q.value(2));
    const int columns[dateCount] = {7, 14, 15, 11, 12, 13};
    for (int i = 0; i < dateCount; ++i) {
        const QDate d = setDate(q.value(columns[i]));
        // A picker cannot be empty, so an unset date shows today under its blank.
        dpDates[i]->setDate(d.isValid() ? d : QDate::currentDate());
        setDateSet(i, d.isValid());
    }
}

// True when the row is gone or any field in the snapshot now differs; fields only in the fresh
// read are not compared.
bool TfmPersOne::storedRecordChanged() const
{
    const QVariantMap now = readPerson(m_db, m_personalsId);
    if (now.isEmpty())
        return true; // deleted
    for (auto it = m_read.cbegin(); it != m_read.cend(); ++it)
        if (!Connection::sameStoredValue(QStringLiteral("Personals"), it.key(), it.value(), now.value(it.key())))
            return true;
    return false;
}

void TfmPersOne::openNew(int strVienId)
{
    lbCitsLietotajs->hide();
    // Id 0 and an empty snapshot mark the record as new for the save and for the change follower.
    m_personalsId = 0;
    m_read.clear();
    // A unit not in the list leaves the selector empty, and saving then asks for a unit.
    cbStrVienPers->setCurrentIndex(m_unitIds.indexOf(QString::number(strVienId)));
    for (QLineEdit *e : {edNumurs, edVards, edUzvards, edPersKods, edAdrese1, edAdrese2, edApavi, edApgerbs})
        e->clear();
    loadPositions(QVariant());
    for (int i = 0; i < dateCount; ++i) {
        dpDates[i]->setDate(QDate::currentDate());
        setDateSet(i, false);
    }
}

QDate TfmPersOne::date(int i) const
{
    // An unset date gives a null QDate, whatever the picker shows.
    return m_dateSet[i] ? dpDates[i]->date() : QDate();
}

void TfmPersOne::clearDate(int i)
{
    setDateSet(i, false);
}

void TfmPersOne::pickDate(int i, const QDate &date)
{
    dpDates[i]->setDate(date);
    // Emitting the calendar's clicked signal after setting the date takes the same path as a
    // user's click, so the flag is set by the connection made in the constructor.
    emit dpDates[i]->calendarWidget()->clicked(date);
}

void TfmPersOne::setDateSet(int i, bool set)
{
    m_dateSet[i] = set;
    edDateMarks[i]->setVisible(!set);
    placeMarks();
}

void TfmPersOne::placeMarks()
{
    // Over the picker's text, leaving its drop-down button free.
    for (int i = 0; i < dateCount; ++i) {
        // Inset by 2 pixels and 24 short on the right for the drop-down button: a 200×24 picker
        // gets a 174×20 blank at (2,2).
        const QRect r = dpDates[i]->rect().adjusted(2, 2, -24, -2);
        edDateMarks[i]->setGeometry(r);
    }
}

void TfmPersOne::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // The pickers are resized by the layout, so the blanks must be placed again.
    placeMarks();
}

void TfmPersOne::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Layout sizes are final once shown, so the blanks are placed here too.
    placeMarks();
    edNumurs->setFocus();
}

QVariantMap TfmPersOne::typedValues() const
{
    // Keys are the Personals column names; the dates use dateFields. Either size can throw
    // InputError, which reaches accept.
    QVariantMap v;
    v.insert(QStringLiteral("StrVienID"), chosenUnit());
    v.insert(QStringLiteral("AmatsID"), cbAmats->currentData());
    v.insert(QStringLiteral("Numurs"), storedForm(edNumurs->text()));
    v.insert(QStringLiteral("Vards"), storedForm(edVards->text()));
    v.insert(QStringLiteral("Uzvards"), storedForm(edUzvards->text()));
    v.insert(QStringLiteral("PersKods"), storedForm(edPersKods->text()));
    v.insert(QStringLiteral("Adrese1"), storedForm(edAdrese1->text()));
    v.insert(QStringLiteral("Adrese2"), storedForm(edAdrese2->text()));
    v.insert(QStringLiteral("Apavi"), sizeValue(edApavi->text(), u"Apavu izmērs"_s));
    v.insert(QStringLiteral("Apgerbs"), sizeValue(edApgerbs->text(), u"Apģērba izmērs"_s));
    for (int i = 0; i < dateCount; ++i)
        v.insert(QLatin1String(dateFields[i]), dateValue(m_dateSet[i], dpDates[i]->date()));
    return v;
}

void TfmPersOne::accept()
{
    // An employee always belongs to one of the listed units.
    if (chosenUnit() <= 0) {
        showWarning(errorTitle(), u"Izvēlieties struktūrvienību."_s);
        cbStrVienPers->setFocus();
        return;
    }
    // savePerson gets the current id (0 for a new employee), the snapshot and the typed values; an
    // InputError leaves the dialog open with the typing kept, any other exception passes on.
    PersonSave saved;
    try {
        saved = savePerson(m_db, m_personalsId, m_read, typedValues());
    } catch (const InputError &e) {
        showWarning(errorTitle(), e.message());
        return;
    }
    if (saved.storedNow) {
        // Another user changed the employee meanwhile: the window shows the
        // record as stored now, and saving again starts from it.
        openRecord(m_personalsId);
        showChangedMeanwhile({});
        return;
    }
    // For a new employee this is the new key, which the caller reads through personalsId.
    m_personalsId = saved.key;
    QDialog::accept();
}

QString TfmPersOne::employeeName() const
{
    return personName(edVards->text(), edUzvards->text());
}

} // namespace risks
