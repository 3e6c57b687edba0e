#pragma once

// What the harmful-factor, instruction and protective-equipment-group
// windows share: an editable grid under a toolbar, a context menu with the
// same commands, attached documents, and a delete command whose checks each
// window brings.

#include "catalog/CatalogGridWindow.h"

#include <QIcon>

class QMenu;

namespace risks {

struct DocumentCatalog;

struct DocCatalogSetup : CatalogGridSetup
{
    QString englishDeleteItem; // the context menu's delete item
    QString latvianAttachHint;
    bool resortButtonHidden = false; // then it stands last on the toolbar
    const DocumentCatalog *documents = nullptr;
};

class TDocCatalogWindow : public TCatalogGridWindow
{
    Q_OBJECT

public:
    const DocumentCatalog &documents() const { return *m_setup.documents; }

    // Document commands on the toolbar, and the context menu (object names
    // as the members).
    QAction *tbAtvertDoc, *tbRaditDoc, *tbDzestDoc;
    QMenu *PopupMenu1;
    QAction *poAkfabets, *poDelete, *poAtvertDoc, *poRaditDoc, *poDzestDoc;

    // Enabled states of the row and document commands for the current row.
    void updateCommandStates() override;

    void tbAtvertDocClick();
    void tbRaditDocClick();
    void tbDzestDocClick();

protected:
    TDocCatalogWindow(DocCatalogSetup setup, TDM &dm, Dataset *dataset, QWidget *parent);

    // The window's own checks and question before the current row (key, its
    // document name) is deleted; deletes it and returns true when it went.
    virtual bool deleteDocRow(int key, const QString &doc) = 0;

    QString docPath() const;
    void applyTexts() override;

private:
    bool deleteRow(int key) final;

    DocCatalogSetup m_setup;
};

} // namespace risks
