#pragma once

// Everything the program asks of or tells the user goes through here, so a
// test can stand in for the user: answer questions in order, fill modal
// windows, and read every message that was shown.

#include <QString>
#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace risks {

enum class MessageKind { Information, Warning, Error, Question };

class UserInteraction
{
public:
    virtual ~UserInteraction() = default;

    virtual void message(MessageKind kind, const QString &title, const QString &text) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool question(const QString &title, const QString &text) = 0;
    // Returns the chosen file or an empty text when cancelled. filter uses
    // the form "JPEG Image Files (*.jpg)".
    virtual QString openFile(const QString &caption, const QString &folder, const QString &filter) = 0;
    virtual QString saveFile(const QString &caption, const QString &suggestion, const QString &filter) = 0;
    // The input box; nothing when cancelled. A password is not echoed.
    virtual std::optional<QString> inputBox(const QString &title, const QString &prompt, const QString &value,
                                            bool password = false) = 0;
    // Opens a file with the system's application for its type (documents,
    // the help page); false when nothing could open it.
    virtual bool openExternally(const QString &path) = 0;
    // Shows a window modally and returns its result (QDialog::Accepted or
    // Rejected, or a window's own code).
    virtual int runModal(QDialog *dialog) = 0;
};

// The user of this run: real dialogs unless a test installed another.
UserInteraction &user();
// Installs another user and returns the previous one (null for the default).
UserInteraction *setUser(UserInteraction *interaction);

// Shorthands.
void showMessage(const QString &title, const QString &text);
void showWarning(const QString &title, const QString &text);
void showError(const QString &title, const QString &text);
bool ask(const QString &title, const QString &text);

// Runs a command: a database error or refused input that the command does not
// handle itself is shown in an error box and ends that command only.
void runCommand(const std::function<void()> &command);

// The real dialogs.
class DialogUser : public UserInteraction
{
public:
    void message(MessageKind kind, const QString &title, const QString &text) override;
    bool question(const QString &title, const QString &text) override;
    QString openFile(const QString &caption, const QString &folder, const QString &filter) override;
    QString saveFile(const QString &caption, const QString &suggestion, const QString &filter) override;
    std::optional<QString> inputBox(const QString &title, const QString &prompt, const QString &value,
                                    bool password) override;
    bool openExternally(const QString &path) override;
    int runModal(QDialog *dialog) override;
};

} // namespace risks
