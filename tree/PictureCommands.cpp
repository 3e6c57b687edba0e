/*
 * Wires the add, show, delete and print menu commands for environment and workplace pictures to
 * four handlers, and the owner kind decides which table and key they use. Each handler first
 * resolves a Target from the selected tree node through findTarget and does nothing when none is
 * found. Attach and delete change the stored field through the PictureData functions, then reset
 * the node's icon and run the selection change again. Show and print decode the stored bytes to
 * fit where the picture appears.
 */
#include "tree/PictureCommands.h"

#include "tree/Bilde.h"
#include "tree/Workbench.h"
#include "tree/PictureData.h"
#include "shell/Pictures.h"
#include "tree/TreeNode.h"
#include "shell/User.h"
#include "data/Dati.h"
#include "data/Texts.h"
#include "tree/QRepBilde.h"
#include "print/ReportPreview.h"

namespace risks {

namespace {

// What a command acts on, filled by findTarget; node and key stay null and 0 until it succeeds.
struct Target
{
    PictureOwner owner;
    QTreeWidgetItem *node = nullptr; // the environment's or workplace's node
    int key = 0;
};

// The environment or workplace a command acts on: the selected node's own,
// its parent's or its grandparent's.
bool findTarget(Workbench &main, PictureOwner owner, Target &target)
{
    target.owner = owner;
    QTreeWidgetItem *selected = main.selectedNode();
    if (!selected)
        return false;
    target.node = owner == PictureOwner::Workplace ? Workbench::workplaceNodeOf(selected)
                                                   : Workbench::environmentNodeOf(selected);
    const TTreeNodeData *data = nodeData(target.node);
    if (!data)
        return false;
    target.key = owner == PictureOwner::Workplace ? data->VietaID : data->VideID;
    // A key of 0 or below means the node carries no row of this kind, and the command ends without
    // a message.
    return target.key > 0;
}

// The stored picture decoded for the size it is shown at; the reason is
// shown when it cannot be.
QImage decodedPicture(const Target &target, const QSize &shownWithin)
{
    PictureProblem problem;
    const QImage image = decodePicture(readPicture(DM->ADOConnection1, target.owner, target.key), shownWithin, &problem);
    // The reason is reported here only when decoding gave no image, so callers just test isNull
    // and return.
    if (image.isNull())
        showPictureProblem(problem);
    return image;
}

// The node's icon and, through the selection change, the picture commands.
void setPictureIcon(Workbench &main, const Target &target, bool hasPicture)
{
    main.setNodeIcon(target.node, hasPicture ? NodeIcon::Picture : NodeIcon::None);
    // Running the selection change again lets the commands that depend on whether a picture exists
    // follow the new icon.
    main.tvVideChange();
}

void attachPicture(Workbench &main, PictureOwner owner)
{
    Target target;
    if (!findTarget(main, owner, target))
        return;
    const bool workplace = owner == PictureOwner::Workplace;
    // The icon, not the database, decides whether to ask before replacing; writePicture overwrites
    // the field either way.
    if (hasPictureIcon(target.node)) {
        const QString question =
            workplace ? tx(QStringLiteral("Lai piesaistītu darba vitas attēlu, iepriekšējais attēls tiks dzēsts."),
                           QStringLiteral("To attach picture to working place, previous picture will be deleted."))
                      : tx(QStringLiteral("Lai piesaistītu darba vides attēlu, iepriekšējais attēls tiks dzēsts."),
                           QStringLiteral("To attach picture to working area, previous picture will be deleted."));
        if (!ask(warningTitle(), question))
            return;
    }
    const QString path = user().openFile(tx(QStringLiteral("Piesaistīt attēlu"), QStringLiteral("Attach picture")),
                                         {}, QStringLiteral("JPEG Image Files (*.jpg)"));
    if (path.isEmpty())
        return;
    const QByteArray bytes = readPictureFile(path);
    // An unreadable or empty file ends the command before any write, leaving field and icon as
    // they were.
    if (bytes.isEmpty())
        return;
    // If the row was deleted meanwhile, writePicture throws, so the icon below is not set.
    writePicture(DM->ADOConnection1, owner, target.key, bytes);
    setPictureIcon(main, target, true);
}

void showPicture(Workbench &main, PictureOwner owner)
{
    Target target;
    if (!findTarget(main, owner, target))
        return;
    // Decoded to fit the picture window's largest size.
    const QImage image = decodedPicture(target, QSize(TfmBilde::maxWidth, TfmBilde::maxHeight));
    if (image.isNull())
        return;
    TfmBilde &window = fmBilde(main);
    window.setPicture(image);
    window.setWindowTitle(readPictureOwnerName(DM->ADOConnection1, owner, target.key));
    window.show();
    // Raising brings the window to the front when it is already open behind others.
    window.raise();
}

void deletePicture(Workbench &main, PictureOwner owner)
{
    Target target;
    if (!findTarget(main, owner, target))
        return;
    const bool workplace = owner == PictureOwner::Workplace;
    // Unlike attaching, deleting checks the stored field itself, so an empty field is refused
    // whatever the icon shows.
    if (readPicture(DM->ADOConnection1, owner, target.key).isEmpty()) {
        // The same text in both interface languages.
        showError(QStringLiteral("Kļūda"), workplace
                                              ? QStringLiteral("Dzēst nevar, jo darba vietai attēls nav pievienots.")
                                              : QStringLiteral("Dzēst nevar, jo darba videi attēls nav pievienots."));
        return;
    }
    const QString question = workplace ? tx(QStringLiteral("Vēlaties dzēst darba vietas attēlu?"),
                                            QStringLiteral("Are you sure to delete picture of working place?"))
                                       : tx(QStringLiteral("Vēlaties dzēst darba vides attēlu?"),
                                            QStringLiteral("Are you sure to delete picture of working area?"));
    if (!ask(warningTitle(), question))
        return;
    clearPicture(DM->ADOConnection1, owner, target.key);
    setPictureIcon(main, target, false);
}

void printPicture(Workbench &main, PictureOwner owner)
{
    Target target;
    if (!findTarget(main, owner, target))
        return;
    // Decoded at the size the report's picture area needs, 2107 x 1697 pixels, rather than at the
    // window's size.
    const QImage image = decodedPicture(target, report::kQRepBildePicturePixels);
    if (image.isNull())
        return;
    PrintContext context = PrintContext::today(main.UznNosaukums);
    // The context starts from today's date and the organisation name; the printed date is then
    // taken from the workbench.
    context.printDate = main.printoutDate();
    previewReport(report::QRepBilde(context, readPictureOwnerName(DM->ADOConnection1, owner, target.key), image),
                  &main);
}

void connectKind(Workbench &main, PictureOwner owner, QAction *add, QAction *show, QAction *del, QAction *print)
{
    // The lambdas hold main by reference and owner by value, so the Workbench must outlive these
    // connections.
    main.connectCommand(add, [&main, owner] { attachPicture(main, owner); });
    main.connectCommand(show, [&main, owner] { showPicture(main, owner); });
    main.connectCommand(del, [&main, owner] { deletePicture(main, owner); });
    main.connectCommand(print, [&main, owner] { printPicture(main, owner); });
}

} // namespace

void connectPictureCommands(Workbench &main)
{
    connectKind(main, PictureOwner::Environment, main.miVideBildeAdd, main.miVideBildeShow, main.miVideBildeDel,
                main.miVideBildePrint);
    connectKind(main, PictureOwner::Workplace, main.miVietaBildeAdd, main.miVietaBildeShow, main.miVietaBildeDel,
                main.miVietaBildePrint);
}

} // namespace risks
