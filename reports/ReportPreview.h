#pragma once

#include "reports/engine/ReportDocument.h"

#include <QDialog>

class QAction;
class QLabel;
class QScrollArea;
class QToolBar;

namespace risks {

class PreviewPage;

// The modal preview of a laid-out report: page navigation, zoom, printing
// through the printer dialog and saving as PDF. Only the page in view is
// painted, so long reports cost no memory per page.
class TfmPreview : public QDialog
{
    Q_OBJECT

public:
    explicit TfmPreview(const report::ReportDocument &document, QWidget *parent = nullptr);

    const report::ReportDocument &document() const { return m_doc; }
    int currentPage() const { return m_page; } // 0-based
    void setCurrentPage(int page);
    qreal zoom() const { return m_zoom; } // 1 = actual size
    void setZoom(qreal zoom);

    QToolBar *toolBar;
    QAction *tbFirst;
    QAction *tbPrior;
    QAction *tbNext;
    QAction *tbLast;
    QAction *tbZoomOut;
    QAction *tbZoomIn;
    QAction *tbPageWidth;
    QAction *tbWholePage;
    QAction *tbPrint;
    QAction *tbSavePdf;
    QAction *tbClose;
    QLabel *lbPage;
    QLabel *lbZoom;
    QScrollArea *scrollArea;

private:
    void tbPrintClick();
    void tbSavePdfClick();
    void fitWidth();
    void fitPage();
    void updateState();

    report::ReportDocument m_doc;
    PreviewPage *m_view;
    int m_page = 0;
    qreal m_zoom = 1;
};

// Shows the report in the modal preview.
void previewReport(const report::ReportDocument &document, QWidget *parent = nullptr);

// Prints the report on the default printer without a dialog. With no default
// printer the user is told so; returns whether it was printed.
bool printReportDirect(const report::ReportDocument &document);

} // namespace risks
