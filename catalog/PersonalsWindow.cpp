/*
 * Builds the flat personnel catalogue on top of TToolCatalogWindow. A setup gives the Personals
 * grid columns and reports, a query loads all employees ordered by unit and last name, and lookup
 * delegates show unit and position names from two side datasets instead of keys. The two address
 * columns are hidden in the grid and edited in line edits under it: showAddress fills them from
 * the current row and typeAddress writes typed text back into the model. A toolbar action hands
 * the current employee to the main window's equipment view. Deletes are refused while something
 * points to the employee, and closing trims every employee's texts.
 */
#include "catalog/PersonalsWindow.h"
#include "shell/WriteAccess.h"

#include "tree/Workbench.h"
#include "shell/User.h"
#include "catalog/LookupDelegate.h"
#include "catalog/Personnel.h"
#include "data/Connection.h"
#include "data/Dataset.h"
#include "data/Dati.h"
#include "data/Texts.h"
#include "data/DerivedTexts.h"
#include "catalog/ListReports.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScreen>
#include <QStyle>
#include <QToolBar>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// The order of st.columns fixes the grid column indexes that the constants below rely on, so
// inserting or moving a column here shifts them.
ToolCatalogSetup personalsSetup()
{
    // Every column is left aligned and vertically centred; a width of 0 is passed through as
    // given.
    const auto col = [](const char *field, const char *lv, const char *en, int width) {
        return CatalogColumn{QString::fromUtf8(field), QString::fromUtf8(lv), QString::fromUtf8(en), Qt::AlignLeft | Qt::AlignVCenter, width};
    };
    ToolCatalogSetup st;
    st.name = u"fmPersonals"_s;
    st.latvianCaption = u"Personāla saraksts"_s;
    st.englishCaption = u"List of personnel"_s;
    st.gridName = u"gridPersonals"_s;
    st.table = u"Personals"_s;
    // Sizes show as "##.#" and "##": 0 shows nothing.
    const auto size = [&col](const char *field, const char *title, int width, QString (*shown)(const QVariant &)) {
        CatalogColumn c = col(field, title, title, width);
        c.shown = shown;
        return c;
    };
    st.columns = {
        col("Numurs", "Darb.Nr.", "Number", 60),
        col("Uzvards", "Uzvārds", "Last name", 130),
        col("Vards", "Vārds", "First name", 110),
        col("PienDat", "Pieņ.dat.", "Engage date", 85),
        col("PersKods", "Personas kods", "Identity number", 100),
        col("StrVienID", "Struktūrvienība", "Department", 150),
        col("AmatsID", "Amats", "Avocation", 0),
        size("Apavi", "Apavi", 50, shoeSizeText),
        size("Apgerbs", "Apģērbs", 55, clothingSizeText),
        // Edited in the boxes under the grid, not in it.
        col("Adrese1", "Pilsēta, rajons", "City, State", 10),
        col("Adrese2", "Iela, mājas nosaukums", "Street", 10),
    };
    st.latvianDeleteHint = u"Dzēst darbinieku no saraksta"_s;
    st.englishDeleteHint = u"Delete person"_s;
    st.latvianPrintHint = u"Drukāt personāla sarakstu"_s;
    st.englishPrintHint = u"Print personnel list"_s;
    st.report = report::QRrepPersonals;
    st.sheet = report::QRrepPersonalsSheet;
    return st;
}

// The engagement date as dd.mm.yyyy; a date at day zero or before shows as not set.
class EngageDateDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QString displayText(const QVariant &value, const QLocale &) const override
    {
        const QDate d = setDate(value);
        return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString();
    }
};

// These count positions in st.columns: 3 is PienDat, 5 StrVienID, 6 AmatsID, 9 Adrese1 and 10
// Adrese2.
constexpr int dateColumn = 3, unitColumn = 5, positionColumn = 6, adrese1Column = 9, adrese2Column = 10;

