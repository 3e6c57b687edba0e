#pragma once

#include "assess/Novert5x4.h"

namespace risks {

// The 5 x 4 matrix whose cells show their code of its column digit and row letter.
class TfmNovert3 : public TfmNovert5x4
{
    Q_OBJECT

public:
    explicit TfmNovert3(TDM &dm, QWidget *parent = nullptr);
};

} // namespace risks
