#pragma once

#include "assess/Novert5x4.h"

namespace risks {

// The 5 x 4 matrix whose cells show their risk index.
class TfmNovert2 : public TfmNovert5x4
{
    Q_OBJECT

public:
    explicit TfmNovert2(TDM &dm, QWidget *parent = nullptr);
};

} // namespace risks
