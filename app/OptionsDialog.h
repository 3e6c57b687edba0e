#pragma once

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace risks {

// Where the user edits the interface language, the start-up structure check
// the organisation's name and the lead time of the deadlines. The language takes effect at the next start.
class TfmOpcijas : public QDialog
{
    Q_OBJECT

public:
    explicit TfmOpcijas(QWidget *parent = nullptr);

    // Fills the controls from the settings file of the program folder.
    void load(const QString &home);
    // Writes the controls to that settings file.
    void save(const QString &home) const;

    QComboBox *cbValoda;
    QComboBox *cbTabParbaude;
    QLineEdit *edUznNosaukums;
    QSpinBox *edTerminiDienas; // lead time of the deadlines, in days
    QPushButton *buOK;
    QPushButton *buCancel;
};

} // namespace risks
