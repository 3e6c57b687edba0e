/*
 * Builds the three legend tables shared by the 5 x 4 matrix windows and recolours them after each
 * choice. The constructor turns criterionLegend, likelihoodLegend and consequenceLegend into rows
 * of strings and hands each set to legendTable. legendTable lays out the header and body panels in
 * the base's legend layout and returns the panels row by row. paintLegends then highlights the
 * criterion band of the working index and the rows of the chosen likelihood and consequence.
 */
#include "assess/Novert5x4.h"

#include "data/RiskMatrix.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

void paintRow(const QList<QLabel *> &row, const QColor &colour, void (*paint)(QLabel *, const QColor &))
{
    for (QLabel *p : row)
        paint(p, colour);
}

} // namespace

TfmNovert5x4::TfmNovert5x4(TDM &dm, int method, const QString &name, const QString &caption, QWidget *parent)
    : TfmNovertBase(dm, method, name, caption, parent)
{
    QList<QStringList> criteria;
    // Each criterion row shows this method's index band text first, then the criterion itself.
    for (int k = 1; k <= int(criterionLegend().size()); ++k)
        criteria << QStringList{criterionBandText(method, k), criterionLegend().at(std::size_t(k - 1)).criterion};
    QList<QStringList> likelihoods;
    for (const LikelihoodLegend &l : likelihoodLegend())
        likelihoods << QStringList{l.name + QStringLiteral("  ") + l.letter, l.first, l.second};
    QList<QStringList> consequences;
    for (const ConsequenceLegend &c : consequenceLegend())
        consequences << QStringList{c.name + QStringLiteral("  ") + c.digit, c.definition};

    // Each stretch list gives one column weight per header and is read once per header, so it must
    // be at least as long as its header list.
    pnKrit = legendTable(u"pnKrit"_s, {u"Riska indekss"_s, u"Ieteicamais kritērijs "_s}, criteria, {1, 2});
    pnDef = legendTable(u"pnDef"_s, {u"Riska sekas"_s, u"Negadījuma definīcija"_s}, consequences, {1, 3});
    pnRakst = legendTable(u"pnRakst"_s,
                          {u"Riska iespējamība"_s, u"Specifisks individ.viedoklis"_s, u"Specifisks individuāls viedoklis"_s},
                          likelihoods, {1, 2, 2});
    // Narrower, the longer texts would need more lines than their panels have.
    fitToWidth(760);
}

QList<QList<QLabel *>> TfmNovert5x4::legendTable(const QString &prefix, const QStringList &headers,
                                                 const QList<QStringList> &rows, const QList<int> &stretch)
{
    auto *grid = new QGridLayout;
    grid->setSpacing(2);
    for (int c = 0; c < headers.size(); ++c) {
        grid->addWidget(panel(prefix + QStringLiteral("Head%1").arg(c + 1), headers.at(c), moneyGreen()), 0, c);
        grid->setColumnStretch(c, stretch.at(c));
    }
    QList<QList<QLabel *>> panels;
    for (int k = 1; k <= rows.size(); ++k) {
        QList<QLabel *> line;
        for (int c = 1; c <= rows.at(k - 1).size(); ++c) {
            // A panel's name is the prefix, then its row, then its column, counted from 1; row 2,
            // column 1 of pnDef is pnDef21.
            QLabel *p = panel(prefix + QStringLiteral("%1%2").arg(k).arg(c), rows.at(k - 1).at(c - 1), skyBlue());
            grid->addWidget(p, k, c - 1);
            line << p;
        }
        panels << line;
    }
    legendLayout()->addLayout(grid);
    return panels;
}

void TfmNovert5x4::paintLegends()
{
    // A criterion value outside 1 to pnKrit.size() matches no row, which leaves every criterion
    // row sky blue.
    const int criterion = criterionRowOfIndex(workingIndex());
    for (int k = 1; k <= pnKrit.size(); ++k)
        paintRow(pnKrit.at(k - 1), k == criterion ? chosenYellow() : skyBlue(), &TfmNovertBase::paint);
    // The likelihood and consequence rows follow their own radio button, even
    // while the other one is not chosen.
    for (int k = 1; k <= pnDef.size(); ++k)
        paintRow(pnDef.at(k - 1), k == selectedColumn() ? chosenYellow() : skyBlue(), &TfmNovertBase::paint);
    for (int k = 1; k <= pnRakst.size(); ++k)
        paintRow(pnRakst.at(k - 1), k == selectedRow() ? chosenYellow() : skyBlue(), &TfmNovertBase::paint);
}

} // namespace risks
