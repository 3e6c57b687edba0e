/*
 * Selection window for the report of protective equipment issued to personnel: either all
 * employees of one unit or one employee of that unit. FormShow copies the main window's state,
 * fills the unit box from its names and loads that unit's employees. Each later unit change
 * reloads the employee box, whose keys are kept in m_employeeKeys at the same positions. request
 * maps both combo indexes back to keys, and buSkatitClick checks that the key the mode needs is
 * set before handing the request to deliverReport.
 */
#include "ppe/DrPersIAlidz.h"

#include "shell/Named.h"
#include "shell/User.h"
#include "data/Dati.h"
#include "ppe/PpeReports.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

TfmDrPersIAlidz::TfmDrPersIAlidz(TDM &dm, QWidget *parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("fmDrPersIAlidz"));
    // Latvian in both interface languages.
    setWindowTitle(u"Datu atlase par personālam izsniegtiem IA līdzekļiem"_s);
    auto *layout = new QVBoxLayout(this);
    rbStrVien = named(new QRadioButton(u"Visi struktūrvienības darbinieki"_s, this), "rbStrVien");
    cbStrVien = named(new QComboBox(this), "cbStrVien");
    rbPersonals = named(new QRadioButton(u"Darbinieks no izvēlētās struktūrvienības"_s, this), "rbPersonals");
    cbPersonals = named(new QComboBox(this), "cbPersonals");
    cbStrVien->setMinimumWidth(360);
    cbStrVien->setMaxVisibleItems(25);
    cbPersonals->setMaxVisibleItems(25);
    auto *modes = new QButtonGroup(this);
    modes->addButton(rbStrVien);
    modes->addButton(rbPersonals);
    rbStrVien->setChecked(true);
    chDat = named(new QCheckBox(u"Drukāt dat."_s, this), "chDat");
    chVisasGrupas = named(new QCheckBox(u"Iekļaut atskaitē VISAS darbiniekam piesaistītās IA līdzekļu grupas"_s, this),
                          "chVisasGrupas");
    chParaksts = named(new QCheckBox(u"Drukāt darbinieka paraksta vietu par saņemšanu"_s, this), "chParaksts");
    for (QWidget *w : std::initializer_list<QWidget *>{rbStrVien, cbStrVien, rbPersonals, cbPersonals, chDat,
                                                       chVisasGrupas, chParaksts})
        layout->addWidget(w);
    const SelectionButtons buttons =
        SelectionButtons::add(this, layout, [this](bool preview) { buSkatitClick(preview); });
    buSkatit = buttons.buSkatit;
    buDrukat = buttons.buDrukat;
    buCancel = buttons.buCancel;

    // A unit chosen by the user reloads the employees through runCommand; the refill in FormShow
    // is kept quiet by a signal blocker and calls the reload directly instead.
    connect(cbStrVien, &QComboBox::currentIndexChanged, this, [this] { runCommand([this] { cbStrVienChange(); }); });
    // The two radio buttons are in one exclusive group, so a switch either way toggles rbStrVien,
    // and this one connection catches both directions.
    connect(rbStrVien, &QRadioButton::toggled, this, &TfmDrPersIAlidz::modeChanged);
}

void TfmDrPersIAlidz::FormShow(const PpeMainState &state)
{
    m_state = state;
    {
        // Blocked so that clearing and refilling the box fires no currentIndexChanged, which would
        // reload the employees several times; cbStrVienChange runs once afterwards.
        const QSignalBlocker quiet(cbStrVien);
        cbStrVien->clear();
        cbStrVien->addItems(state.unitNames);
        // unitNames and unitKeys are parallel lists, name i for key i. indexOf gives -1 when
        // strVienID is not among the keys, which leaves no unit chosen and an empty employee box.
        cbStrVien->setCurrentIndex(int(state.unitKeys.indexOf(state.strVienID)));
    }
    cbStrVienChange();
    // The employee box is usable only when state.nodeSelected is set.
    cbPersonals->setEnabled(state.nodeSelected);
    chDat->setChecked(true);
    chVisasGrupas->setChecked(false);
    chParaksts->setChecked(false);
    // Applied last, so the employee choice and the signature option match the mode kept from the
    // previous showing.
    modeChanged();
}

void TfmDrPersIAlidz::cbStrVienChange()
{
    const int index = cbStrVien->currentIndex();
    // The keys and the box are cleared together so that they keep the same length and order.
    m_employeeKeys.clear();
    cbPersonals->clear();
    // An index outside the keys, including -1 for no unit, leaves both the box and the key list
    // empty.
    if (index < 0 || index >= m_state.unitKeys.size())
        return;
    for (const auto &[key, name] : report::readUnitEmployees(m_dm.ADOConnection1, m_state.unitKeys.at(index))) {
        m_employeeKeys << key;
        cbPersonals->addItem(name);
    }
    // No employee is chosen at first, so request gives personalsID 0 until the user picks one.
    cbPersonals->setCurrentIndex(-1);
}

void TfmDrPersIAlidz::modeChanged()
{
    // The receipt is signed by one employee: it has no place in the unit's list.
    if (rbStrVien->isChecked()) {
        cbPersonals->setCurrentIndex(-1);
        chParaksts->setChecked(false);
        chParaksts->setEnabled(false);
    } else {
        chParaksts->setEnabled(true);
    }
}

report::PersIALidzRequest TfmDrPersIAlidz::request() const
{
    report::PersIALidzRequest r;
    r.scope = rbPersonals->isChecked() ? report::PersIALidzRequest::Scope::Employee
                                       : report::PersIALidzRequest::Scope::Unit;
    const int unit = cbStrVien->currentIndex();
    // An index outside the key lists maps to 0, the value that buSkatitClick treats as nothing
    // chosen.
    r.strVienID = unit >= 0 && unit < m_state.unitKeys.size() ? m_state.unitKeys.at(unit) : 0;
    const int employee = cbPersonals->currentIndex();
    r.personalsID = employee >= 0 && employee < m_employeeKeys.size() ? m_employeeKeys.at(employee) : 0;
    r.printDate = chDat->isChecked();
    r.allGroups = chVisasGrupas->isChecked();
    // Also tied to the scope, so a leftover tick never reaches a unit report.
    r.signature = chParaksts->isChecked() && r.scope == report::PersIALidzRequest::Scope::Employee;
    r.context = m_state.context;
    return r;
}

void TfmDrPersIAlidz::buSkatitClick(bool preview)
{
    const report::PersIALidzRequest r = request();
    // Only the key the mode needs is checked: strVienID in unit mode, personalsID in employee
    // mode. E.g. employee mode with a unit chosen but no employee gives personalsID 0 and the
    // warning.
    const bool chosen = r.scope == report::PersIALidzRequest::Scope::Unit ? r.strVienID > 0 : r.personalsID > 0;
    if (!chosen) {
        showWarning(u"Uzmanību!"_s, u"Vērtību izvēle ir obligāta!"_s);
        return;
    }
    const Connection &db = m_dm.ADOConnection1;
    deliverReport([&](const report::ReportRun &run) { return report::buildPersIALidz(db, r, run); }, r.context,
                  preview,
                  [&](report::SheetSink &sink) { return report::persIALidzSheet(db, r, sink); });
}

} // namespace risks
