#pragma once

// The checks and reminders of the program's start, apart from the window.

#include <QDate>
#include <QString>

namespace risks {

class Connection;

// The reminder texts in the interface language. The Latvian endings treat
// every count ending in 1 (11 included) as singular.
QString medicalReminderText(int n);
QString ppeReminderText(int n);

// Employees whose next medical examination day lies before today, and issued
// protective equipment whose validity ended before today; rows without a
// date do not count.
int countExpiredMedicalExaminations(const Connection &connection, const QDate &today);
int countExpiredProtectiveEquipment(const Connection &connection, const QDate &today);
// Shows each reminder whose count is above 0.
void remindOfExpiredDates(const Connection &connection, const QDate &today);

// Makes sure the document folder exists (with its parents). On failure shows
// the message in the given language and returns false.
bool ensureDocumentFolder(const QString &docPath, bool english);

// Attached documents that are referenced by the catalogues must exist in the
// document folder; they are checked here at start-up.
void checkDocumentReferences(const QString &docPath);

// Qt's own buttons and dialogs in Latvian when the interface is Latvian.
void installQtTranslation(bool latvian);

} // namespace risks
