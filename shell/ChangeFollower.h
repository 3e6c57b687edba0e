#pragma once

// A window that follows other users' changes: when a committed change
// touches one of the tables it shows, its refresh runs, at once when the
// window is shown and nothing modal stands over it, else as soon as nothing
// does (a command waiting in a dialog keeps pointers into the window that a
// refresh must not pull away). A window that is hidden reads its data when
// it is shown again, so a change that comes meanwhile is let go.

#include "data/ChangeSet.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

class QLabel;
class QWidget;

namespace risks {

class ChangeNotices;

class ChangeFollower : public QObject
{
    Q_OBJECT

public:
    // tables: what the window shows; empty for any table. The follower is a
    // child of the window and follows the data module's notices.
    // refresh returns false when it cannot take the change yet (unsaved input).
    using Refresh = std::function<bool(const ChangeSet &)>;
    ChangeFollower(QWidget *window, QStringList tables, Refresh refresh);

    // The main window follows even while hidden (it is the program).
    void setFollowWhenHidden(bool on) { m_followHidden = on; }
    // Follows these notices instead of the data module's (a window of a test
    // with a data module of its own).
    void follow(ChangeNotices *notices);

    bool isWaiting() const { return m_waiting; }
    // Runs a waiting refresh now if the window may take it.
    void runIfReady();

private:
    void changed(const ChangeSet &change);
    bool ready() const;

    QPointer<QWidget> m_window;
    QStringList m_tables;
    Refresh m_refresh;
    ChangeSet m_waitingChange;
    bool m_waiting = false;
    bool m_followHidden = false;
    QTimer m_retry;
    QMetaObject::Connection m_connection;
};

// The note an editor shows, hidden until then, when another user changed
// the data while the user was typing over it (object name lbCitsLietotajs).
QLabel *changedByAnotherUserNote(QWidget *parent);

} // namespace risks
