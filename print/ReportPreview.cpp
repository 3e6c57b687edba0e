/*
 * Shows a laid-out report in a modal dialog and passes it on to a printer, a PDF file or a
 * workbook. TfmPreview keeps its own copy of the document with the current page and zoom. Every
 * change of either goes through setCurrentPage or setZoom. These hand both values to the
 * PreviewPage child and then refresh the labels and buttons in updateState. PreviewPage sizes
 * itself to the zoomed sheet inside the scroll area and paints the current page on demand. The
 * free functions wrap the dialog for callers and find the default printer, warning the user when
 * there is none.
 */
#include "print/ReportPreview.h"

#include "shell/Icons.h"
#include "shell/User.h"
#include "data/Texts.h"
#include "print/engine/ReportPainter.h"
#include "print/sheet/SaveSheet.h"

#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace risks {

// The sheet in view, painted from the document at the preview's zoom.
class PreviewPage : public QWidget
{
public:
    // The document is held by reference. TfmPreview passes its own m_doc member, which lives as
    // long as the dialog that owns this child widget.
    PreviewPage(const report::ReportDocument &doc, QWidget *parent) : QWidget(parent), m_doc(doc)
    {
        setObjectName(QStringLiteral("pnPage"));
        // Opaque painting is correct because paintEvent fills the whole rectangle before drawing
        // the sheet.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void display(int page, qreal zoom)
    {
        m_page = page;
        m_zoom = zoom;
        const QSizeF size = m_doc.pageSize() * unitToPixel();
        // The widget's fixed size is the zoomed sheet rounded up plus a 12-pixel margin on each
        // side. Because the size is fixed, the scroll area scrolls the sheet instead of shrinking
        // it.
        setFixedSize(qCeil(size.width()) + 2 * margin, qCeil(size.height()) + 2 * margin);
        update();
    }

    // Pixels per layout unit: actual size on a screen of any resolution.
    qreal unitToPixel() const { return m_zoom * logicalDpiX() / report::unitsPerInch; }

    static constexpr int margin = 12;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Dark));
        // With no pages only the dark background is drawn, so an empty document never reaches
        // paintPage.
        if (m_doc.pageCount() == 0)
            return;
        const QRectF sheet(QPointF(margin, margin), m_doc.pageSize() * unitToPixel());
        // The translucent fill offset by 3 pixels shows as a shadow at the right and bottom of the
        // white sheet.
        painter.fillRect(sheet.translated(3, 3), QColor(0, 0, 0, 60));
        painter.fillRect(sheet, Qt::white);
        painter.translate(sheet.topLeft());
        // The painter's origin is moved to the sheet's corner, so paintPage draws in layout units
        // scaled by the same factor used for sizing.
        report::paintPage(painter, m_doc, m_page, unitToPixel());
    }

private:
    const report::ReportDocument &m_doc;
    int m_page = 0;
    qreal m_zoom = 1;
};

namespace {

QAction *makeAction(QWidget *owner, const char *name, const QString &text, const QKeySequence &key = {},
                    const QIcon &icon = {})
{
    // An action with an icon shows only its icon on the toolbar, its text as
    // the tooltip; the commands without one show their text.
    auto *action = new QAction(icon, text, owner);
    action->setObjectName(QString::fromLatin1(name));
    action->setToolTip(text);
    if (!key.isEmpty())
        action->setShortcut(key);
    return action;
}

} // namespace

