#pragma once

// The four scales of one risk row of a work-environment assessment, the
// band legend and the level A*B*C*D of the chosen rows. OK stores the row's
// scales and the environment's result.

#include "data/EnvironmentScales.h"

#include <QDialog>
#include <QList>

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

namespace risks {

class TDM;

class TfmVideNovertIzv : public QDialog
{
    Q_OBJECT

public:
    explicit TfmVideNovertIzv(TDM &dm, QWidget *parent = nullptr);

    // Per scale (0 = A .. 3 = D): the hidden "Nav" button (rbA_Nav ..), the
    // row buttons (rbA1 ..) and the row panels (pnA1 ..).
    std::array<QRadioButton *, ScaleCount> rbNav;
    std::array<QList<QRadioButton *>, ScaleCount> rbRows;
    std::array<QList<QLabel *>, ScaleCount> pnRows;
    QList<QLabel *> pnRez; // pnRez1 .. pnRez8, the bands
    QLabel *lbLimenis;     // the level of the chosen rows
    QPushButton *buOk;
    QPushButton *buCancel;

    // The chosen row of a scale; 0 for "Nav".
    int chosenRow(int scale) const { return m_rows[std::size_t(scale)]; }
    float chosenValue(int scale) const { return m_values[std::size_t(scale)]; }
    float level() const { return m_level; }

    // The background colour of a panel or button.
    static QColor colourOf(const QWidget *widget);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *createScale(int scale);
    QWidget *createLegend();
    void FormShow();
    // A row of a scale was clicked: colours, the scale's value, the level.
    void rbA1Click(int scale);
    void CalcNovert();
    void buOkClick();
    void paint(QWidget *widget, bool chosen) const;

    TDM &m_dm;
    int m_videID = 0;
    int m_videRisksID = 0;
    std::array<QButtonGroup *, ScaleCount> m_groups{};
    std::array<int, ScaleCount> m_rows{};
    std::array<int, ScaleCount> m_readRows{}; // as stored when shown
    void showRows(const std::array<int, ScaleCount> &chosen);
    std::array<float, ScaleCount> m_values{};
    float m_level = 0;
};

} // namespace risks
