#pragma once

#include "assess/Assessment.h"

// What the three risk-matrix windows share: the row and column radio buttons
// (with the hidden "Nav" buttons that stand for no choice), the cell panels,
// the working state of the chosen cell, and OK / Dzēst / Atcelt on the
// current row of the data module's taVRisks.

#include <QColor>
#include <QDialog>
#include <QList>

class QButtonGroup;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace risks {

class TDM;

class TfmNovertBase : public QDialog
{
    Q_OBJECT

public:
    // Cells and legend rows, and their colour when they belong to the choice.
    static QColor skyBlue() { return QColor(166, 202, 240); }
    static QColor chosenYellow() { return QColor(255, 255, 0); }
    static QColor moneyGreen() { return QColor(192, 220, 192); }
    // The background colour of a panel.
    static QColor panelColour(const QLabel *panel);
    // Fills any widget with a colour: buttons from their button role, panels from their window role.
    static void setBackground(QWidget *widget, const QColor &colour);

    int method() const { return m_method; }

    QRadioButton *rbRow0;
    QRadioButton *rbCol0;
    QList<QRadioButton *> rbRows; // rbRow1 .. rbRowN
    QList<QRadioButton *> rbCols; // rbCol1 .. rbColN
    QPushButton *buOk;
    QPushButton *buDelete;
    QPushButton *buCancel;

    // pn11 ..; row and column count from 1.
    QLabel *cell(int row, int column) const;
    // The chosen row or column digit; 0 when only "Nav" is selected.
    int selectedRow() const;
    int selectedColumn() const;

    // The chosen cell's code and sentence (empty while no cell is chosen) and,
    // for the 5 x 4 matrices, its risk index (0 while none is chosen).
    QString workingCode() const { return m_code; }
    QString workingSentence() const { return m_sentence; }
    int workingIndex() const { return m_index; }

    // Recomputes the working state and every colour from the radio buttons.
    void MakeSelection();

protected:
    TfmNovertBase(TDM &dm, int method, const QString &name, const QString &caption, QWidget *parent);

    // The legends go below the matrix, into this layout.
    QVBoxLayout *legendLayout() const { return m_legends; }
    // Paints the legend rows for the working state; step of MakeSelection.
    virtual void paintLegends() = 0;

    // A framed panel with centred, wrapped text in the given colour.
    QLabel *panel(const QString &name, const QString &text, const QColor &colour);
    static void paint(QLabel *panel, const QColor &colour);
    // Gives the window the width and just the height its panels need.
    void fitToWidth(int width);

    void showEvent(QShowEvent *event) override;

private:
    void createMatrix(QGridLayout *grid);
    QRadioButton *radio(QButtonGroup *group, const QString &name, const QString &caption);
    void FormShow();
    void rbRow1Click();
    void buOkClick();
    void buDeleteClick();
    // Writes the assessment and closes; a database error leaves the window open.
    void post(int row, int column, const QString &code, const QString &sentence);

    TDM &m_dm;
    int m_method;
    int m_vrisksID = 0;
    RiskAssessment m_read; // as the window showed it
    QString m_code;
    QString m_sentence;
    int m_index = 0;
    QButtonGroup *m_rowGroup;
    QButtonGroup *m_columnGroup;
    QList<QList<QLabel *>> m_cells;
    QVBoxLayout *m_legends;
};

} // namespace risks
