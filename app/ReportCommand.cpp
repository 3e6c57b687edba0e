/*
 * Runs the --report command: it finds a report by name, checks the options and writes the report
 * as a PDF, a workbook or both. A list report is built directly against a fresh data module. A
 * window report drives the main window and the report's selection window: it presets and sets
 * controls, then presses the preview button. During that run a CommandLineUser answers every
 * dialog and a FileReportOutput catches what the preview delivers. Each output goes to a
 * TargetFile and is committed only when the whole run succeeds. Problems with the options are
 * thrown as UsageError and end in exit code 2; other failures end in 1; success ends in 0.
 */
#include "app/ReportCommand.h"

#include "app/Application.h"
#include "app/Console.h"
#include "app/Main.h"
#include "shell/Options.h"
#include "shell/User.h"
#include "tree/WorkplaceTree.h"
#include "tree/TreeNode.h"
#include "data/Dati.h"
#include "data/TargetFile.h"
#include "data/Texts.h"
#include "data/Settings.h"
#include "app/ReportCatalog.h"
#include "reports/ReportCommands.h"
#include "reports/scope/ParticipantList.h"
#include "print/ReportOutput.h"
#include "print/ReportProgress.h"
#include "shell/TickDateEdit.h"
#include "print/engine/ReportPainter.h"
#include "data/DerivedTexts.h"
#include "print/sheet/XlsxWorkbook.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>

#include <optional>
#include <QTextStream>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// The files a run writes: each is written beside its target, and all are put
// in place together once the run has succeeded. A failed run leaves every
// target as it was.
struct RunTargets
{
    // A target exists only for an option that names a file, so later code tests the optional to
    // learn whether that output was asked for.
    explicit RunTargets(const ReportCommandOptions &options)
    {
        if (!options.pdf.isEmpty())
            pdf.emplace(options.pdf);
        if (!options.xlsx.isEmpty())
            xlsx.emplace(options.xlsx);
    }
    // Why a target may not be written; empty when all may.
    QString refusal() const
    {
        // The PDF is checked before the workbook, and the first refusal found is the one returned.
        for (const std::optional<TargetFile> *t : {&pdf, &xlsx})
            if (*t)
                if (QString refused = (*t)->refusal(); !refused.isEmpty())
                    return refused;
        return {};
    }
    bool commit()
    {
        // Commits the PDF first, then the workbook, and stops at the first target that fails,
        // after printing that target's error.
        for (std::optional<TargetFile> *t : {&pdf, &xlsx})
            if (*t && !(*t)->commit()) {
                consoleErr() << (*t)->error() << "\n";
                return false;
            }
        return true;
    }

    std::optional<TargetFile> pdf, xlsx;
};

// Pages go to the PDF and, when asked, to one more sink.
class TeePageSink : public report::PageSink
{
public:
    // The second sink may be null; pages then go only to the first.
    TeePageSink(report::PageSink &first, report::PageSink *second) : m_first(first), m_second(second) {}
    bool takePage(const report::ReportDocument &doc, int index) override
    {
        // The second sink takes each page first. When it refuses a page, the PDF never receives
        // that page, and the refusal's message is kept so that error() reports it instead of the
        // PDF stream's own.
        if (m_second && !m_second->takePage(doc, index)) {
            m_error = m_second->error();
            return false;
        }
        return m_first.takePage(doc, index);
    }
    // A stored error of the second sink takes precedence; otherwise the first sink's error is
    // reported.
    QString error() const override { return m_error.isEmpty() ? m_first.error() : m_error; }

private:
    report::PageSink &m_first;
    report::PageSink *m_second;
    QString m_error;
};

// A usage problem: exit 2 with the message.
struct UsageError
{
    // Thrown from anywhere below runReportCommand and caught there, which turns it into exit code
    // 2.
    QString message;
};

