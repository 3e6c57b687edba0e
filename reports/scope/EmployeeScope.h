#pragma once

// The choice of employees that the personnel assessment and the instruction
// journal share: every employee, one unit's, or employees picked from the
// whole organisation with "Saraksts", their number in bold beside it.

#include "reports/scope/SelectionState.h"

#include <QObject>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QWidget;

namespace risks {

class Connection;

class EmployeeScope : public QObject
{
    Q_OBJECT

public:
    struct Option
    {
        const char *name;
        const char *caption;
    };
    // The options and controls, named as the window names them: allName for
    // "Darbinieki - Visi", then one option for each way of reporting on the
    // picked employees.
    EmployeeScope(const Connection &db, QWidget *window, const char *allName, const QList<Option> &pickOptions);

    QGroupBox *box() const { return m_box; }
    QRadioButton *rbAll, *rbStrVien;
    QList<QRadioButton *> pickOptions;
    QComboBox *cbStrVien;
    QPushButton *buSaraksts;
    QLabel *lbDarbinieks;

    // The showing: the main window's units and choice, the unit's option
    // (or every employee without one) chosen and focused, no one picked.
    void show(const SelectionMainState &state);
    // One of the options of picked employees is chosen.
    bool picking() const;
    // Tells the user what the chosen option still lacks; true when nothing.
    bool complete() const;
    // The key of the unit chosen in cbStrVien, 0 when none.
    int chosenUnit() const;
    // The employees picked with buSaraksts and confirmed.
    const QList<qint64> &chosen() const { return m_chosen; }

private:
    void buSarakstsClick();

    const Connection &m_db;
    QWidget *m_window;
    QGroupBox *m_box;
    SelectionMainState m_state;
    QList<qint64> m_chosen;
};

} // namespace risks