// The dataset gets the caller's parent because the window does not exist yet when the base
// constructor receives it; the constructor reparents it to the window. The SQL is built from the
// Dialect so the last-name ordering uses that dialect's latvian expression.
Dataset *personnelQuery(TDM &dm, QObject *parent)
{
    // Empty values sort first on both engines.
    auto *d = new Dataset(dm.ADOConnection1, u"qPersonals"_s, [](const Dialect &dialect) {
        return u"SELECT PersonalsID, StrVienID, AmatsID, Numurs, Vards, Uzvards, PersKods, PienDat, "
                 "Adrese1, Adrese2, Apavi, Apgerbs FROM Personals "
                 "ORDER BY StrVienID NULLS FIRST, %1 NULLS FIRST"_s.arg(dialect.latvian(u"Uzvards"_s));
    }, parent);
    return d;
}

} // namespace

// The code is tested as text, so a null code counts as empty. For example, "Welder" with code
// "7212" gives "Welder (7212)", and "Welder" with no code gives "Welder".
QString shortFullAmats(const QVariant &amats, const QVariant &amatsKods)
{
    const QString code = amatsKods.toString();
    return code.isEmpty() ? amats.toString() : amats.toString() + QStringLiteral(" (") + code + QLatin1Char(')');
}

// ---------------------------------------------------------------------------
// TfmPersonals

TfmPersonals::TfmPersonals(TDM &dm, QWidget *parent)
    : TToolCatalogWindow(personalsSetup(), dm, personnelQuery(dm, parent), parent)
{
    qPersonals = dataset();
    // Moves ownership from the caller's parent to this window, so the dataset goes with the
    // window.
    qPersonals->setParent(this);
    gridPersonals = m_grid;
    // The inherited member keeps its name; only its object name is set to the tbAlfabets spelling.
    tbAkfabets->setObjectName(u"tbAlfabets"_s);
    qStrVien = new Dataset(dm.ADOConnection1, u"qStrVien"_s, [](const Dialect &d) {
        return u"SELECT StrVienID, StrVien FROM StrVien ORDER BY %1 NULLS FIRST"_s.arg(d.latvian(u"StrVien"_s));
    }, this);
    qAmats = new Dataset(dm.ADOConnection1, u"qAmats"_s, [](const Dialect &d) {
        return u"SELECT AmatsID, AmatsKods, Amats FROM Amats ORDER BY %1 NULLS FIRST"_s.arg(d.latvian(u"Amats"_s));
    }, this);
    // My_FullAmats is computed per row and is what the position column's lookup and the equipment
    // heading show.
    qAmats->addCalculatedField(u"My_FullAmats"_s, [](const Dataset &d, int row) -> QVariant {
        return shortFullAmats(d.value(row, u"Amats"_s), d.value(row, u"AmatsKods"_s));
    });
    gridPersonals->setItemDelegateForColumn(
        unitColumn, new LookupDelegate(qStrVien, u"StrVienID"_s, u"StrVien"_s, u"cbStrVien"_s, gridPersonals));
    gridPersonals->setItemDelegateForColumn(
        positionColumn, new LookupDelegate(qAmats, u"AmatsID"_s, u"My_FullAmats"_s, u"cbAmats"_s, gridPersonals));
    // Registers the two key columns against the tables they point to, with the phrase in each
    // language that names the referenced row.
    gridPersonals->catalogModel()->addReference(u"StrVienID"_s, u"StrVien"_s, u"izvēlēto struktūrvienību"_s,
                                                u"the chosen unit"_s);
    gridPersonals->catalogModel()->addReference(u"AmatsID"_s, u"Amats"_s, u"izvēlēto amatu"_s, u"the chosen position"_s);
    gridPersonals->setItemDelegateForColumn(dateColumn, new EngageDateDelegate(gridPersonals));
    // The address columns stay in the model, so the line edits below can read and write them while
    // the grid hides them.
    gridPersonals->setColumnHidden(adrese1Column, true);
    gridPersonals->setColumnHidden(adrese2Column, true);

    tbIALidz = new QAction(style()->standardIcon(QStyle::SP_DriveHDIcon), QString(), this);
    tbIALidz->setObjectName(u"tbIALidz"_s);
    connect(tbIALidz, &QAction::triggered, this, [this] { runCommand([this] { tbIALidzClick(); }); });
    // Enabled only on a stored employee: the dataset is open, no new row is being typed, and the
    // key is above 0. It runs on every scroll and once now for the initial state.
    const auto onEmployee = [this] {
        tbIALidz->setEnabled(qPersonals->isOpen() && !qPersonals->isInserting()
                             && qPersonals->value(u"PersonalsID"_s).toInt() > 0);
    };
    connect(qPersonals, &Dataset::afterScroll, tbIALidz, onEmployee);
    onEmployee();
    // The separator goes before tbPrint and then tbIALidz is inserted before tbPrint, giving the
    // order separator, tbIALidz, tbPrint.
    ToolBar1->insertSeparator(tbPrint);
    ToolBar1->insertAction(tbPrint, tbIALidz);

    m_lbAdrese1 = new QLabel(this);
    m_lbAdrese2 = new QLabel(this);
    edAdrese1 = new QLineEdit(this);
    edAdrese1->setObjectName(u"edAdrese1"_s);
    // The line edit stops typing at these lengths: 30 characters for the first line, 150 for the
    // second.
    edAdrese1->setMaxLength(30);
    edAdrese2 = new QLineEdit(this);
    edAdrese2->setObjectName(u"edAdrese2"_s);
    edAdrese2->setMaxLength(150);
    // What is typed here is stored with the employee's row.
    markWriting({edAdrese1, edAdrese2});
    auto *address = new QGridLayout;
    address->setContentsMargins(6, 6, 6, 6);
    address->addWidget(m_lbAdrese1, 0, 0);
    address->addWidget(edAdrese1, 0, 1);
    address->addWidget(m_lbAdrese2, 1, 0);
    address->addWidget(edAdrese2, 1, 1);
    // Assumes the base window's layout is a QBoxLayout and appends the address grid below what it
    // already holds.
    static_cast<QBoxLayout *>(layout())->addLayout(address);
    // textEdited fires only on user typing, not on the setText calls in showAddress, so filling
    // the boxes does not write back into the row.
    connect(edAdrese1, &QLineEdit::textEdited, this, [this](const QString &t) { typeAddress(u"Adrese1"_s, t); });
    connect(edAdrese2, &QLineEdit::textEdited, this, [this](const QString &t) { typeAddress(u"Adrese2"_s, t); });
    // Refreshed both on a change of current row and on a model reset, so the boxes do not keep the
    // values of a row that a requery replaced.
    connect(gridPersonals->selectionModel(), &QItemSelectionModel::currentChanged, this, &TfmPersonals::showAddress);
    connect(gridPersonals->model(), &QAbstractItemModel::modelReset, this, &TfmPersonals::showAddress);

    // Places the window at the top left of the primary screen's available area; with no screen
    // only the size is set.
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().topLeft());
    resize(1001, 780);
    applyOwnTexts();
}

