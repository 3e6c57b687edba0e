#pragma once

#include "ppe/IALidzData.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QWidget;

namespace risks {

class Dataset;
class EquipmentGrid;
class TDM;
class TfmIALidzIzsnOne;

// One item for one employee: its stock figures, the employee's issues of
// it, and issuing, returning and writing off. Each action closes the
// window. Latvian in both interface languages.
class TfmIALidzIzsn : public QDialog
{
    Q_OBJECT

public:
    explicit TfmIALidzIzsn(TDM &dm, QWidget *parent = nullptr);

    // Reads the item, its stock and the employee's issues and shows the
    // window modally.
    void showFor(int ialidzID, int personalsID, const QString &heading);

    QLabel *stPers, *stIALidz, *stDerigs, *stSkaits, *stLikvideti, *stIzsniegti, *stAtlikums;
    QWidget *pnNevar; // the red notice: no validity entered
    Dataset *qIALidzIzsn;
    EquipmentGrid *gridIzsn;
    QPushButton *buIzsniegt, *buAtgriezt, *buLikvidet, *buSkatitIzsn, *buBeigt;
    TfmIALidzIzsnOne *fmIALidzIzsnOne;

    void buIzsniegtClick();
    void buAtgrieztClick();
    void buLikvidetClick();
    void buSkatitIzsnClick();

private:
    void readFigures();
    void updateCommandStates();
    int currentIssue() const;

    TDM &m_dm;
    int m_ialidzID = 0;
    int m_personalsID = 0;
    IALidzItem m_item;
    Stock m_stock;
};

} // namespace risks
