/*
 * Builds the scope choice shared by report windows (every record, one unit, or one working
 * environment within a unit) and turns it into a report::Scope and a SQL condition. show() loads a
 * main-window snapshot and picks the starting option. Changing the unit reloads that unit's
 * environments from the Vide table, with their keys kept in parallel. scope() checks the choice
 * and builds the Scope, and scopeCondition makes the WHERE text and its bound values. show() must
 * run before scope(), since the unit keys and the language come from its state.
 */
#include "reports/scope/ScopeChoice.h"

#include "shell/User.h"
#include "data/Connection.h"
#include "print/ReportShape.h"
#include "data/DerivedTexts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>

namespace risks {

namespace report {

QString scopeCondition(const Scope &scope, QVariantList &values)
{
    QStringList parts;
    // The unit filter applies to the Unit and Environment kinds but is left out when strVienID is
    // 0. For example, an Environment scope with unit 3 and environment 12 gives "Vide.StrVienID=?
    // AND Vide.VideID=?" and appends 3 and 12 to values. The All kind gives an empty string and no
    // values.
    if (scope.kind != ScopeKind::All && scope.strVienID) {
        parts << QStringLiteral("Vide.StrVienID=?");
        values << scope.strVienID;
    }
    if (scope.kind == ScopeKind::Environment) {
        parts << QStringLiteral("Vide.VideID=?");
        values << scope.videID;
    }
    return parts.join(QStringLiteral(" AND "));
}

} // namespace report

ScopeChoice::ScopeChoice(const Connection &db, QWidget *parent, const char *unitListName,
                         const char *environmentListName, const Captions &captions)
    : QObject(parent), m_db(db), m_captions(captions)
{
    m_box = new QGroupBox(parent);
    auto *grid = new QGridLayout(m_box);
    const auto option = [&](const QString &caption, const char *name) {
        auto *rb = new QRadioButton(caption, m_box);
        rb->setObjectName(QString::fromLatin1(name));
        return rb;
    };
    rbAll = option(captions.all, "rbAll");
    rbStrVien = option(captions.unit, "rbStrVien");
    rbVide = option(captions.environment, "rbVide");
    unitList = new QComboBox(m_box);
    unitList->setObjectName(QString::fromLatin1(unitListName));
    environmentList = new QComboBox(m_box);
    environmentList->setObjectName(QString::fromLatin1(environmentListName));
    for (QComboBox *list : {unitList, environmentList})
        list->setMinimumWidth(280);
    grid->addWidget(rbAll, 0, 0);
    grid->addWidget(rbStrVien, 1, 0);
    grid->addWidget(unitList, 1, 1);
    grid->addWidget(rbVide, 2, 0);
    grid->addWidget(environmentList, 2, 1);
    grid->setColumnStretch(1, 1);

    // Every toggle, on or off, refreshes which lists are visible.
    for (QRadioButton *rb : {rbAll, rbStrVien, rbVide})
        connect(rb, &QRadioButton::toggled, this, &ScopeChoice::showLists);
    // A new unit index reloads the environment list.
    connect(unitList, &QComboBox::currentIndexChanged, this, &ScopeChoice::unitChanged);
}

void ScopeChoice::show(const SelectionMainState &state, bool preselect)
{
    m_state = state;
    const bool english = state.context.english;
    // An empty English caption falls back to the Latvian one.
    const auto caption = [english](const QString &lv, const QString &en) { return english && !en.isEmpty() ? en : lv; };
    rbAll->setText(caption(m_captions.all, m_captions.allEn));
    rbStrVien->setText(caption(m_captions.unit, m_captions.unitEn));
    rbVide->setText(caption(m_captions.environment, m_captions.environmentEn));

    // m_showing stops unitChanged from reloading environments for each intermediate index while
    // the list is refilled; unitChanged is then called once for the final index.
    m_showing = true;
    unitList->clear();
    unitList->addItems(state.unitNames);
    unitList->setCurrentIndex(preselect ? state.unitIndex : -1);
    m_showing = false;
    unitChanged();
    // A selected tree node chooses the environment option even without a preselected unit; in that
    // case the environment list stays empty until a unit is chosen.
    if (state.nodeLevel >= 0)
        rbVide->setChecked(true);
    else if (preselect && unitList->currentIndex() >= 0)
        rbStrVien->setChecked(true);
    else
        rbAll->setChecked(true);
    // Called explicitly because setChecked emits toggled only when the state changes.
    showLists();
}

void ScopeChoice::showLists()
{
    // The unit list shows for both the unit and environment options, and the environment list only
    // for the latter.
    unitList->setVisible(!rbAll->isChecked());
    environmentList->setVisible(rbVide->isChecked());
}

void ScopeChoice::unitChanged()
{
    if (m_showing)
        return;
    environmentList->clear();
    m_environmentIDs.clear();
    const int unit = unitList->currentIndex();
    if (unit < 0)
        return;
    // value() gives 0 for an index with no key.
    const int strVienID = m_state.unitIDs.value(unit);
    // Environments are ordered by the dialect's latvian() expression and then by key. Their keys
    // are kept in m_environmentIDs at the same index as the combo items.
    report::readRows(m_db,
                     QStringLiteral("SELECT VideID, Vide FROM Vide WHERE StrVienID=? ORDER BY %1 NULLS FIRST, VideID")
                         .arg(m_db.dialect().latvian(QStringLiteral("Vide"))),
                     {strVienID}, [this](const auto &q) {
                         m_environmentIDs << q.value(0).toInt();
                         environmentList->addItem(plainText(q.value(1)));
                     });
    // The main tree's environment is preselected when its unit is shown.
    int chosen = -1;
    // findText gives -1 when the name is absent, which leaves no environment chosen.
    if (unit == m_state.unitIndex && m_state.nodeLevel >= 0)
        chosen = environmentList->findText(m_state.environmentNodeText, Qt::MatchExactly);
    environmentList->setCurrentIndex(chosen);
}

std::optional<report::Scope> ScopeChoice::scope() const
{
    const bool english = m_state.context.english;
    const auto refuse = [&](QComboBox *focus, const char *lv, const char *en) {
        showError(english ? QStringLiteral("Error") : QStringLiteral("Kļūda"),
                  english ? QString::fromUtf8(en) : QString::fromUtf8(lv));
        focus->setFocus();
        // Returning nullopt lets each caller return the lambda's result as a
        // std::optional<report::Scope>.
        return std::nullopt;
    };
    report::Scope scope;
    // The every-record option needs no list choice, so the default-constructed Scope is returned
    // as it is.
    if (rbAll->isChecked())
        return scope;
    const int unit = unitList->currentIndex();
    if (rbStrVien->isChecked()) {
        if (unit < 0)
            return refuse(unitList, "Struktūrvienības izvēle ir obligāta!", "Department must be selected!");
        scope.kind = report::ScopeKind::Unit;
        scope.strVienID = m_state.unitIDs.value(unit);
        return scope;
    }
    // Any other state falls through to the environment option, which needs both a unit and an
    // environment.
    const int environment = environmentList->currentIndex();
    if (unit < 0 || environment < 0)
        return refuse(environmentList, "Darba vides izvēle ir obligāta!", "Working area must be selected!");
    scope.kind = report::ScopeKind::Environment;
    scope.strVienID = m_state.unitIDs.value(unit);
    scope.videID = m_environmentIDs.value(environment);
    return scope;
}

} // namespace risks
