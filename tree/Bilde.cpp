/*
 * Builds the non-modal picture window: a centred label inside a frameless scroll area that fills
 * the dialog. A picture is put in either scaled down to fit the size limit or at full size with
 * scrolling. Either way fitWindow fixes the window to the clamped size and centres it on the
 * owner's screen. fmBilde hands out the instance kept by the owner, and LoadPicture is a separate
 * modal path for another dialog's label.
 */
#include "tree/Bilde.h"

#include "shell/KeptWindow.h"
#include "shell/User.h"
#include "data/Texts.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

namespace risks {

TfmBilde::TfmBilde(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmBilde"));
    setWindowTitle(QStringLiteral("Attēls"));
    setModal(false);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    sbBilde = new QScrollArea(this);
    sbBilde->setObjectName(QStringLiteral("sbBilde"));
    sbBilde->setFrameShape(QFrame::NoFrame);
    sbBilde->setAlignment(Qt::AlignCenter);
    sbBilde->setWidget(Image1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sbBilde);
    // QDialog already closes on Esc (reject); nothing else to add.
}

void TfmBilde::setPicture(const QImage &image)
{
    // The window takes the picture's size up to the limit; a larger picture
    // is scaled down whole into it rather than cut off.
    const QSize size(qMin(image.width(), maxWidth), qMin(image.height(), maxHeight));
    QImage shown = image;
    // A picture already inside the limit is shown unscaled.
    if (size != image.size())
        shown = image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    Image1->setPixmap(QPixmap::fromImage(shown));
    Image1->resize(shown.size());
    fitWindow(size);
}

void TfmBilde::setScrolledPicture(const QImage &image)
{
    Image1->setPixmap(QPixmap::fromImage(image));
    Image1->resize(image.size());
    // The label keeps the picture's full size while the window stops at the limit, so the scroll
    // area scrolls over the rest; 1200 x 500 gives a 992 x 500 window.
    fitWindow(QSize(qMin(image.width(), maxWidth), qMin(image.height(), maxHeight)));
}

void TfmBilde::fitWindow(const QSize &size)
{
    // A fixed size also stops the user from resizing the window.
    setFixedSize(size);
    // Centred on the screen it will show on.
    if (const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TfmBilde &fmBilde(QWidget &owner)
{
    return keptWindow<TfmBilde>(owner, QStringLiteral("fmBilde"));
}

void LoadPicture(QDialog *window, QLabel *image, const QString &path)
{
    // A missing file is reported in both languages and the label is left untouched.
    if (!QFileInfo::exists(path)) {
        showError(errorTitle(),
                  tx(QStringLiteral("Attēla fails ") + path
                         + QStringLiteral(" nav atrasts, iespējams, ka tas ir izdzēsts vai pārvietots uz citu direktoriju."),
                     QStringLiteral("File ") + path
                         + QStringLiteral(" is not find, it may be deleted or moved to another folder.")));
        return;
    }
    image->setPixmap(QPixmap(path));
    image->adjustSize();
    // The label first, then the dialog, take the picture's size before the modal run.
    window->adjustSize();
    user().runModal(window);
}

} // namespace risks
