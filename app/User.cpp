/*
 * Routes every message, question, file choice, input box and modal window through one replaceable
 * UserInteraction object. When no other object is installed, it falls back to a DialogUser that
 * shows standard Qt dialogs. The free helpers and runCommand all reach that object through user(),
 * so installing another object with setUser redirects all of them at once.
 */
#include "app/User.h"

#include "data/DbError.h"
#include "data/Texts.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QUrl>

namespace risks {

namespace {

// Null means the default DialogUser. setUser only stores the pointer, so an installed object must
// outlive its use.
UserInteraction *g_user = nullptr;

QWidget *dialogParent()
{
    // This is null when no window of the application is active, and the dialogs then open without
    // a parent.
    return QApplication::activeWindow();
}

} // namespace

UserInteraction &user()
{
    static DialogUser real;
    // The static DialogUser is made on the first call and serves whenever no other user is
    // installed.
    return g_user ? *g_user : real;
}

UserInteraction *setUser(UserInteraction *interaction)
{
    // Passing null restores the default, and the returned pointer lets a caller put back what it
    // replaced.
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

void runCommand(const std::function<void()> &command)
{
    // Refused input becomes a warning box and database errors become error boxes. Any other
    // std::exception shows its what() text as an error. Anything not derived from std::exception
    // passes through.
    try {
        command();
    } catch (const InputError &e) {
        showWarning(warningTitle(), e.message());
    } catch (const DbError &e) {
        showError(errorTitle(), e.message());
    } catch (const std::exception &e) {
        showError(errorTitle(), QString::fromLocal8Bit(e.what()));
    }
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
    // Question and Information both land here as an information box.
    default:
        QMessageBox::information(dialogParent(), title, text);
        break;
    }
}

bool DialogUser::question(const QString &title, const QString &text)
{
    // No is the default button, so only an explicit Yes gives true.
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
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Parts pair up as name and pattern, and an odd last part is dropped. Example:
    // "Text|*.txt|All|*.*" gives "Text (*.txt);;All (*.*)". A name already holding '(' keeps its
    // own pattern text.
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
    // Cancelling gives no value, while OK with an empty field gives an empty text.
    if (!ok)
        return std::nullopt;
    return text;
}

bool DialogUser::openExternally(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

int DialogUser::runModal(QDialog *dialog)
{
    return dialog->exec();
}

} // namespace risks