// The document passed in is copied into m_doc. The toolbar, labels and scroll area are then built,
// and the actions are wired to navigation, zoom and output. The first display happens at zoom 1,
// and the width fit waits for the first show.
TfmPreview::TfmPreview(const report::ReportDocument &document, QWidget *parent) : QDialog(parent), m_doc(document)
{
    setObjectName(QStringLiteral("fmPreview"));
    setWindowTitle(tx(QStringLiteral("Priekšskatījums - "), QStringLiteral("Preview - ")) + m_doc.title());
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    toolBar = new QToolBar(this);
    toolBar->setObjectName(QStringLiteral("toolBar"));
    QStyle *st = style();
    tbFirst = makeAction(this, "tbFirst", tx(QStringLiteral("Pirmā lapa"), QStringLiteral("First page")),
                         QKeySequence(Qt::CTRL | Qt::Key_Home), st->standardIcon(QStyle::SP_MediaSkipBackward));
    tbPrior = makeAction(this, "tbPrior", tx(QStringLiteral("Iepriekšējā lapa"), QStringLiteral("Previous page")),
                         QKeySequence(Qt::Key_PageUp), st->standardIcon(QStyle::SP_MediaSeekBackward));
    tbNext = makeAction(this, "tbNext", tx(QStringLiteral("Nākamā lapa"), QStringLiteral("Next page")),
                        QKeySequence(Qt::Key_PageDown), st->standardIcon(QStyle::SP_MediaSeekForward));
    tbLast = makeAction(this, "tbLast", tx(QStringLiteral("Pēdējā lapa"), QStringLiteral("Last page")),
                        QKeySequence(Qt::CTRL | Qt::Key_End), st->standardIcon(QStyle::SP_MediaSkipForward));
    tbZoomOut = makeAction(this, "tbZoomOut", tx(QStringLiteral("Samazināt"), QStringLiteral("Zoom out")),
                           QKeySequence(Qt::Key_Minus), toolIcon(ToolIcon::ZoomOut));
    tbZoomIn = makeAction(this, "tbZoomIn", tx(QStringLiteral("Palielināt"), QStringLiteral("Zoom in")),
                          QKeySequence(Qt::Key_Plus), toolIcon(ToolIcon::ZoomIn));
    tbPageWidth = makeAction(this, "tbPageWidth", tx(QStringLiteral("Lapas platumā"), QStringLiteral("Page width")),
                             {}, toolIcon(ToolIcon::PageWidth));
    tbWholePage = makeAction(this, "tbWholePage", tx(QStringLiteral("Visa lapa"), QStringLiteral("Whole page")), {},
                             toolIcon(ToolIcon::WholePage));
    tbPrint = makeAction(this, "tbPrint", tx(QStringLiteral("Drukāt..."), QStringLiteral("Print...")),
                         QKeySequence(Qt::CTRL | Qt::Key_P), toolIcon(ToolIcon::Print));
    tbSavePdf = makeAction(this, "tbSavePdf", tx(QStringLiteral("Saglabāt PDF..."), QStringLiteral("Save as PDF...")),
                           QKeySequence(Qt::CTRL | Qt::Key_S), st->standardIcon(QStyle::SP_DialogSaveButton));
    tbSaveXlsx = makeAction(this, "tbSaveXlsx", tx(QStringLiteral("Saglabāt kā Excel"), QStringLiteral("Save as Excel")),
                            {}, st->standardIcon(QStyle::SP_FileDialogDetailedView));
    tbClose = makeAction(this, "tbClose", tx(QStringLiteral("Aizvērt"), QStringLiteral("Close")), {},
                         st->standardIcon(QStyle::SP_DialogCloseButton));
    lbPage = new QLabel(this);
    lbPage->setObjectName(QStringLiteral("lbPage"));
    lbPage->setMinimumWidth(90);
    lbPage->setAlignment(Qt::AlignCenter);
    lbZoom = new QLabel(this);
    lbZoom->setObjectName(QStringLiteral("lbZoom"));
    lbZoom->setMinimumWidth(50);
    lbZoom->setAlignment(Qt::AlignCenter);

    toolBar->addAction(tbFirst);
    toolBar->addAction(tbPrior);
    toolBar->addWidget(lbPage);
    toolBar->addAction(tbNext);
    toolBar->addAction(tbLast);
    toolBar->addSeparator();
    toolBar->addAction(tbZoomOut);
    toolBar->addWidget(lbZoom);
    toolBar->addAction(tbZoomIn);
    toolBar->addAction(tbPageWidth);
    toolBar->addAction(tbWholePage);
    toolBar->addSeparator();
    toolBar->addAction(tbPrint);
    toolBar->addAction(tbSavePdf);
    toolBar->addAction(tbSaveXlsx);
    toolBar->addSeparator();
    toolBar->addAction(tbClose);

    // These four command buttons switch between words and icon-only, depending on the room the
    // window leaves.
    m_commands = {tbPrint, tbSavePdf, tbSaveXlsx, tbClose};
    showCommandWords(true);

    scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea"));
    scrollArea->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scrollArea->setBackgroundRole(QPalette::Dark);
    m_view = new PreviewPage(m_doc, scrollArea);
    scrollArea->setWidget(m_view);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolBar);
    layout->addWidget(scrollArea, 1);

    connect(tbFirst, &QAction::triggered, this, [this] { setCurrentPage(0); });
    connect(tbPrior, &QAction::triggered, this, [this] { setCurrentPage(m_page - 1); });
    connect(tbNext, &QAction::triggered, this, [this] { setCurrentPage(m_page + 1); });
    // On an empty document this asks for page -1, which setCurrentPage clamps back to 0.
    connect(tbLast, &QAction::triggered, this, [this] { setCurrentPage(m_doc.pageCount() - 1); });
    // Zoom moves in steps of a factor of 1.25. From 1 the seventh step in reaches about 4.77, and
    // the eighth is clamped to 5.
    connect(tbZoomIn, &QAction::triggered, this, [this] { setZoom(m_zoom * 1.25); });
    connect(tbZoomOut, &QAction::triggered, this, [this] { setZoom(m_zoom / 1.25); });
    connect(tbPageWidth, &QAction::triggered, this, &TfmPreview::fitWidth);
    connect(tbWholePage, &QAction::triggered, this, &TfmPreview::fitPage);
    connect(tbPrint, &QAction::triggered, this, &TfmPreview::tbPrintClick);
    connect(tbSavePdf, &QAction::triggered, this, &TfmPreview::tbSavePdfClick);
    connect(tbSaveXlsx, &QAction::triggered, this, [this] { runCommand([this] { tbSaveXlsxClick(); }); });
    connect(tbClose, &QAction::triggered, this, &QDialog::reject);

    m_view->display(m_page, m_zoom);
    updateState();

    // Every button in view at the opening size: at least 1000 by 780, the
    // toolbar's whole width with its words, within the screen.
    QSize size(std::max(1000, toolBar->sizeHint().width()), 780);
    if (const QScreen *screen = this->screen())
        size = size.boundedTo(screen->availableGeometry().size() - QSize(40, 60));
    resize(size);
}

