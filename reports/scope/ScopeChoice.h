#pragma once

// The choice of scope that the environment, collective-measures and
// workplace-list windows share: every environment, one structural unit, or
// one environment of a unit, with the unit's environments listed when a unit
// is chosen.

#include "reports/scope/SelectionState.h"

#include <QObject>
#include <optional>

class QComboBox;
class QGroupBox;
class QRadioButton;
class QWidget;

namespace risks {

class Connection;

namespace report {

enum class ScopeKind { All, Unit, Environment };

// What the choice selects; the keys that its kind needs.
struct Scope
{
    ScopeKind kind = ScopeKind::All;
    int strVienID = 0; // Unit, Environment (0 with an environment chosen by key alone)
    int videID = 0;    // Environment
};

// The row condition on Vide (and, through it, on its unit), with bound values.
QString scopeCondition(const Scope &scope, QVariantList &values);

} // namespace report

class ScopeChoice : public QObject
{
    Q_OBJECT

public:
    struct Captions
    {
        QString all, unit, environment;             // Latvian
        QString allEn, unitEn, environmentEn;        // English; empty where there is none
    };
    // The options and the two drop-downs, named as the window names them.
    ScopeChoice(const Connection &db, QWidget *parent, const char *unitList, const char *environmentList,
                const Captions &captions);

    QGroupBox *box() const { return m_box; }
    QRadioButton *rbAll, *rbStrVien, *rbVide;
    QComboBox *unitList, *environmentList;

    // The showing. With preselect the main window's unit (and, with a node
    // selected, its environment) is chosen; without, nothing is.
    void show(const SelectionMainState &state, bool preselect);
    // The chosen scope; nothing after telling the user what is missing.
    std::optional<report::Scope> scope() const;

private:
    void showLists();
    void unitChanged();

    const Connection &m_db;
    QGroupBox *m_box;
    Captions m_captions;
    SelectionMainState m_state;
    QList<int> m_environmentIDs;
    bool m_showing = false;
};

} // namespace risks
