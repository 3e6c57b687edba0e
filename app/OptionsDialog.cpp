#include "app/OptionsDialog.h"

#include "app/DataFolder.h"
#include "shell/Options.h"
#include "data/Settings.h"
#include "data/Texts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace risks {

TfmOpcijas::TfmOpcijas(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmOpcijas"));
    setWindowTitle(tx(QStringLiteral("Iestatījumi"), QStringLiteral("Settings")));

    cbValoda = new QComboBox(this);
    cbValoda->setObjectName(QStringLiteral("cbValoda"));
    cbValoda->addItems({QStringLiteral("Interfeisa valoda - latviešu"), QStringLiteral("Interfeisa valoda - angļu")});
    cbTabParbaude = new QComboBox(this);
    cbTabParbaude->setObjectName(QStringLiteral("cbTabParbaude"));
    cbTabParbaude->addItems({QStringLiteral("VEIKT tabulu struktūras pārbaudi stverot programmu"),
                             QStringLiteral("NEVEIKT tabulu struktūras pārbaudi atverot programmu")});
    edUznNosaukums = new QLineEdit(this);
    edUznNosaukums->setObjectName(QStringLiteral("edUznNosaukums"));
    edUznNosaukums->setMinimumWidth(360);

    edTerminiDienas = new QSpinBox(this);
    edTerminiDienas->setObjectName(QStringLiteral("edTerminiDienas"));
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
    connect(buOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(buCancel, &QPushButton::clicked, this, &QDialog::reject);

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
    m_dataFolder = new QWidget(this);
    m_dataFolder->setLayout(new QVBoxLayout);
    m_dataFolder->layout()->setContentsMargins(0, 8, 0, 0);
    layout->addWidget(m_dataFolder);
    layout->addSpacing(8);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TfmOpcijas::load(const QString &home)
{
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
}

void TfmOpcijas::save(const QString &home) const
{
    writeOptions(iniPath(home), cbValoda->currentIndex(), cbTabParbaude->currentIndex());
    writeOrganisationName(home, edUznNosaukums->text().trimmed());
    writeDeadlineLeadDays(iniPath(home), edTerminiDienas->value());
    writeDeadlineQuestionSetting(iniPath(home), chTerminiJautat->isChecked());
}

} // namespace risks
