/*
 * Shows the results of the structure checks in a read-only text view, either from a report file
 * loaded whenever the dialog is shown or from lines handed over directly. A toolbar opens another
 * report from the report folder, prints the view, picks a font, or closes the dialog. Plain
 * reports are decoded from the Baltic code page through a 128-entry table built from the matching
 * encoder.
 */
#include "app/TabParb.h"

#include "shell/User.h"
#include "data/StructureCheck.h"

#include <QAction>
#include <array>
#include <QFile>
#include <QFileInfo>
#include <QFontDialog>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace risks {

namespace {

// Reads a report written in the Baltic code page.
QString fromWindows1257(const QByteArray &bytes)
{
    // The upper half, built once from the writer's own table.
    static const std::array<QChar, 128> upper = [] {
        // Bytes the encoder never produces stay U+FFFD, the Unicode replacement character.
        std::array<QChar, 128> t;
        t.fill(QChar(0xFFFD));
        // Runs downward from 0x17F to 0xA0, so where two characters encode to the same byte, the
        // lower code point is written last and wins. Characters the encoder cannot represent come
        // back as "?" and are skipped.
        for (ushort c = 0x17F; c >= 0xA0; --c) {
            const QByteArray b = toWindows1257(QString(QChar(c)));
            if (b != "?")
                t[static_cast<unsigned char>(b.at(0)) - 0x80] = QChar(c);
        }
        return t;
    }();
    QString out;
    out.reserve(bytes.size());
    for (const char b : bytes) {
        const auto u = static_cast<unsigned char>(b);
        // Bytes below 0x80 map straight to the same code point. The rest are looked up at their
        // offset above 0x80.
        out.append(u < 0x80 ? QChar(u) : upper[u - 0x80]);
    }
    return out;
}

} // namespace

TfmTabParb::TfmTabParb(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("fmTabParb"));
    setWindowTitle(QStringLiteral("Tabulu struktūru pārbaudes rezultāti"));
    setFixedSize(665, 780);
    move(140, 0);

    ToolBar1 = new QToolBar(this);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    auto addButton = [this](const char *name, const QString &text, void (TfmTabParb::*slot)()) {
        QAction *a = ToolBar1->addAction(text);
        a->setObjectName(QLatin1String(name));
        // Each toolbar command runs through runCommand; Close bypasses it and only rejects the
        // dialog.
        connect(a, &QAction::triggered, this, [this, slot] { runCommand([this, slot] { (this->*slot)(); }); });
        return a;
    };
    addButton("tbOpen", QStringLiteral("Atvērt"), &TfmTabParb::openClick);
    addButton("tbPrint", QStringLiteral("Drukāt"), &TfmTabParb::printClick);
    addButton("tbFont", QStringLiteral("Fonts"), &TfmTabParb::fontClick);
    QAction *close = ToolBar1->addAction(QStringLiteral("Aizvērt"));
    close->setObjectName(QStringLiteral("tbClose"));
    connect(close, &QAction::triggered, this, &QDialog::reject);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setAlignment(Qt::AlignCenter);

    RichEdit1 = new QTextEdit(this);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setReadOnly(true);
    RichEdit1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    RichEdit1->setLineWrapMode(QTextEdit::NoWrap);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(ToolBar1);
    layout->addWidget(Label1);
    layout->addWidget(RichEdit1, 1);
}

// Only records the path. The file is read in showEvent, so it is reloaded from disk every time the
// dialog is shown.
void TfmTabParb::setReport(const QString &path, const QString &folder)
{
    m_report = path;
    m_folder = folder;
}

void TfmTabParb::setReportText(const QStringList &lines, const QString &folder)
{
    // The path is cleared so that showEvent does not replace these lines with a file.
    m_report.clear();
    m_folder = folder;
    RichEdit1->setPlainText(lines.join(QLatin1Char('\n')));
    RichEdit1->moveCursor(QTextCursor::Start);
}

void TfmTabParb::setStatus(const QString &text)
{
    Label1->setText(text);
}

void TfmTabParb::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // With no report path set, the text already in the view is kept.
    if (!m_report.isEmpty())
        loadFile(m_report);
}

void TfmTabParb::loadFile(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened leaves the view empty rather than showing an older report.
    if (!file.open(QIODevice::ReadOnly)) {
        RichEdit1->clear();
        return;
    }
    const QByteArray bytes = file.readAll();
    // An .rtf file is read as Latin-1 and shown as plain text, so its markup is not rendered. Any
    // other file goes through the Baltic decoder.
    if (path.endsWith(QLatin1String(".rtf"), Qt::CaseInsensitive))
        RichEdit1->setPlainText(QString::fromLatin1(bytes));
    else
        RichEdit1->setPlainText(fromWindows1257(bytes));
    RichEdit1->moveCursor(QTextCursor::Start);
}

void TfmTabParb::openClick()
{
    const QString path = user().openFile(QString(), m_folder,
                                         QStringLiteral("Text Documents (*.txt);;Rich Text Format (*.rtf)"));
    if (!path.isEmpty())
        loadFile(path);
}

void TfmTabParb::printClick()
{
    QPrinter printer;
    QPrintDialog dialog(&printer, this);
    if (user().runModal(&dialog) == QDialog::Accepted)
        RichEdit1->print(&printer);
}

void TfmTabParb::fontClick()
{
    QFontDialog dialog(RichEdit1->currentFont(), this);
    if (user().runModal(&dialog) == QDialog::Accepted)
        RichEdit1->setCurrentFont(dialog.selectedFont());
}

} // namespace risks
