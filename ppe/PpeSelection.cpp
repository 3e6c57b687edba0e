/*
 * Creates the date boxes of the protective-equipment selection windows: object-named, showing
 * dd.MM.yyyy, with a calendar popup.
 */
#include "ppe/PpeSelection.h"

#include <QDateEdit>

namespace risks {

QDateEdit *ppeDateEdit(const char *name, QWidget *parent)
{
    auto *edit = new QDateEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    edit->setCalendarPopup(true);
    return edit;
}

} // namespace risks