// Does nothing unless there is a stored employee, the parent is a Workbench, and its
// showEquipmentOf callback is set.
void TfmPersonals::tbIALidzClick()
{
    const int personalsID = qPersonals->value(u"PersonalsID"_s).toInt();
    auto *main = qobject_cast<Workbench *>(parentWidget());
    if (personalsID <= 0 || !main || !main->showEquipmentOf)
        return;
    // "Vārds Uzvārds (darb.nr. - N), position (code)"
    QString heading = qPersonals->value(u"Vards"_s).toString().trimmed() + QLatin1Char(' ')
        + qPersonals->value(u"Uzvards"_s).toString().trimmed();
    const QString number = qPersonals->value(u"Numurs"_s).toString().trimmed();
    if (!number.isEmpty())
        heading += u" (darb.nr. - "_s + number + QLatin1Char(')');
    // The position is looked up in qAmats by the employee's AmatsID. When it is not found (-1) or
    // its text is empty, the heading has no position part. For example, Anna Ozola with number 12
    // and "Welder (7212)" gives "Anna Ozola (darb.nr. - 12), Welder (7212)".
    const int position = qAmats->findRow(u"AmatsID"_s, qPersonals->value(u"AmatsID"_s));
    const QString amats = position < 0 ? QString() : qAmats->value(position, u"My_FullAmats"_s).toString().trimmed();
    if (!amats.isEmpty())
        heading += u", "_s + amats;
    main->showEquipmentOf(heading, personalsID);
}

