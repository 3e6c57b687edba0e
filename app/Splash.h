#pragma once

#include <QDialog>

class QProgressBar;
class QTimer;

namespace risks {

// The splash window: a progress bar that a timer advances by 3 every 100 ms;
// the window closes itself when the bar reaches 100, after about 3.4 s.
class TfmScreen : public QDialog
{
    Q_OBJECT

public:
    explicit TfmScreen(QWidget *parent = nullptr);

    QProgressBar *ProgressBar1;
    QTimer *Timer1;
    // One tick of the timer: the bar advances by 3; at 100 the window closes.
    void Timer1Timer();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;
};

} // namespace risks
