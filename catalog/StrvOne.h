#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace risks {

// The name of one structural unit. The caller presets the text, runs the
// dialog modally and reads the text back after OK.
class TfmStrvOne : public QDialog
{
    Q_OBJECT

public:
    explicit TfmStrvOne(QWidget *parent = nullptr);

    QLabel *lbStrv;
    QLineEdit *edStrv;
    QPushButton *buSaglabat, *buAtcelt;

protected:
    void showEvent(QShowEvent *event) override;
};

} // namespace risks
