/*
 * Builds a dialog around one CatalogGrid with a toolbar for re-sorting, deleting and printing, all
 * set up from a CatalogGridSetup. The dataset is opened when the dialog is shown and closed when
 * it is done. A pending row is written first by closing, re-sorting and deleting. Changes made by
 * another user to the table re-read the dataset, unless something is typed and not yet written; in
 * that case a note is shown instead. The command states follow the dataset's moves, opening and
 * closing.
 */
#include "catalog/CatalogGridWindow.h"
#include "shell/WriteAccess.h"

#include "shell/ChangeFollower.h"
#include "shell/Icons.h"
#include "shell/User.h"
#include "data/Dati.h"
#include "data/Schema.h"
#include "data/Settings.h"
#include "data/Texts.h"
#include "print/ReportPreview.h"
#include "print/sheet/SaveSheet.h"

#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace risks {

void setCommandText(QAction *action, const QString &text)
{
    // The same text is used as the label, the tooltip and the status tip.
    action->setText(text);
    action->setToolTip(text);
    action->setStatusTip(text);
}

TCatalogGridWindow::TCatalogGridWindow(const CatalogGridSetup &setup, bool documentColumn, TDM &dm,
                                       Dataset *dataset, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_setup(setup), m_dataset(dataset)
{
    setObjectName(m_setup.name);

    m_grid = new CatalogGrid(m_setup.gridName, dataset, m_setup.table, m_setup.columns, documentColumn, this);

    tbAkfabets = command("tbAkfabets", style()->standardIcon(QStyle::SP_BrowserReload),
                         &TCatalogGridWindow::tbAkfabetsClick);
    tbDelete = command("tbDelete", style()->standardIcon(QStyle::SP_TrashIcon), &TCatalogGridWindow::tbDeleteClick);
    tbPrint = command("tbPrint", toolIcon(ToolIcon::Print), &TCatalogGridWindow::tbPrintClick);
    // Only the delete command is passed to markWriting; re-sorting and printing are not.
    markWriting(tbDelete);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(18, 18));

    lbCitsLietotajs = changedByAnotherUserNote(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(lbCitsLietotajs);
    layout->addWidget(m_grid);

    // The callback's result tells the follower whether the change was taken in.
    new ChangeFollower(this, {m_setup.table}, [this](const ChangeSet &change) { return followChange(change); });

    for (auto signal : {&Dataset::afterScroll, &Dataset::opened, &Dataset::closed})
        connect(dataset, signal, this, [this] { updateCommandStates(); });
}

QAction *TCatalogGridWindow::addCommand(const char *name, const QIcon &icon, std::function<void()> handler)
{
    auto *a = new QAction(icon, QString(), this);
    a->setObjectName(QLatin1String(name));
    connect(a, &QAction::triggered, this, std::move(handler));
    return a;
}

void TCatalogGridWindow::applyTexts()
{
    // Every visible text is set from the current language on each show.
    setWindowTitle(tx(m_setup.latvianCaption, m_setup.englishCaption));
    setCommandText(tbAkfabets, tx(QStringLiteral("Kārtot alfabēta secībā"), QStringLiteral("Refresh alphabetic order")));
    setCommandText(tbDelete, tx(m_setup.latvianDeleteHint, m_setup.englishDeleteHint));
    setCommandText(tbPrint, tx(m_setup.latvianPrintHint, m_setup.englishPrintHint));
    m_grid->setEnglish(isEnglish());
}

void TCatalogGridWindow::FormShow()
{
    applyTexts();
    runCommand([this] {
        openData();
        if (!m_dataset->isOpen())
            m_dataset->open();
        // The first row becomes current, or none when the dataset is empty.
        m_dataset->setCurrentRow(m_dataset->isEmpty() ? -1 : 0);
    });
    // Runs after runCommand returns, even if opening failed.
    m_grid->followDataset();
    m_grid->setFocus();
    updateCommandStates();
}

void TCatalogGridWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TCatalogGridWindow::done(int result)
{
    // A refused write keeps the dialog open, with the typed row still there.
    if (!m_grid->post())
        return;
    m_dataset->close();
    closeData();
    QDialog::done(result);
}

bool TCatalogGridWindow::followChange(const ChangeSet &)
{
    // A re-read would lose typed input, so the note is shown and false is returned instead.
    if (m_grid->hasUnsavedInput()) {
        lbCitsLietotajs->show();
        return false;
    }
    lbCitsLietotajs->hide();
    runCommand([this] {
        if (!m_dataset->isOpen())
            return;
        // The scroll position is kept across the re-read, so the visible rows stay put.
        const int scrolled = m_grid->verticalScrollBar()->value();
        m_dataset->requery();
        m_grid->followDataset();
        m_grid->verticalScrollBar()->setValue(scrolled);
    });
    return true;
}

void TCatalogGridWindow::tbAkfabetsClick()
{
    runCommand([this] {
        // Re-reading puts rows written since the last read into sort order, but only after the
        // pending row is written.
        if (m_grid->post())
            m_dataset->requery();
    });
}

void TCatalogGridWindow::tbDeleteClick()
{
    runCommand([this] {
        // A row being inserted, or no current row, leaves nothing stored to delete.
        if (!m_grid->post() || m_dataset->currentRow() < 0 || m_dataset->isInserting())
            return;
        const int key = m_dataset->value(schema::table(m_setup.table)->key()).toInt();
        if (deleteRow(key))
            m_dataset->requery();
    });
}

PrintContext TCatalogGridWindow::printContext() const
{
    // Without a context supplied, today's date and the default organisation name are used.
    return m_printContext ? m_printContext() : PrintContext::today(defaultOrganisationName());
}

void TCatalogGridWindow::placeExcelCommand()
{
    tbExcel = report::addGridExport(ToolBar1, m_grid, [this] { return printContext(); });
}

void TCatalogGridWindow::tbPrintClick()
{
    runCommand([this] {
        const PrintContext context = printContext();
        report::SheetBuild sheet;
        if (m_setup.sheet)
            sheet = [this, context](report::SheetSink &sink) { return m_setup.sheet(m_dm, context, sink); };
        previewReport(m_setup.report(m_dm, context), this, sheet, context);
    });
}

} // namespace risks
