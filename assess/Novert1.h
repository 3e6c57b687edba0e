#pragma once

#include "assess/NovertBase.h"

namespace risks {

// The 3 x 3 matrix with five risk levels and the legend of levels with the
// measures each requires.
class TfmNovert1 : public TfmNovertBase
{
    Q_OBJECT

public:
    explicit TfmNovert1(TDM &dm, QWidget *parent = nullptr);

    QList<QLabel *> pnPak; // pnPak1 .. pnPak5: level name and numeral
    QList<QLabel *> pnPas; // pnPas1 .. pnPas5: required measures

protected:
    void paintLegends() override;
};

} // namespace risks
