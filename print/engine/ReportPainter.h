#pragma once

#include "print/engine/PageSink.h"
#include "print/engine/ReportDocument.h"

#include <memory>

class QPainter;
class QPrinter;

namespace risks {
class TargetFile;
}

namespace risks::report {

// Paints one page of the document with its top left corner at the painter's
// origin, at unitToDevice device pixels per layout unit. The painter's device
// resolution is taken into account for the text sizes.
void paintPage(QPainter &painter, const ReportDocument &doc, int pageIndex, qreal unitToDevice);

// Writes the whole document to a PDF file; the error text is empty on success.
QString writePdf(const ReportDocument &doc, const QString &path);

// Prints pages fromPage..toPage (1-based positions in the document, 0 for
// all) on a printer that is set up already; the error text is empty on success.
QString printDocument(const ReportDocument &doc, QPrinter &printer, int fromPage = 0, int toPage = 0);

// Paints pages into a PDF file as the layout hands them over: memory stays
// flat however long the report. The file is complete after finish().
class PdfPageStream : public PageSink
{
public:
    // Written beside path and put in its place by finish(): nothing is
    // written to path before, and a failed run leaves it as it was.
    explicit PdfPageStream(const QString &path);
    // Written into target's part file; the caller commits it, together with
    // the other files of the same run.
    explicit PdfPageStream(TargetFile &target);
    ~PdfPageStream() override;
    bool takePage(const ReportDocument &doc, int index) override;
    QString error() const override { return m_error; }
    // Closes the file; false (with error()) when it could not be written.
    // A report without pages still gets one empty sheet.
    bool finish(const ReportDocument &doc);

private:
    bool start(const ReportDocument &doc);
    struct Device;
    std::unique_ptr<Device> m_device;
    std::unique_ptr<TargetFile> m_ownTarget;
    TargetFile &m_target;
    QString m_error;
    int m_pages = 0;
};

// The same onto a printer that is set up already.
class PrinterPageStream : public PageSink
{
public:
    explicit PrinterPageStream(QPrinter &printer);
    ~PrinterPageStream() override;
    bool takePage(const ReportDocument &doc, int index) override;
    QString error() const override { return m_error; }
    bool finish();

private:
    struct Device;
    std::unique_ptr<Device> m_device;
    QPrinter &m_printer;
    QString m_error;
    int m_pages = 0;
};

} // namespace risks::report
