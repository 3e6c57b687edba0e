#pragma once

// The window that shows one explanation picture of the help menu at its
// natural size.

#include <QDialog>

class QLabel;

namespace risks {

class TfmPask : public QDialog
{
    Q_OBJECT

public:
    explicit TfmPask(QWidget *parent = nullptr);

    QLabel *Image1;
};

} // namespace risks
