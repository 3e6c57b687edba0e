#include "catalog/DocCatalogWindow.h"

#include "app/Icons.h"
#include "app/User.h"
#include "catalog/Documents.h"
#include "reports/ReportPreview.h"
#include "reports/sheet/SaveSheet.h"
#include "data/Dati.h"
#include "data/Settings.h"
#include "data/Schema.h"
#include "data/Texts.h"

#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

namespace risks {

TDocCatalogWindow::TDocCatalogWindow(DocCatalogSetup setup, TDM &dm, Dataset *dataset, QWidget *parent)
    : QDialog(parent), m_setup(std::move(setup)), m_dm(dm), m_dataset(dataset)
{
    setObjectName(m_setup.name);
    resize(720, 460);

    m_grid = new CatalogGrid(m_setup.gridName, dataset, m_setup.table, m_setup.columns, true, this);

    const auto icon = [this](QStyle::StandardPixmap p) { return style()->standardIcon(p); };
    tbAkfabets = command("tbAkfabets", icon(QStyle::SP_BrowserReload), &TDocCatalogWindow::tbAkfabetsClick);
    tbDelete = command("tbDelete", icon(QStyle::SP_TrashIcon), &TDocCatalogWindow::tbDeleteClick);
    tbPrint = command("tbPrint", toolIcon(ToolIcon::Print), &TDocCatalogWindow::tbPrintClick);
    tbAtvertDoc = command("tbAtvertDoc", icon(QStyle::SP_DialogOpenButton), &TDocCatalogWindow::tbAtvertDocClick);
    tbRaditDoc = command("tbRaditDoc", icon(QStyle::SP_FileLinkIcon), &TDocCatalogWindow::tbRaditDocClick);
    tbDzestDoc = command("tbDzestDoc", icon(QStyle::SP_DialogDiscardButton), &TDocCatalogWindow::tbDzestDocClick);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    ToolBar1->setIconSize(QSize(18, 18));
    if (!m_setup.resortButtonHidden)
        ToolBar1->addAction(tbAkfabets);
    ToolBar1->addAction(tbDelete);
    ToolBar1->addSeparator();
    ToolBar1->addAction(tbPrint);
    tbExcel = report::addGridExport(ToolBar1, m_grid, [this] {
        return m_printContext ? m_printContext() : PrintContext::today(defaultOrganisationName());
    });
    ToolBar1->addSeparator();
    ToolBar1->addAction(tbAtvertDoc);
    ToolBar1->addAction(tbRaditDoc);
    ToolBar1->addAction(tbDzestDoc);
    if (m_setup.resortButtonHidden) {
        // Kept with its hint; re-sorting stays in the context menu.
        ToolBar1->addAction(tbAkfabets);
        tbAkfabets->setVisible(false);
    }

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Each item runs its button's command (the hidden re-sort button of a
    // window included).
    const auto item = [this](const char *name, void (TDocCatalogWindow::*handler)()) {
        QAction *a = command(name, QIcon(), handler);
        PopupMenu1->addAction(a);
        return a;
    };
    poAkfabets = item("poAkfabets", &TDocCatalogWindow::tbAkfabetsClick);
    poDelete = item("poDelete", &TDocCatalogWindow::tbDeleteClick);
    PopupMenu1->addSeparator();
    poAtvertDoc = item("poAtvertDoc", &TDocCatalogWindow::tbAtvertDocClick);
    poRaditDoc = item("poRaditDoc", &TDocCatalogWindow::tbRaditDocClick);
    poDzestDoc = item("poDzestDoc", &TDocCatalogWindow::tbDzestDocClick);

    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(m_grid->viewport()->mapToGlobal(pos)); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(ToolBar1);
    layout->addWidget(m_grid);

    connect(dataset, &Dataset::afterScroll, this, &TDocCatalogWindow::updateCommandStates);
    applyTexts();
    updateCommandStates();
}

QAction *TDocCatalogWindow::command(const char *name, const QIcon &icon, void (TDocCatalogWindow::*handler)())
{
    auto *a = new QAction(icon, QString(), this);
    a->setObjectName(QLatin1String(name));
    connect(a, &QAction::triggered, this, handler);
    return a;
}

QString TDocCatalogWindow::docPath() const
{
    return documentFolder();
}

void TDocCatalogWindow::applyTexts()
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
    hint(tbAtvertDoc, tx(QStringLiteral("Atvērt piesaistīto failu"), QStringLiteral("Open attached file")));
    hint(tbRaditDoc, tx(m_setup.latvianAttachHint, QStringLiteral("Add file")));
    hint(tbDzestDoc, tx(QStringLiteral("Dzēst piesaistīto failu"), QStringLiteral("Delete attached file")));
    poAkfabets->setText(tx(QStringLiteral("Sakārtot"), QStringLiteral("Refresh order")));
    poDelete->setText(tx(QStringLiteral("Dzēst"), m_setup.englishDeleteItem));
    poAtvertDoc->setText(tx(QStringLiteral("Atvērt failu"), QStringLiteral("Open file")));
    poRaditDoc->setText(tx(QStringLiteral("Pielikt failu"), QStringLiteral("Add file")));
    poDzestDoc->setText(tx(QStringLiteral("Dzēst failu"), QStringLiteral("Delete file")));
    m_grid->setEnglish(isEnglish());
}

