#pragma once

#include "print/PrintContext.h"
#include "print/engine/ReportDocument.h"
#include "print/sheet/Sheet.h"

#include <QDialog>
#include <QPrinterInfo>

#include <optional>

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

    // The report's data for "Saglabāt kā Excel", with the organisation and
    // date of the printout; without it the command is disabled.
    void setSheet(const report::SheetBuild &sheet, const PrintContext &context);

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
    QAction *tbSaveXlsx;
    QAction *tbClose;
    QLabel *lbPage;
    QLabel *lbZoom;
    QScrollArea *scrollArea;

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void tbPrintClick();
    void tbSavePdfClick();
    void tbSaveXlsxClick();
    void fitWidth();
    void fitToolBar();
    void showCommandWords(bool words);
    void fitPage();
    void updateState();

    report::ReportDocument m_doc;
    report::SheetBuild m_sheet;
    PrintContext m_sheetContext;
    PreviewPage *m_view;
    int m_page = 0;
    qreal m_zoom = 1;
    bool m_fitted = false;
    QList<QAction *> m_commands; // words beside their icons where there is room
};

// Shows the report in the modal preview; with its sheet it can also be saved
// as a workbook.
void previewReport(const report::ReportDocument &document, QWidget *parent = nullptr,
                   const report::SheetBuild &sheet = {}, const PrintContext &context = {});

// Prints the report on the default printer without a dialog. With no default
// printer the user is told so; returns whether it was printed.
bool printReportDirect(const report::ReportDocument &document);

// The default printer; with none set up the user is told to use the preview
// instead, and there is none.
std::optional<QPrinterInfo> defaultPrinterOrSay();

} // namespace risks
