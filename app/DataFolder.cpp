/*
 * Builds the row that shows the data folder: a label, a read-only line edit holding the path in
 * native form, and a button that opens the folder through user().openExternally and shows a
 * warning when that fails. The path field is widened to show the whole path, up to a limit.
 */
#include "app/DataFolder.h"

#include "data/Texts.h"
#include "shell/User.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace risks {

QWidget *dataFolderRow(const QString &folder, QWidget *parent)
{
    auto *row = new QWidget(parent);
    row->setObjectName(u"pnDatuMape"_s);
    auto *label = new QLabel(tx(u"Datu mape:"_s, u"Data folder:"_s), row);
    label->setObjectName(u"lbDatuMape"_s);
    auto *path = new QLineEdit(QDir::toNativeSeparators(folder), row);
    path->setObjectName(u"edDatuMape"_s);
    path->setReadOnly(true);
    // The whole path in view: a folder cut short says nothing.
    const int textWidth = path->fontMetrics().horizontalAdvance(path->text()) + 4 * path->fontMetrics().averageCharWidth();
    // Example: a path 500 px wide with 7 px average characters asks for 528 px; any path is capped
    // at 700 px.
    path->setMinimumWidth(std::min(textWidth, 700));
    // When the path is wider than the field, the start of the path stays in view.
    path->setCursorPosition(0);
    auto *open = new QPushButton(tx(u"Atvērt mapi"_s, u"Open folder"_s), row);
    open->setObjectName(u"buAtvertMapi"_s);
    open->setIcon(row->style()->standardIcon(QStyle::SP_DirOpenIcon));
    // Focus on this button does not make it the default, so Enter still goes to the dialog's OK.
    open->setAutoDefault(false);
    // The folder is captured by value; with row as context, the connection ends when the row is
    // destroyed.
    QObject::connect(open, &QPushButton::clicked, row, [folder] {
        if (!user().openExternally(folder))
            showWarning(warningTitle(), tx(u"Mapi \"%1\" neizdevās atvērt."_s, u"The folder \"%1\" could not be opened."_s)
                                            .arg(QDir::toNativeSeparators(folder)));
    });
    auto *layout = new QHBoxLayout(row);
    // Zero margins line the row up with the other widgets of the surrounding layout.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(path, 1);
    layout->addWidget(open);
    return row;
}

} // namespace risks
