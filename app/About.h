#pragma once

#include <QDialog>

namespace risks {

// "Par programmu": the program's title, version and purpose; OK or Esc closes.
class AboutBox : public QDialog
{
    Q_OBJECT

public:
    explicit AboutBox(QWidget *parent = nullptr);
};

// The version text of the status bar and the About dialog.
QString programVersionText();

} // namespace risks
