// Draws the application icon of the desktop entry from the program's emblem
// in the sizes desktops look for, into a hicolor icon tree:
//
//     QT_QPA_PLATFORM=offscreen build/resources/draw_icons packaging/icons/hicolor
//
// The scalable copy, packaging/icons/risks.svg, follows the same drawing.

#include "shell/Icons.h"

#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QTextStream>

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    if (argc != 2) {
        err << "usage: draw_icons FOLDER\n";
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString folder = root.filePath(QStringLiteral("%1x%1/apps").arg(size));
        const QString file = folder + QStringLiteral("/risks.png");
        if (!QDir().mkpath(folder) || !risks::emblem(size).save(file, "PNG")) {
            err << "cannot write " << file << "\n";
            return 1;
        }
    }
    return 0;
}
