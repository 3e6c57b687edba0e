/*
 * Method 3's 5 x 4 matrix window, built wholly by TfmNovert5x4 under its own name and caption.
 */
#include "assess/Novert3.h"

namespace risks {

TfmNovert3::TfmNovert3(TDM &dm, QWidget *parent)
    : TfmNovert5x4(dm, 3, QStringLiteral("fmNovert3"),
                   QString::fromUtf8("Riska novērtējums - MATRICA (II) (Geronimo, 2001)"), parent)
{
}

} // namespace risks
