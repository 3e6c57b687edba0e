#pragma once

#include <QString>

namespace risks::report {

class ReportDocument;

// Takes the pages of a report as the layout finishes them, so a long report
// goes to a file or a printer page by page and never sits whole in memory.
class PageSink
{
public:
    virtual ~PageSink() = default;
    // The page at index is complete and readable in doc. False stops the
    // report (the output failed); error() then says why.
    virtual bool takePage(const ReportDocument &doc, int index) = 0;
    virtual QString error() const { return {}; }
};

// Progress of a report run (rows read, pages laid out) and the user's wish
// to stop it. Called often: an implementation keeps the window responsive.
class RunProgress
{
public:
    enum class Stage { Reading, Layout };
    virtual ~RunProgress() = default;
    // done of total (0 when not known yet); false when the run is to stop.
    virtual bool step(Stage stage, int done, int total) = 0;
};

} // namespace risks::report