// Stands in for the user: questions are answered yes, every message is
// written to standard error and makes the run fail.
class CommandLineUser : public UserInteraction
{
public:
    // Every message is counted. writeWindowReport skips the preview button when a message has
    // appeared before it, and fails the run when any has appeared at all. The flush makes each
    // line appear at once.
    void message(MessageKind, const QString &title, const QString &text) override
    {
        consoleErr() << title << ": " << text << "\n";
        consoleErr().flush();
        ++messages;
    }
    // The details go on their own line after the message, and the message is counted once through
    // message().
    void detailedMessage(MessageKind kind, const QString &title, const QString &text, const QString &details) override
    {
        message(kind, title, text);
        if (!details.isEmpty()) {
            consoleErr() << details << "\n";
            consoleErr().flush();
        }
    }
    // Every question is confirmed. File dialogs return nothing, the input box gives no value,
    // nothing opens externally and any modal dialog counts as Rejected, so code that asks for
    // these takes its cancel path.
    bool question(const QString &, const QString &) override { return true; }
    QString openFile(const QString &, const QString &, const QString &) override { return {}; }
    QString saveFile(const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QString> inputBox(const QString &, const QString &, const QString &, bool) override
    {
        return std::nullopt;
    }
    bool openExternally(const QString &) override { return false; }
    int runModal(QDialog *) override { return QDialog::Rejected; }

    int messages = 0;
};

// The preview's pages go to the PDF file, page by page, and the report's data
// to the workbook. A window that previews several reports in a row (one per
// employee) puts them all into the one PDF file; the workbook it hands each
// of them is that of its whole selection, written with the first.
class FileReportOutput : public ReportOutput
{
public:
    FileReportOutput(RunTargets &targets, report::PageSink *alsoTo) : m_targets(targets), m_alsoTo(alsoTo) {}

    // The destination argument is not used: output always goes to the run's targets.
    ReportOutcome deliver(const ReportBuild &build, const PrintContext &context, ReportDestination,
                          const report::SheetBuild &sheet) override
    {
        // When a workbook was asked for but this report has no sheet, noSheet is set;
        // writeWindowReport then turns it into a usage error.
        if (m_targets.xlsx && !sheet) {
            noSheet = true;
            return ReportOutcome::Failed;
        }
        // The workbook is written on the first delivery only, because each delivery hands over the
        // sheet of the whole selection. If sheet() returns false, the delivery is Empty and the
        // flag stays unset, so the next delivery tries again.
        if (m_targets.xlsx && !m_sheetWritten) {
            report::XlsxWorkbook book(*m_targets.xlsx, context);
            if (!sheet(book))
                return ReportOutcome::Empty;
            const QString problem = book.close();
            if (!problem.isEmpty()) {
                showError(errorTitle(), problem);
                return ReportOutcome::Failed;
            }
            rows = book.rowCount();
            m_sheetWritten = true;
        }
        if (m_targets.pdf) {
            // The PDF stream opens on the first delivery and stays open, so each later report of
            // the same window adds its pages to the same file.
            if (!m_stream)
                m_stream.emplace(*m_targets.pdf);
            TerminalProgress progress;
            TeePageSink sink(*m_stream, m_alsoTo);
            // The build streams its pages through the tee while it renders them. An empty result
            // means there was nothing to print; m_delivered is then left as it was.
            std::optional<report::ReportDocument> doc = build(report::ReportRun{context, &sink, &progress});
            if (!doc)
                return ReportOutcome::Empty;
            // A failure of the stream only shows in its error() after the build has returned.
            if (!m_stream->error().isEmpty()) {
                showError(errorTitle(), m_stream->error());
                return ReportOutcome::Failed;
            }
            // The page count adds up over all delivered reports. The last document is kept because
            // finish() needs it to close the file.
            pages += doc->pageCount();
            m_last = std::move(doc);
        }
        // Set only on a Done outcome, so finish() can tell that nothing at all was delivered.
        m_delivered = true;
        return ReportOutcome::Done;
    }
    // Closes the PDF file after the last report; false when nothing was
    // written or it could not be.
    bool finish()
    {
        // When no report ever came back Done, for instance because every delivery was Empty,
        // nothing was written and the run fails.
        if (!m_delivered)
            return false;
        // With no PDF target the stream never opened, and finish() succeeds on the workbook alone.
        if (m_stream && m_last && !m_stream->finish(*m_last)) {
            showError(errorTitle(), m_stream->error());
            return false;
        }
        return true;
    }

