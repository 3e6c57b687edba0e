/*
 * Opens the environment-assessment windows from the main window's menu and loads the help page and
 * explanation pictures from the program folder. miVideNovertClick locates the selected environment
 * in taVide and keeps the look-up and detail datasets open around the modal window. When the
 * window closes, it copies the stored result into the main window's labels. Each window is created
 * on first use and then reused.
 */
#include "assess/VideNovertCommands.h"

#include "shell/KeptWindow.h"
#include "assess/HelpFiles.h"
#include "assess/Pask.h"
#include "assess/VideNovert.h"
#include "assess/VideNovertData.h"
#include "assess/VideNovertIzv.h"
#include "data/Settings.h"
#include "tree/Bilde.h"
#include "tree/Workbench.h"
#include "shell/User.h"
#include "data/Dati.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>

using namespace Qt::StringLiterals;

namespace risks {

namespace {

// A dataset opened for one command and closed after it, whatever happens.
// One that was already open (a catalogue another window shows) is read
// afresh and left open.
class OpenForCommand
{
public:
    // Records whether the dataset was already open, so the destructor closes only a dataset that
    // this object opened.
    explicit OpenForCommand(Dataset *dataset) : m_dataset(dataset), m_wasOpen(dataset->isOpen())
    {
        if (m_wasOpen)
            m_dataset->requery();
        else
            m_dataset->open();
    }
    ~OpenForCommand()
    {
        if (!m_wasOpen)
            m_dataset->close();
    }
    OpenForCommand(const OpenForCommand &) = delete;
    OpenForCommand &operator=(const OpenForCommand &) = delete;

private:
    Dataset *m_dataset;
    bool m_wasOpen;
};

QString programFile(const QString &name)
{
    // The help page and picture files are looked up in homeFolder().
    return QDir(homeFolder()).filePath(name);
}

} // namespace

TfmVideNovertIzv &videNovertIzvWindow(Workbench &main)
{
    return keptWindow<TfmVideNovertIzv>(main, QStringLiteral("fmVideNovertIzv"), *DM);
}

TfmVideNovert &videNovertWindow(Workbench &main)
{
    // The assessment window is given the kept scales window, so both are created together on first
    // use.
    return keptWindow<TfmVideNovert>(main, QStringLiteral("fmVideNovert"), *DM, &videNovertIzvWindow(main));
}

TfmPask &paskWindow(Workbench &main)
{
    return keptWindow<TfmPask>(main, QStringLiteral("fmPask"));
}

void miVideNovertClick(Workbench &main)
{
    QTreeWidgetItem *node = main.selectedNode();
    const TTreeNodeData *R = nodeData(node);
    // Acts only on a selected tree node that has data and sits at EnvironmentLevel.
    if (!R || nodeLevel(node) != EnvironmentLevel)
        return;
    TfmVideNovert &window = videNovertWindow(main);
    {
        // The look-up lists first: the grids show names from them.
        const OpenForCommand risks(DM->qRisks);
        const OpenForCommand people(DM->qPersonals);
        const OpenForCommand vide(DM->taVide);
        // An environment removed meanwhile is not assessed: the window would
        // otherwise work on whichever row happened to be current.
        if (!DM->taVide->locate(u"VideID"_s, R->VideID))
            return;
        // The detail tables are opened only once the environment has been found, so the early
        // return above leaves them untouched.
        const OpenForCommand videRisks(DM->taVideRisks);
        const OpenForCommand videPersonals(DM->taVidePersonals);
        // The modal run sits inside the block, so all five datasets stay open while the window is
        // used. They close in reverse order when the block ends.
        user().runModal(&window);
    }
    // Read from the database after the window closes. lbPask stays empty whenever panelLevelText
    // gives no level text.
    const StoredEnvironmentResult r = readEnvironmentResult(DM->ADOConnection1, R->VideID);
    const QString level = panelLevelText(r.novertMax);
    main.lbNovertejums->setText(level);
    main.lbPask->setText(level.isEmpty() ? QString() : r.novertejums.toString());
}

void miHelpClick()
{
    const QString path = programFile(helpPageName());
    if (!QFileInfo::exists(path)) {
        showError(errorTitle(),
                  tx(u"Instrukcijas fails "_s + path
                         + u" nav atrasts, iespējams, ka tas ir izdzēsts vai pārvietots uz citu direktoriju."_s,
                     u"File "_s + path + u" is not find, it may be deleted or moved to another folder."_s));
        return;
    }
    // Two failures are reported apart: a missing file, and a file that no program on the system
    // can open.
    if (!user().openExternally(path))
        showError(errorTitle(), tx(u"Instrukcijas failu "_s + path + u" neizdevās atvērt: sistēmā nav programmas, kas to parāda."_s,
                                   u"File "_s + path + u" could not be opened: the system has no program to show it."_s));
}

void connectVideNovertCommands(Workbench &main)
{
    main.connectCommand(main.miVideNovert, [&main] { miVideNovertClick(main); });
    main.connectCommand(main.miHelp, [] { miHelpClick(); });
    for (const ExplanationPicture &picture : explanationPictures()) {
        // The file name is copied into each lambda, since picture is only a loop variable.
        const QString file = QString::fromLatin1(picture.file);
        main.connectCommand(main.action(QString::fromLatin1(picture.action)), [&main, file] {
            TfmPask &window = paskWindow(main);
            LoadPicture(&window, window.Image1, programFile(file));
        });
    }
}

} // namespace risks
