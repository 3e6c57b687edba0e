/*
 * ScriptedUser installs itself through setUser for its lifetime. It answers the program's
 * questions, file choices, input boxes and modal dialogs from queues that the test fills
 * beforehand with chained calls. Each queue is consumed from the front, so items are used in the
 * order they were scripted. A call whose queue is empty adds a failure and returns a cancel-like
 * value. Messages, questions and prompts are kept for texts and last, and leftover script items
 * fail the test when the object is destroyed. The free functions control, fill, click and trigger
 * drive widgets and actions by object name.
 */
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>

namespace risks::test {

ScriptedUser::ScriptedUser()
{
    // The previous user is kept and restored in the destructor, so nested instances must be
    // destroyed in reverse order.
    m_previous = setUser(this);
}

ScriptedUser::~ScriptedUser()
{
    // The previous user is restored before the leftover checks run.
    setUser(m_previous);
    // A test stopped by a fatal failure has not reached its later steps.
    if (!::testing::Test::HasFatalFailure())
        expectAllUsed();
}

void ScriptedUser::expectAllUsed()
{
    for (const bool yes : m_answers)
        ADD_FAILURE() << "answer never used: " << (yes ? "Yes" : "No");
    for (const QString &file : m_files)
        ADD_FAILURE() << "file choice never used: " << (file.isEmpty() ? std::string("(cancel)") : file.toStdString());
    for (const std::optional<QString> &input : m_inputs)
        ADD_FAILURE() << "input never used: " << (input ? input->toStdString() : std::string("(cancel)"));
    for (const auto &handler : m_handlers)
        ADD_FAILURE() << "modal window never shown: " << handler.first.toStdString();
    // The queues are cleared, so a later call, such as the destructor's, does not report the same
    // items again.
    m_answers.clear();
    m_files.clear();
    m_inputs.clear();
    m_handlers.clear();
}

ScriptedUser &ScriptedUser::answer(bool yes)
{
    // Returning *this allows chains such as answer(true).chooseFile(path).type(text).
    m_answers.push_back(yes);
    return *this;
}

ScriptedUser &ScriptedUser::chooseFile(const QString &path)
{
    m_files.push_back(path);
    return *this;
}

ScriptedUser &ScriptedUser::type(const QString &text)
{
    m_inputs.emplace_back(text);
    return *this;
}

ScriptedUser &ScriptedUser::cancelInput()
{
    m_inputs.emplace_back(std::nullopt);
    return *this;
}

ScriptedUser &ScriptedUser::onModal(const QString &objectName, const ModalHandler &handler)
{
    m_handlers.emplace_back(objectName, handler);
    return *this;
}

QStringList ScriptedUser::texts() const
{
    QStringList out;
    for (const Shown &s : m_shown)
        out << s.text;
    return out;
}

ScriptedUser::Shown ScriptedUser::last() const
{
    if (m_shown.isEmpty()) {
        ADD_FAILURE() << "nothing was shown to the user";
        // A placeholder is returned so the caller can go on after the failure.
        return {MessageKind::Information, {}, {}};
    }
    return m_shown.last();
}

void ScriptedUser::message(MessageKind kind, const QString &title, const QString &text)
{
    m_shown.append({kind, title, text});
}

bool ScriptedUser::question(const QString &title, const QString &text)
{
    // The question is recorded before it is answered, so even an unexpected one shows up in texts.
    // An unexpected question is answered No.
    m_shown.append({MessageKind::Question, title, text});
    if (m_answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << text.toStdString();
        return false;
    }
    const bool yes = m_answers.front();
    m_answers.pop_front();
    return yes;
}

QString ScriptedUser::openFile(const QString &caption, const QString &, const QString &)
{
    if (m_files.empty()) {
        ADD_FAILURE() << "unexpected file choice: " << caption.toStdString();
        // An unexpected file choice gives an empty path.
        return {};
    }
    const QString f = m_files.front();
    m_files.pop_front();
    return f;
}

QString ScriptedUser::saveFile(const QString &caption, const QString &suggestion, const QString &filter)
{
    // Saving shares the open queue, so chooseFile scripts both kinds of choice in one order.
    return openFile(caption, suggestion, filter);
}

std::optional<QString> ScriptedUser::inputBox(const QString &title, const QString &prompt, const QString &,
                                              bool)
{
    // An input prompt is recorded as a Question entry.
    m_shown.append({MessageKind::Question, title, prompt});
    if (m_inputs.empty()) {
        ADD_FAILURE() << "unexpected input box: " << prompt.toStdString();
        return std::nullopt;
    }
    const std::optional<QString> v = m_inputs.front();
    m_inputs.pop_front();
    return v;
}

bool ScriptedUser::openExternally(const QString &path)
{
    // The path is only recorded and reported as opened; nothing is started.
    m_opened << path;
    return true;
}

int ScriptedUser::runModal(QDialog *dialog)
{
    const QString name = dialog->objectName();
    m_modals << name;
    ModalHandler handler;
    // The first handler with this object name is taken and removed, so a second showing of the
    // same dialog needs another onModal.
    for (auto it = m_handlers.begin(); it != m_handlers.end(); ++it) {
        if (it->first == name) {
            handler = it->second;
            m_handlers.erase(it);
            break;
        }
    }
    // The result is preset to Rejected, which is what comes back if a handler returns -1 without
    // closing the dialog.
    dialog->setResult(QDialog::Rejected);
    // Shown for real (offscreen), so show handlers run as they would.
    dialog->show();
    // Pending events, such as the show handling, are processed before the handler sees the dialog.
    QApplication::processEvents();
    int result = -1;
    if (handler)
        result = handler(dialog);
    else
        dialog->reject();
    // A handler that returns -1 leaves the result to the dialog. For example, a handler that
    // clicks a button which accepts gives Accepted.
    if (result == -1)
        result = dialog->result();
    // The dialog is only hidden; it is not deleted here.
    dialog->hide();
    return result;
}

QWidget *control(QWidget *window, const QString &objectName)
{
    // The window itself counts when its own name matches. Otherwise findChild searches all
    // descendants.
    QWidget *w = window->objectName() == objectName ? window : window->findChild<QWidget *>(objectName);
    if (!w)
        ADD_FAILURE() << "no control " << objectName.toStdString() << " in " << window->objectName().toStdString();
    return w;
}

void fill(QWidget *window, const QString &objectName, const QVariant &value)
{
    QWidget *w = control(window, objectName);
    if (!w)
        return;
    if (auto *e = qobject_cast<QLineEdit *>(w))
        e->setText(value.toString());
    else if (auto *t = qobject_cast<QPlainTextEdit *>(w))
        t->setPlainText(value.toString());
    else if (auto *t = qobject_cast<QTextEdit *>(w))
        t->setPlainText(value.toString());
    else if (auto *c = qobject_cast<QComboBox *>(w)) {
        // An Int value selects by index. Any other value selects by text. On a non-editable combo,
        // findText gives -1 for unknown text, which leaves no current item.
        if (value.metaType().id() == QMetaType::Int)
            c->setCurrentIndex(value.toInt());
        else if (c->isEditable())
            c->setCurrentText(value.toString());
        else
            c->setCurrentIndex(c->findText(value.toString()));
    } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        // A button that is not checkable is left as it is, and no failure is added.
        if (b->isCheckable())
            b->setChecked(value.toBool());
    } else if (auto *s = qobject_cast<QSpinBox *>(w))
        s->setValue(value.toInt());
    else if (auto *s = qobject_cast<QDoubleSpinBox *>(w))
        s->setValue(value.toDouble());
    else if (auto *d = qobject_cast<QDateEdit *>(w))
        d->setDate(value.toDate());
    else
        ADD_FAILURE() << "cannot fill " << objectName.toStdString();
}

void click(QWidget *window, const QString &objectName)
{
    // Actions are looked up first, so when an action and a widget share a name, the action wins.
    if (auto *a = window->findChild<QAction *>(objectName)) {
        a->trigger();
        return;
    }
    QWidget *w = control(window, objectName);
    // control has already reported a missing widget, so only a widget that is not a button is
    // reported here.
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        b->click();
    else if (w)
        ADD_FAILURE() << objectName.toStdString() << " is not a button";
}

void trigger(QObject *root, const QString &actionName)
{
    // findChild searches every descendant of root.
    auto *a = root->findChild<QAction *>(actionName);
    if (!a) {
        ADD_FAILURE() << "no action " << actionName.toStdString();
        return;
    }
    a->trigger();
}

} // namespace risks::test
