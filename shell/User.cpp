/*
 * Sends every message, question, file choice and modal run through a replaceable UserInteraction.
 * user() returns whatever setUser installed, or else a static DialogUser that shows Qt dialogs
 * over the active window. The free helpers (showMessage, ask, acceptedModal and the rest) all go
 * through user(), so a single setUser call redirects them all. runCommand runs a command, turns
 * its exceptions into messages and returns an outcome, installing the busy-cursor hook on its
 * first call.
 */
#include "shell/User.h"

#include "data/Connection.h"
#include "data/DbError.h"
#include "data/Texts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QThread>
#include <QUrl>

namespace risks {

namespace {

// When this is null the real dialogs are used; setUser does not take ownership of the object it is
// given.
UserInteraction *g_user = nullptr;

QWidget *dialogParent()
{
    return QApplication::activeWindow();
}

} // namespace

UserInteraction &user()
{
    static DialogUser real;
    return g_user ? *g_user : real;
}

// The previous interaction is returned so the caller can put it back afterwards.
UserInteraction *setUser(UserInteraction *interaction)
{
    UserInteraction *previous = g_user;
    g_user = interaction;
    return previous;
}

void showMessage(const QString &title, const QString &text)
{
    user().message(MessageKind::Information, title, text);
}

void showWarning(const QString &title, const QString &text)
{
    user().message(MessageKind::Warning, title, text);
}

void showError(const QString &title, const QString &text)
{
    user().message(MessageKind::Error, title, text);
}

bool ask(const QString &title, const QString &text)
{
    return user().question(title, text);
}

namespace {

// The busy cursor while a write transaction runs: it may be waiting for
// another user's lock, and the window must not look frozen without a word.
void showBusyCursor(bool waiting)
{
    // The cursor is changed only in a GUI application and only on its main thread; a console run
    // or a worker thread skips it.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())
        || QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    // Override cursors stack, so every call with true must be matched by one with false.
    if (waiting)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

} // namespace

CommandOutcome runCommand(const std::function<void()> &command)
{
    // A function-local static is initialised once, so the hook is installed on the first command
    // only.
    static const bool indicatorInstalled = [] {
        Connection::setWaitIndicator(showBusyCursor);
        return true;
    }();
    Q_UNUSED(indicatorInstalled);
    try {
        command();
        return CommandOutcome::Done;
    } catch (const InputError &e) {
        showWarning(warningTitle(), e.message());
    } catch (const DbError &e) {
        // Transient errors and Gone errors show as warnings; other database errors show as errors.
        // Only Gone returns Stale, and every other caught exception returns Failed.
        const bool busy = e.isTransient() || e.kind() == DbErrorKind::Gone;
        user().detailedMessage(busy ? MessageKind::Warning : MessageKind::Error, busy ? warningTitle() : errorTitle(),
                       e.message(), e.details());
        if (e.kind() == DbErrorKind::Gone)
            return CommandOutcome::Stale;
    } catch (const std::exception &e) {
        showError(errorTitle(), QString::fromLocal8Bit(e.what()));
    }
    return CommandOutcome::Failed;
}

QMessageBox *makeMessageBox(MessageKind kind, const QString &title, const QString &text, const QString &details,
                            QWidget *parent)
{
    const QMessageBox::Icon icon = kind == MessageKind::Error ? QMessageBox::Critical
            : kind == MessageKind::Warning                    ? QMessageBox::Warning
                                                              : QMessageBox::Information;
    // The caller owns the returned box and must delete it.
    auto *box = new QMessageBox(icon, title, text, QMessageBox::Ok, parent);
    if (!details.isEmpty())
        box->setDetailedText(details);
    return box;
}

void DialogUser::detailedMessage(MessageKind kind, const QString &title, const QString &text,
                                 const QString &details)
{
    QMessageBox *box = makeMessageBox(kind, title, text, details, dialogParent());
    box->exec();
    delete box;
}

void DialogUser::message(MessageKind kind, const QString &title, const QString &text)
{
    switch (kind) {
    case MessageKind::Error:
        QMessageBox::critical(dialogParent(), title, text);
        break;
    case MessageKind::Warning:
        QMessageBox::warning(dialogParent(), title, text);
        break;
    default:
        QMessageBox::information(dialogParent(), title, text);
        break;
    }
}

bool DialogUser::question(const QString &title, const QString &text)
{
    // No is the default button, so pressing Enter declines.
    return QMessageBox::question(dialogParent(), title, text, QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No)
        == QMessageBox::Yes;
}

namespace {
// "JPEG Image Files (*.jpg)|*.jpg" style filters become Qt's "Name (*.ext)".
QString qtFilter(const QString &filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    // Example: "JPEG (*.jpg)|*.jpg|All|*.*" becomes "JPEG (*.jpg);;All (*.*)"; a name that already
    // has a parenthesis is kept, and a lone trailing part is dropped.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString name = parts.at(i);
        out << (name.contains(QLatin1Char('(')) ? name : name + QStringLiteral(" (") + parts.at(i + 1) + QLatin1Char(')'));
    }
    return out.join(QStringLiteral(";;"));
}
} // namespace

QString DialogUser::openFile(const QString &caption, const QString &folder, const QString &filter)
{
    return QFileDialog::getOpenFileName(dialogParent(), caption, folder, qtFilter(filter));
}

QString DialogUser::saveFile(const QString &caption, const QString &suggestion, const QString &filter)
{
    return QFileDialog::getSaveFileName(dialogParent(), caption, suggestion, qtFilter(filter));
}

std::optional<QString> DialogUser::inputBox(const QString &title, const QString &prompt, const QString &value,
                                            bool password)
{
    bool ok = false;
    const QString text = QInputDialog::getText(dialogParent(), title, prompt,
                                               password ? QLineEdit::Password : QLineEdit::Normal, value, &ok);
    // Returning nullopt on cancel tells a cancelled box apart from an accepted empty text.
    if (!ok)
        return std::nullopt;
    return text;
}

bool DialogUser::openExternally(const QString &path)
{
    // This returns false when the system cannot open the file.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

int DialogUser::runModal(QDialog *dialog)
{
    return dialog->exec();
}

bool acceptedModal(QDialog &dialog)
{
    // A window kept from an earlier showing must not report its old result.
    dialog.setResult(QDialog::Rejected);
    // The dialog runs through user(), so a replacement interaction decides the result instead of a
    // real modal loop.
    return user().runModal(&dialog) == QDialog::Accepted;
}

void showChangedMeanwhile(const QString &currentValues)
{
    showWarning(warningTitle(), changedMeanwhileText(currentValues));
}

} // namespace risks
