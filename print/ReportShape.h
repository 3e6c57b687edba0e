#pragma once

// How a report of this program is built. Every report follows the same shape:
//
//  1. A request: a plain struct of what was chosen (scope, options, texts,
//     the printout context). A selection window only fills a request; the
//     command line and the tests build the same request without a window.
//
//  2. A reader: turns the request into plain data (structs of texts and
//     numbers, no queries left open). It runs a fixed number of queries per
//     detail table for the whole selection, never one per row: the master
//     rows first, then each detail table once per batch of master keys
//     (KeyBatches, "IN (?, ?, ...)" with bound keys), its rows grouped by
//     key in memory. Long selections are read batch by batch, so memory
//     follows the batch, not the report. Every read goes through readRows,
//     which turns a failed fetch into an error, never into the end of data.
//
//  3. A layout: a function of the data and the print context that feeds
//     bands to a ReportLayout. Group breaks by key come from GroupBreaks,
//     band padding from Band::setPadding, ruled rows from tableRow, frames
//     round several bands from ReportLayout::beginFrame.
//
//  4. A run (ReportRun): the layout is handed a page sink and a progress.
//     For a PDF or a printer the pages are painted as they are laid out and
//     forgotten (PdfPageStream, PrinterPageStream); the preview keeps them.
//     The progress hears of rows read and pages laid out and may stop the
//     run; ReportLayout::stopped() then ends the layout's loops early.
//
// Reports reachable from the command line are listed in ReportCatalog.cpp,
// with their selection window where they have one.

#include "data/Connection.h"
#include "print/PrintContext.h"
#include "print/engine/PageSink.h"
#include "print/engine/ReportLayout.h"

#include <QHash>
#include <functional>

namespace risks::report {

// What a layout is run with besides its data.
struct ReportRun
{
    // A context alone is a run that keeps its pages, as the preview does.
    ReportRun(const PrintContext &context = {}, PageSink *sink = nullptr, RunProgress *progress = nullptr)
        : context(context), sink(sink), progress(progress)
    {
    }

    PrintContext context;
    PageSink *sink = nullptr;         // null: keep the pages (preview, tests)
    RunProgress *progress = nullptr;  // null: no progress, no cancel

    // Connects a layout to the sink and the progress.
    void attach(ReportLayout &layout) const
    {
        layout.setPageSink(sink);
        layout.setProgress(progress);
    }
    // Tells the progress how far reading is; false when the user stopped.
    bool reading(int done, int total) const
    {
        return !progress || progress->step(RunProgress::Stage::Reading, done, total);
    }
};

// The page footer of the assessment reports: the page number in 8 points,
// centred 6 units under the body, which is width wide.
Band pageNumberFooter(qreal width);

// Runs a query and hands each row to row. A fetch that fails part way is
// thrown as DbError (by Rows): a failed read is never the end of the data.
void readRows(const Connection &db, const QString &sql, const QVariantList &values,
              const std::function<void(const Rows &)> &row);

// Master keys cut into batches for "IN (...)" lists of bound keys.
class KeyBatches
{
public:
    explicit KeyBatches(QList<qint64> keys, int batchSize = 500) : m_keys(std::move(keys)), m_size(batchSize) {}

    int count() const { return m_keys.isEmpty() ? 0 : int((m_keys.size() + m_size - 1) / m_size); }
    QList<qint64> batch(int index) const { return m_keys.mid(qsizetype(index) * m_size, m_size); }

private:
    QList<qint64> m_keys;
    int m_size;
};

// "?, ?, ?" for n bound values, and the keys as bound values.
QString placeholders(qsizetype n);
QVariantList boundKeys(const QList<qint64> &keys);

// Detail rows grouped by the key of their master row, in the order read.
template <typename Row>
using RowsByKey = QHash<qint64, QList<Row>>;

} // namespace risks::report
