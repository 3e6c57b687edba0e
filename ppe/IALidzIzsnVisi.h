#pragma once

#include <QDialog>

class QPushButton;

namespace risks {

class Dataset;
class EquipmentGrid;
class TDM;

// Everybody holding one item: employee, position, issue date, valid until
// and pieces. A holder's issue can be deleted here, which puts the pieces
// back in stock. Latvian in both interface languages.
class TfmIALidzIzsnVisi : public QDialog
{
    Q_OBJECT

public:
    explicit TfmIALidzIzsnVisi(TDM &dm, QWidget *parent = nullptr);

    // Shows the holders of the item modally, captioned with its name.
    void showFor(int ialidzID, const QString &name);

    Dataset *qIALidzIzsnVisi;
    EquipmentGrid *gridIzsnVisi;
    QPushButton *buDzest, *buAizvert;

    void buDzestClick();

signals:
    // A holder's issue was deleted: stock figures shown elsewhere are old.
    void issuesChanged();

private:
    void updateCommandStates();

    TDM &m_dm;
};

} // namespace risks
