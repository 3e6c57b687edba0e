#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace risks {

// Where the user edits the interface language, the start-up structure check
// the organisation's name, the lead time of the deadlines and whether start-up
// offers them; it shows where the data is kept. The language takes effect at
// the next start.
class TfmOpcijas : public QDialog
{
    Q_OBJECT

public:
    explicit TfmOpcijas(QWidget *parent = nullptr);

    // Fills the controls from the settings file of the program folder, and
    // shows that folder.
    void load(const QString &home);
    // Writes the controls to that settings file.
    void save(const QString &home) const;

    QComboBox *cbValoda;
    QComboBox *cbTabParbaude;
    QLineEdit *edUznNosaukums;
    QSpinBox *edTerminiDienas; // lead time of the deadlines, in days
    QCheckBox *chTerminiJautat; // offer the deadlines at start-up
    QPushButton *buOK;
    QPushButton *buCancel;

private:
    QWidget *m_dataFolder = nullptr;
};

} // namespace risks
