#pragma once

// What the two paste windows share: their tick boxes, and the four that
// choose the parts of each pasted risk.

#include "assign/CopyPaste.h"

#include <array>
#include <tuple>

class QCheckBox;
class QWidget;

namespace risks {

QCheckBox *copyCheckBox(QWidget *parent, const char *name, const char *caption);

// chRNovert, chKait, chPasak and chIAL with their captions, in this order.
std::tuple<QCheckBox *, QCheckBox *, QCheckBox *, QCheckBox *> makeRiskPartBoxes(QWidget *parent);
// What those boxes, in the same order, choose.
copypaste::RiskParts riskParts(const std::array<const QCheckBox *, 4> &boxes);

} // namespace risks
