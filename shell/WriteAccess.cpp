#include "shell/WriteAccess.h"

#include "data/Dati.h"

#include <QAbstractItemView>
#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace risks {

namespace {

const char *const writingProperty = "risksWrites";
const char *const heldTriggersProperty = "risksHeldEditTriggers";

// Commands are held through an action group: an action of a disabled group
// stays disabled whatever its window sets, and takes back the state its
// window last set when the group is enabled again. Widgets have no such
// group; one that is enabled while writes are not allowed is disabled again
// at once. Grids keep scrolling and selecting; only their editing is held.
class WriteGuard : public QObject
{
public:
    WriteGuard() : m_commands(new QActionGroup(this))
    {
        m_commands->setExclusionPolicy(QActionGroup::ExclusionPolicy::None);
    }

    void add(QObject *object)
    {
        if (auto *action = qobject_cast<QAction *>(object)) {
            m_commands->addAction(action);
            m_commands->setEnabled(writesAllowed());
        } else if (auto *view = qobject_cast<QAbstractItemView *>(object)) {
            m_views << view;
            hold(view);
        } else if (auto *widget = qobject_cast<QWidget *>(object)) {
            m_widgets << widget;
            widget->installEventFilter(this);
            hold(widget);
        }
    }

    void apply()
    {
        m_commands->setEnabled(writesAllowed());
        m_widgets.removeAll(nullptr);
        m_views.removeAll(nullptr);
        for (const QPointer<QWidget> &w : std::as_const(m_widgets))
            hold(w);
        for (const QPointer<QAbstractItemView> &v : std::as_const(m_views))
            hold(v);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange)
            hold(static_cast<QWidget *>(watched));
        return false;
    }

private:
    static void hold(QWidget *widget)
    {
        if (!writesAllowed() && widget->isEnabled())
            widget->setEnabled(false);
    }

    static void hold(QAbstractItemView *view)
    {
        const QVariant held = view->property(heldTriggersProperty);
        if (!writesAllowed()) {
            if (!held.isValid())
                view->setProperty(heldTriggersProperty, int(view->editTriggers()));
            view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        } else if (held.isValid()) {
            view->setEditTriggers(QAbstractItemView::EditTriggers(held.toInt()));
            view->setProperty(heldTriggersProperty, QVariant());
        }
    }

    QActionGroup *m_commands;
    QList<QPointer<QWidget>> m_widgets;
    QList<QPointer<QAbstractItemView>> m_views;
};

WriteGuard &guard()
{
    // Lives as long as the program: marked objects may outlive any window.
    static WriteGuard *instance = new WriteGuard;
    return *instance;
}

} // namespace

void markWriting(QObject *commandOrControl)
{
    if (!commandOrControl || isMarkedWriting(commandOrControl))
        return;
    commandOrControl->setProperty(writingProperty, true);
    guard().add(commandOrControl);
}

void markWriting(std::initializer_list<QObject *> commandsOrControls)
{
    for (QObject *o : commandsOrControls)
        markWriting(o);
}

bool isMarkedWriting(const QObject *object)
{
    return object && object->property(writingProperty).toBool();
}

bool writesAllowed()
{
    // The state of the last opening holds while a copy is made with the
    // connection closed for a moment.
    return !(DM && DM->ADOConnection1.isReadOnly());
}

void applyWriteAccess()
{
    guard().apply();
}

} // namespace risks
