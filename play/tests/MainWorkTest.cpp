// SPDX-License-Identifier: GPL-3.0-or-later
// The window thread never stalls while the window deals, loads or checks a
// puzzle: an event-loop watchdog (a timer on the window thread every few
// milliseconds) records the longest gap while 12 x 12 and 16 x 16
// Killer-Sudokus are dealt from an empty and from a full pool of the real
// supply, the first hint is asked for, and an own 16 x 16 Killer-Sudoku is
// entered and checked. Closing the window during such work cancels it.
//
// With QRT_STALL_TABLE set, StallTable measures every kind, size and level
// and prints the longest stall of each (deal from an empty and a full pool,
// load, "Eingabe" check).
#include "Hint.h"
#include "MainTestSupport.h"

#include "SudokuPool.h"
#include "VariantSupport.h"

#include <QElapsedTimer>

#include <algorithm>
#include <array>
#include <cstdio>

namespace
{
constexpr int Verwerfen = 2;
// The longest stall allowed; the work itself must take no more than 100 ms
// on the window thread, the rest is room for a loaded machine.
constexpr qint64 BoundMs = 250;

// Ticks on the window thread every few milliseconds and keeps the longest
// gap between two ticks.
class TWatchdog
{
  public:
    TWatchdog()
    {
        FTimer.setInterval(2);
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Tick(); });
    }
    void Start()
    {
        FLongest = 0;
        FClock.start();
        FLast = 0;
        FTimer.start();
    }
    // The longest gap up to now, the one that is still open included.
    qint64 Stop()
    {
        Tick();
        FTimer.stop();
        return FLongest;
    }

  private:
    void Tick()
    {
        const qint64 now = FClock.elapsed();
        FLongest = std::max(FLongest, now - FLast);
        FLast = now;
    }
    QTimer FTimer;
    QElapsedTimer FClock;
    qint64 FLast = 0;
    qint64 FLongest = 0;
};

const TPoolFlavour &FlavourOf(TVariant variant)
{
    const TPoolFlavour *flavour = VariantPoolFlavour(variant);
    return flavour ? *flavour : PlainPoolFlavour;
}

const char *KindName(TVariant variant)
{
    switch (variant) {
    case TVariant::Classic:
        return "Klassisch";
    case TVariant::X:
        return "X";
    case TVariant::Jigsaw:
        return "Puzzle";
    case TVariant::Killer:
        return "Killer";
    }
    return "?";
}

class MainWorkTest : public MainWindowFixture
{
  protected:
    // The window takes its puzzles from a pool of the real supply (empty,
    // never saved); closing stops its filling as the program's does.
    TFrmMain &MakeWithPool(TVariant variant)
    {
        Pool = std::make_unique<TSudokuPool>(TSudokuPool::TEmpty{}, FlavourOf(variant));
        Pool->SetSaving(false);
        auto &f = Make();
        f.Seams.TakePuzzle = [this](TSizeIndex size, int level) { return Pool->Take(size, level); };
        f.Seams.TakeVariantPuzzle = [this](TVariant, TSizeIndex size, int level) {
            return Pool->Take(size, level);
        };
        f.Seams.StopBackground = [this] {
            ++Stops;
            Pool->StopFilling();
        };
        f.ChooseVariant(variant);
        return f;
    }

    void Choose(TSizeIndex size, int level)
    {
        Form->CBGroesse->SetItemIndex(size);
        QRadioButton *const levels[] = {Form->RBVeryEasy, Form->RBEasy, Form->RBMiddle,
                                        Form->RBHard, Form->RBVeryHard};
        levels[level]->setChecked(true);
    }

    // "Erzeugen" (the discard question answered "Verwerfen"); the longest
    // stall meanwhile.
    qint64 Deal()
    {
        Answers = {Verwerfen};
        Watchdog.Start();
        Form->BtnErzeugen->click();
        const qint64 stall = Watchdog.Stop();
        Answers.clear();
        return stall;
    }

