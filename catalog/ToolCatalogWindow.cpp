/*
 * Sets up the shared tool-catalogue window: a toolbar with sort, delete and print, the Excel
 * command, and the texts.
 */
#include "catalog/ToolCatalogWindow.h"

#include "data/Dati.h"

#include <QToolBar>

namespace risks {

TToolCatalogWindow::TToolCatalogWindow(const ToolCatalogSetup &setup, TDM &dm, Dataset *dataset, QWidget *parent)
    : TCatalogGridWindow(setup, false, dm, dataset, parent)
{
    resize(560, 420);
    ToolBar1->addAction(tbAkfabets);
    ToolBar1->addAction(tbDelete);
    ToolBar1->addSeparator();
    ToolBar1->addAction(tbPrint);
    placeExcelCommand();
    applyTexts();
    // Runs once at construction so Delete starts in the right state.
    updateCommandStates();
}

void TToolCatalogWindow::updateCommandStates()
{
    // Asks deleteCommandEnabled only when the dataset is open; a closed dataset disables Delete
    // without asking.
    tbDelete->setEnabled(dataset()->isOpen() && deleteCommandEnabled(*dataset()));
}

} // namespace risks
