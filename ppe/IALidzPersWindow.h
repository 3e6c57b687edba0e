#pragma once

#include <QDialog>

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace risks {

class Dataset;
class EquipmentGrid;
class TDM;
class TfmIALidzIzsn;

// The equipment an employee is entitled to: the groups linked to the risks
// of every workplace of the employee, with their stock sums, and the items
// of the current group with what is bought, written off, issued to anybody
// and issued to this employee. Latvian in both interface languages.
class TfmIALidzPers : public QDialog
{
    Q_OBJECT

public:
    explicit TfmIALidzPers(TDM &dm, QWidget *parent = nullptr);

    // Sets the heading and the employee, and shows the window modally.
    void showFor(const QString &heading, int personalsID);

    // Inputs set by the caller before showing.
    QLabel *StaticText1;
    QLineEdit *edPersonalsID; // hidden: the employee's key as decimal text

    Dataset *qIALidzGrupa, *qIALidz;
    EquipmentGrid *gridIALidzGrupa, *gridIALidz;
    QPlainTextEdit *meIALidzApraksts;
    QPushButton *buApstradat, *buSkatitDarb, *buSkatitAtt, *buBeigt;
    QMenu *poIALidz;
    QAction *poApstradat, *poSkatitDarb, *poSkatitAtt;
    TfmIALidzIzsn *fmIALidzIzsn;

    void FormShow();
    // Reads the figures again, keeping the current group and item.
    void refresh();
    void updateCommandStates();

    void buApstradatClick();
    void buSkatitDarbClick();
    void buSkatitAttClick();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    int currentItem() const;

    TDM &m_dm;
};

} // namespace risks