    // Puts the board's puzzle into the pool as its one entry of that kind.
    void StockBoard(int level)
    {
        const TSudokuFeld &doc = Form->Sudoku();
        TSudokuFeld givens = TSudokuFeld::CreateCopy(doc);
        givens.Restart();
        Pool->Append(TSudokuPool::QueueIndex(doc.FSizeIndex, level),
                     doc.Rules().IsClassic() ? givens.GetAsText() : VariantEntry(doc));
    }

    // "Eingabe" of the board's givens as an own puzzle (of the board's kind,
    // which gives the blocks or cages), and the end of the input with its
    // check; the longest stall of the check.
    qint64 EnterBoard()
    {
        std::array<std::uint8_t, MaxSize * MaxSize> values{};
        const TSudokuFeld &doc = Form->Sudoku();
        for (int x = 0; x < doc.FSize; ++x)
            for (int y = 0; y < doc.FSize; ++y)
                values[std::size_t(x * MaxSize + y)] = std::uint8_t(doc.Givens().GetValue(x, y));
        Answers = {Verwerfen};
        ClickEingabe();
        EXPECT_TRUE(Form->InputMode());
        Form->Game().PasteValues(values);
        Answers = {mrYes, 1};
        Watchdog.Start();
        ClickEingabe();
        const qint64 stall = Watchdog.Stop();
        Answers.clear();
        return stall;
    }

    qint64 Load(const std::string &file)
    {
        Watchdog.Start();
        Form->LoadPuzzleFile(file);
        return Watchdog.Stop();
    }

    std::unique_ptr<TSudokuPool> Pool;
    TWatchdog Watchdog;
};

TEST_F(MainWorkTest, KillersAreDealtAndCheckedWithoutStallingTheWindow)
{
    for (const TSizeIndex size : {TSizeIndex(1), TSizeIndex(2)}) {
        SCOPED_TRACE(size);
        auto &f = MakeWithPool(TVariant::Killer);
        Choose(size, 4);
        // From the empty pool: generated on the spot.
        const qint64 empty = Deal();
        ASSERT_EQ(f.Sudoku().FSizeIndex, size);
        ASSERT_EQ(f.Sudoku().Rules().Variant(), TVariant::Killer);
        ASSERT_TRUE(f.Sudoku().Solution().IsFull());
        const std::string dealt = f.Sudoku().GetAsText();
        EXPECT_FALSE(f.Busy());
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
        // The same puzzle from a full pool: rebuilt with its solution.
        StockBoard(4);
        const qint64 full = Deal();
        EXPECT_EQ(f.Sudoku().GetAsText(), dealt);
        EXPECT_TRUE(f.Sudoku().Solution().IsFull());
        EXPECT_EQ(Pool->Count(TSudokuPool::QueueIndex(size, 4)), 0);
        // The first hint counts the solutions of the givens first.
        EXPECT_TRUE(f.Game().HintNeedsCount());
        Watchdog.Start();
        f.TippClick();
        const qint64 hint = Watchdog.Stop();
        EXPECT_FALSE(f.Game().HintNeedsCount());
        ASSERT_NE(f.Game().ShownHint(), nullptr);
        EXPECT_EQ(f.Game().ShownHint()->Kind, THint::TKind::Step);
        // "Eingabe" of it as an own Killer-Sudoku: accepted, played.
        const qint64 input = EnterBoard();
        EXPECT_FALSE(f.InputMode());
        // Found, or the status bar says that the search stopped at its bound.
        if (!f.Sudoku().Solution().IsFull()) {
            EXPECT_EQ(f.StatusBar1->Text(TFrmMain::UniquenessPanel), TFrmMain::CheckBoundText());
        }
        std::printf("[ stall    ] Killer %dx%d Sehr schwer: leerer Vorrat %lld ms, voller "
                    "Vorrat %lld ms, erster Tipp %lld ms, Eingabe %lld ms\n",
                    SizeOf(size), SizeOf(size), static_cast<long long>(empty),
                    static_cast<long long>(full), static_cast<long long>(hint),
                    static_cast<long long>(input));
        EXPECT_LT(empty, BoundMs);
        EXPECT_LT(full, BoundMs);
        EXPECT_LT(hint, BoundMs);
        EXPECT_LT(input, BoundMs);
        EXPECT_TRUE(Errors.empty());
        Form.reset();
    }
}

