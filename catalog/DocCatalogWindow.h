#pragma once

// What the harmful-factor, instruction and protective-equipment-group
// windows share: an editable grid under a toolbar, a context menu with the
// same commands, attached documents, and a delete command whose checks each
// window brings.

#include "catalog/CatalogGrid.h"
#include "reports/PrintContext.h"
#include "reports/engine/ReportDocument.h"
#include "reports/sheet/Sheet.h"

#include <QDialog>
#include <QIcon>

class QMenu;
class QToolBar;

namespace risks {

class Dataset;
class TDM;
struct DocumentCatalog;

struct DocCatalogSetup
{
    QString name;        // the window's object name
    QString latvianCaption;
    QString englishCaption;
    QString gridName;
    QString table;
    QList<CatalogColumn> columns;
    QString latvianDeleteHint;
    QString englishDeleteHint;
    QString englishDeleteItem; // the context menu's delete item
    QString latvianPrintHint;
    QString englishPrintHint;
    QString latvianAttachHint;
    bool resortButtonHidden = false; // then it stands last on the toolbar
    const DocumentCatalog *documents = nullptr;
    std::function<report::ReportDocument(TDM &, const PrintContext &)> report; // the list
    std::function<bool(TDM &, const PrintContext &, report::SheetSink &)> sheet; // the list's workbook
};

class TDocCatalogWindow : public QDialog
{
    Q_OBJECT

public:
    Dataset *dataset() const { return m_dataset; }
    CatalogGrid *catalogGrid() const { return m_grid; }
    const DocumentCatalog &documents() const { return *m_setup.documents; }

    // Toolbar and context menu (object names as the members).
    QToolBar *ToolBar1;
    QAction *tbAkfabets, *tbDelete, *tbPrint, *tbAtvertDoc, *tbRaditDoc, *tbDzestDoc;
    QAction *tbExcel; // the grid's rows as a workbook
    QMenu *PopupMenu1;
    QAction *poAkfabets, *poDelete, *poAtvertDoc, *poRaditDoc, *poDzestDoc;

    // English or Latvian texts, the data at the first row, the grid focused.
    void FormShow();
    // Enabled states of the row and document commands for the current row;
    // run after every move.
    void updateCommandStates();
    // Where the list takes the organisation's name and the printout date
    // from (the main window); without one, today and the default name.
    void setPrintContextSource(std::function<PrintContext()> source) { m_printContext = std::move(source); }

    void tbAkfabetsClick();
    void tbDeleteClick();
    void tbPrintClick();
    void tbAtvertDocClick();
    void tbRaditDocClick();
    void tbDzestDocClick();

protected:
    TDocCatalogWindow(DocCatalogSetup setup, TDM &dm, Dataset *dataset, QWidget *parent);

    // The window's own checks and question before the current row (key, its
    // document name) is deleted; deletes it and returns true when it went.
    virtual bool deleteRow(int key, const QString &doc) = 0;

    QString docPath() const;
    void showEvent(QShowEvent *event) override;
    // Closing writes the row being typed; a refused row keeps the window open.
    void done(int result) override;

    CatalogGrid *m_grid;

private:
    QAction *command(const char *name, const QIcon &icon, void (TDocCatalogWindow::*handler)());
    void applyTexts();

    DocCatalogSetup m_setup;
    TDM &m_dm;
    Dataset *m_dataset;
    std::function<PrintContext()> m_printContext;
};

} // namespace risks
