/*
 * Shows and edits the program's settings and its database connection. The constructor only builds
 * the widgets. load(home) fills them and keeps the connection values it read. OK checks the edited
 * connection with parseConnectionSettings and accepts only if it parses. save(home) writes
 * everything back. load must come before buOKClick and save, because m_home and m_loadedConnection
 * are set only there.
 */
#include "app/OptionsDialog.h"

#include "app/DataFolder.h"
#include "shell/Options.h"
#include "shell/User.h"
#include "data/DbError.h"
#include "data/Settings.h"
#include "data/Texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QIntValidator>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace risks {

// Only builds the widgets and layouts; every value is filled in by load.
TfmOpcijas::TfmOpcijas(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmOpcijas"));
    setWindowTitle(tx(QStringLiteral("Iestatījumi"), QStringLiteral("Settings")));

    cbValoda = new QComboBox(this);
    cbValoda->setObjectName(QStringLiteral("cbValoda"));
    // The item index is the stored language value, 0 for Latvian and 1 for English, as load and
    // save use it.
    cbValoda->addItems({QStringLiteral("Interfeisa valoda - latviešu"), QStringLiteral("Interfeisa valoda - angļu")});
    cbTabParbaude = new QComboBox(this);
    cbTabParbaude->setObjectName(QStringLiteral("cbTabParbaude"));
    // Index 0 means check the tables at start-up and 1 means skip the check; save writes the index
    // itself.
    cbTabParbaude->addItems({QStringLiteral("VEIKT tabulu struktūras pārbaudi stverot programmu"),
                             QStringLiteral("NEVEIKT tabulu struktūras pārbaudi atverot programmu")});
    edUznNosaukums = new QLineEdit(this);
    edUznNosaukums->setObjectName(QStringLiteral("edUznNosaukums"));
    edUznNosaukums->setMinimumWidth(360);

    edTerminiDienas = new QSpinBox(this);
    edTerminiDienas->setObjectName(QStringLiteral("edTerminiDienas"));
    // The spin box clamps any lead days that load hands it outside 0 to kMaxDeadlineLeadDays.
    edTerminiDienas->setRange(0, kMaxDeadlineLeadDays);

    chTerminiJautat = new QCheckBox(tx(QStringLiteral("Atverot programmu, piedāvāt termiņu sarakstu"),
                                       QStringLiteral("Offer the list of deadlines at start-up")),
                                    this);
    chTerminiJautat->setObjectName(QStringLiteral("chTerminiJautat"));

    buOK = new QPushButton(tx(QStringLiteral("Labi"), QStringLiteral("Ok")), this);
    buOK->setObjectName(QStringLiteral("buOK"));
    buOK->setDefault(true);
    buCancel = new QPushButton(tx(QStringLiteral("Atcelt"), QStringLiteral("Cancel")), this);
    buCancel->setObjectName(QStringLiteral("buCancel"));
    connect(buOK, &QPushButton::clicked, this, &TfmOpcijas::buOKClick);
    // Cancel only rejects; nothing is written.
    connect(buCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The database. The password is never kept here: it comes from the
    // password file, the environment, or the program asks for it.
    const auto lineEdit = [this](QLineEdit *&edit, const char *name, const QString &placeholder) {
        edit = new QLineEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setPlaceholderText(placeholder);
    };
    cbEngine = new QComboBox(this);
    cbEngine->setObjectName(QStringLiteral("cbEngine"));
    cbEngine->addItems({QStringLiteral("SQLite"), QStringLiteral("PostgreSQL")});
    // A placeholder only shows while the field is empty; connectionText reads text(), so an empty
    // field is saved empty, not as the placeholder.
    lineEdit(edFile, "edFile", QStringLiteral("Risks.sqlite"));
    lineEdit(edHost, "edHost", QStringLiteral("localhost"));
    lineEdit(edPort, "edPort", QStringLiteral("5432"));
    // The validator keeps typed ports within 1 to 65535, but an empty port is still possible and
    // is saved empty.
    edPort->setValidator(new QIntValidator(1, 65535, edPort));
    lineEdit(edDatabase, "edDatabase", QStringLiteral("risks"));
    lineEdit(edUser, "edUser", {});
    lineEdit(edSchema, "edSchema", {});
    cbSslMode = new QComboBox(this);
    cbSslMode->setObjectName(QStringLiteral("cbSslMode"));
    cbSslMode->addItems(sslModes());
    lineEdit(edSslRootCert, "edSslRootCert", {});
    lineEdit(edSslCert, "edSslCert", {});
    lineEdit(edSslKey, "edSslKey", {});
    // Switching the engine only enables or disables fields; their texts stay and are still saved.
    connect(cbEngine, &QComboBox::currentIndexChanged, this, &TfmOpcijas::showEngineFields);
    auto *gbDatubaze = new QGroupBox(tx(QStringLiteral("Datubāze (stājas spēkā nākamreiz atverot programmu)"),
                                        QStringLiteral("Database (takes effect the next time the program starts)")),
                                     this);
    gbDatubaze->setObjectName(QStringLiteral("gbDatubaze"));
    auto *database = new QFormLayout(gbDatubaze);
    const QList<std::pair<QString, QWidget *>> databaseRows{
        {tx(QStringLiteral("Veids (Engine):"), QStringLiteral("Engine:")), cbEngine},
        {tx(QStringLiteral("Fails (File):"), QStringLiteral("File:")), edFile},
        {tx(QStringLiteral("Serveris (Host):"), QStringLiteral("Host:")), edHost},
        {tx(QStringLiteral("Ports (Port):"), QStringLiteral("Port:")), edPort},
        {tx(QStringLiteral("Datubāze (Database):"), QStringLiteral("Database:")), edDatabase},
        {tx(QStringLiteral("Lietotājs (User):"), QStringLiteral("User:")), edUser},
        {tx(QStringLiteral("Shēma (Schema):"), QStringLiteral("Schema:")), edSchema},
        {tx(QStringLiteral("Šifrēšana (SslMode):"), QStringLiteral("Encryption (SslMode):")), cbSslMode},
        {tx(QStringLiteral("Sertificēšanas iestāde (SslRootCert):"), QStringLiteral("Certificate authority (SslRootCert):")),
         edSslRootCert},
        {tx(QStringLiteral("Klienta sertifikāts (SslCert):"), QStringLiteral("Client certificate (SslCert):")), edSslCert},
        {tx(QStringLiteral("Klienta atslēga (SslKey):"), QStringLiteral("Client key (SslKey):")), edSslKey},
    };
    for (const auto &[caption, field] : databaseRows)
        database->addRow(caption, field);

    auto *form = new QFormLayout;
    auto *lbUzn = new QLabel(tx(QStringLiteral("Organizācijas nosaukums:"), QStringLiteral("Company name:")), this);
    lbUzn->setObjectName(QStringLiteral("lbUznNosaukums"));
    form->addRow(lbUzn, edUznNosaukums);
    auto *lbTermini = new QLabel(tx(QStringLiteral("Termiņu brīdinājums (dienas):"),
                                    QStringLiteral("Deadline reminder (days):")), this);
    lbTermini->setObjectName(QStringLiteral("lbTerminiDienas"));
    form->addRow(lbTermini, edTerminiDienas);
    form->addRow(chTerminiJautat);
    form->addRow(cbValoda);
    form->addRow(cbTabParbaude);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(buOK);
    buttons->addWidget(buCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(gbDatubaze);
    m_dataFolder = new QWidget(this);
    m_dataFolder->setLayout(new QVBoxLayout);
    m_dataFolder->layout()->setContentsMargins(0, 8, 0, 0);
    layout->addWidget(m_dataFolder);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    // SetFixedSize makes the dialog take its layout's size, which follows the data folder row that
    // load replaces.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfmOpcijas::load(const QString &home)
{
    // Missing keys read as 0, and normalisedOptions turns the two numbers into the options shown.
    const QSettings ini(iniPath(home), QSettings::IniFormat);
    const Options o = normalisedOptions(ini.value(QStringLiteral("Opcijas/Valoda"), 0).toInt(),
                                        ini.value(QStringLiteral("Opcijas/TabParbaude"), 0).toInt());
    cbValoda->setCurrentIndex(o.english() ? 1 : 0);
    cbTabParbaude->setCurrentIndex(o.checkStructure() ? 0 : 1);
    edUznNosaukums->setText(readOrganisationName(home));
    edTerminiDienas->setValue(readDeadlineLeadDays(iniPath(home)));
    chTerminiJautat->setChecked(readDeadlineQuestionSetting(iniPath(home)));
    // The folder of this run; shown anew as the window is kept between runs of it.
    qDeleteAll(m_dataFolder->findChildren<QWidget *>(Qt::FindDirectChildrenOnly));
    m_dataFolder->layout()->addWidget(dataFolderRow(home, m_dataFolder));

    m_home = home;
    // Every key of connectionKeys() is kept, trimmed, with missing keys as empty strings;
    // connectionText compares the edits against these.
    const QMap<QString, QString> stored = readConnectionSettingsText(home);
    m_loadedConnection.clear();
    for (const QString &key : connectionKeys())
        m_loadedConnection.insert(key, stored.value(key).trimmed());
    const QString engine = m_loadedConnection.value(QStringLiteral("Engine"));
    // Only PostgreSQL, in any letter case, selects the server engine; an empty, unknown or SQLite
    // value shows SQLite.
    cbEngine->setCurrentIndex(engine.compare(QStringLiteral("PostgreSQL"), Qt::CaseInsensitive) == 0 ? 1 : 0);
    const QString mode = m_loadedConnection.value(QStringLiteral("SslMode")).toLower();
    // The mode is lowercased before lookup, and an empty one shows kDefaultSslMode. A mode not in
    // sslModes() gives index -1, which leaves the combo box with nothing chosen.
    const qsizetype modeIndex = sslModes().indexOf(mode.isEmpty() ? QString::fromLatin1(kDefaultSslMode) : mode);
    cbSslMode->setCurrentIndex(int(modeIndex));
    const QList<std::pair<const char *, QLineEdit *>> edits{
        {"File", edFile},     {"Host", edHost},     {"Port", edPort},       {"Database", edDatabase},
        {"User", edUser},     {"Schema", edSchema}, {"SslRootCert", edSslRootCert}, {"SslCert", edSslCert},
        {"SslKey", edSslKey}};
    for (const auto &[key, edit] : edits)
        edit->setText(m_loadedConnection.value(QString::fromLatin1(key)));
    // Called directly because setting an index that is already current emits no
    // currentIndexChanged.
    showEngineFields();
}

// Builds the values to check or save. There is always one entry for Engine, one for SslMode and
// one for each of the nine text fields.
QMap<QString, QString> TfmOpcijas::connectionText() const
{
    QMap<QString, QString> values;
    // A choice left at what a missing key means is not written in.
    const auto choice = [this](const char *key, const QString &chosen, const QString &meaningOfMissing) {
        const QString loaded = m_loadedConnection.value(QString::fromLatin1(key));
        return loaded.isEmpty() && chosen == meaningOfMissing ? QString() : chosen;
    };
    values.insert(QStringLiteral("Engine"), choice("Engine", cbEngine->currentText(), QStringLiteral("SQLite")));
    // A mode not among the choices (a typo the program refuses) stays as
    // written until the user picks one.
    const QString loadedMode = m_loadedConnection.value(QStringLiteral("SslMode"));
    // loadedMode is the stored text, trimmed but not lowercased.
    values.insert(QStringLiteral("SslMode"),
                  cbSslMode->currentIndex() < 0 ? loadedMode
                                                : choice("SslMode", cbSslMode->currentText(),
                                                         QString::fromLatin1(kDefaultSslMode)));
    const QList<std::pair<const char *, QLineEdit *>> edits{
        {"File", edFile},     {"Host", edHost},     {"Port", edPort},       {"Database", edDatabase},
        {"User", edUser},     {"Schema", edSchema}, {"SslRootCert", edSslRootCert}, {"SslCert", edSslCert},
        {"SslKey", edSslKey}};
    for (const auto &[key, edit] : edits)
        values.insert(QString::fromLatin1(key), edit->text().trimmed());
    return values;
}

// Index 1 is PostgreSQL. The file field applies only to SQLite, the other fields only to the
// server.
void TfmOpcijas::showEngineFields()
{
    const bool server = cbEngine->currentIndex() == 1;
    edFile->setEnabled(!server);
    for (QWidget *w : std::initializer_list<QWidget *>{edHost, edPort, edDatabase, edUser, edSchema, cbSslMode,
                                                        edSslRootCert, edSslCert, edSslKey})
        w->setEnabled(server);
}

// An invalid connection shows the error and keeps the dialog open. accept() writes nothing;
// writing is save's part.
void TfmOpcijas::buOKClick()
{
    try {
        parseConnectionSettings(m_home, connectionText());
    } catch (const DbError &e) {
        showError(errorTitle(), e.message());
        return;
    }
    accept();
}

// Language, structure check, organisation name, lead days and the deadline question are written on
// every call. The connection is written only when connectionChanged() says so, using the same
// connectionText that buOKClick checked.
void TfmOpcijas::save(const QString &home) const
{
    // The combo indices are written as they stand, the same numbers load maps back.
    writeOptions(iniPath(home), cbValoda->currentIndex(), cbTabParbaude->currentIndex());
    writeOrganisationName(home, edUznNosaukums->text().trimmed());
    writeDeadlineLeadDays(iniPath(home), edTerminiDienas->value());
    if (connectionChanged())
        writeConnectionSettingsText(home, connectionText());
    writeDeadlineQuestionSetting(iniPath(home), chTerminiJautat->isChecked());
}

} // namespace risks