TEST_F(MainWorkTest, ClosingDuringADealCancelsItAndKeepsTheBoard)
{
    auto &f = MakeWithPool(TVariant::Killer);
    Choose(2, 4);
    const int givens = f.Sudoku().Givens().FilledCount();
    f.BtnLoesen->click(); // nothing to save: no question when closing
    QElapsedTimer clock;
    qint64 closedAt = -1;
    // Closed as soon as the deal is under way (a generation on the spot
    // takes a tenth of a second and more).
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, &f, [&] {
        if (closedAt >= 0 || !f.Busy())
            return;
        closedAt = clock.elapsed();
        f.close();
    });
    poll.start();
    clock.start();
    Watchdog.Start();
    f.BtnErzeugen->click();
    const qint64 stall = Watchdog.Stop();
    const qint64 ended = clock.elapsed();
    ASSERT_GE(closedAt, 0);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(Stops, 1);
    EXPECT_FALSE(f.Busy());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_TRUE(Errors.empty());
    // The board keeps the puzzle it had; the pool gained nothing and lost
    // nothing.
    EXPECT_EQ(f.Sudoku().Givens().FilledCount(), givens);
    EXPECT_EQ(f.Sudoku().FSizeIndex, 0);
    EXPECT_EQ(Pool->Count(TSudokuPool::QueueIndex(2, 4)), 0);
    // The generation saw its cancel promptly.
    EXPECT_LT(ended - closedAt, 3000);
    EXPECT_LT(stall, BoundMs);
}

// Every kind, size and level: the longest stall of the window thread while
// it deals from an empty and from a full pool, loads the puzzle from a file
// and checks it as an own puzzle. Slow (generation of every kind); run with
// QRT_STALL_TABLE=1.
TEST_F(MainWorkTest, StallTable)
{
    if (qEnvironmentVariableIsEmpty("QRT_STALL_TABLE"))
        GTEST_SKIP() << "QRT_STALL_TABLE not set";
    std::printf("| Art | Größe | Stufe | leerer Vorrat | voller Vorrat | Laden | Eingabe |\n"
                "|---|---|---|---|---|---|---|\n");
    qint64 worst = 0;
    for (const TVariant variant :
         {TVariant::Classic, TVariant::X, TVariant::Jigsaw, TVariant::Killer}) {
        for (int size = 0; size < SizeCount; ++size) {
            MakeWithPool(variant);
            for (int level = 0; level < LevelCount; ++level) {
                Choose(TSizeIndex(size), level);
                const qint64 empty = Deal();
                StockBoard(level);
                const qint64 full = Deal();
                const std::string file = Temp.filePath(QStringLiteral("stall.qrt")).toStdString();
                EXPECT_TRUE(Form->Game().SaveFile(file));
                const qint64 load = Load(file);
                const qint64 input = EnterBoard();
                std::printf("| %s | %dx%d | %d | %lld | %lld | %lld | %lld |\n", KindName(variant),
                            SizeOf(TSizeIndex(size)), SizeOf(TSizeIndex(size)), level,
                            static_cast<long long>(empty), static_cast<long long>(full),
                            static_cast<long long>(load), static_cast<long long>(input));
                std::fflush(stdout);
                worst = std::max({worst, empty, full, load, input});
            }
            Form.reset();
        }
    }
    EXPECT_LT(worst, BoundMs);
}
} // namespace
