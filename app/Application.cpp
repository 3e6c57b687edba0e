#include "app/Application.h"
#include "app/Console.h"
#include "app/Startup.h"

#include "app/Main.h"
#include "shell/Options.h"
#include "assess/HelpFiles.h"
#include "shell/User.h"
#include "data/Dati.h"
#include "data/Demo.h"
#include "data/ServerAccess.h"
#include "app/ReportCommand.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QTextStream>

#include <optional>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// Reads the command line into options; an exit status when the program is
// to stop here.
std::optional<int> parseOptions(QApplication &app, StartOptions &options)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Darba vietas riska faktoru novērtēšana"));
    parser.addHelpOption();
    const QCommandLineOption home(QStringLiteral("home"), QStringLiteral("Program folder (settings, documents, database)."),
                                  QStringLiteral("DIR"));
    const QCommandLineOption initDb(QStringLiteral("init-db"), QStringLiteral("Create the tables in an empty database and exit."));
    const QCommandLineOption demo(QStringLiteral("demo"), QStringLiteral("Fill an empty database with a demo organisation and exit."));
    const QCommandLineOption size(QStringLiteral("size"), QStringLiteral("Scale of the demo organisation (1 = about 100 workplaces)."),
                                  QStringLiteral("N"), QStringLiteral("1"));
    const QCommandLineOption noSplash(QStringLiteral("no-splash"), QStringLiteral("Start without the splash window."));
    const QCommandLineOption report(QStringLiteral("report"),
                                    QStringLiteral("Report to write as PDF; without a name, lists the reports."),
                                    QStringLiteral("NAME"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QStringLiteral("PDF file for --report."), QStringLiteral("FILE"));
    const QCommandLineOption xlsx(QStringLiteral("xlsx"), QStringLiteral("Spreadsheet (.xlsx) file for --report."),
                                  QStringLiteral("FILE"));
    const QCommandLineOption unit(QStringLiteral("unit"), QStringLiteral("Structural unit chosen for --report."),
                                  QStringLiteral("NAME"));
    const QCommandLineOption node(QStringLiteral("node"),
                                  QStringLiteral("Tree node selected for --report: ENVIRONMENT[/WORKPLACE[/EMPLOYEE or RISK]]."),
                                  QStringLiteral("PATH"));
    const QCommandLineOption date(QStringLiteral("date"), QStringLiteral("Date for printouts, dd.mm.yyyy."),
                                  QStringLiteral("DATE"));
    const QCommandLineOption set(QStringLiteral("set"),
                                 QStringLiteral("Control of the report's selection window to set (repeatable)."),
                                 QStringLiteral("OBJECT=VALUE"));
    parser.addOptions({home, initDb, demo, size, noSplash, report, pdf, xlsx, unit, node, date, set});
    // "--report" alone (last, or before another option) asks for the list.
    QStringList arguments = app.arguments();
    for (int i = 1; i < arguments.size(); ++i)
        if (arguments.at(i) == QLatin1String("--report")
            && (i + 1 == arguments.size() || arguments.at(i + 1).startsWith(QLatin1String("--")))) {
            arguments[i] = QStringLiteral("--report=");
            options.listReports = true;
        }
    // A wrong option is told in the language of the folder's settings, with
    // the status Qt's own handling gives it (1); help is Qt's once the
    // options parse.
    if (!parser.parse(arguments)) {
        setInterfaceLanguage(readInterfaceLanguageSetting(iniPath(resolveHomeFolder(parser.value(home)))));
        QStringList unknown;
        for (const QString &name : parser.unknownOptionNames())
            unknown << (name.size() == 1 ? u"-"_s : u"--"_s) + name;
        consoleErr() << (unknown.isEmpty() ? tx(u"Nepareizi komandrindas parametri: %1"_s,
                                                u"Wrong command-line options: %1"_s)
                                                 .arg(parser.errorText())
                                           : tx(u"Nezināma opcija: %1 (sk. risks --help)"_s,
                                                u"Unknown option: %1 (see risks --help)"_s)
                                                 .arg(unknown.join(u", "_s)))
                     << "\n";
        return 1;
    }
    parser.process(arguments);

    options.home = parser.value(home);
    options.initDb = parser.isSet(initDb);
    options.demo = parser.isSet(demo);
    bool ok = false;
    options.demoSize = parser.value(size).toInt(&ok);
    if (!ok || options.demoSize < 1 || options.demoSize > 1000)
        options.demoSize = 0; // refused once the language of the settings is known
    options.noSplash = parser.isSet(noSplash);
    options.report = parser.value(report);
    options.reportOptions = {options.report, parser.value(pdf), parser.value(unit), parser.value(node),
                             parser.value(date), parser.values(set)};
    options.reportOptions.xlsx = parser.value(xlsx);
    return std::nullopt;
}

