// The program as a user starts it from a shell: the README's command-line
// examples run on the demo organisation, the messages speak the language of
// the settings, a window start without a display says why it cannot, and the
// manual page names every option of --help.

#include "data/Texts.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace risks::test {
namespace {

// exitCode stays -1 when the program timed out or did not exit normally; after a timeout out and
// err stay empty too.
struct ProgramRun
{
    int exitCode = -1;
    QString out, err;
};

// Runs the built program in folder with the given arguments; the environment
// is the test's, less the names in without.
ProgramRun runProgram(const QString &folder, const QStringList &arguments, const QStringList &without = {})
{
    // Waits up to 240000 ms (four minutes); after that the process is killed and an empty
    // ProgramRun returned. An abnormal exit still keeps its output, with exitCode -1.
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &name : without)
        env.remove(name);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(folder);
    p.start(QStringLiteral(RISKS_PROGRAM), arguments);
    if (!p.waitForFinished(240000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

// The words of a shell command line: blanks separate, double quotes group.
QStringList shellWords(const QString &line)
{
    // Quotes toggle grouping and are dropped; there are no escapes. For example --node "A B" x
    // gives "--node", "A B", "x". A bare pair of quotes gives an empty word because inWord is set,
    // and an unclosed quote runs to the end of the line.
    QStringList words;
    QString word;
    bool quoted = false, inWord = false;
    for (const QChar c : line) {
        if (c == u'"') {
            quoted = !quoted;
            inWord = true;
        } else if (c.isSpace() && !quoted) {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    return words;
}

// The README's examples of "risks --home demo-home ...", continuation lines joined.
QList<QStringList> readmeExamples()
{
    // A README that cannot be read gives no examples, which the test's size check turns into a
    // failure.
    QFile readme(QStringLiteral(RISKS_SOURCE_DIR "/README.md"));
    if (!readme.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QList<QStringList> examples;
    QString pending;
    for (const QString &raw : QString::fromUtf8(readme.readAll()).split(u'\n')) {
        QString line = raw.trimmed();
        // An example starts only on a line indented by four spaces whose trimmed text begins with
        // "risks --home demo-home "; later lines are taken only while pending is non-empty, that
        // is while the line before ended in a backslash.
        if (pending.isEmpty() && !(raw.startsWith(u"    "_s) && line.startsWith(u"risks --home demo-home "_s)))
            continue;
        const bool continues = line.endsWith(u'\\');
        if (continues)
            line.chop(1);
        // The added space keeps the last word of one line apart from the first of the next.
        pending += line + u' ';
        if (!continues) {
            examples << shellWords(pending).mid(1); // without the program's name
            pending.clear();
        }
    }
    return examples;
}

class CommandLineTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // One folder for the whole suite; the --demo run creates demo-home, which every test then
        // runs in. The folder and its files go when it is deleted in TearDownTestSuite.
        folder = new QTemporaryDir;
        const ProgramRun demo = runProgram(folder->path(), {u"--home"_s, u"demo-home"_s, u"--demo"_s});
        ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString();
    }
    static void TearDownTestSuite()
    {
        delete folder;
        folder = nullptr;
    }
    static void setLanguage(int valoda)
    {
        // Opcijas/Valoda in demo-home's Risks.ini; 0 gives the Latvian texts and 1 the English
        // ones, as the cases below show. TearDown writes 0 back so each test starts in Latvian.
        QSettings ini(QDir(folder->path()).filePath(u"demo-home/Risks.ini"_s), QSettings::IniFormat);
        ini.setValue(u"Opcijas/Valoda"_s, valoda);
    }
    void TearDown() override { setLanguage(0); }

    static inline QTemporaryDir *folder = nullptr;
};

TEST_F(CommandLineTest, EveryReadmeExampleWritesItsFiles)
{
    const QList<QStringList> examples = readmeExamples();
    ASSERT_GE(examples.size(), 5) << "no examples found in the README";
    for (const QStringList &arguments : examples) {
        const std::string shown = arguments.join(u' ').toStdString();
        QStringList targets;
        // Collects the file after each --pdf or --xlsx, resolved against the run folder; the i + 1
        // bound leaves out a trailing option with no value. An example that names no file fails.
        for (qsizetype i = 0; i + 1 < arguments.size(); ++i)
            if (arguments.at(i) == u"--pdf"_s || arguments.at(i) == u"--xlsx"_s)
                targets << QDir(folder->path()).filePath(arguments.at(i + 1));
        ASSERT_FALSE(targets.isEmpty()) << shown;
        const ProgramRun run = runProgram(folder->path(), arguments);
        EXPECT_EQ(run.exitCode, 0) << shown << "\n" << run.err.toStdString();
        for (const QString &target : targets)
            EXPECT_GT(QFileInfo(target).size(), 0) << shown << ": " << target.toStdString();
    }
}

TEST_F(CommandLineTest, MessagesSpeakTheLanguageOfTheSettings)
{
    const QStringList unknownReport{u"--home"_s, u"demo-home"_s, u"--report"_s, u"NoSuchReport"_s, u"--pdf"_s,
                                    u"x.pdf"_s};
    const QStringList noTarget{u"--home"_s, u"demo-home"_s, u"--report"_s, u"QRrepFaktors"_s};
    const QStringList oneList{u"--home"_s, u"demo-home"_s, u"--report"_s, u"QRrepAmats"_s, u"--pdf"_s, u"a.pdf"_s};
    const QStringList unknownOption{u"--home"_s, u"demo-home"_s, u"--no-such-option"_s};
    const struct
    {
        int valoda;
        const char *unknownReport, *noTarget, *written, *unknownOption;
    } cases[] = {
        {0, "Nezināma atskaite: NoSuchReport", "--report vajag --pdf FAILS vai --xlsx FAILS",
         "ierakstīts fails a.pdf (1 lapa)", "Nezināma opcija: --no-such-option"},
        {1, "Unknown report: NoSuchReport", "--report needs --pdf FILE or --xlsx FILE", "1 page written to a.pdf",
         "Unknown option: --no-such-option"},
    };
    // The exit codes keep the failures apart: 2 for an unknown report or a report without a
    // target, 1 for an unknown option, 0 when the file is written.
    for (const auto &c : cases) {
        setLanguage(c.valoda);
        ProgramRun run = runProgram(folder->path(), unknownReport);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.unknownReport))) << run.err.toStdString();
        run = runProgram(folder->path(), noTarget);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.noTarget))) << run.err.toStdString();
        run = runProgram(folder->path(), oneList);
        EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(c.written))) << run.out.toStdString();
        run = runProgram(folder->path(), unknownOption);
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.unknownOption))) << run.err.toStdString();
    }
}

