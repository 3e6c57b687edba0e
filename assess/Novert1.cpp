/*
 * Builds the legend of method 1's matrix window: a header row, then one row per entry of
 * method1Levels with the level's name and numeral beside its required measures. paintLegends
 * repaints these rows after each choice, so the level of the chosen cell shows yellow.
 */
#include "assess/Novert1.h"

#include "data/RiskMatrix.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace risks {

TfmNovert1::TfmNovert1(TDM &dm, QWidget *parent)
    : TfmNovertBase(dm, 1, QStringLiteral("fmNovert1"),
                    QString::fromUtf8("Riska novērtējums - Matrica (I) (Booth, 1994)"), parent)
{
    auto *legend = new QGridLayout;
    legend->setSpacing(2);
    legend->addWidget(panel(QStringLiteral("pnPakHead"), QString::fromUtf8("Riska pakāpe"), moneyGreen()), 0, 0);
    legend->addWidget(panel(QStringLiteral("pnPasHead"), QString::fromUtf8("Nepieciešamie pasākumi"), moneyGreen()),
                      0, 1);
    // k counts from 1, so the panels are named pnPak1, pnPas1 and so on, and grid row 0 stays free
    // for the headers.
    int k = 0;
    for (const LevelLegend &level : method1Levels()) {
        ++k;
        QLabel *name = panel(QStringLiteral("pnPak%1").arg(k), level.name + QLatin1Char('\n') + level.numeral, skyBlue());
        QLabel *measures = panel(QStringLiteral("pnPas%1").arg(k), level.measures, skyBlue());
        measures->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        legend->addWidget(name, k, 0);
        legend->addWidget(measures, k, 1);
        pnPak << name;
        pnPas << measures;
    }
    legend->setColumnMinimumWidth(0, 130);
    legend->setColumnStretch(1, 1);
    legendLayout()->addLayout(legend);
    // Narrower, the longer texts would need more lines than their panels have.
    fitToWidth(720);
}

void TfmNovert1::paintLegends()
{
    const MatrixCell *chosen = matrixCell(method(), selectedRow(), selectedColumn());
    // With no cell chosen, matrixCell gives null and level is 0. No legend row matches, so all
    // rows stay sky blue.
    const int level = chosen ? chosen->level : 0;
    for (int k = 1; k <= pnPak.size(); ++k) {
        const QColor colour = k == level ? chosenYellow() : skyBlue();
        paint(pnPak.at(k - 1), colour);
        paint(pnPas.at(k - 1), colour);
    }
}

} // namespace risks