    // Read by writeWindowReport once finish() has run: noSheet decides the usage error, and the
    // counts go into the summary.
    bool noSheet = false;
    int pages = 0;
    qint64 rows = 0;

private:
    RunTargets &m_targets;
    report::PageSink *m_alsoTo;
    std::optional<report::PdfPageStream> m_stream;
    std::optional<report::ReportDocument> m_last;
    bool m_sheetWritten = false;
    bool m_delivered = false;
};

// What was written, for standard output.
void reportWritten(const QString &name, const ReportCommandOptions &options, int pages, qint64 rows)
{
    // One line per written target, such as "QRrepFaktors: " followed by "%2 written to %1", with
    // the file's path and a count whose word form comes from countText.
    QTextStream &out = consoleOut();
    if (!options.pdf.isEmpty())
        out << name << ": "
            << tx(u"ierakstīts fails %1 (%2)"_s, u"%2 written to %1"_s)
                   .arg(options.pdf, countText(pages, u"lapa"_s, u"lapas"_s, u"page"_s, u"pages"_s))
            << "\n";
    if (!options.xlsx.isEmpty())
        out << name << ": "
            << tx(u"ierakstīts fails %1 (%2)"_s, u"%2 written to %1"_s)
                   .arg(options.xlsx, countText(rows, u"rinda"_s, u"rindas"_s, u"row"_s, u"rows"_s))
            << "\n";
    out.flush();
}

QDate parseDate(const QString &text)
{
    // Day and month take two digits each. A text that does not match gives an invalid QDate, which
    // each caller turns into a usage error.
    return QDate::fromString(text, QStringLiteral("dd.MM.yyyy"));
}

void listReports()
{
    // Runs when --report has no name. List reports are marked as having no selection window; each
    // window report is followed by its window's object name, separated by a tab.
    QTextStream &out = consoleOut();
    for (const ReportDefinition &d : reportDefinitions())
        out << d.name << "\t" << tx(u"(bez izvēles loga)"_s, u"(no selection window)"_s) << "\n";
    for (const WindowReportDefinition &d : windowReportDefinitions())
        out << d.name << "\t" << d.window << "\n";
    out.flush();
}

QStringList allReportNames()
{
    // Used only for the message about an unknown report.
    QStringList names = reportNames();
    for (const WindowReportDefinition &d : windowReportDefinitions())
        names << d.name;
    return names;
}

// The main window set up as at start-up, as far as reports read it.
void prepareMainWindow(TfmMain &main, const ReportCommandOptions &options)
{
    // The organisation's name and the language are read from the settings in the program folder,
    // as at start-up. The language is applied before any captions are read.
    const QString home = homeFolder();
    main.UznNosaukums = readOrganisationName(home);
    main.Valoda = readInterfaceLanguageSetting(iniPath(home));
    setInterfaceLanguage(main.Valoda);
    // The print date is ticked and defaults to today. A --date replaces it; an invalid one is a
    // usage error raised before any report runs.
    main.dpDatumsDruka->setDate(QDate::currentDate());
    main.chDatumsDruka->setChecked(true);
    if (!options.date.isEmpty()) {
        const QDate date = parseDate(options.date);
        if (!date.isValid())
            throw UsageError{tx(u"--date jābūt formā dd.mm.gggg: "_s, u"--date must be dd.mm.yyyy: "_s) + options.date};
        main.dpDatumsDruka->setDate(date);
    }
    // Fills cbStrVien, which chooseUnit searches next.
    main.RefreshStrVienList();
}

void chooseUnit(TfmMain &main, const QString &name)
{
    QStringList known;
    // Matches the item text exactly, case included, and selects the ID at the same position in
    // StrVienIDs. Every name is gathered for the error message.
    for (int i = 0; i < main.cbStrVien->count(); ++i) {
        if (main.cbStrVien->itemText(i) == name) {
            main.selectUnit(main.StrVienIDs.value(i).toInt());
            return;
        }
        known << main.cbStrVien->itemText(i);
    }
    throw UsageError{tx(u"Nezināma struktūrvienība: %1\nZināmās struktūrvienības: %2"_s, u"Unknown unit: %1\nKnown units: %2"_s).arg(name, known.join(QStringLiteral(", ")))};
}

QTreeWidgetItem *nodeWith(QTreeWidget *tree, const std::function<bool(const TTreeNodeData &, int level)> &match)
{
    // Depth-first, parent before children, with the top-level items at level 0; the first node in
    // tree order that matches is returned.
    std::function<QTreeWidgetItem *(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *item,
                                                                       int level) -> QTreeWidgetItem * {
        if (const TTreeNodeData *d = nodeData(item); d && match(*d, level))
            return item;
        for (int i = 0; i < item->childCount(); ++i)
            if (QTreeWidgetItem *found = walk(item->child(i), level + 1))
                return found;
        return nullptr;
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        if (QTreeWidgetItem *found = walk(tree->topLevelItem(i), 0))
            return found;
    return nullptr;
}

// Selects the node named by stored names, one level at a time.
void chooseNode(TfmMain &main, const QString &path)
{
    // Each part names one more level: "A/B" selects workplace B of environment A, and a third part
    // names an employee or a risk of that workplace.
    const QStringList parts = path.split(QLatin1Char('/'));
    if (parts.size() > 3)
        throw UsageError{tx(u"--node pieņem ne vairāk kā VIDE/VIETA/DARBINIEKS vai RISKS: "_s,
                            u"--node takes at most ENVIRONMENT/WORKPLACE/EMPLOYEE or RISK: "_s)
                         + path};
    // Zero means that no unit is selected.
    const int unit = main.selectedStrVienID();
    if (!unit)
        throw UsageError{tx(u"--node vajag --unit: koks rāda vienu struktūrvienību"_s,
                            u"--node needs --unit: the tree shows one unit"_s)};
    const UnitTreeRows rows = readUnitTree(DM->ADOConnection1, unit, true, true);
    const auto unknown = [](const QString &what, const QString &name, const QStringList &known) {
        return UsageError{tx(u"Nezināms nosaukums (%1): %2\nZināmie: %3"_s, u"Unknown %1: %2\nKnown: %3"_s)
                              .arg(what, name, known.join(QStringLiteral(", ")))};
    };

    // The first environment with that name wins, but every name is still collected for the error
    // message.
    int videID = 0, vietaID = 0;
    QStringList known;
    for (const TreeEnvironmentRow &e : rows.environments) {
        if (e.Vide == parts.at(0) && !videID)
            videID = e.VideID;
        known << e.Vide;
    }
    if (!videID)
        throw unknown(tx(u"darba vide"_s, u"environment"_s), parts.at(0), known);
    // Starts as a match on the environment node at level 0. Each deeper part replaces it, and the
    // lambdas read the IDs by reference when nodeWith calls them.
    std::function<bool(const TTreeNodeData &, int)> match = [&](const TTreeNodeData &d, int level) {
        return level == 0 && d.VideID == videID;
    };
    if (parts.size() > 1) {
        known.clear();
        // Only the workplaces of the chosen environment are considered.
        for (const TreeWorkplaceRow &w : rows.workplaces)
            if (w.VideID == videID) {
                if (w.Vieta == parts.at(1) && !vietaID)
                    vietaID = w.VietaID;
                known << w.Vieta;
            }
        if (!vietaID)
            throw unknown(tx(u"darba vieta"_s, u"workplace"_s), parts.at(1), known);
        match = [&](const TTreeNodeData &d, int level) { return level == 1 && d.VietaID == vietaID; };
    }
    int vpersonalsID = 0, vrisksID = 0;
    if (parts.size() > 2) {
        known.clear();
        // Employees are searched before risks. Because the risk test also requires that no
        // employee matched, an employee wins over a risk of the same name.
        for (const TreePlacementRow &p : rows.placements)
            if (p.VietaID == vietaID) {
                const QString name = employeeName(p.Uzvards, p.Vards);
                if (name == parts.at(2) && !vpersonalsID)
                    vpersonalsID = p.VPersonalsID;
                known << name;
            }
        for (const TreeRiskRow &r : rows.risks)
            if (r.VietaID == vietaID) {
                // Risk names are compared as plain text.
                const QString name = plainText(r.Risks);
                if (name == parts.at(2) && !vpersonalsID && !vrisksID)
                    vrisksID = r.VRisksID;
                known << name;
            }
        if (!vpersonalsID && !vrisksID)
            throw unknown(tx(u"darbinieks vai risks"_s, u"employee or risk"_s), parts.at(2), known);
        // Both kinds of node sit at level 2 under the workplace. An employee node has RisksID
        // below 1 and a risk node has RisksID of 1 or more, which keeps an employee from matching
        // a risk node and the reverse.
        match = [&](const TTreeNodeData &d, int level) {
            return level == 2 && (vpersonalsID ? d.VPersonalsID == vpersonalsID && d.RisksID < 1
                                               : d.VRisksID == vrisksID && d.RisksID >= 1);
        };
    }
    // The IDs came from the data, but the tree may still lack the node; that case too is a usage
    // error.
    QTreeWidgetItem *node = nodeWith(main.tvVide, match);
    if (!node)
        throw UsageError{tx(u"Koks šo mezglu nerāda: "_s, u"The node is not shown in the tree: "_s) + path};
    main.selectNode(node);
}

// The dates a date picker takes, for the refusal of one outside them: the
// picker would quietly move it to the nearest end.
QString dateRange(const QDateEdit &edit)
{
    return tx(u"datumu no %1 līdz %2"_s, u"a date from %1 to %2"_s)
        .arg(edit.minimumDate().toString(u"dd.MM.yyyy"_s), edit.maximumDate().toString(u"dd.MM.yyyy"_s));
}

void setControl(QDialog &window, const QString &assignment)
{
    // The split is at the first '=', so the value may itself contain '='. For "chPers=1" the name
    // is chPers and the value 1. A missing '=' or an empty name is refused.
    const qsizetype eq = assignment.indexOf(QLatin1Char('='));
    if (eq <= 0)
        throw UsageError{tx(u"--set pieņem OBJEKTS=VĒRTĪBA: "_s, u"--set takes OBJECT=VALUE: "_s) + assignment};
    const QString name = assignment.left(eq), value = assignment.mid(eq + 1);
    QWidget *control = window.findChild<QWidget *>(name);
    if (!control) {
        QStringList known;
        // Only the kinds of control this function can set are offered, leaving out push buttons,
        // unnamed widgets and Qt's own "qt_" children; the list is sorted.
        for (QWidget *w : window.findChildren<QWidget *>())
            if (!w->objectName().isEmpty() && !w->objectName().startsWith(QLatin1String("qt_"))
                && (qobject_cast<QAbstractButton *>(w) || qobject_cast<QLineEdit *>(w)
                    || qobject_cast<QDateEdit *>(w) || qobject_cast<QTreeWidget *>(w) || qobject_cast<QComboBox *>(w)
                    || qobject_cast<ParticipantList *>(w))
                && !qobject_cast<QPushButton *>(w))
                known << w->objectName();
        known.sort();
        throw UsageError{tx(u"Logā %1 nav elementa %2\nZināmie elementi: %3"_s, u"Unknown control of %1: %2\nKnown controls: %3"_s)
                             .arg(window.objectName(), name, known.join(QStringLiteral(", ")))};
    }
    // A disabled control is refused, not set.
    if (!control->isEnabled())
        throw UsageError{tx(u"%1 logā %2 nav pieejams"_s, u"%1 is disabled in %2"_s).arg(name, window.objectName())};
    const auto badValue = [&](const QString &expected) {
        return UsageError{tx(u"%1 pieņem %2: %3"_s, u"%1 takes %2: %3"_s).arg(name, expected, value)};
    };
    // Check boxes and radio buttons take exactly 0 or 1.
    if (auto *box = qobject_cast<QCheckBox *>(control); box || qobject_cast<QRadioButton *>(control)) {
        if (value != QLatin1String("0") && value != QLatin1String("1"))
            throw badValue(tx(u"0 vai 1"_s, u"0 or 1"_s));
        static_cast<QAbstractButton *>(control)->setChecked(value == QLatin1String("1"));
    } else if (auto *date = qobject_cast<TickDateEdit *>(control)) {
        if (value.isEmpty()) {
            date->setChecked(false);
        } else {
            const QDate d = parseDate(value);
            if (!d.isValid())
                throw badValue(tx(u"dd.mm.gggg vai neko"_s, u"dd.mm.yyyy or nothing"_s));
            if (d < date->minimumDate() || d > date->maximumDate())
                throw badValue(dateRange(*date));
            date->setChecked(true);
            date->setDate(d);
        }
    } else if (auto *plainDate = qobject_cast<QDateEdit *>(control)) {
        const QDate d = parseDate(value);
        if (!d.isValid())
            throw badValue(tx(u"dd.mm.gggg"_s, u"dd.mm.yyyy"_s));
        if (d < plainDate->minimumDate() || d > plainDate->maximumDate())
            throw badValue(dateRange(*plainDate));
        plainDate->setDate(d);
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        // A drop-down takes the text of one of its items; nothing clears the choice.
        const int index = value.isEmpty() ? -1 : combo->findText(value, Qt::MatchExactly);
        if (index < 0 && !value.isEmpty()) {
            QStringList items;
            for (int i = 0; i < combo->count(); ++i)
                items << combo->itemText(i);
            throw UsageError{tx(u"%2 nav vienuma %1\nZināmie vienumi: %3"_s, u"No item %1 in %2\nKnown items: %3"_s)
                                 .arg(value, name, items.join(QStringLiteral(", ")))};
        }
        combo->setCurrentIndex(index);
    } else if (auto *edit = qobject_cast<QLineEdit *>(control)) {
        // The text is set first and then checked against the entry's validator or mask.
        // editingFinished is emitted by hand because setText does not emit it, so code that reacts
        // to leaving the field still runs.
        edit->setText(value);
        if (!edit->hasAcceptableInput())
            throw badValue(tx(u"tekstu, ko lauks pieņem"_s, u"a text the entry accepts"_s));
        emit edit->editingFinished();
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        const int index = combo->findText(value);
        if (index < 0) {
            QStringList known;
            for (int i = 0; i < combo->count(); ++i)
                known << combo->itemText(i);
            throw UsageError{tx(u"%2 nav vienuma %1\nZināmie vienumi: %3"_s, u"No item %1 in %2\nKnown items: %3"_s)
                                 .arg(value, name, known.join(QStringLiteral(", ")))};
        }
        combo->setCurrentIndex(index);
    } else if (auto *people = qobject_cast<ParticipantList *>(control)) {
        // Ticked by name among every employee, read or not yet read by the list.
        if (!people->participants()->tick(value))
            throw UsageError{tx(u"%2 nav vienuma %1\nZināmie vienumi: %3"_s, u"No item %1 in %2\nKnown items: %3"_s)
                                 .arg(value, name, people->participants()->captions().join(QStringLiteral(", ")))};
    } else if (auto *list = qobject_cast<QTreeWidget *>(control)) {
        // Every top-level item whose trimmed first-column text equals the value is checked, so
        // duplicates are all ticked. Child items are not searched, and items already checked stay
        // checked.
        QStringList known;
        bool found = false;
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            QTreeWidgetItem *item = list->topLevelItem(i);
            if (item->text(0).trimmed() == value) {
                item->setCheckState(0, Qt::Checked);
                found = true;
            }
            known << item->text(0).trimmed();
        }
        if (!found)
            throw UsageError{tx(u"%2 nav vienuma %1\nZināmie vienumi: %3"_s, u"No item %1 in %2\nKnown items: %3"_s)
                                 .arg(value, name, known.join(QStringLiteral(", ")))};
    } else {
        // Reached by any control kind not handled above.
        throw UsageError{tx(u"%1 nevar iestatīt no komandrindas"_s, u"%1 cannot be set from the command line"_s).arg(name)};
    }
}

// A file that could not be brought to the current format is still read as
// it is; the user hears why.
void openDataModule(TDM &dm)
{
    // A failed format upgrade is reported, but the run goes on with the file as it is.
    dm.DataModuleCreate(readConnectionSettings(homeFolder()));
    if (const std::optional<DbError> &failure = dm.ADOConnection1.formatUpgradeFailure())
        consoleErr() << failure->message() << "\n" << failure->details() << "\n";
}

int writeListReport(const ReportDefinition &definition, const ReportCommandOptions &options, RunTargets &targets,
                    report::PageSink *alsoTo)
{
    // Those options only steer a selection window, and a list report has none.
    if (!options.unit.isEmpty() || !options.node.isEmpty() || !options.sets.isEmpty())
        throw UsageError{definition.name
                         + tx(u" nav izvēles loga: --unit, --node un --set neder"_s,
                              u" has no selection window: --unit, --node and --set do not apply"_s)};
    QDate date = QDate::currentDate();
    // The assignment inside the test replaces today's date with the parsed one before checking it.
    if (!options.date.isEmpty() && !(date = parseDate(options.date)).isValid())
        throw UsageError{tx(u"--date jābūt formā dd.mm.gggg: "_s, u"--date must be dd.mm.yyyy: "_s) + options.date};
    if (!options.xlsx.isEmpty() && !definition.sheet)
        throw UsageError{definition.name
                         + tx(u" nav darbgrāmatas formas: --xlsx neder"_s, u" has no workbook form: --xlsx does not apply"_s)};
    TDM dm;
    openDataModule(dm);
    // English when the language setting is 1; the interface language is set to match, so the
    // captions and the report agree.
    const PrintContext context{readOrganisationName(homeFolder()), date,
                               readInterfaceLanguageSetting(iniPath(homeFolder())) == 1};
    setInterfaceLanguage(context.english ? 1 : 0);
    qint64 rows = 0;
    if (targets.xlsx) {
        // The workbook is written before the PDF, and close() reports any problem as text.
        report::XlsxWorkbook book(*targets.xlsx, context);
        definition.sheet(dm, context, book);
        const QString problem = book.close();
        if (!problem.isEmpty()) {
            consoleErr() << problem << "\n";
            return 1;
        }
        rows = book.rowCount();
    }
    int pages = 0;
    if (targets.pdf) {
        TerminalProgress progress;
        // Pages go through the tee as they are built; finish() closes the file with the whole
        // document.
        report::PdfPageStream stream(*targets.pdf);
        TeePageSink sink(stream, alsoTo);
        const report::ReportDocument doc = definition.build(dm, report::ReportRun{context, &sink, &progress});
        if (!stream.finish(doc)) {
            consoleErr() << stream.error() << "\n";
            return 1;
        }
        pages = doc.pageCount();
    }
    // Nothing is put in place until both outputs are complete.
    if (!targets.commit())
        return 1;
    reportWritten(definition.name, options, pages, rows);
    return 0;
}

int writeWindowReport(const WindowReportDefinition &definition, const ReportCommandOptions &options,
                      RunTargets &targets, report::PageSink *alsoTo)
{
    // The command-line user and the file output replace the program-wide ones. The scope guard
    // restores the previous ones on every exit, including a thrown UsageError.
    CommandLineUser cli;
    UserInteraction *previousUser = setUser(&cli);
    FileReportOutput output(targets, alsoTo);
    ReportOutput *previousOutput = setReportOutput(&output);
    const auto restore = qScopeGuard([&] {
        setReportOutput(previousOutput);
        setUser(previousUser);
    });

    TDM dm;
    openDataModule(dm);
    // The unit and the node are chosen on the main window before the selection window is prepared
    // from it.
    TfmMain main(false);
    prepareMainWindow(main, options);
    if (!options.unit.isEmpty())
        chooseUnit(main, options.unit);
    if (!options.node.isEmpty())
        chooseNode(main, options.node);
    QDialog *window = prepareSelectionWindow(main, definition.window);
    if (!window)
        throw UsageError{tx(u"Nav izvēles loga "_s, u"No selection window "_s) + definition.window};
    // The presets go first and the user's --set values after them, so a --set on the same control
    // overrides a preset.
    for (const auto &[control, value] : definition.presets)
        setControl(*window, control + QLatin1Char('=') + value);
    for (const QString &assignment : options.sets)
        setControl(*window, assignment);
    // A message raised while preparing or setting the window already fails the run, so the preview
    // is not pressed. The name is looked up first as a button, then as an action.
    if (cli.messages == 0) {
        if (auto *button = window->findChild<QAbstractButton *>(definition.button))
            button->click();
        else if (auto *action = window->findChild<QAction *>(definition.button))
            action->trigger();
        else
            throw UsageError{tx(u"%1 nav %2"_s, u"%1 has no %2"_s).arg(definition.window, definition.button)};
    }
    // The window is hidden first, then the PDF is closed.
    window->hide();
    const bool written = output.finish();
    // Checked after finish(), so this usage error (exit 2) wins over the plain failure below.
    if (output.noSheet)
        throw UsageError{definition.name
                         + tx(u" nav darbgrāmatas formas: --xlsx neder"_s, u" has no workbook form: --xlsx does not apply"_s)};
    // The run fails on any message, on nothing delivered or on a failed commit. Without a commit
    // the targets stay as they were.
    if (cli.messages > 0 || !written || !targets.commit())
        return 1;
    reportWritten(definition.name, options, output.pages, output.rows);
    return 0;
}

} // namespace

