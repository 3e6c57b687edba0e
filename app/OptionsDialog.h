#pragma once

#include <QDialog>
#include <QMap>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace risks {

// Where the user edits the interface language, the start-up structure check,
// the organisation's name, the lead time of the deadlines and whether start-up
// offers them, and the database the program opens (the section [Risks]:
// engine, file, server, encryption; never a password); it shows where the
// data is kept. The language and the database take effect at the next start.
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
    // The section [Risks] as the controls show it.
    QMap<QString, QString> connectionText() const;
    // True when save() changed the section [Risks].
    bool connectionChanged() const { return connectionText() != m_loadedConnection; }

    QComboBox *cbValoda;
    QComboBox *cbTabParbaude;
    QLineEdit *edUznNosaukums;
    QSpinBox *edTerminiDienas; // lead time of the deadlines, in days
    // The database, key by key of [Risks].
    QComboBox *cbEngine, *cbSslMode;
    QLineEdit *edFile, *edHost, *edPort, *edDatabase, *edUser, *edSchema, *edSslRootCert, *edSslCert, *edSslKey;
    QCheckBox *chTerminiJautat; // offer the deadlines at start-up
    QPushButton *buOK;
    QPushButton *buCancel;

private:
    // OK checks the database settings first: a setting the program would
    // refuse at the next start is told now and the window stays open.
    void buOKClick();
    void showEngineFields();

    QString m_home;
    QMap<QString, QString> m_loadedConnection;
    QWidget *m_dataFolder = nullptr;
};

} // namespace risks
