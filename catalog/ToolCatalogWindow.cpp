#include "catalog/ToolCatalogWindow.h"

#include "app/Icons.h"
#include "app/User.h"
#include "data/Dati.h"
#include "data/Schema.h"
#include "data/Settings.h"
#include "data/Texts.h"
#include "reports/ReportPreview.h"
#include "reports/sheet/SaveSheet.h"

#include <QAction>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace risks {

TToolCatalogWindow::TToolCatalogWindow(ToolCatalogSetup setup, TDM &dm, Dataset *dataset, QWidget *parent)
    : QDialog(parent), m_dm(dm), m_setup(std::move(setup)), m_dataset(dataset)
{
    setObjectName(m_setup.name);
    resize(560, 420);

    m_grid = new CatalogGrid(m_setup.gridName, dataset, m_setup.table, m_setup.columns, false, this);

    tbAkfabets = command("tbAkfabets", style()->standardIcon(QStyle::SP_BrowserReload),
                         &TToolCatalogWindow::tbAkfabetsClick);
    tbDelete = command("tbDelete", style()->standardIcon(QStyle::SP_TrashIcon), &TToolCatalogWindow::tbDeleteClick);
    tbPrint = command("tbPrint", toolIcon(ToolIcon::Print), &TToolCatalogWindow::tbPrintClick);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(18, 18));
    ToolBar1->addAction(tbAkfabets);
    ToolBar1->addAction(tbDelete);
    ToolBar1->addSeparator();
    ToolBar1->addAction(tbPrint);
    tbExcel = report::addGridExport(ToolBar1, m_grid, [this] {
        return m_printContext ? m_printContext() : PrintContext::today(defaultOrganisationName());
    });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(m_grid);

    connect(dataset, &Dataset::afterScroll, this, &TToolCatalogWindow::updateCommandStates);
    connect(dataset, &Dataset::opened, this, &TToolCatalogWindow::updateCommandStates);
    connect(dataset, &Dataset::closed, this, &TToolCatalogWindow::updateCommandStates);
    applyTexts();
    updateCommandStates();
}

QAction *TToolCatalogWindow::command(const char *name, const QIcon &icon, void (TToolCatalogWindow::*handler)())
{
    auto *a = new QAction(icon, QString(), this);
    a->setObjectName(QLatin1String(name));
    connect(a, &QAction::triggered, this, handler);
    return a;
}

void TToolCatalogWindow::applyTexts()
{
    const auto hint = [](QAction *a, const QString &text) {
        a->setText(text);
        a->setToolTip(text);
        a->setStatusTip(text);
    };
    setWindowTitle(tx(m_setup.latvianCaption, m_setup.englishCaption));
    hint(tbAkfabets, tx(QStringLiteral("Kārtot alfabēta secībā"), QStringLiteral("Refresh alphabetic order")));
    hint(tbDelete, tx(m_setup.latvianDeleteHint, m_setup.englishDeleteHint));
    hint(tbPrint, tx(m_setup.latvianPrintHint, m_setup.englishPrintHint));
    m_grid->setEnglish(isEnglish());
}

void TToolCatalogWindow::FormShow()
{
    applyTexts();
    runCommand([this] {
        openData();
        if (!m_dataset->isOpen())
            m_dataset->open();
        m_dataset->setCurrentRow(m_dataset->isEmpty() ? -1 : 0);
    });
    m_grid->followDataset();
    m_grid->setFocus();
    updateCommandStates();
}

void TToolCatalogWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TToolCatalogWindow::done(int result)
{
    if (!m_grid->post())
        return;
    m_dataset->close();
    closeData();
    QDialog::done(result);
}

void TToolCatalogWindow::updateCommandStates()
{
    tbDelete->setEnabled(m_dataset->isOpen() && deleteCommandEnabled(*m_dataset));
}

void TToolCatalogWindow::tbAkfabetsClick()
{
    runCommand([this] {
        if (m_grid->post())
            m_dataset->requery();
    });
}

void TToolCatalogWindow::tbDeleteClick()
{
    runCommand([this] {
        if (!m_grid->post() || m_dataset->currentRow() < 0 || m_dataset->isInserting())
            return;
        const int key = m_dataset->value(schema::table(m_setup.table)->key()).toInt();
        if (deleteRow(key))
            m_dataset->requery();
    });
}

void TToolCatalogWindow::tbPrintClick()
{
    runCommand([this] {
        const PrintContext context = m_printContext ? m_printContext() : PrintContext::today(defaultOrganisationName());
        previewReport(m_setup.report(m_dm, context), this,
                      m_setup.sheet ? report::SheetBuild([this, context](report::SheetSink &sink) {
                          return m_setup.sheet(m_dm, context, sink);
                      })
                                    : report::SheetBuild(),
                      context);
    });
}

} // namespace risks
