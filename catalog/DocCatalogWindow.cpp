/*
 * Builds the window shared by the document catalogues on top of the catalogue grid window: a
 * toolbar, and a context menu whose items run the same handlers. It also adds commands to open,
 * attach and remove the current row's document file. Each document command first writes the row
 * being typed and acts only if that succeeded. The file work is handed to the Documents functions,
 * against the document folder.
 */
#include "catalog/DocCatalogWindow.h"
#include "shell/WriteAccess.h"

#include "shell/User.h"
#include "catalog/Documents.h"
#include "data/Dati.h"
#include "data/Settings.h"
#include "data/Texts.h"

#include <QMenu>
#include <QStyle>
#include <QToolBar>

namespace risks {

TDocCatalogWindow::TDocCatalogWindow(DocCatalogSetup setup, TDM &dm, Dataset *dataset, QWidget *parent)
    : TCatalogGridWindow(setup, true, dm, dataset, parent), m_setup(std::move(setup))
{
    resize(720, 460);

    const auto icon = [this](QStyle::StandardPixmap p) { return style()->standardIcon(p); };
    tbAtvertDoc = command("tbAtvertDoc", icon(QStyle::SP_DialogOpenButton), &TDocCatalogWindow::tbAtvertDocClick);
    tbRaditDoc = command("tbRaditDoc", icon(QStyle::SP_FileLinkIcon), &TDocCatalogWindow::tbRaditDocClick);
    tbDzestDoc = command("tbDzestDoc", icon(QStyle::SP_DialogDiscardButton), &TDocCatalogWindow::tbDzestDocClick);

    // Toolbar order: re-sort (when shown), delete, print and the workbook export, then the three
    // document commands, with separators after delete and after the export.
    if (!m_setup.resortButtonHidden)
        ToolBar1->addAction(tbAkfabets);
    ToolBar1->addAction(tbDelete);
    ToolBar1->addSeparator();
    ToolBar1->addAction(tbPrint);
    placeExcelCommand();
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
    const auto item = [this](const char *name, auto handler) {
        // command works out the window type from the handler's class, so handlers of the base
        // class and of this class both fit. Each menu item is an action of its own, apart from its
        // toolbar button.
        QAction *a = command(name, QIcon(), handler);
        PopupMenu1->addAction(a);
        return a;
    };
    poAkfabets = item("poAkfabets", &TCatalogGridWindow::tbAkfabetsClick);
    poDelete = item("poDelete", &TCatalogGridWindow::tbDeleteClick);
    PopupMenu1->addSeparator();
    poAtvertDoc = item("poAtvertDoc", &TDocCatalogWindow::tbAtvertDocClick);
    poRaditDoc = item("poRaditDoc", &TDocCatalogWindow::tbRaditDocClick);
    poDzestDoc = item("poDzestDoc", &TDocCatalogWindow::tbDzestDocClick);
    markWriting({tbRaditDoc, tbDzestDoc, poDelete, poRaditDoc, poDzestDoc});

    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area, Qt reports the position in viewport coordinates, so the menu is placed by
    // mapping from the viewport rather than from the grid.
    connect(m_grid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(m_grid->viewport()->mapToGlobal(pos)); });

    // Both are called here because, while the base constructor runs, virtual calls reach only the
    // base class's versions, never these overrides.
    applyTexts();
    updateCommandStates();
}

QString TDocCatalogWindow::docPath() const
{
    return documentFolder();
}

void TDocCatalogWindow::applyTexts()
{
    TCatalogGridWindow::applyTexts();
    setCommandText(tbAtvertDoc, tx(QStringLiteral("Atvērt piesaistīto failu"), QStringLiteral("Open attached file")));
    setCommandText(tbRaditDoc, tx(m_setup.latvianAttachHint, QStringLiteral("Add file")));
    setCommandText(tbDzestDoc, tx(QStringLiteral("Dzēst piesaistīto failu"), QStringLiteral("Delete attached file")));
    poAkfabets->setText(tx(QStringLiteral("Sakārtot"), QStringLiteral("Refresh order")));
    poDelete->setText(tx(QStringLiteral("Dzēst"), m_setup.englishDeleteItem));
    poAtvertDoc->setText(tx(QStringLiteral("Atvērt failu"), QStringLiteral("Open file")));
    poRaditDoc->setText(tx(QStringLiteral("Pielikt failu"), QStringLiteral("Add file")));
    poDzestDoc->setText(tx(QStringLiteral("Dzēst failu"), QStringLiteral("Delete file")));
}

void TDocCatalogWindow::updateCommandStates()
{
    const DocCommandStates s = docCommandStates(*dataset());
    tbDelete->setEnabled(s.deleteRow);
    tbAtvertDoc->setEnabled(s.openDocument);
    tbRaditDoc->setEnabled(s.attachDocument);
    tbDzestDoc->setEnabled(s.removeDocument);
    // The menu items copy the buttons' states instead of reading the dataset again, so the two
    // always agree.
    poDelete->setEnabled(tbDelete->isEnabled());
    poAtvertDoc->setEnabled(tbAtvertDoc->isEnabled());
    poRaditDoc->setEnabled(tbRaditDoc->isEnabled());
    poDzestDoc->setEnabled(tbDzestDoc->isEnabled());
}

bool TDocCatalogWindow::deleteRow(int key)
{
    // The current row's Doc field is passed along with the key, since deleteDocRow takes both.
    return deleteDocRow(key, dataset()->value(QStringLiteral("Doc")).toString());
}

void TDocCatalogWindow::tbAtvertDocClick()
{
    runCommand([this] {
        // post() writes the row being typed. If it is refused, the document is left alone, so no
        // file is opened, attached or removed for a row that was not written.
        if (m_grid->post())
            OpenAttachedDocument(*dataset(), docPath());
    });
}

void TDocCatalogWindow::tbRaditDocClick()
{
    runCommand([this] {
        if (m_grid->post())
            AttachDocument(*dataset(), documents(), docPath());
    });
}

void TDocCatalogWindow::tbDzestDocClick()
{
    runCommand([this] {
        if (m_grid->post())
            RemoveAttachedDocument(*dataset(), documents(), docPath());
    });
}

} // namespace risks
