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

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;

private:
    void Timer1Timer();
};

} // namespace risks
