// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start: its command line, its icon, and a puzzle file named
// on the command line loaded onto the board as "Laden ..." would load it.
#include "Startup.h"

#include "ExtDlg.h"
#include "Folders.h"
#include "Main.h"
#include "ProcessHook.h"
#include "Random.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{

struct TParse {
    TStartArgs Args;
    QString Out, Err;
};

TParse Parse(const QStringList &args)
{
    TParse p;
    p.Args = ParseStartArgs(QStringList{QStringLiteral("qrt1")} + args, p.Out, p.Err);
    return p;
}

} // namespace

TEST(StartArgs, HelpVersionFileAndUsageErrors)
{
    for (const char *help : {"-h", "--help"}) {
        const TParse p = Parse({QString::fromLatin1(help)});
        EXPECT_EQ(p.Args.ExitCode, 0) << help;
        EXPECT_TRUE(p.Out.startsWith(QStringLiteral("Aufruf: qrt1 [OPTION] [DATEI.qrt]\n")));
        EXPECT_TRUE(p.Err.isEmpty());
    }
    for (const char *version : {"-v", "--version"}) {
        const TParse p = Parse({QString::fromLatin1(version)});
        EXPECT_EQ(p.Args.ExitCode, 0);
        EXPECT_EQ(p.Out, QStringLiteral("qrt1 1.01\n"));
    }
    // Help wins over anything else on the line.
    EXPECT_EQ(Parse({QStringLiteral("--bogus"), QStringLiteral("--help")}).Args.ExitCode, 0);

    const TParse none = Parse({});
    EXPECT_FALSE(none.Args.ExitCode);
    EXPECT_TRUE(none.Args.File.isEmpty());
    EXPECT_TRUE(none.Out.isEmpty() && none.Err.isEmpty());

    const TParse file = Parse({QStringLiteral("/tmp/Mein Sudoku.qrt")});
    EXPECT_FALSE(file.Args.ExitCode);
    EXPECT_EQ(file.Args.File, QStringLiteral("/tmp/Mein Sudoku.qrt"));
    // "--" ends the options: a file whose name begins with a dash.
    EXPECT_EQ(Parse({QStringLiteral("--"), QStringLiteral("-x.qrt")}).Args.File,
              QStringLiteral("-x.qrt"));

    // Qt's own options are left to QApplication.
    EXPECT_EQ(Parse({QStringLiteral("-platform"), QStringLiteral("offscreen"),
                     QStringLiteral("-reverse"), QStringLiteral("a.qrt")})
                  .Args.File,
              QStringLiteral("a.qrt"));

    for (const QStringList &bad :
         {QStringList{QStringLiteral("--bogus")}, QStringList{QStringLiteral("-x")},
          QStringList{QStringLiteral("a.qrt"), QStringLiteral("-style")},
          QStringList{QStringLiteral("a.qrt"), QStringLiteral("b.qrt")}}) {
        const TParse p = Parse(bad);
        EXPECT_EQ(p.Args.ExitCode, 2) << bad.join(' ').toStdString();
        EXPECT_TRUE(p.Out.isEmpty());
        EXPECT_TRUE(p.Err.startsWith(QStringLiteral("qrt1: "))) << p.Err.toStdString();
    }
}

// The icon is drawn at every size, opaque in the middle and transparent in
// the corners (a rounded square).
TEST(ProgramIcon, DrawsAtSmallAndLargeSizes)
{
    for (int size : {16, 256}) {
        const QImage image = ProgramIconImage(size);
        ASSERT_EQ(image.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << size;
        EXPECT_EQ(qAlpha(image.pixel(size / 2, size / 2)), 255) << size;
    }
    const QIcon icon = ProgramIcon();
    EXPECT_FALSE(icon.isNull());
    EXPECT_TRUE(icon.availableSizes().contains(QSize(16, 16)));
    EXPECT_TRUE(icon.availableSizes().contains(QSize(256, 256)));
}

class StartFile : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        ASSERT_TRUE(Temp.isValid());
        InitFoldersForTest(Temp.path().toStdString());
        SetRandomSeed(11);
        SetProcessHook([] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
        SetExtDialogAnswerHook([this](const QString &title, const QString &text) {
            Shown.push_back(title + QLatin1Char('|') + text);
            return 0;
        });
    }
    void TearDown() override
    {
        SetExtDialogAnswerHook({});
        SetProcessHook(nullptr);
        ClearRandomSeed();
    }
    std::unique_ptr<TFrmMain> Make()
    {
        TFrmMain::TSeams seams = TFrmMain::DefaultSeams();
        seams.TakePuzzle = [](TSizeIndex size, int level) {
            auto doc = std::make_unique<TSudokuFeld>(size);
            doc->Generate(GivenCounts[size][level]);
            return doc;
        };
        seams.NowMs = [] { return std::int64_t(1000); };
        return std::make_unique<TFrmMain>(seams);
    }
    std::string Path(const char *name) { return (Temp.path() + "/" + name).toStdString(); }

    QTemporaryDir Temp;
    std::vector<QString> Shown;
};

