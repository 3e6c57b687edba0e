/*
 * Builds the modal About dialog: the program emblem on the left and, to its right, a column with
 * the bold enlarged title, the version text, the purpose and the data-folder row, with a centred
 * OK button below that accepts the dialog. Every text is given in Latvian and English through tx.
 * Each widget gets an object name so it can be found by that name. programVersionText supplies the
 * same version string to the status bar.
 */
#include "app/About.h"

#include "app/DataFolder.h"
#include "shell/Icons.h"
#include "data/Settings.h"
#include "data/Texts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace risks {

QString programVersionText()
{
    // The Latvian and English texts carry the same number, so changing the version means editing
    // both.
    return tx(QStringLiteral("Versija 1.0"), QStringLiteral("Version 1.0"));
}

AboutBox::AboutBox(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(tx(QStringLiteral("Par programmu"), QStringLiteral("About program")));

    auto *picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("ProgramIcon"));
    picture->setPixmap(emblem(64));
    auto *title = new QLabel(tx(QStringLiteral("Darba vietas riska faktoru novērtēšana"),
                                QStringLiteral("Risk assessment & safety")),
                             this);
    title->setObjectName(QStringLiteral("ProductName"));
    QFont f = title->font();
    f.setBold(true);
    // The title grows by a fifth over the dialog's font, e.g. 10 pt becomes 12 pt.
    f.setPointSizeF(f.pointSizeF() * 1.2);
    title->setFont(f);
    auto *version = new QLabel(programVersionText(), this);
    version->setObjectName(QStringLiteral("Version"));
    auto *purpose = new QLabel(tx(QStringLiteral("Darba vietu riska faktoru novērtēšana, darba aizsardzības\n"
                                                 "dokumenti, medicīniskās pārbaudes un individuālie\n"
                                                 "aizsardzības līdzekļi."),
                                  QStringLiteral("Workplace risk assessment, occupational-safety documents,\n"
                                                 "medical examinations and personal protective equipment.")),
                               this);
    purpose->setObjectName(QStringLiteral("Comments"));

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    // As default button, OK takes Enter anywhere in the dialog.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto *texts = new QVBoxLayout;
    texts->addWidget(title);
    texts->addWidget(version);
    texts->addSpacing(8);
    texts->addWidget(purpose);
    texts->addSpacing(8);
    // The row shows the home folder, where the settings, database and documents are kept.
    texts->addWidget(dataFolderRow(homeFolder(), this));
    auto *top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addSpacing(12);
    // Stretch 1 gives the text column all spare width while the emblem keeps its size and stays at
    // the top.
    top->addLayout(texts, 1);
    auto *buttons = new QHBoxLayout;
    // Equal stretches on both sides keep the single button centred.
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(12);
    layout->addLayout(buttons);
    // The dialog takes the size its contents need, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace risks
