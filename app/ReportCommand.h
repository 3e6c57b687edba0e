#pragma once

#include <QString>
#include <QStringList>

namespace risks {

namespace report {
class PageSink;
}

// What the command line asked of a report. Every member has its initializer,
// so a brace list may name only the first few.
struct ReportCommandOptions
{
    QString report{};   // --report NAME; empty: list the reports
    QString pdf{};      // --pdf FILE
    QString unit{};     // --unit NAME: the main window's structural unit
    QString node{};     // --node "ENVIRONMENT[/WORKPLACE[/EMPLOYEE or RISK]]"
    QString date{};     // --date dd.mm.yyyy: the main window's date for printouts
    QStringList sets{}; // --set OBJECT=VALUE, in order
    QString xlsx{};     // --xlsx FILE: the report's data as a workbook (beside or instead of --pdf)
};

// The command line's --report: opens the database of the program folder and
// writes the report as PDF and/or workbook, without a window on screen. A report with a
// selection window runs that window offscreen as a user would: the unit and
// node chosen in the main window, the controls set, "Skatīt" pressed; the
// pages the preview would show go to the file as they are laid out.
//
// Exit codes: 0 written; 1 the window showed a message (on standard error;
// no file is left) or the database or the file failed; 2 an unknown report,
// unit, node, control or value (with the known names), a missing --pdf or --xlsx,
// or a report without a workbook form asked for --xlsx.
// Without a name, lists every report and its selection window.
// Every page written to the PDF is handed to alsoTo as well, when given (a
// check of each page as it is laid out).
int runReportCommand(const ReportCommandOptions &options, report::PageSink *alsoTo = nullptr);

} // namespace risks
