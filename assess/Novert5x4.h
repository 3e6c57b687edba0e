#pragma once

#include "assess/NovertBase.h"

namespace risks {

// The 5 x 4 matrix of likelihood rows A to E and consequence columns 1 to 4,
// each cell with a risk index, and its three legends: the criteria by index
// band, the likelihoods and the consequences.
class TfmNovert5x4 : public TfmNovertBase
{
    Q_OBJECT

public:
    QList<QList<QLabel *>> pnKrit;  // pnKrit11, pnKrit12 .. pnKrit41, pnKrit42
    QList<QList<QLabel *>> pnRakst; // pnRakst11 .. pnRakst53
    QList<QList<QLabel *>> pnDef;   // pnDef11, pnDef12 .. pnDef41, pnDef42

protected:
    TfmNovert5x4(TDM &dm, int method, const QString &name, const QString &caption, QWidget *parent);
    void paintLegends() override;

private:
    // One legend table: the header panels, then a row of panels per entry.
    QList<QList<QLabel *>> legendTable(const QString &prefix, const QStringList &headers,
                                       const QList<QStringList> &rows, const QList<int> &stretch);
};

} // namespace risks
