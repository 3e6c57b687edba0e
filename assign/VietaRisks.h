#pragma once

// The risk picker: the whole risk catalogue in a grid on the data module's
// qRisks, with the current risk's cause and assessment criteria. The caller
// reads the chosen risk from the current row of qRisks.

#include <QDialog>
#include <QTableView>

class QLabel;
class QLineEdit;
class QPushButton;

namespace risks {

class Dataset;
class TDM;

// The catalogue grid: whole rows, no deleting, and a wheel notch moves the
// current row by the system's lines per notch.
class RiskPickGrid : public QTableView
{
    Q_OBJECT

public:
    using QTableView::QTableView;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    int m_wheelRest = 0; // part of a notch turned so far (fine-grained wheels)
};

class TfmVietaRisks : public QDialog
{
    Q_OBJECT

public:
    explicit TfmVietaRisks(TDM &dm, QWidget *parent = nullptr);

    RiskPickGrid *gridRisks;
    QLabel *lbRisks;
    QLineEdit *DBEdit1; // Celonis of the current risk
    QLabel *lbVert;
    QLineEdit *DBEdit2; // Novertejums (assessment criteria) of the current risk
    QPushButton *buOk;
    QPushButton *buCancel;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setTexts();
    void showCurrentRisk();
    void selectCurrentRow();

    TDM &m_dm;
};

} // namespace risks
