// SPDX-License-Identifier: GPL-3.0-or-later
// The autosave through the main window: the offer of a game left behind,
// the orderly close, damaged files, two windows on one data folder, and the
// games that end or are replaced. A window destroyed without closing stands
// for a run that was killed.
#include "MainTestSupport.h"

#include "AutoSave.h"
#include "FileAccess.h"
#include "GameAutoSave.h"
#include "SmallDisk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sstream>

namespace
{
constexpr int Fortsetzen = 1;
constexpr int Verwerfen = 2;
constexpr int NichtBeenden = 3;

std::string Stream(const TSudokuFeld &doc)
{
    std::ostringstream s(std::ios::binary);
    doc.SaveToStream(s);
    return s.str();
}

QString Folder()
{
    return QString::fromStdString(AppFolders().DataFolder);
}

bool SlotFiles(int slot)
{
    return QFileInfo::exists(TAutoSaveSlot::PuzzlePath(Folder(), slot)) ||
           QFileInfo::exists(TAutoSaveSlot::InfoPath(Folder(), slot));
}

// The board in the puzzle file of Slot, as "Laden ..." reads it.
std::string SavedStream(int slot)
{
    TSudokuFeld doc(0);
    if (!doc.LoadFromFile(
            QFile::encodeName(TAutoSaveSlot::PuzzlePath(Folder(), slot)).toStdString()))
        return {};
    return Stream(doc);
}

class MainAutoSaveTest : public MainWindowFixture
{
  protected:
    // A window with its autosave; the offer answered with Answer, if asked.
    TFrmMain &Start(std::optional<int> answer = std::nullopt, bool offer = true)
    {
        auto &f = Make();
        Shown.clear();
        if (answer)
            Answers = {*answer};
        f.StartAutoSave(offer);
        Answers.clear();
        return f;
    }
    // Types a value into the first empty cell and waits for the files.
    void TypeAndSave()
    {
        auto [x, y] = FirstEmpty();
        Select(x, y);
        Type(QString::number(Form->Sudoku().GetSolutionValue(x, y)));
        Form->AutoSave()->Flush();
    }
    // The end of a run that is killed: the files stay.
    void Kill() { Form.reset(); }
    bool Asked(const QString &title) const { return TimesAsked(title) > 0; }
    int TimesAsked(const QString &title) const
    {
        int n = 0;
        for (const auto &d : Shown)
            n += d.Title == title ? 1 : 0;
        return n;
    }
    // Types a value into the first empty cell, waits for the files and for
    // the window to hear how the write went.
    void TypeSaveAndListen()
    {
        TypeAndSave();
        QCoreApplication::processEvents();
    }
};

// A puzzle file of Doc in which two givens of one column have the same
// value: the file is well formed, the givens have no solution.
std::string WithoutSolution(TSudokuFeld doc)
{
    const int v = doc.GetSolutionValue(0, 0);
    doc.Givens().SetValue(0, 0, v);
    doc.SetValue(0, 0, v);
    for (int y = 1; y < doc.FSize; ++y)
        if (doc.Givens().GetValue(0, y) == 0) {
            doc.Givens().SetValue(0, y, v);
            doc.SetValue(0, y, v);
            break;
        }
    std::ostringstream image(std::ios::binary);
    image.put(static_cast<char>(doc.FSizeIndex));
    doc.SaveToStream(image);
    return image.str();
}
} // namespace

TEST_F(MainAutoSaveTest, OrderlyCloseRemovesTheAutosaveWhateverTheAnswerAndTheNextStartAsksNothing)
{
    for (const int answer : {1, Verwerfen, NichtBeenden}) {
        SCOPED_TRACE(answer);
        auto &f = Start();
        ASSERT_NE(f.AutoSave(), nullptr);
        EXPECT_EQ(f.AutoSave()->SlotIndex(), 0);
        TypeAndSave();
        ASSERT_TRUE(SlotFiles(0));
        EXPECT_EQ(SavedStream(0), Stream(f.Sudoku())); // readable as a puzzle file
        if (answer == 1)
            SaveName = (Temp.path() + QStringLiteral("/eins.qrt")).toStdString();
        Answers = {answer};
        f.close();
        if (answer == NichtBeenden) {
            // The game goes on, and so does its autosave.
            EXPECT_TRUE(f.isVisible());
            EXPECT_TRUE(SlotFiles(0));
            f.EndAutoSave();
        } else {
            EXPECT_FALSE(f.isVisible());
        }
        EXPECT_FALSE(SlotFiles(0));
        EXPECT_FALSE(QFileInfo::exists(TAutoSaveSlot::LockPath(Folder(), 0)));
        Form.reset();
        Start();
        EXPECT_TRUE(Shown.empty());
        EXPECT_EQ(Form->AutoSave()->SlotIndex(), 0);
        Form->EndAutoSave();
        Form.reset();
    }
}

