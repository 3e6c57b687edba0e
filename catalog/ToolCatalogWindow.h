#pragma once

// What the tool-group and tool windows share: an editable grid under a
// toolbar with re-sort, delete and print, and a delete command whose checks
// each window brings. No documents are attached to these catalogues.

#include "catalog/CatalogGrid.h"
#include "reports/PrintContext.h"
#include "reports/engine/ReportDocument.h"
#include "reports/sheet/Sheet.h"

#include <QDialog>

class QAction;
class QToolBar;

namespace risks {

class Dataset;
class TDM;

struct ToolCatalogSetup
{
    QString name; // the window's object name
    QString latvianCaption;
    QString englishCaption;
    QString gridName;
    QString table;
    QList<CatalogColumn> columns;
    QString latvianDeleteHint;
    QString englishDeleteHint;
    QString latvianPrintHint;
    QString englishPrintHint;
    std::function<report::ReportDocument(TDM &, const PrintContext &)> report; // the list
    std::function<bool(TDM &, const PrintContext &, report::SheetSink &)> sheet; // the list's workbook
};

class TToolCatalogWindow : public QDialog
{
    Q_OBJECT

public:
    Dataset *dataset() const { return m_dataset; }
    CatalogGrid *catalogGrid() const { return m_grid; }

    QToolBar *ToolBar1;
    QAction *tbAkfabets, *tbDelete, *tbPrint;
    QAction *tbExcel; // the grid's rows as a workbook

    // English or Latvian texts, the data at the first row, the grid focused.
    void FormShow();
    // Delete is enabled exactly when there are rows and none is being typed.
    void updateCommandStates();
    // Where the list takes the organisation's name and the printout date
    // from (the main window); without one, today and the default name.
    void setPrintContextSource(std::function<PrintContext()> source) { m_printContext = std::move(source); }

    void tbAkfabetsClick();
    void tbDeleteClick();
    void tbPrintClick();

protected:
    TToolCatalogWindow(ToolCatalogSetup setup, TDM &dm, Dataset *dataset, QWidget *parent);

    // The window's own checks and question before the current row is
    // deleted; deletes it and returns true when it went.
    virtual bool deleteRow(int key) = 0;
    // Data the grid needs besides its own dataset, read when the window shows.
    virtual void openData() {}
    virtual void closeData() {}

    void showEvent(QShowEvent *event) override;
    // Closing writes the row being typed; a refused row keeps the window open.
    void done(int result) override;

    TDM &m_dm;
    CatalogGrid *m_grid;

private:
    QAction *command(const char *name, const QIcon &icon, void (TToolCatalogWindow::*handler)());
    void applyTexts();

    ToolCatalogSetup m_setup;
    Dataset *m_dataset;
    std::function<PrintContext()> m_printContext;
};

} // namespace risks