TEST_F(StartFile, LoadsThePuzzleOrShowsTheLoadError)
{
    // A 16 x 16 puzzle with an entry and a note, saved as a file.
    TSudokuFeld saved(2);
    saved.Generate(GivenCounts[2][0]);
    int nx = 0, ny = 0;
    while (saved.GetValue(nx, ny) != 0)
        (++ny == 16) ? (ny = 0, ++nx) : 0;
    saved.ToggleNote(nx, ny, 5);
    ASSERT_NE(saved.GetNotes(nx, ny), 0u);
    ASSERT_TRUE(saved.SaveToFile(Path("start.qrt")));

    auto form = Make();
    EXPECT_TRUE(form->LoadPuzzleFile(Path("start.qrt")));
    EXPECT_TRUE(Shown.empty());
    EXPECT_EQ(form->SizeIndex(), 2);
    EXPECT_EQ(form->Sudoku().GetAsText(), saved.GetAsText());
    EXPECT_EQ(form->Sudoku().GetNotes(nx, ny), saved.GetNotes(nx, ny));
    EXPECT_FALSE(form->Modified());
    EXPECT_EQ(form->CellCount(), 256);

    // Missing or damaged: the load error, and the start puzzle stays.
    QFile damaged(QString::fromStdString(Path("damaged.qrt")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("\x01short");
    damaged.close();
    for (const char *name : {"missing.qrt", "damaged.qrt"}) {
        Shown.clear();
        auto fresh = Make();
        const std::string before = fresh->Sudoku().GetAsText();
        EXPECT_FALSE(fresh->LoadPuzzleFile(Path(name))) << name;
        ASSERT_EQ(Shown.size(), 1u) << name;
        EXPECT_TRUE(Shown[0].startsWith(QStringLiteral("Fehler!|")) &&
                    Shown[0].contains(QStringLiteral("Das Sudoku konnte nicht geladen werden.")))
            << Shown[0].toStdString();
        EXPECT_EQ(fresh->SizeIndex(), 0);
        EXPECT_EQ(fresh->Sudoku().GetAsText(), before);
        EXPECT_TRUE(fresh->Modified());
    }
}

// A name that is no UTF-8 (Latin-1 "café.qrt") reaches the file system byte
// for byte: from the command line through its decoded form and back.
TEST_F(StartFile, ANameThatIsNoUtf8IsLoadedUnchanged)
{
    const std::string name = Temp.path().toStdString() + "/caf\xe9.qrt";
    TSudokuFeld saved = TSudokuFeld::CreateFromText(1, "ABC");
    ASSERT_TRUE(saved.SaveToFile(name));

    const char *argv[] = {"qrt1", "-platform", "offscreen", name.c_str()};
    QStringList arguments;
    for (const char *arg : argv)
        arguments << QString::fromLocal8Bit(arg);
    QString out, err;
    const TStartArgs args = ParseStartArgs(arguments, out, err);
    ASSERT_FALSE(args.ExitCode);
    EXPECT_EQ(StartFileName(4, argv, args.File), name);
    // A name that is not on the line is encoded as a file name.
    EXPECT_EQ(StartFileName(4, argv, QStringLiteral("/tmp/Rätsel.qrt")), "/tmp/R\xc3\xa4tsel.qrt");

    auto form = Make();
    EXPECT_TRUE(form->LoadPuzzleFile(StartFileName(4, argv, args.File)));
    EXPECT_TRUE(Shown.empty());
    EXPECT_EQ(form->Sudoku().GetAsText(), saved.GetAsText());
}

// The program itself, started with such a name, shows that puzzle.
TEST_F(StartFile, TheProgramStartsWithANameThatIsNoUtf8)
{
    const std::string name = Temp.path().toStdString() + "/caf\xe9.qrt";
    TSudokuFeld saved = TSudokuFeld::CreateFromText(1, "ABC");
    ASSERT_TRUE(saved.SaveToFile(name));

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), Temp.path() + QStringLiteral("/home"));
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), Temp.path());
    env.insert(QStringLiteral("QRT1_STARTUP_REPORT"), Temp.path() + QStringLiteral("/report"));
    program.setProcessEnvironment(env);
    // The shell turns the escaped name into its bytes: QProcess would pass
    // only what the locale's encoding can spell.
    program.start(QStringLiteral("/bin/sh"),
                  {QStringLiteral("-c"), QStringLiteral("exec \"$0\" \"$(printf \"$1\")\""),
                   QStringLiteral(QRT_PROGRAM), Temp.path() + QStringLiteral("/caf\\351.qrt")});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    QFile report(Temp.path() + QStringLiteral("/report"));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly));
    const QByteArray text = report.readAll();
    EXPECT_TRUE(text.contains("size=1\n")) << text.toStdString();
    EXPECT_TRUE(text.contains(("current=" + saved.GetAsText() + "\n").c_str()))
        << text.toStdString();
}
