#pragma once

// The instructions of one placement as a check list: the caller fills it
// with every instruction, ticking the ones the placement holds, and reads the
// changed ticks after OK. TWorkerItemList is shared with the tools' list,
// which differs only in names, captions and headers.

#include "assign/WorkerItems.h"

#include <QDialog>
#include <QSet>

class QPushButton;
class QTreeWidget;

namespace risks {

class TWorkerItemList : public QDialog
{
    Q_OBJECT

public:
    QTreeWidget *list; // lvInstr or lvInstrum
    QPushButton *buOk;
    QPushButton *buCancel;

    // One item per catalogue entry in the given order: two blanks and the
    // first text, then the second; those in present are ticked and
    // remembered as present.
    void fill(const std::vector<workeritems::CatalogueItem> &catalogue, const QSet<int> &present);
    // The items whose tick differs from their present mark, in list order.
    QList<workeritems::ItemChange> changes() const;

protected:
    struct Texts
    {
        const char *windowName;
        const char *listName;
        const char *titleLv;
        const char *titleEn;
        bool headers; // column headers shown
    };
    TWorkerItemList(const Texts &texts, QWidget *parent);
    void showEvent(QShowEvent *event) override;

private:
    void setTexts();
    Texts m_texts;
};

class TfmInstrPers : public TWorkerItemList
{
    Q_OBJECT

public:
    explicit TfmInstrPers(QWidget *parent = nullptr);
    QTreeWidget *lvInstr;
};

} // namespace risks
