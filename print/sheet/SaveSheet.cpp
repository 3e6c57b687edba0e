/*
 * Exports what a grid view shows into an .xlsx sheet. gridSheet walks the visible columns in
 * on-screen order and turns each shown value into a typed cell through gridCell, saveSheetAs asks
 * for a file name, writes the workbook and reports an empty result or an error, and addGridExport
 * adds a toolbar action that runs this for a given grid.
 */
#include "print/sheet/SaveSheet.h"

#include "shell/User.h"
#include "data/Texts.h"
#include "print/sheet/XlsxWorkbook.h"

#include <QAbstractItemView>
#include <QAction>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QFileInfo>
#include <QHeaderView>
#include <QRegularExpression>
#include <QTableView>
#include <QTreeView>

namespace risks::report {

namespace {

QHeaderView *headerOf(const QAbstractItemView &view)
{
    // Only table and tree views are known to have a horizontal header; any other view gives null
    // and its columns are taken in model order.
    if (const auto *table = qobject_cast<const QTableView *>(&view))
        return table->horizontalHeader();
    if (const auto *tree = qobject_cast<const QTreeView *>(&view))
        return tree->header();
    return nullptr;
}

bool isNumber(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Double:
    case QMetaType::Float:
        return true;
    default:
        return false;
    }
}

// A grid cell as the sheet takes it: the text the grid shows (through the
// column's delegate, so looked-up names stay names), typed where that text
// is the stored value itself: a number, or a date as dd.mm.yyyy.
QVariant gridCell(const QAbstractItemView &view, const QModelIndex &index)
{
    const QVariant shown = index.data(Qt::DisplayRole);
    // A date shown as a date becomes a date cell; an invalid one becomes an empty cell.
    if (shown.typeId() == QMetaType::QDate || shown.typeId() == QMetaType::QDateTime)
        return shown.toDate().isValid() ? QVariant(shown.toDate()) : QVariant();
    QString text = shown.toString();
    if (const auto *delegate = qobject_cast<const QStyledItemDelegate *>(view.itemDelegateForIndex(index)))
        text = delegate->displayText(shown, view.locale());
    if (text.trimmed().isEmpty())
        return {};
    // A number whose shown text is its own plain form is written as that number.
    if (isNumber(shown) && text == shown.toString())
        return shown;
    const QVariant stored = index.data(Qt::EditRole);
    if (isNumber(stored)) {
        bool ok = false;
        // A number shown with a decimal comma still counts as the stored value, e.g. shown "12,5"
        // with stored 12.5 gives the number 12.5; a looked-up name does not parse and stays text.
        const double value = QString(text).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (ok && value == stored.toDouble())
            return stored;
    }
    // Only text in the exact dd.mm.yyyy form is tried as a date; 31.02.2020 fails to parse and
    // stays text.
    static const QRegularExpression dayMonthYear(QStringLiteral("^\\d{2}\\.\\d{2}\\.\\d{4}$"));
    if (dayMonthYear.match(text.trimmed()).hasMatch()) {
        const QDate date = QDate::fromString(text.trimmed(), QStringLiteral("dd.MM.yyyy"));
        if (date.isValid())
            return date;
    }
    return text;
}

QString fileSuggestion(const QString &title)
{
    QString name = title;
    // Characters not allowed in file names, and newlines, become underscores, e.g. "Risks: A/B"
    // gives "Risks_ A_B.xlsx".
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|\\n]")), QStringLiteral("_"));
    return name.trimmed() + QStringLiteral(".xlsx");
}

} // namespace

bool saveSheetAs(const SheetBuild &build, const PrintContext &context, const QString &title)
{
    const QString caption = context.tx(QStringLiteral("Saglabāt kā Excel"), QStringLiteral("Save as Excel"));
    QString path = user().saveFile(caption, fileSuggestion(title), QStringLiteral("Excel (*.xlsx)"));
    // An empty path means the dialog was cancelled; nothing is written and false is returned.
    if (path.isEmpty())
        return false;
    if (QFileInfo(path).suffix().compare(QStringLiteral("xlsx"), Qt::CaseInsensitive) != 0)
        path += QStringLiteral(".xlsx");
    bool empty = false;
    const QString problem = writeXlsx(build, context, path, &empty);
    // An empty result is reported as missing data before any write error is considered.
    if (empty) {
        showError(context.tx(QStringLiteral("Kļūda"), QStringLiteral("Error")),
                  context.tx(QStringLiteral("Dati nav atrasti!"), QStringLiteral("Data not found!")));
        return false;
    }
    if (!problem.isEmpty()) {
        showError(context.tx(QStringLiteral("Kļūda"), QStringLiteral("Error")), problem);
        return false;
    }
    return true;
}

void gridSheet(SheetSink &sink, const QAbstractItemView &view, const QString &title)
{
    const QAbstractItemModel *model = view.model();
    const QHeaderView *header = headerOf(view);
    QList<int> columns;
    QList<SheetColumn> headings;
    if (model) {
        for (int visual = 0; visual < model->columnCount(); ++visual) {
            // Visual positions are mapped to model columns, so the sheet follows the on-screen
            // order after columns are moved.
            const int c = header ? header->logicalIndex(visual) : visual;
            if (header && header->isSectionHidden(c))
                continue;
            const QString heading = model->headerData(c, Qt::Horizontal).toString().trimmed();
            // Mark columns (a document or picture sign) carry no heading and no data.
            if (heading.isEmpty())
                continue;
            columns << c;
            headings.append({heading.simplified()});
        }
    }
    // The sheet is begun even without a model, which gives a sheet with no columns and no rows.
    sink.beginSheet(title, title, headings);
    if (!model)
        return;
    for (int r = 0; r < model->rowCount(); ++r) {
        QVariantList cells;
        for (int c : std::as_const(columns))
            cells << gridCell(view, model->index(r, c));
        sink.addRow(cells);
    }
}

bool saveGridAs(const QAbstractItemView &view, const PrintContext &context, const QString &title)
{
    return saveSheetAs(
        [&](SheetSink &sink) {
            gridSheet(sink, view, title);
            return true;
        },
        context, title);
}

QAction *addGridExport(QToolBar *toolBar, QAbstractItemView *grid, const std::function<PrintContext()> &context)
{
    const QString text = tx(QStringLiteral("Saglabāt kā Excel"), QStringLiteral("Save as Excel"));
    auto *action = new QAction(toolBar->style()->standardIcon(QStyle::SP_DialogSaveButton), text, toolBar);
    action->setObjectName(QStringLiteral("tbExcel"));
    action->setToolTip(text);
    toolBar->addSeparator();
    toolBar->addAction(action);
    QObject::connect(action, &QAction::triggered, grid, [grid, context] {
        runCommand([&] {
            // Without a context provider the export uses PrintContext::today with an empty text.
            const PrintContext c = context ? context() : PrintContext::today(QString());
            // The grid's window title serves as both the sheet title and the file name suggestion.
            saveGridAs(*grid, c, grid->window()->windowTitle());
        });
    });
    return action;
}

} // namespace risks::report