TEST_F(MainAutoSaveTest, FortsetzenPutsBackBoardGivensNotesAndTime)
{
    auto &f = Start();
    f.CBShowRemarks->click();
    auto [x, y] = FirstEmpty();
    Select(x, y);
    Type(QString::number(f.Sudoku().GetSolutionValue(x, y)));
    auto [nx, ny] = FirstEmpty();
    Select(nx, ny);
    Key(Qt::Key(Qt::Key_0 + AllowedValue(nx, ny)), Qt::ControlModifier);
    ASSERT_NE(f.Sudoku().GetNotes(nx, ny), 0u);
    Now += 65000;
    const std::string before = Stream(f.Sudoku());
    const std::int64_t elapsed = f.Game().ElapsedMs();
    f.AutoSave()->Flush();
    Kill();

    Now += 5000; // the time while the program was not running does not count
    auto &g = Start(Fortsetzen);
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Title, "Spiel fortsetzen?");
    EXPECT_EQ(Shown[0].Text, "Das letzte Spiel wurde nicht beendet. Fortsetzen?");
    EXPECT_EQ(Stream(g.Sudoku()), before);
    EXPECT_EQ(g.Game().ElapsedMs(), elapsed);
    EXPECT_TRUE(g.Game().ClockRunning());
    EXPECT_TRUE(g.Timer1->isActive());
    EXPECT_TRUE(g.Modified());
    EXPECT_TRUE(g.CBShowRemarks->isChecked());
    EXPECT_TRUE(g.RBEasy->isChecked());
    EXPECT_EQ(g.AutoSave()->SlotIndex(), 0);
    Now += 1000;
    g.Timer1Timer();
    EXPECT_EQ(g.StatusBar1->Text(1), "00:01:06");
}

TEST_F(MainAutoSaveTest, VerwerfenStartsAsUsualAndReplacesTheGameLeftBehind)
{
    Start();
    TypeAndSave();
    const std::string left = SavedStream(0);
    Kill();
    auto &g = Start(Verwerfen);
    EXPECT_TRUE(Asked("Spiel fortsetzen?"));
    EXPECT_NE(Stream(g.Sudoku()), left);
    EXPECT_EQ(g.Sudoku().FilledCount(), 30);
    g.AutoSave()->Flush();
    EXPECT_EQ(SavedStream(0), Stream(g.Sudoku()));
}

