#include "assess/Pask.h"

#include <QLabel>
#include <QVBoxLayout>

namespace risks {

TfmPask::TfmPask(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmPask"));
    setWindowTitle(QStringLiteral("Riska novērtēšanas paskaidrojumi"));
    setModal(true);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image1);
    // No scroll bars and no resizing: the window takes the picture's size
    // each time one is shown. Escape closes it, as any dialog.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace risks
