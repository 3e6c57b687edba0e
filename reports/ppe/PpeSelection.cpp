/*
 * Builds the row of three report buttons shared by the protective-equipment selection windows.
 */
#include "reports/ppe/PpeSelection.h"

#include <QBoxLayout>
#include <QDialog>
#include <QPushButton>

namespace risks {

ReportButtons addReportButtons(QDialog *window, QBoxLayout *layout)
{
    const auto button = [window](const char *name, const char *caption) {
        auto *b = new QPushButton(QString::fromUtf8(caption), window);
        b->setObjectName(QString::fromLatin1(name));
        // With auto-default off, none of the buttons becomes the dialog's default button when it
        // takes focus.
        b->setAutoDefault(false);
        return b;
    };
    ReportButtons b{button("buSkatit", "Skatīt"), button("buDrukat", "Drukāt"), button("buCancel", "Atcelt")};
    auto *row = new QHBoxLayout;
    row->addStretch();
    for (QPushButton *p : {b.buSkatit, b.buDrukat, b.buCancel})
        row->addWidget(p);
    layout->addLayout(row);
    QObject::connect(b.buCancel, &QPushButton::clicked, window, &QDialog::reject);
    return b;
}

} // namespace risks
