#pragma once

// A spreadsheet workbook (.xlsx) written from a report's data: on every sheet
// the organisation's name, the printout date (a real date) and the title at
// the top, then the column headings (kept in view while scrolling, with
// filters) and the rows. Rows go to the file as they come, so memory does
// not grow with the rows.

#include "print/PrintContext.h"
#include "print/sheet/Sheet.h"

#include <QSet>
#include <QStringList>
#include <memory>

namespace risks {
class TargetFile;
}

namespace risks::report {

class XlsxWorkbook : public SheetSink
{
public:
    // Written beside path and put in its place by close(): nothing is
    // written to path before, and a failed run leaves it as it was.
    XlsxWorkbook(const QString &path, const PrintContext &context);
    // Written into target's part file; close() finishes it and the caller
    // commits it, together with the other files of the same run.
    XlsxWorkbook(TargetFile &target, const PrintContext &context);
    ~XlsxWorkbook() override;

    void beginSheet(const QString &name, const QString &title, const QList<SheetColumn> &columns) override;
    void addRow(const QVariantList &cells) override;

    // Finishes the file: empty when it was written, otherwise what went
    // wrong (and no file is left at path).
    QString close();
    // Rows written under the headings, all sheets together.
    qint64 rowCount() const { return m_rows; }

private:
    struct State;
    void finishSheet();
    void fail(const QString &problem);

    void open();

    std::unique_ptr<State> m_state;
    std::unique_ptr<TargetFile> m_ownTarget;
    TargetFile &m_target;
    PrintContext m_context;
    QString m_error;
    qint64 m_rows = 0;
};

// The tab name a sheet called name gets in a workbook whose tabs so far are
// used (lower-cased), which it joins: the format's 31 characters at most,
// cut at a word's end, unique.
QString sheetName(QString name, QSet<QString> &used);

// Runs a report's sheet build into a workbook at path. Empty text when
// written; otherwise what went wrong. *empty (when given) is set when the
// build found nothing to write; no file is left then.
QString writeXlsx(const SheetBuild &build, const PrintContext &context, const QString &path, bool *empty = nullptr);

} // namespace risks::report
