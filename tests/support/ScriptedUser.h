#pragma once

#include "shell/User.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <deque>
#include <functional>

class QDialog;
class QWidget;

namespace risks::test {

// Stands in for the user while installed: answers questions and dialogs from
// queues filled by the test, fills modal windows through a handler found by
// the window's object name, and records everything that was shown.
class ScriptedUser : public UserInteraction
{
public:
    struct Shown
    {
        MessageKind kind;
        QString title;
        QString text;
    };
    using ModalHandler = std::function<int(QDialog *)>; // returns the window's result, or -1 to keep its own

    ScriptedUser();
    // Fails the test for whatever was queued and never used (see expectAllUsed).
    ~ScriptedUser() override;

    // Queues for the next questions, file choices and input boxes.
    ScriptedUser &answer(bool yes);
    ScriptedUser &chooseFile(const QString &path); // empty = cancel
    ScriptedUser &type(const QString &text);
    ScriptedUser &cancelInput();
    // The next modal window with this object name is handed to handler instead
    // of being run. Without a handler a modal window is cancelled.
    ScriptedUser &onModal(const QString &objectName, const ModalHandler &handler);

    // Fails the test for every queued answer, file choice, input or modal
    // handler that the program never asked for, then forgets them: a test
    // that expects a question which never comes does not pass quietly.
    void expectAllUsed();

    const QList<Shown> &shown() const { return m_shown; }
    QStringList texts() const;    // every message and question text, in order
    Shown last() const;           // the last one; fails the test when nothing was shown
    void clear() { m_shown.clear(); }
    QStringList modalsRun() const { return m_modals; }
    QStringList filesOpened() const { return m_opened; } // by openExternally

    void message(MessageKind kind, const QString &title, const QString &text) override;
    bool question(const QString &title, const QString &text) override;
    QString openFile(const QString &caption, const QString &folder, const QString &filter) override;
    QString saveFile(const QString &caption, const QString &suggestion, const QString &filter) override;
    std::optional<QString> inputBox(const QString &title, const QString &prompt, const QString &value,
                                    bool password) override;
    bool openExternally(const QString &path) override;
    int runModal(QDialog *dialog) override;

private:
    QStringList m_opened;
    UserInteraction *m_previous = nullptr;
    QList<Shown> m_shown;
    QStringList m_modals;
    std::deque<bool> m_answers;
    std::deque<QString> m_files;
    std::deque<std::optional<QString>> m_inputs;
    std::deque<std::pair<QString, ModalHandler>> m_handlers;
};

// Controls of a window by object name, as a user would reach them.
QWidget *control(QWidget *window, const QString &objectName); // fails the test when absent
// Sets a line edit, text edit, combo box (text or index), check box, radio
// button, spin box or date edit.
void fill(QWidget *window, const QString &objectName, const QVariant &value);
// Clicks a button or triggers an action.
void click(QWidget *window, const QString &objectName);
// Triggers an action found anywhere below the window.
void trigger(QObject *root, const QString &actionName);

} // namespace risks::test
