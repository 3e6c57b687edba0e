/*
 * Method 2's 5 x 4 matrix window; TfmNovert5x4 builds its whole layout and legends.
 */
#include "assess/Novert2.h"

namespace risks {

TfmNovert2::TfmNovert2(TDM &dm, QWidget *parent)
    : TfmNovert5x4(dm, 2, QStringLiteral("fmNovert2"),
                   QString::fromUtf8("Riska novērtējums - MATRICA (III) (Geronimo, 2001)"), parent)
{
}

} // namespace risks
