/*
 * Gives the equipment windows their shared list window and an item's picture: the stored picture
 * is read and decoded at its own size, then either its problem is reported or the picture window
 * shows it under the item's name.
 */
#include "ppe/EquipmentWindows.h"

#include "tree/Bilde.h"
#include "shell/KeptWindow.h"
#include "tree/PictureData.h"
#include "shell/Pictures.h"
#include "shell/User.h"
#include "data/Dati.h"
#include "data/Texts.h"
#include "ppe/IALidzIzsnVisi.h"

namespace risks {

TfmIALidzIzsnVisi &fmIALidzIzsnVisi(QWidget &owner)
{
    return keptWindow<TfmIALidzIzsnVisi>(owner, QStringLiteral("fmIALidzIzsnVisi"), *DM);
}

void showEquipmentPicture(QWidget &owner, int ialidzID)
{
    // The window scrolls over the picture at its own size.
    PictureProblem problem;
    const QImage image =
        decodePicture(readPicture(DM->ADOConnection1, PictureOwner::Equipment, ialidzID), QSize(), &problem);
    // A null image means reading or decoding failed; the problem filled in by decodePicture is
    // shown and the picture window is left untouched.
    if (image.isNull()) {
        showPictureProblem(problem);
        return;
    }
    TfmBilde &window = fmBilde(owner);
    window.setScrolledPicture(image);
    window.setWindowTitle(readPictureOwnerName(DM->ADOConnection1, PictureOwner::Equipment, ialidzID));
    window.show();
    window.raise();
}

} // namespace risks
