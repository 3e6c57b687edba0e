/*
 * Finds where an employee works, either by picking a name from the combo or by typing the start of
 * an employee number. Two radio buttons switch between the combo and a line edit. Each button
 * turned on shows one input and hides and empties the other, so only the visible input can hold a
 * value. The empty-input check, its message and the query all follow whichever button is checked.
 */
#include "search/MekletPers.h"

#include "tree/Workbench.h"
#include "tree/WorkplaceTree.h"
#include "data/Dati.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>

namespace risks {

TfmMekletPers::TfmMekletPers(Workbench &main)
    : TSearchWindow(main, "fmMekletPers", QStringLiteral("Meklēt darbinieku"), "cbPers",
                    {QStringLiteral("Nav ievadīts darbinieka uzvārds!"),
                     QStringLiteral("Darbinieks darba vietās nav atrasts!"),
                     QStringLiteral("Darbinieks struktūrvienības darba vietās nav atrasts!"),
                     QStringLiteral("Darbinieka meklēšana nav iespējama, jo galvenajā sarakstā ieslēgts režīms "
                                    "<Nerādīt darbiniekus>!"),
                     QStringLiteral("Darbinieks nav atrasts!")})
{
    cbPers = combo;
    RadioButton1 = new QRadioButton(QStringLiteral("Pēc uzvārda"), this);
    RadioButton1->setObjectName(QStringLiteral("RadioButton1"));
    RadioButton2 = new QRadioButton(QStringLiteral("Pēc numura"), this);
    RadioButton2->setObjectName(QStringLiteral("RadioButton2"));
    edNum = new QLineEdit(this);
    edNum->setObjectName(QStringLiteral("edNum"));
    inputRow->addWidget(RadioButton1);
    inputRow->addWidget(RadioButton2);
    inputRow->addWidget(cbPers, 1);
    inputRow->addWidget(edNum, 1);

    connect(edNum, &QLineEdit::textChanged, this, &TfmMekletPers::inputChanged);
    // Choosing an option by mouse, keyboard or script.
    connect(RadioButton1, &QRadioButton::toggled, this, [this](bool on) { if (on) bySurname(); });
    connect(RadioButton2, &QRadioButton::toggled, this, [this](bool on) { if (on) byNumber(); });
}

void TfmMekletPers::bySurname()
{
    edNum->hide();
    // Clearing the number keeps a hidden, stale number from counting as input.
    edNum->clear();
    cbPers->show();
    cbPers->setFocus();
}

void TfmMekletPers::byNumber()
{
    cbPers->hide();
    // Dropping both the selection and the edit text leaves no hidden name behind when searching by
    // number.
    cbPers->setCurrentIndex(-1);
    cbPers->setEditText(QString());
    edNum->show();
    edNum->setFocus();
}

void TfmMekletPers::prepare()
{
    TSearchWindow::prepare();
    {
        // Signals are blocked so that resetting to search by surname neither runs bySurname, which
        // would move focus, nor reports the cleared number as an edit. The visibility that
        // bySurname would set is applied by hand below.
        const QSignalBlocker quiet1(RadioButton1);
        const QSignalBlocker quiet2(edNum);
        edNum->clear();
        RadioButton1->setChecked(true);
    }
    edNum->hide();
    cbPers->show();
}

QList<SearchCandidate> TfmMekletPers::readCandidates()
{
    return readEmployeeCandidates(DM->ADOConnection1);
}

QWidget *TfmMekletPers::emptyInput()
{
    if (!RadioButton2->isChecked())
        return TSearchWindow::emptyInput();
    // By number, the line edit is returned when it is blank after trimming; null means input is
    // present.
    return edNum->text().trimmed().isEmpty() ? edNum : nullptr;
}

QString TfmMekletPers::missingInputMessage() const
{
    return RadioButton2->isChecked() ? QStringLiteral("Nav ievadīts darbinieka numurs!")
                                     : TSearchWindow::missingInputMessage();
}

QList<SearchRow> TfmMekletPers::search(int key, int strVienID)
{
    if (RadioButton2->isChecked())
        return findPlaces(DM->ADOConnection1, SearchKind::EmployeeNumber, 0, edNum->text().trimmed(), strVienID);
    return findPlaces(DM->ADOConnection1, SearchKind::Employee, key, {}, strVienID);
}

bool TfmMekletPers::mainTreeShowsItems() const
{
    return m_main.chPersonals->isChecked();
}

bool TfmMekletPers::matches(int level, int key, const TTreeNodeData &node) const
{
    return level == 1 ? node.VideID == key : node.VPersonalsID == key;
}

} // namespace risks
