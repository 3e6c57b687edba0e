#pragma once

// Everything the program asks of or tells the user goes through here, so a
// test can stand in for the user: answer questions in order, fill modal
// windows, and read every message that was shown.

#include <QString>
#include <QtGlobal>
#include <functional>
#include <optional>

class QDialog;
class QMessageBox;
class QWidget;

namespace risks {

enum class MessageKind { Information, Warning, Error, Question };

class UserInteraction
{
public:
    virtual ~UserInteraction() = default;

    virtual void message(MessageKind kind, const QString &title, const QString &text) = 0;
    // A message with a details part the user opens only when wanted (the
    // database's own words, for whoever looks after the program).
    virtual void detailedMessage(MessageKind kind, const QString &title, const QString &text,
                                 const QString &details)
    {
        Q_UNUSED(details);
        message(kind, title, text);
    }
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
// Shows a window kept between showings modally, without the result of its
// last showing; true when it was closed with OK.
bool acceptedModal(QDialog &dialog);

// Tells the user changedMeanwhileText (data/DbError.h).
void showChangedMeanwhile(const QString &currentValues);

// How a command ended.
enum class CommandOutcome {
    Done,
    Failed, // an error was shown
    Stale,  // another user deleted what the command worked on; the window's view is out of date
};

// Runs a command: a database error or refused input that the command does not
// handle itself is shown in an error box, in the interface language with the
// database's own text as details, and ends that command only. While the
// command writes, the mouse shows the busy cursor, since it may be waiting for
// another user.
CommandOutcome runCommand(const std::function<void()> &command);

// The real dialogs.
class DialogUser : public UserInteraction
{
public:
    void message(MessageKind kind, const QString &title, const QString &text) override;
    void detailedMessage(MessageKind kind, const QString &title, const QString &text,
                         const QString &details) override;
    bool question(const QString &title, const QString &text) override;
    QString openFile(const QString &caption, const QString &folder, const QString &filter) override;
    QString saveFile(const QString &caption, const QString &suggestion, const QString &filter) override;
    std::optional<QString> inputBox(const QString &title, const QString &prompt, const QString &value,
                                    bool password) override;
    bool openExternally(const QString &path) override;
    int runModal(QDialog *dialog) override;
};

// The box DialogUser shows for a message; made apart so its parts can be checked.
QMessageBox *makeMessageBox(MessageKind kind, const QString &title, const QString &text, const QString &details,
                            QWidget *parent = nullptr);

} // namespace risks