// tx picks the Latvian or English text. Because this runs again from openData, the texts follow
// the language in effect at each opening.
void TfmPersonals::applyOwnTexts()
{
    tbIALidz->setText(tx(u"Izsniegtie IA līdzekļi"_s, u"Show valid PPD"_s));
    tbIALidz->setToolTip(tbIALidz->text());
    m_lbAdrese1->setText(tx(u"Pilsēta, rajons"_s, u"City, State"_s));
    m_lbAdrese2->setText(tx(u"Iela, mājas nosaukums"_s, u"Street"_s));
}

// The lookup datasets that the unit and position columns display from are loaded first, then the
// employees. A dataset already open is requeried rather than reopened.
void TfmPersonals::openData()
{
    applyOwnTexts();
    for (Dataset *d : {qStrVien, qAmats, qPersonals}) {
        if (d->isOpen())
            d->requery();
        else
            d->open();
    }
}

// Only the two lookup datasets are closed here; this override leaves qPersonals as it is.
void TfmPersonals::closeData()
{
    qStrVien->close();
    qAmats->close();
}

// Reads the hidden address columns of the current row. With no current row (-1), or a row past the
// end after a reset, both boxes are blanked and disabled.
void TfmPersonals::showAddress()
{
    const int row = gridPersonals->currentIndex().row();
    QAbstractItemModel *m = gridPersonals->model();
    const bool onRow = row >= 0 && row < m->rowCount();
    edAdrese1->setText(onRow ? m->index(row, adrese1Column).data(Qt::EditRole).toString() : QString());
    edAdrese2->setText(onRow ? m->index(row, adrese2Column).data(Qt::EditRole).toString() : QString());
    edAdrese1->setEnabled(onRow);
    edAdrese2->setEnabled(onRow);
}

// Typing with no current row is dropped. Any field name other than "Adrese1" goes to the second
// address column.
void TfmPersonals::typeAddress(const QString &field, const QString &text)
{
    const int row = gridPersonals->currentIndex().row();
    if (row < 0)
        return;
    const int column = field == u"Adrese1"_s ? adrese1Column : adrese2Column;
    gridPersonals->model()->setData(gridPersonals->model()->index(row, column), text, Qt::EditRole);
}

// Checks run in order: workplace placement, environment link, issued equipment. The first one that
// holds shows its warning and refuses. Only when none holds is the user asked to confirm.
bool TfmPersonals::deleteRow(int key)
{
    Connection &db = qPersonals->connection();
    const auto refused = [&] {
        if (personPlacedAtWorkplace(db, key)) {
            showWarning(warningTitle(),
                        tx(u"Personu dzēst nevar, jo tas ir piesaistīts darba vietai!"_s,
                           u"Person couldn't be deleted, there are working places connected with it!"_s));
            return true;
        }
        if (personLinkedToEnvironment(db, key)) {
            showWarning(warningTitle(), tx(u"Personu dzēst nevar, jo tas ir piesaistīts darba vietai!"_s,
                                           u"Person couldn't be deleted, there are working area connected to it!"_s));
            return true;
        }
        // Issued equipment keeps its records, which would point nowhere: it
        // is returned or written off first.
        if (personHoldsEquipment(db, key)) {
            showWarning(warningTitle(), tx(u"Personu dzēst nevar, jo tai ir izsniegti IA līdzekļi!"_s,
                                           u"Person couldn't be deleted, there is protective equipment issued to it!"_s));
            return true;
        }
        return false;
    };
    if (refused()
        || !ask(warningTitle(),
                tx(u"Vai tiešām dzēst personu no saraksta?"_s, u"Are you sure to delete person from list?"_s)))
        return false;
    // Checked again where the row is deleted: another user may have placed
    // the person meanwhile.
    if (!deletePerson(db, key)) {
        // Shows which link now blocks the delete. If the recheck finds none, no warning appears,
        // and false is still returned.
        refused();
        return false;
    }
    return true;
}

// The base handles the close first. Trimming runs only when the window has actually closed.
void TfmPersonals::done(int result)
{
    TToolCatalogWindow::done(result);
    if (isVisible())
        return; // the row being typed was refused: the window stays
    // Every employee's texts lose their outer blanks, not only the edited ones.
    runCommand([this] { trimAllPersonnel(qPersonals->connection()); });
}

} // namespace risks