void TfmPreview::fitToolBar()
{
    // The commands that act on the report read as words where the window
    // leaves room for them, as icons with their tooltips where it does not:
    // no button ever hides behind the toolbar's overflow arrow.
    showCommandWords(true);
    // The room is the dialog's width less the layout's side margins. Those margins are zero here,
    // so the room is the full width.
    const int room = width() - (layout() ? layout()->contentsMargins().left() + layout()->contentsMargins().right() : 0);
    // Words are switched on first, so the size hint measures the wider form. The commands drop to
    // icons only when that form does not fit.
    if (toolBar->sizeHint().width() > room)
        showCommandWords(false);
}

void TfmPreview::showCommandWords(bool words)
{
    for (QAction *a : std::as_const(m_commands))
        if (auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(a)))
            button->setToolButtonStyle(words ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
}

void TfmPreview::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    fitToolBar();
}

void TfmPreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The page opens as wide as the window, a landscape page whole.
    if (!m_fitted) {
        m_fitted = true;
        fitWidth();
    }
}

void TfmPreview::setCurrentPage(int page)
{
    // The requested page is clamped to the document's range. For example, page 5 of a 3-page
    // report becomes 2, and with no pages the upper bound stays 0.
    page = std::clamp(page, 0, std::max(0, m_doc.pageCount() - 1));
    if (page != m_page) {
        m_page = page;
        m_view->display(m_page, m_zoom);
        // A new page opens scrolled to its top.
        scrollArea->verticalScrollBar()->setValue(0);
    }
    // The state is refreshed even when the page did not change, so button states stay correct
    // after a clamped request.
    updateState();
}

void TfmPreview::setZoom(qreal zoom)
{
    // Zoom stays between 10% and 500%.
    m_zoom = std::clamp(zoom, 0.1, 5.0);
    m_view->display(m_page, m_zoom);
    updateState();
}

void TfmPreview::fitWidth()
{
    // This is the sheet's size in pixels at zoom 1, the same factor as PreviewPage::unitToPixel.
    const QSizeF atActualSize = m_doc.pageSize() * (logicalDpiX() / report::unitsPerInch);
    if (atActualSize.isEmpty())
        return;
    // The width the sheet may take with the vertical scroll bar it will need
    // once it is taller than the view.
    QScrollBar *vertical = scrollArea->verticalScrollBar();
    // The scroll bar's width is added back if it is showing, so the fit starts from the width with
    // no scroll bar.
    const int viewportWidth = scrollArea->viewport()->width() + (vertical->isVisible() ? vertical->width() : 0);
    // One pixel short: the sheet's width is rounded up when it is laid out.
    qreal available = viewportWidth - 2 * PreviewPage::margin - 1;
    // Example: a sheet 800 by 1100 pixels at actual size, in a viewport 1000 wide and 700 high.
    // Then available = 1000 − 24 − 1 = 975 and the zoom is about 1.22. The zoomed height, about
    // 1365 plus 24, exceeds 700, so a vertical scroll bar will appear. Its extent is therefore
    // subtracted first, giving about 958/800, or about 1.20.
    if ((available / atActualSize.width()) * atActualSize.height() + 2 * PreviewPage::margin
        > scrollArea->viewport()->height())
        available -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vertical);
    setZoom(available / atActualSize.width());
}