void TDocCatalogWindow::FormShow()
{
    applyTexts();
    runCommand([this] {
        if (!m_dataset->isOpen())
            m_dataset->open();
        m_dataset->setCurrentRow(m_dataset->isEmpty() ? -1 : 0);
    });
    m_grid->followDataset();
    m_grid->setFocus();
    updateCommandStates();
}

void TDocCatalogWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TDocCatalogWindow::done(int result)
{
    if (!m_grid->post())
        return;
    m_dataset->close();
    QDialog::done(result);
}

void TDocCatalogWindow::updateCommandStates()
{
    const DocCommandStates s = docCommandStates(*m_dataset);
    tbDelete->setEnabled(s.deleteRow);
    tbAtvertDoc->setEnabled(s.openDocument);
    tbRaditDoc->setEnabled(s.attachDocument);
    tbDzestDoc->setEnabled(s.removeDocument);
    poDelete->setEnabled(tbDelete->isEnabled());
    poAtvertDoc->setEnabled(tbAtvertDoc->isEnabled());
    poRaditDoc->setEnabled(tbRaditDoc->isEnabled());
    poDzestDoc->setEnabled(tbDzestDoc->isEnabled());
}

void TDocCatalogWindow::tbAkfabetsClick()
{
    runCommand([this] {
        if (m_grid->post())
            m_dataset->requery();
    });
}

void TDocCatalogWindow::tbDeleteClick()
{
    runCommand([this] {
        if (!m_grid->post() || m_dataset->currentRow() < 0 || m_dataset->isInserting())
            return;
        const int key = m_dataset->value(schema::table(m_setup.table)->key()).toInt();
        if (deleteRow(key, m_dataset->value(QStringLiteral("Doc")).toString()))
            m_dataset->requery();
    });
}

void TDocCatalogWindow::tbPrintClick()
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

void TDocCatalogWindow::tbAtvertDocClick()
{
    runCommand([this] {
        if (m_grid->post())
            OpenAttachedDocument(*m_dataset, docPath());
    });
}

void TDocCatalogWindow::tbRaditDocClick()
{
    runCommand([this] {
        if (m_grid->post())
            AttachDocument(*m_dataset, documents(), docPath());
    });
}

void TDocCatalogWindow::tbDzestDocClick()
{
    runCommand([this] {
        if (m_grid->post())
            RemoveAttachedDocument(*m_dataset, documents(), docPath());
    });
}

} // namespace risks
