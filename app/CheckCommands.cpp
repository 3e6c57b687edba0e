#include "app/CheckCommands.h"

#include "app/Application.h"
#include "app/Main.h"
#include "app/TabParb.h"
#include "shell/User.h"
#include "data/Dati.h"
#include "data/StructureCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QPointer>
#include <stdexcept>

namespace risks {

namespace {

QPointer<TfmMain> g_main;

bool structureHook(const QString &mode)
{
    return g_main ? runStructureCheck(*g_main, mode) : true;
}

const QString failedText = QStringLiteral(
    "Neapreiza datu tabulu struktūra. Programmas tālāka darbība nav iespējama, pēc formas aizvēršanas "
    "programmas darbība tiks pārtraukta.");

} // namespace

TfmTabParb &fmTabParb(TfmMain &main)
{
    if (auto *existing = main.findChild<TfmTabParb *>(QStringLiteral("fmTabParb")))
        return *existing;
    return *new TfmTabParb(&main);
}

bool runStructureCheck(TfmMain &main, const QString &mode)
{
    const QString folder = homeFolder();
    const QString path = QDir(folder).filePath(QStringLiteral("Struktura.txt"));
    StructureResult result;
    try {
        result = compareStructure(DM->ADOConnection1);
    } catch (const DbError &e) {
        // A catalogue that cannot be read to the end proves nothing: the
        // program does not go on with a database it could not check.
        user().detailedMessage(MessageKind::Error, errorTitle(), e.message(), e.details());
        return false;
    }
    TfmTabParb &window = fmTabParb(main);
    try {
        writeReport(path, result.lines);
        window.setReport(path, folder);
    } catch (const std::exception &e) {
        showError(QStringLiteral("Kļūda"), QString::fromLocal8Bit(e.what()));
        // A sound database lets the program go on without its report; a
        // mismatch still ends it, its findings shown from memory.
        if (result.passed)
            return true;
        window.setReportText(result.lines, folder);
    }
    if (result.passed) {
        if (mode != QLatin1String("No_Show")) {
            window.setStatus(QStringLiteral("Tabulas pārbaudītas. Tabulu struktūru neatbilstības nav atrastas."));
            user().runModal(&window);
        }
        return true;
    }
    window.setStatus(failedText);
    user().runModal(&window);
    return false;
}

void miDatiParbClick(TfmMain &main)
{
    const QString folder = homeFolder();
    const QString path = QDir(folder).filePath(QStringLiteral("Integritate.txt"));
    // The report exists before anything is deleted and is complete before the
    // deletions are committed: a report that cannot be written stops the
    // check with its file error and nothing deleted.
    writeReport(path, {integrityReportTitle()});
    const IntegrityResult result =
        repairIntegrity(DM->ADOConnection1, [&path](const QStringList &lines) { writeReport(path, lines); });
    if (!result.found) {
        showMessage(QStringLiteral("Uzmanību!"), QStringLiteral("Dati pārbaudīti. Datu integritātes kļūdas nav atrastas."));
    } else {
        TfmTabParb &window = fmTabParb(main);
        window.setReport(path, folder);
        window.setStatus(QStringLiteral("Atrastas datu integritātes kļūdas, nepareizie ieraksti ir dzēsti"));
        user().runModal(&window);
    }
    main.cbStrVienChange();
}

void connectCheckCommands(TfmMain &main)
{
    g_main = &main;
    setStructureCheckHook(&structureHook);
    main.connectCommand(main.miTabParb, [&main] {
        if (!runStructureCheck(main, QStringLiteral("No_Menu"))) {
            main.close();
            QCoreApplication::exit(1);
        }
    });
    main.connectCommand(main.miDatiParb, [&main] { miDatiParbClick(main); });
}

} // namespace risks
