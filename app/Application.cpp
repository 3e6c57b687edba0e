#include "app/Application.h"
#include "app/Console.h"

#include "app/Main.h"
#include "shell/Options.h"
#include "assess/HelpFiles.h"
#include "shell/User.h"
#include "data/Dati.h"
#include "data/Demo.h"
#include "app/ReportCommand.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QTextStream>

namespace risks {

namespace {

bool parseOptions(QApplication &app, StartOptions &options)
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
    parser.process(arguments);

    options.home = parser.value(home);
    options.initDb = parser.isSet(initDb);
    options.demo = parser.isSet(demo);
    bool ok = false;
    options.demoSize = parser.value(size).toInt(&ok);
    if (!ok || options.demoSize < 1 || options.demoSize > 1000) {
        consoleErr() << "--size must be a whole number from 1 to 1000\n";
        return false;
    }
    options.noSplash = parser.isSet(noSplash);
    options.report = parser.value(report);
    options.reportOptions = {options.report, parser.value(pdf), parser.value(unit), parser.value(node),
                             parser.value(date), parser.values(set)};
    options.reportOptions.xlsx = parser.value(xlsx);
    return true;
}

int initDatabase(const ConnectionSettings &settings)
{
    // An embedded file without any table gets the schema when it is opened;
    // any other database must hold no table at all, ours or another's.
    Connection c;
    c.open(settings);
    if (!c.createdSchema())
        c.createSchema();
    consoleOut() << "Database ready: " << settings.describe() << "\n";
    return 0;
}

int fillDemo(const ConnectionSettings &settings, int size)
{
    QElapsedTimer timer;
    timer.start();
    const DemoSummary summary = fillDemoHome(homeFolder(), settings, size);
    consoleOut() << "Demo organisation of size " << size << " written to " << settings.describe() << " in "
          << timer.elapsed() / 1000.0 << " s: " << summary.units << " units, " << summary.workplaces
          << " workplaces, " << summary.employees << " employees\n";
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

int runApplication(int argc, char **argv)
{
    // Command-line tasks open no window: they run without a display too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && isCommandLineTask(argc, argv))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setProgramIdentity();

    StartOptions options;
    if (!parseOptions(app, options))
        return 2;
    setHomeFolder(resolveHomeFolder(options.home));
    // Messages about the database come before the window: they already speak
    // the language of the settings.
    setInterfaceLanguage(readInterfaceLanguageSetting(iniPath(homeFolder())));
    const bool commandLine = options.initDb || options.demo || !options.report.isEmpty();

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
    if (dm.ADOConnection1.isReadOnly())
        showMessage(warningTitle(),
                    tx(QStringLiteral("Datubāzes fails %1 ir atvērts tikai lasīšanai: datus var skatīt un drukāt, "
                                      "bet izmaiņas saglabāt nevar."),
                       QStringLiteral("The database file %1 is open for reading only: the data can be viewed and "
                                      "printed, but changes cannot be saved."))
                        .arg(QDir::toNativeSeparators(settings.sqliteFile)));

    // The help page and the explanation pictures go beside the program
    // when they are not there yet.
    installHelpFiles(homeFolder());
    window.show();
    return app.exec();
}

} // namespace risks