int initDatabase(const ConnectionSettings &settings)
{
    // An embedded file without any table gets the schema when it is opened;
    // any other database must hold no table at all, ours or another's.
    Connection c;
    c.open(settings);
    if (!c.createdSchema())
        c.createSchema();
    consoleOut() << tx(u"Datubāze gatava: "_s, u"Database ready: "_s) << settings.describe() << "\n";
    if (c.engine() != Engine::PostgreSQL)
        return 0;
    // The organisation's people reach the tables through two group roles;
    // what could not be granted (a role not made yet) is printed for the
    // administrator to run once it is.
    const ProgramRoles roles = programRoles(c);
    const QStringList failed = grantProgramRoles(c);
    if (failed.isEmpty()) {
        consoleOut() << tx(u"Tiesības piešķirtas: %1 var datus mainīt, %2 tikai lasīt."_s,
                           u"Rights granted: %1 may change the data, %2 only read it."_s)
                            .arg(roles.writer, roles.reader)
                     << "\n";
        return 0;
    }
    consoleOut() << tx(u"Šīs tiesības piešķirt neizdevās. Kad lomas %1 un %2 ir izveidotas (sk. README, sadaļu "
                        "\"Roles and rights\"), izpildiet tās kā tabulu īpašnieks:"_s,
                       u"These rights could not be granted. Once the roles %1 and %2 exist (see README, section "
                        "\"Roles and rights\"), run them as the tables' owner:"_s)
                        .arg(roles.writer, roles.reader)
                 << "\n";
    for (const QString &statement : failed)
        consoleOut() << statement << "\n";
    return 0;
}

int fillDemo(const ConnectionSettings &settings, int size)
{
    QElapsedTimer timer;
    timer.start();
    const DemoSummary summary = fillDemoHome(homeFolder(), settings, size);
    const QString seconds = QString::number(timer.elapsed() / 1000.0);
    consoleOut() << tx(u"Parauga organizācija (lielums %1) ierakstīta %2 %3 s: struktūrvienības: %4, darba vietas: %5, "
                        "darbinieki: %6"_s,
                       u"Demo organisation of size %1 written to %2 in %3 s: units: %4, workplaces: %5, employees: %6"_s)
                        .arg(size)
                        .arg(settings.describe(), seconds)
                        .arg(summary.units)
                        .arg(summary.workplaces)
                        .arg(summary.employees)
                 << "\n";
    return 0;
}

bool isCommandLineTask(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--init-db" || arg == "--demo" || arg == "--report" || arg.startsWith("--report=")
            || arg == "--help" || arg == "-h")
            return true;
    }
    return false;
}

} // namespace

void setProgramIdentity()
{
    QApplication::setApplicationName(QStringLiteral("Risks"));
    // The platform appends a display name to every window title, so none is
    // set: the program's title is the name of its desktop entry, which the
    // task bar finds through this file name and the window class "Risks".
    QGuiApplication::setDesktopFileName(QStringLiteral("risks"));
}

DemoSummary fillDemoHome(const QString &home, const ConnectionSettings &settings, int size)
{
    Connection c;
    c.open(settings);
    const DemoSummary summary = fillDemoOrganisation(c, DemoOptions{size, 1});
    writeOrganisationName(home, demoOrganisationName());
    return summary;
}

