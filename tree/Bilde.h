#pragma once

// The window that shows the picture of an environment or a workplace beside
// the main window, without blocking it.

#include <QDialog>
#include <QImage>

class QLabel;
class QScrollArea;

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
    // Puts the picture in at its own size, the window sized to it up to
    // 992 x 723 and scrolling over the rest.
    void setScrolledPicture(const QImage &image);

    QScrollArea *sbBilde;
    QLabel *Image1;

private:
    void fitWindow(const QSize &size);
};

// The picture window of the run, kept by owner (the main window) once made.
TfmBilde &fmBilde(QWidget &owner);

// Shows a picture in the given window's image label, sized to the picture,
// modally: the explanation window's picture goes through this. A missing
// file is reported and nothing is shown.
void LoadPicture(QDialog *window, QLabel *image, const QString &path);

} // namespace risks
