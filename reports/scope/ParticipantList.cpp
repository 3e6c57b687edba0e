#include "reports/scope/ParticipantList.h"

#include "reports/drvieta/DrVietaData.h"

#include "shell/Named.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace risks {

QLineEdit *signerEntry(const char *name, QWidget *parent)
{
    auto *e = named(new QLineEdit(parent), name);
    e->setMaxLength(50);
    return e;
}

QGroupBox *makeLogoChoice(QWidget *window, QRadioButton *&first, QRadioButton *&second)
{
    auto *logo = named(new QGroupBox(window), "pnLogo");
    auto *logoLayout = new QHBoxLayout(logo);
    first = named(new QRadioButton(u"Drukāt Velmo logo"_s, logo), "rbDrukatVelmo");
    second = named(new QRadioButton(u"Drukāt Kovra logo"_s, logo), "rbDrukatKovra");
    logoLayout->addWidget(first);
    logoLayout->addWidget(second);
    return logo;
}

QTreeWidget *makeParticipantList(QWidget *window)
{
    auto *list = new QTreeWidget(window);
    list->setObjectName(u"lvDarb"_s);
    list->setColumnCount(3);
    list->setHeaderLabels({u"     Darbinieks"_s, u"Amats"_s, u"Struktūrvienība"_s});
    list->setRootIsDecorated(false);
    list->setMinimumHeight(140);
    list->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    return list;
}

void fillParticipantList(QTreeWidget *list, const Connection &db)
{
    list->clear();
    for (const report::DrEmployeeChoice &e : report::readEmployeeChoices(db)) {
        auto *item = new QTreeWidgetItem(list, {e.caption, e.position, e.unit});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
}

} // namespace risks