TEST_F(CommandLineTest, ADateOutsideThePickersRangeIsRefusedNotMoved)
{
    const QStringList base{u"--home"_s, u"demo-home"_s, u"--report"_s, u"QRepDrVietaNew"_s, u"--pdf"_s, u"range.pdf"_s,
                           u"--unit"_s, u"Ražošanas cehs"_s, u"--node"_s,
                           u"Metināšanas iecirknis/Metinātāja darba vieta"_s};
    // A date in 1752 must be refused with exit code 2, naming dpDatums1, before any PDF is
    // written; the same run with 14.12.2026 succeeds.
    const ProgramRun early = runProgram(folder->path(), base + QStringList{u"--set"_s, u"dpDatums1=01.01.1752"_s});
    EXPECT_EQ(early.exitCode, 2) << early.err.toStdString();
    EXPECT_TRUE(early.err.contains(u"dpDatums1"_s)) << early.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(QDir(folder->path()).filePath(u"range.pdf"_s)));
    const ProgramRun inRange = runProgram(folder->path(), base + QStringList{u"--set"_s, u"dpDatums1=14.12.2026"_s});
    EXPECT_EQ(inRange.exitCode, 0) << inRange.err.toStdString();
}

TEST_F(CommandLineTest, WithoutADisplayAWindowStartSaysWhyInOneLine)
{
    // Without these three variables Qt has no display to use.
    const QStringList noDisplay{u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s};
    for (const auto &[valoda, words] : {std::pair{0, "grafisko vidi"}, std::pair{1, "graphical session"}}) {
        setLanguage(valoda);
        const ProgramRun run = runProgram(folder->path(), {u"--home"_s, u"demo-home"_s}, noDisplay);
        EXPECT_EQ(run.exitCode, 1);
        // One line of the program's own; Qt may warn of a missing runtime folder.
        QStringList lines = run.err.trimmed().split(u'\n');
        // Drops Qt's QStandardPaths warnings so that only the program's own lines are counted.
        lines.removeIf([](const QString &l) { return l.startsWith(u"QStandardPaths:"_s); });
        ASSERT_EQ(lines.size(), 1) << run.err.toStdString();
        EXPECT_TRUE(lines.first().contains(QString::fromUtf8(words))) << run.err.toStdString();
        EXPECT_TRUE(lines.first().contains(u"--report"_s));
    }
    // Command-line tasks still run.
    const ProgramRun list = runProgram(folder->path(), {u"--home"_s, u"demo-home"_s, u"--report"_s}, noDisplay);
    EXPECT_EQ(list.exitCode, 0) << list.err.toStdString();
    EXPECT_TRUE(list.out.contains(u"QRrepFaktors"_s));
}