namespace {

// What a window start without a display says, in one line.
QString noDisplayText()
{
    return tx(u"Programmai vajag grafisko vidi (X11 vai Wayland displeju), bet tās nav. Atskaites bez tās raksta ar "
               "--report NOSAUKUMS --pdf FAILS (sk. risks --help)."_s,
              u"The program needs a graphical session (an X11 or Wayland display), and there is none. Reports are "
               "written without one with --report NAME --pdf FILE (see risks --help)."_s);
}

} // namespace

int runApplication(int argc, char **argv)
{
    // Command-line tasks open no window: they run without a display too. A
    // window start without a display gets as far as reading the settings, to
    // say so in their language.
    const bool noDisplay = qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && (noDisplay || isCommandLineTask(argc, argv)))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setProgramIdentity();

    StartOptions options;
    if (const std::optional<int> status = parseOptions(app, options))
        return *status;
    setHomeFolder(resolveHomeFolder(options.home));
    // Messages about the database come before the window: they already speak
    // the language of the settings.
    setInterfaceLanguage(readInterfaceLanguageSetting(iniPath(homeFolder())));
    // Qt's own buttons too (the details button of a refused database's
    // message), from the first dialog on; the main window installs them
    // again after the settings are repaired.
    installQtTranslation(!isEnglish());
    const bool commandLine = options.initDb || options.demo || !options.report.isEmpty() || options.listReports;
    if (options.demoSize == 0) {
        consoleErr() << tx(u"--size jābūt veselam skaitlim no 1 līdz 1000"_s,
                           u"--size must be a whole number from 1 to 1000"_s)
                     << "\n";
        return 2;
    }
    if (noDisplay && !commandLine) {
        consoleErr() << noDisplayText() << "\n";
        return 1;
    }

    ConnectionSettings settings;
    try {
        settings = readConnectionSettings(homeFolder());
    } catch (const DbError &e) {
        if (commandLine)
            consoleErr() << e.message() << "\n";
        else
            showError(errorTitle(), e.message());
        return 1;
    }

    try {
        if (options.initDb)
            return initDatabase(settings);
        if (options.demo)
            return fillDemo(settings, options.demoSize);
        if (!options.report.isEmpty() || options.listReports)
            return runReportCommand(options.reportOptions);
    } catch (const DbError &e) {
        consoleErr() << e.message() << "\n";
        if (!e.details().isEmpty())
            consoleErr() << e.details() << "\n";
        return 1;
    }

    // The data module's datasets exist before the main window binds its
    // grids to them; the connection is opened only after the window is made,
    // whose creation touches no database.
    TDM dm;
    TfmMain window(!options.noSplash);
    if (!window.documentFolderReady())
        return 1;
    bool connected = false;
    runCommand([&] {
        dm.DataModuleCreate(settings, [](const QString &what) {
            return user().inputBox(what, tx(QStringLiteral("Parole:"), QStringLiteral("Password:")), QString(), true);
        });
        connected = true;
    });
    if (!connected)
        return 1;
    // The server role's reading only shows in the status bar: a reader
    // opens the program every day and needs no box for it.
    if (dm.ADOConnection1.isReadOnly() && settings.engine == Engine::SQLite)
        showMessage(warningTitle(),
                    tx(QStringLiteral("Datubāzes fails %1 ir atvērts tikai lasīšanai: datus var skatīt un drukāt, "
                                      "bet izmaiņas saglabāt nevar."),
                       QStringLiteral("The database file %1 is open for reading only: the data can be viewed and "
                                      "printed, but changes cannot be saved."))
                        .arg(QDir::toNativeSeparators(settings.sqliteFile)));
    if (const std::optional<DbError> &failure = dm.ADOConnection1.formatUpgradeFailure())
        user().detailedMessage(MessageKind::Warning, warningTitle(), failure->message(), failure->details());

    // The help page and the explanation pictures go beside the program
    // when they are not there yet.
    installHelpFiles(homeFolder());
    window.show();
    return app.exec();
}

} // namespace risks
