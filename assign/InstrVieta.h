#pragma once

// Gives chosen instructions to chosen workers of one workplace. Builds its
// lists when shown and saves itself on OK; Latvian texts only.
// TWorkplaceItems is shared with the tools' window, which differs only in
// names, texts and its catalogue list.

#include "assign/WorkerItems.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;

namespace risks {

class Connection;
class Dataset;

class TWorkplaceItems : public QDialog
{
    Q_OBJECT

public:
    QLabel *StaticText2; // the workplace's name
    QTreeWidget *lvPers;
    QLabel *StaticText1;
    QTreeWidget *list; // lvInstr or lvInstrum
    QCheckBox *chDzest;
    QPushButton *buOk;
    QPushButton *buCancel;

    // Set by the caller before every showing.
    int VietaID = 0;
    QString workplaceText;

protected:
    struct Texts
    {
        workeritems::Kind kind;
        const char *windowName;
        const char *listName;
        const char *caption;
        const char *firstWorkerColumn;
        const char *staticText1;
        const char *chDzest;
        const char *emptyCatalogue;
        const char *nothingTicked;
    };
    TWorkplaceItems(const Texts &texts, Connection &connection, Dataset &workplaceGrid, QWidget *parent);
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void buOkClick();
    QList<int> tickedKeys(const QTreeWidget *tree) const;

    Texts m_texts;
    Connection &m_connection;
    Dataset &m_workplaceGrid; // qVietaInstr or qVietaInstrum, re-run after saving
};

class TfmInstrVieta : public TWorkplaceItems
{
    Q_OBJECT

public:
    TfmInstrVieta(Connection &connection, Dataset &workplaceGrid, QWidget *parent = nullptr);
    QTreeWidget *lvInstr;
};

} // namespace risks
