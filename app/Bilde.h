#pragma once

// The window that shows the picture of an environment or a workplace beside
// the main window, without blocking it.

#include <QDialog>
#include <QImage>

class QLabel;

namespace risks {

class TfmBilde : public QDialog
{
    Q_OBJECT

public:
    static constexpr int maxWidth = 992;
    static constexpr int maxHeight = 723;

    explicit TfmBilde(QWidget *parent = nullptr);

    // Puts the picture in, scaled down to fit 992 x 723 when larger, and
    // sizes the window to it (fixed border).
    void setPicture(const QImage &image);

    QLabel *Image1;
};

// Shows a picture in the given window's image label, sized to the picture,
// modally: the explanation window's picture goes through this. A missing
// file is reported and nothing is shown.
void LoadPicture(QDialog *window, QLabel *image, const QString &path);

} // namespace risks
