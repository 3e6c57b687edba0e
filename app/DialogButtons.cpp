/*
 * Builds the OK and Cancel row of a dialog. Both buttons are made as the dialog's children and
 * returned through the reference parameters. The leading widgets come first, then a stretch that
 * pushes the two buttons to the right.
 */
#include "app/DialogButtons.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace risks {

QHBoxLayout *okCancelRow(QWidget *dialog, QPushButton *&ok, QPushButton *&cancel,
                         std::initializer_list<QWidget *> leading)
{
    ok = new QPushButton(dialog);
    ok->setObjectName(QStringLiteral("buOk"));
    ok->setDefault(true);
    cancel = new QPushButton(dialog);
    cancel->setObjectName(QStringLiteral("buCancel"));
    auto *row = new QHBoxLayout;
    for (QWidget *w : leading)
        row->addWidget(w);
    row->addStretch(1);
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

} // namespace risks