TEST_F(CommandLineTest, TheManualPageNamesEveryOptionOfHelp)
{
    const ProgramRun help = runProgram(folder->path(), {u"--help"_s});
    ASSERT_EQ(help.exitCode, 0);
    QFile page(QStringLiteral(RISKS_SOURCE_DIR "/packaging/risks.1"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly | QIODevice::Text));
    // roff writes a hyphen of an option as "\-".
    QString manual = QString::fromUtf8(page.readAll()).remove(u'\\');
    manual = manual.mid(manual.indexOf(u".SH OPTIONS"_s));
    manual = manual.left(manual.indexOf(u".SH "_s, 4));
    QStringList options;
    // The lookbehind keeps a match from starting inside a word or after a third hyphen; in "--home
    // DIR" it captures "--home". The lookahead below makes the whole option match, so "--pdf" does
    // not count inside a longer option.
    const QRegularExpression option(u"(?<![\\w-])--[a-z][a-z-]*"_s);
    for (auto it = option.globalMatch(help.out); it.hasNext();)
        options << it.next().captured();
    options.removeDuplicates();
    // At least ten distinct options, so an empty or truncated --help output cannot pass.
    ASSERT_GE(options.size(), 10) << help.out.toStdString();
    for (const QString &o : options)
        EXPECT_TRUE(manual.contains(QRegularExpression(u"(?<![\\w-])"_s + o + u"(?![\\w-])"_s)))
            << o.toStdString() << " is missing from the manual page's options";
}

// Latvian takes the singular for 1 and 21 but the plural for 11, 111, 0 and 2; English takes the
// singular for 1 only. The language is set back to 0 at the end.
TEST(CountTextTest, LatvianAndEnglishPlurals)
{
    const struct
    {
        int n;
        const char *latvian, *english;
    } cases[] = {{1, "1 lapa", "1 page"},     {2, "2 lapas", "2 pages"},  {11, "11 lapas", "11 pages"},
                 {21, "21 lapa", "21 pages"}, {0, "0 lapas", "0 pages"}, {111, "111 lapas", "111 pages"}};
    for (const auto &c : cases) {
        setInterfaceLanguage(0);
        EXPECT_EQ(countText(c.n, u"lapa"_s, u"lapas"_s, u"page"_s, u"pages"_s), QString::fromUtf8(c.latvian));
        setInterfaceLanguage(1);
        EXPECT_EQ(countText(c.n, u"lapa"_s, u"lapas"_s, u"page"_s, u"pages"_s), QString::fromUtf8(c.english));
    }
    setInterfaceLanguage(0);
}

} // namespace
} // namespace risks::test