TEST_F(MainAutoSaveTest, DamagedOrForeignAutosaveIsIgnoredWithANote)
{
    struct TCase {
        const char *Name;
        std::function<void()> Damage;
    };
    const auto side = [] { return TAutoSaveSlot::InfoPath(Folder(), 0); };
    const auto puzzle = [] { return TAutoSaveSlot::PuzzlePath(Folder(), 0); };
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    const TCase cases[] = {
        {"side file garbage", [&] { write(side(), "Hallo\n"); }},
        {"side file cut", [&] { write(side(), "QRT1-Spielstand=1\nGroesse=0\n"); }},
        {"puzzle file cut", [&] { write(puzzle(), QByteArray(100, '\0')); }},
        // Another board under the name: it is not the board the side file
        // names.
        // Both hashes agree, but the givens have no solution: refused before
        // it is offered, not after.
        {"givens without a solution",
         [&] {
             TSudokuFeld doc(0);
             ASSERT_TRUE(doc.LoadFromFile(QFile::encodeName(puzzle()).toStdString()));
             ASSERT_TRUE(
                 WriteAutoSave(puzzle(), side(), WithoutSolution(doc), TAutoSaveInfo{}, {}));
         }},
        {"foreign puzzle file",
         [&] {
             TSudokuFeld other(0);
             other.Generate(30);
             ASSERT_TRUE(other.SaveToFile(QFile::encodeName(puzzle()).toStdString()));
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        Start();
        TypeAndSave();
        Kill();
        c.Damage();
        auto &g = Start(Fortsetzen);
        EXPECT_TRUE(Asked("Spielstand beschädigt"));
        EXPECT_FALSE(Asked("Spiel fortsetzen?"));
        ASSERT_NE(g.AutoSave(), nullptr);
        EXPECT_EQ(g.AutoSave()->SlotIndex(), 0);
        EXPECT_EQ(g.Sudoku().FilledCount(), 30);
        // The next start without a kill asks nothing.
        g.AutoSave()->Flush();
        g.EndAutoSave();
        Form.reset();
        Start();
        EXPECT_TRUE(Shown.empty());
        Form->EndAutoSave();
        Form.reset();
    }
}

TEST_F(MainAutoSaveTest, TwoWindowsOnOneDataFolderTakeTwoSlots)
{
    auto &a = Start();
    auto b = std::make_unique<TFrmMain>(Seams());
    b->StartAutoSave(true);
    ASSERT_NE(b->AutoSave(), nullptr);
    EXPECT_EQ(a.AutoSave()->SlotIndex(), 0);
    EXPECT_EQ(b->AutoSave()->SlotIndex(), 1);
    EXPECT_TRUE(Shown.empty()); // a game of a running copy is never offered
    TypeAndSave();
    b->AutoSave()->Flush();
    EXPECT_EQ(SavedStream(0), Stream(a.Sudoku()));
    EXPECT_EQ(SavedStream(1), Stream(b->Sudoku()));
    EXPECT_NE(SavedStream(0), SavedStream(1));
    b->EndAutoSave();
    EXPECT_TRUE(SlotFiles(0));
    EXPECT_FALSE(SlotFiles(1));
}

TEST_F(MainAutoSaveTest, AStartWithAFileKeepsTheGameLeftBehindForTheNextStart)
{
    Start();
    TypeAndSave();
    const std::string left = SavedStream(0);
    Kill();
    auto &g = Start(Fortsetzen, false);
    EXPECT_TRUE(Shown.empty());
    EXPECT_EQ(g.AutoSave()->SlotIndex(), 1);
    g.AutoSave()->Flush();
    EXPECT_EQ(SavedStream(0), left);
    g.EndAutoSave();
    Form.reset();
    auto &h = Start(Fortsetzen);
    EXPECT_TRUE(Asked("Spiel fortsetzen?"));
    EXPECT_EQ(Stream(h.Sudoku()), left);
}

TEST_F(MainAutoSaveTest, FinishedGameInputAndNewPuzzleRemoveOrReplaceTheAutosave)
{
    auto &f = Start();
    TypeAndSave();
    ASSERT_TRUE(SlotFiles(0));

    // "Erzeugen": the new puzzle replaces the old one.
    Answers = {Verwerfen};
    f.BtnErzeugen->click();
    f.AutoSave()->Flush();
    EXPECT_EQ(SavedStream(0), Stream(f.Sudoku()));

    // "Lösen" ends the game.
    f.BtnLoesen->click();
    f.AutoSave()->Flush();
    EXPECT_FALSE(SlotFiles(0));

    // A new game, then input mode: nothing is kept while a puzzle is typed.
    Answers = {Verwerfen};
    f.BtnErzeugen->click();
    f.AutoSave()->Flush();
    EXPECT_TRUE(SlotFiles(0));
    Answers = {Verwerfen};
    ClickEingabe();
    ASSERT_TRUE(f.InputMode());
    f.AutoSave()->Flush();
    EXPECT_FALSE(SlotFiles(0));
    ClickEingabe(); // the empty board can be completed: play begins
    EXPECT_FALSE(f.InputMode());

    // A solved game ends it too.
    Answers = {Verwerfen};
    f.BtnErzeugen->click();
    ASSERT_FALSE(f.InputMode());
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            if (f.Sudoku().GetValue(x, y) == 0) {
                Select(x, y);
                Type(QString::number(f.Sudoku().GetSolutionValue(x, y)));
            }
    EXPECT_TRUE(Asked("Herzlichen Glückwunsch!"));
    f.AutoSave()->Flush();
    EXPECT_FALSE(SlotFiles(0));
}

// While "Eingabe" asks whether the game may go, the game is still kept: a
// kill during the question loses nothing, and "Abbrechen" keeps playing.
TEST_F(MainAutoSaveTest, TheDiscardQuestionOfEingabeKeepsTheGame)
{
    auto &f = Start();
    TypeAndSave();
    const std::string saved = SavedStream(0);
    bool keptDuringQuestion = false;
    SetExtDialogAnswerHook([&](const QString &, const QString &) {
        f.AutoSave()->Flush();
        keptDuringQuestion = SavedStream(0) == saved;
        return 3; // "&Abbrechen"
    });
    ClickEingabe();
    EXPECT_TRUE(keptDuringQuestion);
    EXPECT_FALSE(f.InputMode());
    f.AutoSave()->Flush();
    EXPECT_EQ(SavedStream(0), saved);
}

// A full disk while playing: the game saved last survives the failed saves,
// a kill and the restart; the player hears once that the game cannot be
// saved, and again when it can. Once with the write budget, once on a real
// full file system.
TEST_F(MainAutoSaveTest, AFullDiskKeepsTheLastSavedGameAndThePlayerIsTold)
{
    for (const bool realDisk : {false, true}) {
        SCOPED_TRACE(realDisk);
        std::optional<TSmallDisk> disk;
        if (realDisk) {
            disk.emplace(Folder().toStdString(), 64);
            if (!disk->Mounted()) {
                GTEST_SKIP() << "no tmpfs (needs root and mount)";
            }
        }
        const auto fill = [&] {
            if (disk) {
                ASSERT_TRUE(disk->Fill());
            } else {
                SetWriteBudgetForTests(0);
            }
        };
        const auto free = [&] {
            if (disk)
                QFile::remove(Folder() + QStringLiteral("Fueller"));
            else
                SetWriteBudgetForTests(-1);
        };

        auto &f = Start();
        TypeSaveAndListen();
        const std::string saved = SavedStream(0);
        ASSERT_FALSE(saved.empty());
        fill();
        for (int i = 0; i < 3; ++i)
            TypeSaveAndListen();
        EXPECT_EQ(TimesAsked("Spiel nicht gesichert"), 1);
        EXPECT_EQ(f.StatusBar1->Text(4), "Spiel nicht gesichert!");
        EXPECT_TRUE(f.AutoSave()->Failing());
        EXPECT_EQ(SavedStream(0), saved);
        TypeSaveAndListen();
        Kill();

        free();
        auto &g = Start(Fortsetzen);
        EXPECT_TRUE(Asked("Spiel fortsetzen?"));
        EXPECT_EQ(Stream(g.Sudoku()), saved);

        // Saving works while the game goes on, until the disk fills again;
        // when there is room once more the player hears it.
        TypeSaveAndListen();
        EXPECT_EQ(SavedStream(0), Stream(g.Sudoku()));
        fill();
        TypeSaveAndListen();
        free();
        TypeSaveAndListen();
        EXPECT_EQ(TimesAsked("Spiel nicht gesichert"), 1); // since this start
        EXPECT_EQ(g.StatusBar1->Text(4), "Spiel wird wieder gesichert.");
        EXPECT_FALSE(g.AutoSave()->Failing());
        EXPECT_EQ(SavedStream(0), Stream(g.Sudoku()));
        g.EndAutoSave();
        Form.reset();
    }
}

// A folder with content named Spielstand.ini: that slot is passed over at
// every start, and every start says so and where the game is kept instead.
// An empty one is cleared away without a word.
TEST_F(MainAutoSaveTest, AFolderUnderTheSlotsNameIsClearedOrNamedAtEveryStart)
{
    const QString side = TAutoSaveSlot::InfoPath(Folder(), 0);
    ASSERT_TRUE(QDir().mkpath(side));
    Start();
    EXPECT_TRUE(Shown.empty());
    EXPECT_EQ(Form->AutoSave()->SlotIndex(), 0);
    Form->EndAutoSave();
    Form.reset();

    ASSERT_TRUE(QDir().mkpath(side + QStringLiteral("/drin")));
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        // The second start also offers the game of the first one.
        auto &f = Make();
        Shown.clear();
        if (start == 1)
            Answers = {0, Verwerfen};
        f.StartAutoSave(true);
        ASSERT_EQ(Shown.size(), start == 0 ? 1u : 2u);
        EXPECT_EQ(Shown[0].Title, "Spielstand");
        EXPECT_TRUE(Shown[0].Text.contains(QStringLiteral("Spielstand.ini")));
        EXPECT_TRUE(Shown[0].Text.contains(QStringLiteral("Spielstand-1.ini")));
        ASSERT_NE(Form->AutoSave(), nullptr);
        EXPECT_EQ(Form->AutoSave()->SlotIndex(), 1);
        TypeAndSave();
        EXPECT_EQ(SavedStream(1), Stream(Form->Sudoku()));
        if (start == 0) {
            Kill();
            continue;
        }
        EXPECT_EQ(Shown[1].Title, "Spiel fortsetzen?");
        Form->EndAutoSave();
        Form.reset();
    }
}

// The solving time goes with every save of the board and at least every ten
// seconds while the clock runs; a clock past a day comes back as it was.
TEST_F(MainAutoSaveTest, TheClockComesBackAsSavedEveryTenSecondsAndPastADay)
{
    static_assert(TGameAutoSave::ClockIntervalMs <= 10 * 1000);
    auto &f = Start();
    TypeAndSave();
    Now += 11 * 1000; // nothing typed since
    f.AutoSave()->SaveClock();
    f.AutoSave()->Flush();
    const std::int64_t elapsed = f.Game().ElapsedMs();
    Kill();
    auto &g = Start(Fortsetzen);
    EXPECT_EQ(g.Game().ElapsedMs(), elapsed);

    Now += 25 * 3600 * 1000LL + 5000 - elapsed;
    g.AutoSave()->SaveClock();
    g.AutoSave()->Flush();
    Kill();
    auto &h = Start(Fortsetzen);
    h.Timer1Timer();
    EXPECT_EQ(h.StatusBar1->Text(1), "25:00:05");
}

// A game without a value or note of the player is not offered; Escape in
// the question decides nothing: the program starts as usual and the game
// stays for the next start.
TEST_F(MainAutoSaveTest, OnlyAGameWithAnEntryIsOfferedAndEscapeKeepsIt)
{
    auto &f = Start();
    f.AutoSave()->Flush();
    ASSERT_TRUE(SlotFiles(0)); // the untouched game is saved ...
    Kill();
    Start(Fortsetzen);
    EXPECT_TRUE(Shown.empty()); // ... but not offered
    EXPECT_EQ(Form->AutoSave()->SlotIndex(), 0);
    TypeAndSave();
    const std::string left = SavedStream(0);
    Kill();

    // The real dialog, answered with Escape.
    SetExtDialogAnswerHook({});
    bool escaped = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible())
            return;
        poll.stop();
        escaped = true;
        QTest::keyClick(w, Qt::Key_Escape);
    });
    poll.start();
    auto &g = Make();
    g.StartAutoSave(true);
    poll.stop();
    EXPECT_TRUE(escaped);
    ASSERT_NE(g.AutoSave(), nullptr);
    EXPECT_EQ(g.AutoSave()->SlotIndex(), 1);
    EXPECT_NE(Stream(g.Sudoku()), left);
    EXPECT_EQ(SavedStream(0), left);
    g.EndAutoSave();
    Form.reset();

    QStringList titles;
    SetExtDialogAnswerHook([&](const QString &title, const QString &) {
        titles << title;
        return Fortsetzen;
    });
    auto &h = Make();
    h.StartAutoSave(true);
    EXPECT_EQ(titles, QStringList{"Spiel fortsetzen?"});
    EXPECT_EQ(Stream(h.Sudoku()), left);
}
