/*
 * Supports the program's start. It counts overdue medical examinations and protective equipment,
 * builds the reminder texts and shows them. It also makes sure the document folder exists, checks
 * the catalogues' document references and installs Qt's Latvian translation. The counts run SQL
 * that compares the dialect's day form of a date field with the day serial of today. The Latvian
 * texts are joined from word stems, with endings picked by reminderSingular. The installed
 * translator is kept in a static so that a later call can replace or remove it.
 */
#include "app/Startup.h"

#include "shell/WriteAccess.h"

#include "shell/User.h"
#include "catalog/Documents.h"
#include "data/Connection.h"
#include "data/Dati.h"
#include "data/Texts.h"
#include "medical/ExamPlan.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace risks {

namespace {

// The reminders' rule: 1, 11, 21, ... take the singular.
bool reminderSingular(int n)
{
    // For example, 21 % 10 is 1, so 21 is singular, while 12 % 10 is 2, so 12 is plural.
    return n == 1 || n % 10 == 1;
}

int countBefore(const Connection &connection, const QString &table, const QString &dateField, const QDate &today)
{
    // The table and field names are spliced into the SQL text, not bound, so only fixed names may
    // be passed. Only today's day serial is a bound parameter.
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 < ?")
                            .arg(table, connection.dialect().dayOf(dateField));
    // A result that is not a number becomes 0 through toInt.
    return connection.scalar(sql, {daySerial(today)}).toInt();
}

} // namespace

QString medicalReminderText(int n)
{
    if (isEnglish()) {
        // English distinguishes only 1 from every other count, so 21 takes the plural here while
        // the Latvian text treats it as singular.
        return n == 1 ? QStringLiteral("There is 1 employee to run out medical inspection date!")
                      : QStringLiteral("There are %1 employees to run out medical inspection date!").arg(n);
    }
    const bool one = reminderSingular(n);
    const QString e1 = one ? QStringLiteral("s") : QStringLiteral("i");
    const QString e2 = one ? QStringLiteral("am") : QStringLiteral("iem");
    // With n = 21 the text reads "Atrasts 21 darbinieks, kuram ...". With n = 5 it reads "Atrasti
    // 5 darbinieki, kuriem ...".
    return QStringLiteral("Atrast") + e1 + QLatin1Char(' ') + QString::number(n) + QStringLiteral(" darbiniek") + e1
        + QStringLiteral(", kur") + e2 + QStringLiteral(" beidzies medicīniskās pārbaudes termiņš!");
}

QString ppeReminderText(int n)
{
    if (isEnglish()) {
        return n == 1 ? QStringLiteral("There is 1 personal protection device to run out lietošanas date!")
                      : QStringLiteral("There are %1 personal protection devices to run out lietošanas date!").arg(n);
    }
    const bool one = reminderSingular(n);
    const QString e1 = one ? QStringLiteral("s") : QStringLiteral("i");
    const QString e2 = one ? QStringLiteral("am") : QStringLiteral("iem");
    // A third ending is needed for the noun split at "līdzek". With n = 3 the text reads
    // "izsniegti IA līdzekļi, kuriem ...".
    const QString e3 = one ? QStringLiteral("lis") : QStringLiteral("ļi");
    return QStringLiteral("Atrast") + e1 + QLatin1Char(' ') + QString::number(n) + QStringLiteral(" izsniegt") + e1
        + QStringLiteral(" IA līdzek") + e3 + QStringLiteral(", kur") + e2
        + QStringLiteral(" beidzies izmantošanas termiņš!");
}

int countExpiredMedicalExaminations(const Connection &connection, const QDate &today)
{
    // The same rule as the overdue list of the examination planning.
    return countExaminationsDueBefore(connection, today);
}

int countExpiredProtectiveEquipment(const Connection &connection, const QDate &today)
{
    return countBefore(connection, QStringLiteral("IALidzPers"), QStringLiteral("Derigums"), today);
}

void remindOfExpiredDates(const Connection &connection, const QDate &today)
{
    const int medical = countExpiredMedicalExaminations(connection, today);
    if (medical > 0)
        showWarning(warningTitle(), medicalReminderText(medical));
    // The equipment count is read only after the medical warning, if any, has been shown.
    const int equipment = countExpiredProtectiveEquipment(connection, today);
    if (equipment > 0)
        showWarning(warningTitle(), ppeReminderText(equipment));
}

bool ensureDocumentFolder(const QString &docPath, bool english)
{
    // An existing folder passes without any write. mkpath creates the folder together with every
    // missing parent.
    if (QDir(docPath).exists() || QDir().mkpath(docPath))
        return true;
    // The path is shown with native separators, so it reads as the platform writes it.
    const QString quoted = QLatin1Char('"') + QDir::toNativeSeparators(docPath) + QLatin1Char('"');
    const QString text = english
        ? QStringLiteral("At the given path ") + quoted
            + QStringLiteral(" is not possible to create folder for documents!")
        : QStringLiteral("Norādītajā ceļā ") + quoted + QStringLiteral(" nevar izveidot dokumentu direktoriju!");
    showError(english ? QStringLiteral("Error") : QStringLiteral("Kļūda"), text);
    return false;
}

void checkDocumentReferences(const QString &docPath)
{
    // The harmful factors, instructions and protective-equipment groups, in
    // that order: one question per catalogue with missing files. Its answer
    // removes the references, which a database open for reading only would
    // refuse: a reader is not asked.
    if (DM && writesAllowed())
        checkAllDocumentReferences(*DM, docPath);
}

void installQtTranslation(bool latvian)
{
    // The translator from the previous call is removed and deleted before anything new is loaded.
    // With latvian false, the call only removes it.
    static QTranslator *translator = nullptr;
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
    if (!latvian)
        return;
    auto *t = new QTranslator;
    // Looks for a qtbase file for the Latvian locale in Qt's translations folder. If none loads,
    // the new object is deleted and Qt's texts stay untranslated.
    if (t->load(QLocale(QLocale::Latvian, QLocale::Latvia), QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(t);
        translator = t;
    } else {
        delete t;
    }
}

} // namespace risks
