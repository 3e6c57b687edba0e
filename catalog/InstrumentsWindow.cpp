#include "catalog/InstrumentsWindow.h"

#include "app/User.h"
#include "data/Dati.h"
#include "data/Texts.h"
#include "reports/lists/ListReports.h"

#include <QComboBox>

namespace risks {

namespace {

const QString groupKey = QStringLiteral("InstrumentsGrupaID");

ToolCatalogSetup setup()
{
    ToolCatalogSetup s;
    s.name = QStringLiteral("fmInstruments");
    s.latvianCaption = QStringLiteral("Instrumentu saraksts");
    s.englishCaption = QStringLiteral("List of instruments");
    s.gridName = QStringLiteral("gridInstruments");
    s.table = QStringLiteral("Instruments");
    s.columns = {
        {groupKey, QStringLiteral("Instrumentu grupa"), QStringLiteral("Instrument group"),
         Qt::AlignLeft | Qt::AlignVCenter, 200},
        {QStringLiteral("Instruments"), QStringLiteral("Instruments"), QStringLiteral("Instrument")},
    };
    s.latvianDeleteHint = QStringLiteral("Dzēst instrumentu no saraksta");
    s.englishDeleteHint = QStringLiteral("Delete instrument");
    s.latvianPrintHint = QStringLiteral("Drukāt instrumentu sarakstu");
    s.englishPrintHint = QStringLiteral("Print instruments list");
    s.report = report::QRrepInstrum;
    s.sheet = report::QRrepInstrumSheet;
    return s;
}

} // namespace

// ---------------------------------------------------------------------------
// ToolGroupDelegate

ToolGroupDelegate::ToolGroupDelegate(Dataset *groups, QObject *parent)
    : QStyledItemDelegate(parent), m_groups(groups)
{
}

QString ToolGroupDelegate::displayText(const QVariant &value, const QLocale &) const
{
    if (!m_groups || !m_groups->isOpen() || value.isNull() || value.toString().isEmpty())
        return {};
    const int row = m_groups->findRow(groupKey, value.toInt());
    return row >= 0 ? m_groups->value(row, QStringLiteral("InstrumentsGrupa")).toString() : QString();
}

QWidget *ToolGroupDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("cbInstrumentsGrupa"));
    if (m_groups && m_groups->isOpen()) {
        for (int r = 0; r < m_groups->rowCount(); ++r)
            combo->addItem(m_groups->value(r, QStringLiteral("InstrumentsGrupa")).toString(),
                           m_groups->value(r, groupKey));
    }
    auto *self = const_cast<ToolGroupDelegate *>(this);
    connect(combo, &QComboBox::activated, self, [self, combo] { emit self->commitData(combo); });
    return combo;
}

void ToolGroupDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    const QString key = index.data(Qt::EditRole).toString();
    combo->setCurrentIndex(key.isEmpty() ? -1 : combo->findData(key.toInt()));
}

void ToolGroupDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *combo = static_cast<QComboBox *>(editor);
    if (combo->currentIndex() >= 0)
        model->setData(index, combo->currentData(), Qt::EditRole);
}

// ---------------------------------------------------------------------------
// TfmInstruments

TfmInstruments::TfmInstruments(TDM &dm, QWidget *parent)
    : TToolCatalogWindow(setup(), dm, dm.qInstruments, parent)
{
    qInstruments = dataset();
    gridInstruments = m_grid;
    gridInstruments->setItemDelegateForColumn(0, new ToolGroupDelegate(dm.qInstrumentsGrupa, gridInstruments));
}

void TfmInstruments::openData()
{
    // The names come from the group list, read afresh so renamed or new
    // groups show.
    Dataset *groups = m_dm.qInstrumentsGrupa;
    if (groups->isOpen()) {
        groups->requery();
    } else {
        groups->open();
        m_openedGroups = true;
    }
}

void TfmInstruments::closeData()
{
    if (m_openedGroups)
        m_dm.qInstrumentsGrupa->close();
    m_openedGroups = false;
}

bool TfmInstruments::deleteRow(int)
{
    // Removing a tool would have to take it from every worker it is given to
    // first; until then the command only says so.
    showMessage(warningTitle(), QStringLiteral("Pagaidām dzēst nevar. Nav izveidots"));
    return false;
}

} // namespace risks
