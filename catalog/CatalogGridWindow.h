#pragma once

// What every catalogue grid window shares: an editable grid of a catalogue
// dataset under a toolbar with re-sort, delete and print; the data read
// when the window shows, the row being typed written when it closes, and
// the catalogue's list printed with the main window's organisation name and
// printout date. Each window brings its own delete checks and may add
// commands of its own.

#include "catalog/CatalogGrid.h"
#include "print/PrintContext.h"
#include "data/ChangeSet.h"
#include "print/engine/ReportDocument.h"
#include "print/sheet/Sheet.h"

#include <QDialog>

#include <functional>

class QAction;
class QIcon;
class QLabel;
class QToolBar;

namespace risks {

class Dataset;
class TDM;

struct CatalogGridSetup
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

class TCatalogGridWindow : public QDialog
{
    Q_OBJECT

public:
    Dataset *dataset() const { return m_dataset; }
    CatalogGrid *catalogGrid() const { return m_grid; }

    // The toolbar (object names as the members); each window places the
    // commands on it.
    QToolBar *ToolBar1;
    QAction *tbAkfabets, *tbDelete, *tbPrint;
    QAction *tbExcel = nullptr; // the grid's rows as a workbook, placed by placeExcelCommand()

    // English or Latvian texts, the data at the first row, the grid focused.
    void FormShow();
    // Enabled states of the commands for the current row; run after every
    // move and whenever the dataset opens or closes.
    virtual void updateCommandStates() = 0;
    // Where the list takes the organisation's name and the printout date
    // from (the main window); without one, today and the default name.
    void setPrintContextSource(std::function<PrintContext()> source) { m_printContext = std::move(source); }

    // Another user's change to the catalogue: the rows are read again on the
    // current row, unless the user is typing one; then the window says the
    // data changed and reads them once the row is written or given up.
    bool followChange(const ChangeSet &change);
    QLabel *lbCitsLietotajs; // the note that another user changed the data

    void tbAkfabetsClick();
    void tbDeleteClick();
    void tbPrintClick();

protected:
    TCatalogGridWindow(const CatalogGridSetup &setup, bool documentColumn, TDM &dm, Dataset *dataset,
                       QWidget *parent);

    // The window's own checks and question before the current row is
    // deleted; deletes it and returns true when it went.
    virtual bool deleteRow(int key) = 0;
    // Data the grid needs besides its own dataset, read when the window shows.
    virtual void openData() {}
    virtual void closeData() {}
    // The captions and hints in the interface language; a window with
    // commands of its own adds their texts.
    virtual void applyTexts();

    // A command of this window, named as its object.
    template<typename Window>
    QAction *command(const char *name, const QIcon &icon, void (Window::*handler)())
    {
        return addCommand(name, icon, [this, handler] { (static_cast<Window *>(this)->*handler)(); });
    }

    // Puts the grid's workbook export at the current end of the toolbar.
    void placeExcelCommand();
    // The organisation's name and printout date of the lists.
    PrintContext printContext() const;

    void showEvent(QShowEvent *event) override;
    // Closing writes the row being typed; a refused row keeps the window open.
    void done(int result) override;

    TDM &m_dm;
    CatalogGrid *m_grid;

private:
    QAction *addCommand(const char *name, const QIcon &icon, std::function<void()> handler);

    CatalogGridSetup m_setup;
    Dataset *m_dataset;
    std::function<PrintContext()> m_printContext;
};

// Shows a command's text as its caption, hint and status line.
void setCommandText(QAction *action, const QString &text);

} // namespace risks