int runReportCommand(const ReportCommandOptions &options, report::PageSink *alsoTo)
{
    // With no report named, the command lists the reports and succeeds.
    if (options.report.isEmpty()) {
        listReports();
        return 0;
    }
    const ReportDefinition *list = findReport(options.report);
    // List reports are looked up first; the window table is searched only when none matches.
    const WindowReportDefinition *windowReport = list ? nullptr : findWindowReport(options.report);
    try {
        if (!list && !windowReport)
            throw UsageError{tx(u"Nezināma atskaite: %1\nZināmās atskaites: %2"_s, u"Unknown report: %1\nKnown reports: %2"_s)
                                 .arg(options.report, allReportNames().join(QStringLiteral(", ")))};
        if (options.pdf.isEmpty() && options.xlsx.isEmpty())
            throw UsageError{tx(u"--report vajag --pdf FAILS vai --xlsx FAILS"_s, u"--report needs --pdf FILE or --xlsx FILE"_s)};
        // The absolute paths are compared, so "out" and "./out" count as the same file.
        if (!options.pdf.isEmpty() && !options.xlsx.isEmpty()
            && QFileInfo(options.pdf).absoluteFilePath() == QFileInfo(options.xlsx).absoluteFilePath())
            throw UsageError{tx(u"--pdf un --xlsx nosauc vienu un to pašu failu"_s, u"--pdf and --xlsx name the same file"_s)};
        // Checked before anything opens a target.
        for (const QString &target : {options.pdf, options.xlsx})
            if (!target.isEmpty() && isProgramFile(target, homeFolder(), readConnectionSettings(homeFolder())))
                throw UsageError{tx(u"Atskaite netiek rakstīta failā %1: tajā programma glabā savus datus"_s,
                                        u"The report is not written to %1: the program keeps its own data in that file"_s)
                                     .arg(target)};
        // Written beside the targets and put in place only when the run succeeds.
        RunTargets targets(options);
        // Every target is checked before anything is written.
        if (const QString refused = targets.refusal(); !refused.isEmpty()) {
            consoleErr() << refused << "\n";
            return 1;
        }
        // Dispatches to the list-report or the window-report path.
        return list ? writeListReport(*list, options, targets, alsoTo)
                    : writeWindowReport(*windowReport, options, targets, alsoTo);
    } catch (const UsageError &e) {
        // Usage problems exit with 2.
        consoleErr() << e.message << "\n";
        return 2;
    } catch (const DbError &e) {
        // A database error exits with 1, with its details on the next line when it has any.
        consoleErr() << e.message() << "\n";
        if (!e.details().isEmpty())
            consoleErr() << e.details() << "\n";
        return 1;
    } catch (const std::exception &e) {
        // Any other standard exception exits with 1; its what() text is decoded as local 8-bit.
        consoleErr() << QString::fromLocal8Bit(e.what()) << "\n";
        return 1;
    }
}

} // namespace risks