void TfmPreview::fitPage()
{
    const QSizeF available = QSizeF(scrollArea->viewport()->size()) - QSizeF(2, 2) * PreviewPage::margin;
    const QSizeF atActualSize = m_doc.pageSize() * (logicalDpiX() / report::unitsPerInch);
    // The smaller of the two ratios is taken, so the whole sheet fits both across and down the
    // viewport.
    setZoom(std::min(available.width() / atActualSize.width(), available.height() / atActualSize.height()));
}

void TfmPreview::updateState()
{
    const int count = m_doc.pageCount();
    // With no pages the label reads "0 / 0".
    lbPage->setText(QStringLiteral("%1 / %2").arg(count ? m_page + 1 : 0).arg(count));
    lbZoom->setText(QStringLiteral("%1%").arg(qRound(m_zoom * 100)));
    tbFirst->setEnabled(m_page > 0);
    tbPrior->setEnabled(m_page > 0);
    // With no pages, count − 1 is −1, so Next and Last stay disabled together with Print and PDF.
    tbNext->setEnabled(m_page < count - 1);
    tbLast->setEnabled(m_page < count - 1);
    tbPrint->setEnabled(count > 0);
    tbSavePdf->setEnabled(count > 0);
    // The Excel command is enabled only when a sheet build has been set.
    tbSaveXlsx->setEnabled(bool(m_sheet));
}

void TfmPreview::tbPrintClick()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_doc.title());
    QPrintDialog dialog(&printer, this);
    dialog.setObjectName(QStringLiteral("dlgPrint"));
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    // The dialog's page range is 1-based over the document's pages.
    dialog.setMinMax(1, m_doc.pageCount());
    if (user().runModal(&dialog) != QDialog::Accepted)
        return;
    const bool range = printer.printRange() == QPrinter::PageRange;
    const QString problem =
        report::printDocument(m_doc, printer, range ? printer.fromPage() : 0, range ? printer.toPage() : 0);
    if (!problem.isEmpty())
        showError(errorTitle(), problem);
}

void TfmPreview::tbSavePdfClick()
{
    QString suggestion = m_doc.title();
    // Characters that are not allowed in Windows file names are replaced with "_" in the suggested
    // name.
    suggestion.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|]")), QStringLiteral("_"));
    QString path = user().saveFile(tx(QStringLiteral("Saglabāt PDF"), QStringLiteral("Save as PDF")),
                                   suggestion + QStringLiteral(".pdf"), QStringLiteral("PDF (*.pdf)"));
    if (path.isEmpty())
        return;
    // ".pdf" is appended only when the chosen name lacks it in any letter case, so "report.PDF" is
    // kept as it is.
    if (QFileInfo(path).suffix().compare(QStringLiteral("pdf"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".pdf");
    const QString problem = report::writePdf(m_doc, path);
    if (!problem.isEmpty())
        showError(errorTitle(), problem);
}

void TfmPreview::setSheet(const report::SheetBuild &sheet, const PrintContext &context)
{
    m_sheet = sheet;
    // The sheet keeps the context it was given, so the workbook carries that organisation and
    // date.
    m_sheetContext = context;
    updateState();
}

void TfmPreview::tbSaveXlsxClick()
{
    if (!m_sheet)
        return;
    report::saveSheetAs(m_sheet, m_sheetContext, m_doc.title());
}

void previewReport(const report::ReportDocument &document, QWidget *parent, const report::SheetBuild &sheet,
                   const PrintContext &context)
{
    // The dialog lives on the stack and runModal blocks until it closes.
    TfmPreview preview(document, parent);
    preview.setSheet(sheet, context);
    user().runModal(&preview);
}

std::optional<QPrinterInfo> defaultPrinterOrSay()
{
    QPrinterInfo printerInfo = QPrinterInfo::defaultPrinter();
    // When no default printer exists the user is warned to use the preview instead, and no printer
    // is returned.
    if (printerInfo.isNull()) {
        showWarning(warningTitle(), tx(QStringLiteral("Nav norādīts noklusētais printeris, tāpēc atskaite netika "
                                                      "izdrukāta. Izmantojiet priekšskatījumu, lai izvēlētos printeri "
                                                      "vai saglabātu PDF."),
                                       QStringLiteral("No default printer is set up, so the report was not printed. "
                                                      "Use the preview to choose a printer or to save a PDF.")));
        return std::nullopt;
    }
    return printerInfo;
}

bool printReportDirect(const report::ReportDocument &document)
{
    const std::optional<QPrinterInfo> printerInfo = defaultPrinterOrSay();
    if (!printerInfo)
        return false;
    // The printer is created from the default printer's info at high resolution, with no dialog
    // shown.
    QPrinter printer(*printerInfo, QPrinter::HighResolution);
    const QString problem = report::printDocument(document, printer);
    if (!problem.isEmpty()) {
        showError(errorTitle(), problem);
        return false;
    }
    return true;
}

} // namespace risks
