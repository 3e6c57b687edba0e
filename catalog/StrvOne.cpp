/*
 * Builds a dialog with a single line edit for a structural unit's name and a save and cancel row.
 * The buttons are wired straight to QDialog::accept and reject, with no check of their own. On
 * show, the box takes focus with its text selected, so typing replaces a preset name.
 */
#include "catalog/StrvOne.h"
#include "shell/WriteAccess.h"

#include "shell/DialogButtons.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace risks {

TfmStrvOne::TfmStrvOne(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("fmStrvOne"));
    setWindowTitle(QStringLiteral("Struktūrvienība"));
    setMinimumWidth(420);

    lbStrv = new QLabel(QStringLiteral("Struktūrvienība:"), this);
    lbStrv->setObjectName(QStringLiteral("lbStrv"));
    edStrv = new QLineEdit(this);
    edStrv->setObjectName(QStringLiteral("edStrv"));
    edStrv->setMaxLength(50); // the width of StrVien.StrVien
    lbStrv->setBuddy(edStrv);

    auto *row = new QHBoxLayout;
    row->addWidget(lbStrv);
    row->addWidget(edStrv, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    // The button pointers are used only after this call, which the code relies on to fill
    // buSaglabat and buAtcelt.
    layout->addLayout(okCancelRow(this, buSaglabat, buAtcelt));
    buSaglabat->setText(QStringLiteral("Saglabāt"));
    buAtcelt->setText(QStringLiteral("Atcelt"));
    markWriting(buSaglabat);
    connect(buSaglabat, &QPushButton::clicked, this, &QDialog::accept);
    connect(buAtcelt, &QPushButton::clicked, this, &QDialog::reject);
}

void TfmStrvOne::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    edStrv->setFocus();
    // Selecting all lets the user overwrite the preset text at once or keep it with Enter.
    edStrv->selectAll();
}

} // namespace risks
