#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace risks {

class Connection;

// Compares the database's tables and fields with the expected list. mode is
// "No_Show" (at start-up: stay silent when everything matches) or "No_Menu"
// (from the menu). Returns true when the structure matches; false means the
// program must not go on working on this database. Installed by the program's
// window layer; without one every database counts as matching.
bool checkTableStructure(const QString &mode);
using StructureCheckHook = bool (*)(const QString &mode);
void setStructureCheckHook(StructureCheckHook hook);

// The checking itself, without any window.
struct StructureResult
{
    bool passed = true;
    QStringList lines; // the report, first line included
};
// Compares the live database with the expected list of tables and fields.
StructureResult compareStructure(const Connection &db);

struct IntegrityResult
{
    bool found = false;
    QStringList lines;
};
// Deletes orphaned rows and wrongly linked measures in one transaction, the
// parents' orphans before their children's. record, when given, receives the
// finished report before the deletions are committed; if it throws (the
// report cannot be written) nothing is deleted.
// The first line of the integrity report.
QString integrityReportTitle();
IntegrityResult repairIntegrity(Connection &db, const std::function<void(const QStringList &)> &record = {});

// Name, a blank and dots, cut to 20 characters.
QString padName(const QString &name);
// Text in the Baltic Windows code page; characters it lacks become '?'.
QByteArray toWindows1257(const QString &text);
// Writes the lines with CR LF ends in the Baltic code page; throws
// std::runtime_error with the file system's message when that fails.
void writeReport(const QString &path, const QStringList &lines);

} // namespace risks
