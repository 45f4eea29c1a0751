// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's copy and paste (Ctrl+C, Ctrl+Shift+C, Ctrl+V and the
// popup), its statistics (F6, the window, reset, a new best time in the
// congratulation) and the choice "Symmetrische Vorgaben"; an untouched
// program writes no file.
#include "CellPopup.h"
#include "HelpWindow.h"
#include "MainTestSupport.h"
#include "PuzzleClipboard.h"
#include "Settings.h"
#include "StatisticsWindow.h"
#include "TechniqueGenerator.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QUrl>

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace
{
constexpr int Verwerfen = 2;
constexpr int Ja = 6;
constexpr int Nein = 7;

QByteArray ReadAll(const QString &name)
{
    QFile file(name);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ClipStatsFixture : public MainWindowFixture
{
  protected:
    TFrmMain &MakeWithClipboard()
    {
        TFrmMain::TSeams s = Seams();
        s.ReadClipboard = [this] { return Clipboard; };
        s.WriteClipboard = [this](const QString &text) { Clipboard = text; };
        Form = std::make_unique<TFrmMain>(s);
        Form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        return *Form;
    }
    // Every file below the temporary root, with its folder.
    QStringList AllFiles() const
    {
        QStringList files;
        QDir root(Temp.path());
        std::function<void(const QString &)> walk = [&](const QString &path) {
            const QDir dir(path);
            for (const QFileInfo &i :
                 dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
                if (i.isDir())
                    walk(i.filePath());
                else
                    files << root.relativeFilePath(i.filePath());
        };
        walk(Temp.path());
        files.sort();
        return files;
    }
    // Values of a grid by cell, as the clipboard reader gives them.
    static TClipValues ValuesOf(const TSudokuField &grid)
    {
        TClipValues v{};
        for (int x = 0; x < grid.Size(); ++x)
            for (int y = 0; y < grid.Size(); ++y)
                v[static_cast<std::size_t>(x * MaxSize + y)] =
                    static_cast<std::uint8_t>(grid.GetValue(x, y));
        return v;
    }
    void Win()
    {
        const auto [x, y] = FillAllButLast();
        Select(x, y);
        Type(QString::number(Form->Sudoku().GetSolutionValue(x, y)));
    }

    QString Clipboard;
};

} // namespace

TEST_F(ClipStatsFixture, CopyGivensAndBoard)
{
    auto &f = MakeWithClipboard();
    const auto [x, y] = FirstEmpty();
    Select(x, y);
    Type(QString::number(f.Sudoku().GetSolutionValue(x, y)));
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(Clipboard.toStdString(), PuzzleLine(f.Sudoku().Givens()));
    EXPECT_EQ(Clipboard.size(), 81);
    Key(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(Clipboard.toStdString(), PuzzleLine(f.Sudoku().Current()));
    EXPECT_EQ(Clipboard.count(QLatin1Char('.')), 81 - 31);
    // Copying changes nothing of the game.
    EXPECT_EQ(f.UndoList().SnapshotCount(), 1);
}

// With notes allowed, Ctrl+C on a cell that takes the note 3 stays that note
// (C is the letter of 3); Ctrl+Insert copies whatever the cell.
TEST_F(ClipStatsFixture, CtrlCStaysTheNoteWhereNotesTakeIt)
{
    auto &f = MakeWithClipboard();
    if (!f.CBShowRemarks->isChecked())
        f.CBShowRemarks->click();
    int x = -1, y = -1;
    for (int cx = 0; cx < 9 && x < 0; ++cx)
        for (int cy = 0; cy < 9 && x < 0; ++cy)
            if (f.Sudoku().GetValue(cx, cy) == 0 && f.Sudoku().IsAllowed(cx, cy, 3))
                x = cx, y = cy;
    ASSERT_GE(x, 0);
    Select(x, y);
    Clipboard.clear();
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(Clipboard.isEmpty());
    EXPECT_EQ(f.Sudoku().GetNotes(x, y), 1u << 3);
    Key(Qt::Key_Insert, Qt::ControlModifier);
    EXPECT_EQ(Clipboard.toStdString(), PuzzleLine(f.Sudoku().Givens()));
}

TEST_F(ClipStatsFixture, PasteRoundTripAtEverySize)
{
    auto &f = MakeWithClipboard();
    for (int size = 0; size < SizeCount; ++size) {
        SCOPED_TRACE(size);
        f.CBGroesse->SetItemIndex(size);
        Answers = {Verwerfen};
        f.BtnErzeugen->click();
        ASSERT_EQ(f.SizeIndex(), size);
        Key(Qt::Key_C, Qt::ControlModifier);
        const TClipValues want = ValuesOf(f.Sudoku().Givens());
        // Another puzzle on the board; the copied one comes back by Ctrl+V
        // (after the question about the unsaved one) as givens to play.
        Answers = {Verwerfen};
        f.BtnErzeugen->click();
        Answers = {Verwerfen};
        Shown.clear();
        Key(Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(Shown.size(), 1u);
        EXPECT_EQ(Shown[0].Title, "Neues Sudoku?");
        EXPECT_FALSE(f.InputMode());
        EXPECT_EQ(ValuesOf(f.Sudoku().Givens()), want);
        EXPECT_EQ(ValuesOf(f.Sudoku().Current()), want);
        EXPECT_FALSE(f.BtnEingabe->Down());
        EXPECT_TRUE(f.BtnErzeugen->isEnabled());
        EXPECT_EQ(f.Game().Kind().Level, -1);
    }
}

TEST_F(ClipStatsFixture, PasteInInputModeTakesEveryFormAndRefusesWrongTexts)
{
    auto &f = MakeWithClipboard();
    const std::string line =
        "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79";
    Answers = {Verwerfen}; // the question about the unsaved start puzzle
    ClickEingabe();
    ASSERT_TRUE(f.InputMode());

    // Wrong texts: a message, and nothing changes.
    const QString wrong[] = {QString(), QStringLiteral("Hallo"),
                             QString::fromStdString(line.substr(1)),
                             QString::fromStdString("A" + line.substr(1))};
    Select(2, 0);
    Type("4");
    for (const QString &text : wrong) {
        Clipboard = text;
        Shown.clear();
        Key(Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(Shown.size(), 1u) << text.toStdString();
        EXPECT_EQ(Shown[0].Title, "Einfügen");
        EXPECT_TRUE(Shown[0].Text.startsWith(
            "Der Text in der Zwischenablage ist kein Sudoku\nder Größe 9 × 9.\n\n"))
            << Shown[0].Text.toStdString();
        EXPECT_TRUE(f.InputMode());
        EXPECT_EQ(f.Sudoku().GetValue(2, 0), 4);
        EXPECT_EQ(f.Sudoku().FilledCount(), 1);
    }
    EXPECT_TRUE(Shown.back().Text.contains("„A“ (10)"));

    // A grid drawing: the values become givens at once (one solution, no
    // question) and the status bar rates them.
    std::string drawn;
    for (int y = 0; y < 9; ++y) {
        if (y % 3 == 0)
            drawn += "+-------+-------+-------+\n";
        for (int x = 0; x < 9; ++x)
            drawn += std::string(x % 3 == 0 ? "| " : "") + line[std::size_t(y * 9 + x)] + " ";
        drawn += "|\n";
    }
    Clipboard = QString::fromStdString(drawn + "+-------+-------+-------+\n");
    Shown.clear();
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_TRUE(Shown.empty());
    EXPECT_FALSE(f.InputMode());
    EXPECT_EQ(PuzzleLine(f.Sudoku().Givens()), line);
    EXPECT_TRUE(f.Sudoku().Solution().IsFull());
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.UniquenessKnown() && f.RatingKnown(); }, 20000));
    EXPECT_EQ(f.Uniqueness(), unOne);
    EXPECT_FALSE(f.StatusBar1->Detail(TFrmMain::UniquenessPanel).isEmpty());
}

namespace
{

// One puzzle of every kind at every size, quick to check: two thirds of a
// solution of its rules as givens. The Puzzle-Sudoku's blocks are the boxes
// (any solution keeps them), the killer's cages are drawn on the solution.
struct TClipSource {
    TRules Rules;
    std::string Text; // as copied: the givens' line and the layout
    TClipValues Givens{};
};

std::vector<TClipSource> EveryKindAndSize()
{
    std::vector<TClipSource> sources;
    for (TSizeIndex s = 0; s < SizeCount; ++s) {
        TSudokuFeld classic(s);
        EXPECT_EQ(classic.Generate(GivenCounts[s][0]), srSolved);
        TSudokuFeld x = TSudokuFeld::CreateFromText(TRules::XSudoku(s), std::string());
        EXPECT_TRUE(x.Solution().IsFull());
        std::array<std::uint8_t, MaxSize * MaxSize> boxes{};
        std::array<std::int8_t, MaxSize * MaxSize> solution{};
        for (int cx = 0; cx < SizeOf(s); ++cx)
            for (int cy = 0; cy < SizeOf(s); ++cy) {
                boxes[std::size_t(cx * MaxSize + cy)] = std::uint8_t(TRules(s).BlockOf(cx, cy));
                solution[std::size_t(cx * MaxSize + cy)] =
                    std::int8_t(classic.Solution().GetValue(cx, cy));
            }
        TRules jigsaw(s);
        EXPECT_TRUE(TRules::Jigsaw(s, boxes, jigsaw));
        const std::pair<TRules, const TSudokuField *> kinds[] = {
            {TRules(s), &classic.Solution()},
            {TRules::XSudoku(s), &x.Solution()},
            {jigsaw, &classic.Solution()},
            {RandomKiller(s, solution.data(), 5), &classic.Solution()}};
        for (const auto &[rules, full] : kinds) {
            TClipSource source{rules, {}, {}};
            TSudokuField givens(BoxWidths[s], BoxHeights[s]);
            givens.Clear();
            for (int cx = 0; cx < SizeOf(s); ++cx)
                for (int cy = 0; cy < SizeOf(s); ++cy)
                    if ((cx + 2 * cy) % 3 != 0) {
                        givens.SetValue(cx, cy, full->GetValue(cx, cy));
                        source.Givens[std::size_t(cx * MaxSize + cy)] =
                            std::uint8_t(full->GetValue(cx, cy));
                    }
            source.Text = PuzzleClipText(givens, rules);
            sources.push_back(source);
        }
    }
    return sources;
}

std::string KindName(const TRules &rules)
{
    return std::string(SizeNames[rules.SizeIndex()]) + " " +
           VariantNames[static_cast<std::size_t>(rules.Variant())];
}

} // namespace

// Every kind at every size is pasted onto a board of every kind (put there
// by a paste too): the board takes the text's size and kind, its values
// become the givens of a game, and Ctrl+C copies the same text back. A line
// without a layout makes a classic puzzle whatever the board was.
TEST_F(ClipStatsFixture, EveryKindPastesOntoEveryKindAndCopiesBack)
{
    auto &f = MakeWithClipboard();
    const std::vector<TClipSource> sources = EveryKindAndSize();
    auto paste = [&](const TClipSource &source) {
        Clipboard = QString::fromStdString(source.Text);
        Shown.clear();
        Answers = {Verwerfen, 1}; // "&Spielen" should it have several solutions
        Key(Qt::Key_V, Qt::ControlModifier);
        Answers.clear();
        ASSERT_FALSE(f.InputMode());
        ASSERT_EQ(f.SizeIndex(), source.Rules.SizeIndex());
        ASSERT_TRUE(f.Sudoku().Rules() == source.Rules);
        EXPECT_EQ(f.ChosenVariant(), source.Rules.Variant());
        EXPECT_EQ(f.CBGroesse->ItemIndex(), source.Rules.SizeIndex());
        EXPECT_EQ(ValuesOf(f.Sudoku().Givens()), source.Givens);
        for (const TShownDialog &shown : Shown)
            EXPECT_NE(shown.Title, "Einfügen") << shown.Text.toStdString();
    };
    for (std::size_t b = 0; b < sources.size(); ++b)
        for (std::size_t i = 0; i < sources.size(); i += 1 + (b % 3)) {
            const TClipSource &board = sources[b];
            const TClipSource &source = sources[i];
            SCOPED_TRACE(KindName(source.Rules) + " onto " + KindName(board.Rules));
            paste(board);
            paste(source);
            Clipboard.clear();
            Key(Qt::Key_Insert, Qt::ControlModifier);
            EXPECT_EQ(Clipboard.toStdString(), source.Text);
            if (source.Rules.IsClassic()) {
                EXPECT_EQ(Clipboard.toStdString().find(' '), std::string::npos);
            }
        }
}

// In input mode a text of another kind or size starts the input anew with
// its rules; a bad layout is named and changes nothing.
TEST_F(ClipStatsFixture, PasteInInputModeSwitchesTheKindAndRefusesBadLayouts)
{
    auto &f = MakeWithClipboard();
    const std::vector<TClipSource> sources = EveryKindAndSize();
    const TClipSource &killer16 = sources[2 * 4 + 3];
    ASSERT_TRUE(killer16.Rules.HasCages());
    Answers = {Verwerfen};
    ClickEingabe();
    ASSERT_TRUE(f.InputMode());
    Select(1, 1);
    Type("4");
    // Bad layouts: the message names the reason; the input stays as it was.
    const std::string line = killer16.Text.substr(0, killer16.Text.find(' '));
    const struct {
        std::string Text;
        QString Reason;
        QString Size;
    } bad[] = {
        {line + " k:1,2/3", "Ungültige Käfigangabe: ", "16 × 16"},
        {line + " j:ABC", "Ungültige Blockangabe: Die Blockangabe hat 3 Zeichen statt 256.",
         "16 × 16"},
        {"x", "Der Text enthält kein Sudoku.", "9 × 9"},
    };
    for (const auto &c : bad) {
        Clipboard = QString::fromStdString(c.Text);
        Shown.clear();
        Key(Qt::Key_V, Qt::ControlModifier);
        ASSERT_EQ(Shown.size(), 1u);
        EXPECT_EQ(Shown[0].Title, "Einfügen");
        EXPECT_TRUE(Shown[0].Text.contains(c.Reason)) << Shown[0].Text.toStdString();
        EXPECT_TRUE(Shown[0].Text.contains("der Größe " + c.Size + "."))
            << Shown[0].Text.toStdString();
        EXPECT_TRUE(f.InputMode());
        EXPECT_EQ(f.SizeIndex(), 0);
        EXPECT_TRUE(f.Sudoku().Rules().IsClassic());
        EXPECT_EQ(f.Sudoku().GetValue(1, 1), 4);
        EXPECT_EQ(f.Sudoku().FilledCount(), 1);
    }
    // A 16 x 16 killer in the middle of a 9 x 9 input: no question, the
    // input ends with the killer's givens.
    Clipboard = QString::fromStdString(killer16.Text);
    Shown.clear();
    Answers = {1}; // "&Spielen" should it have several solutions
    Key(Qt::Key_V, Qt::ControlModifier);
    Answers.clear();
    EXPECT_FALSE(f.InputMode());
    EXPECT_TRUE(f.Sudoku().Rules() == killer16.Rules);
    EXPECT_EQ(ValuesOf(f.Sudoku().Givens()), killer16.Givens);
    EXPECT_EQ(f.ChosenVariant(), TVariant::Killer);
    EXPECT_EQ(Grid().ColCount(), 16);
}

// "Nein" to the question about the unsaved game keeps the board, its size
// in the size list and the chosen kind.
TEST_F(ClipStatsFixture, DeclinedPasteChangesNothing)
{
    auto &f = MakeWithClipboard();
    const std::vector<TClipSource> sources = EveryKindAndSize();
    const auto [x, y] = FirstEmpty();
    Select(x, y);
    Type(QString::number(f.Sudoku().GetSolutionValue(x, y)));
    const std::string before = PuzzleLine(f.Sudoku().Current());
    Clipboard = QString::fromStdString(sources[1 * 4 + 3].Text); // 12 x 12 killer
    Answers = {0};                                               // "Abbrechen"
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_FALSE(f.InputMode());
    EXPECT_EQ(PuzzleLine(f.Sudoku().Current()), before);
    EXPECT_EQ(f.CBGroesse->ItemIndex(), 0);
    EXPECT_EQ(f.ChosenVariant(), TVariant::Classic);
    EXPECT_TRUE(f.Sudoku().Rules().IsClassic());
}

TEST_F(ClipStatsFixture, PastedGivensWithoutSolutionAskAsInput)
{
    auto &f = MakeWithClipboard();
    // Two 5 in the first row: no solution. "Nein" goes on with the input and
    // the pasted values; "Rückgänig" takes the paste back.
    std::string line(81, '.');
    line[0] = '5';
    line[4] = '5';
    Clipboard = QString::fromStdString(line);
    Answers = {Verwerfen, Nein};
    Key(Qt::Key_V, Qt::ControlModifier);
    ASSERT_EQ(Shown.size(), 2u);
    EXPECT_EQ(Shown[1].Title, "Keine Lösung!");
    EXPECT_TRUE(f.InputMode());
    EXPECT_EQ(f.Sudoku().GetValue(0, 0), 5);
    EXPECT_EQ(f.Sudoku().GetValue(4, 0), 5);
    f.BtnUndo->click();
    EXPECT_EQ(f.Sudoku().FilledCount(), 0);
}

TEST_F(ClipStatsFixture, ThePopupPastesAndOpensTheStatistics)
{
    auto &f = MakeWithClipboard();
    const auto [x, y] = FirstEmpty();
    f.SGFieldCellPopup(x, y);
    TCellPopup *p = f.CellPopup();
    ASSERT_NE(p, nullptr);
    for (auto c : {TCellPopup::TCommand::Paste, TCellPopup::TCommand::Statistics,
                   TCellPopup::TCommand::SymmetricGivens})
        ASSERT_NE(p->CommandButton(c), nullptr);
    QTest::mouseClick(p->CommandButton(TCellPopup::TCommand::Statistics), Qt::LeftButton);
    ASSERT_NE(f.StatisticsWindow(), nullptr);
    EXPECT_TRUE(f.StatisticsWindow()->isVisible());
    EXPECT_EQ(f.StatisticsWindow()->windowTitle(), "Statistik");
    f.StatisticsWindow()->close();

    // In input mode only "Sudoku einfügen".
    Answers = {Verwerfen};
    ClickEingabe();
    ASSERT_TRUE(f.InputMode());
    f.SGFieldCellPopup(0, 0);
    p = f.CellPopup();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->CommandButton(TCellPopup::TCommand::Hint), nullptr);
    ASSERT_NE(p->CommandButton(TCellPopup::TCommand::Paste), nullptr);
    Clipboard = QString::fromStdString(PuzzleLine(f.Sudoku().Current())); // empty: refused
    Shown.clear();
    QTest::mouseClick(p->CommandButton(TCellPopup::TCommand::Paste), Qt::LeftButton);
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Title, "Einfügen");
    EXPECT_TRUE(Shown[0].Text.endsWith("Der Text enthält kein vorgegebenes Feld."));
}

TEST_F(ClipStatsFixture, TheHelpLinkOpensTheStatistics)
{
    auto &f = MakeWithClipboard();
    f.ShowHelp(0);
    ASSERT_NE(f.HelpWindow(), nullptr);
    const QString page = f.HelpWindow()->Browser()->source().toString();
    f.HelpWindow()->Browser()->setSource(QUrl(QStringLiteral("qrt1:statistik")));
    ASSERT_NE(f.StatisticsWindow(), nullptr);
    EXPECT_TRUE(f.StatisticsWindow()->isVisible());
    // The link is no page: the help stays where it was.
    EXPECT_EQ(f.HelpWindow()->Browser()->source().toString(), page);
    f.HelpWindow()->close();
}

TEST_F(ClipStatsFixture, StatisticsOfSolvedAbandonedAndShownGames)
{
    auto &f = MakeWithClipboard();
    // Won in 65 s.
    const auto start = Now;
    const auto last = FillAllButLast();
    Now = start + 65000;
    Select(last.first, last.second);
    Type(QString::number(f.Sudoku().GetSolutionValue(last.first, last.second)));
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Text, "Sie haben das Sudoku in 1 Minuten und 5 Sekunden gelöst.");
    // Played and left for a new one; that one shown by "Lösen".
    f.BtnErzeugen->click();
    Select(FirstEmpty().first, FirstEmpty().second);
    Type("1");
    Answers = {Verwerfen};
    f.BtnErzeugen->click();
    f.BtnLoesen->click();
    // Won faster: a new best, named.
    f.BtnErzeugen->click();
    Shown.clear();
    Now += 1000;
    Win();
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Text, "Sie haben das Sudoku in 1 Sekunden gelöst.\n\nDas ist eine neue "
                             "Bestzeit für „9 × 9 Klassisch, Leicht“!\nDie bisherige war 1 "
                             "Minuten und 5 Sekunden.");

    Key(Qt::Key_F6);
    TStatisticsWindow *w = f.StatisticsWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->isVisible());
    QTableWidget *t = w->Table();
    ASSERT_EQ(t->rowCount(), 1);
    QStringList row;
    for (int c = 0; c < t->columnCount(); ++c)
        row << t->item(0, c)->text();
    EXPECT_EQ(row, (QStringList{"9 × 9", "Klassisch", "Leicht", "nein", "4", "3", "1", "0:01",
                                QDate::currentDate().toString("dd.MM.yyyy"), "0:33"}));
    EXPECT_FALSE(w->EmptyNote()->isVisible());

    // Reset: "Nein" keeps them, "Ja" empties them.
    Shown.clear();
    Answers = {Nein};
    w->ResetButton()->click();
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Title, "Statistik zurücksetzen?");
    EXPECT_EQ(t->rowCount(), 1);
    Answers = {Ja};
    w->ResetButton()->click();
    EXPECT_EQ(t->rowCount(), 0);
    EXPECT_TRUE(LoadStatistics().empty());
    EXPECT_FALSE(w->ResetButton()->isEnabled());
}

TEST_F(ClipStatsFixture, AnUntouchedProgramWritesNoFile)
{
    const QStringList before = AllFiles();
    auto &f = MakeWithClipboard();
    Key(Qt::Key_F6); // looking at the statistics writes nothing either
    Answers = {Verwerfen};
    EXPECT_TRUE(f.close());
    Form.reset();
    EXPECT_EQ(AllFiles(), before);
    EXPECT_FALSE(QFile::exists(StatisticsFilePath()));
    EXPECT_FALSE(QFile::exists(SettingsFilePath()));
}

TEST_F(ClipStatsFixture, SymmetricGivensAreKeptOnlyWhenOn)
{
    auto &f = MakeWithClipboard();
    EXPECT_FALSE(f.SymmetricGivens());
    int symmetricTakes = 0;
    f.Seams.TakeUniquePuzzle = [](TSizeIndex size, int level) {
        auto doc = std::make_unique<TSudokuFeld>(size);
        doc->GenerateByTechnique(level);
        return doc;
    };
    f.Seams.TakeSymmetricPuzzle = [&](TSizeIndex size, int level) {
        ++symmetricTakes;
        return f.Seams.TakeUniquePuzzle(size, level);
    };
    f.SetSymmetricGivens(true);
    EXPECT_TRUE(ParseSettings(ReadAll(SettingsFilePath())).SymmetricGivens);
    Answers = {Verwerfen};
    f.BtnErzeugen->click(); // without "Eindeutig lösbar" no puzzle by technique
    EXPECT_EQ(symmetricTakes, 0);
    f.CBEindeutig->click();
    Answers = {Verwerfen};
    f.BtnErzeugen->click();
    EXPECT_EQ(symmetricTakes, 1);
    f.SetSymmetricGivens(false);
    EXPECT_FALSE(ReadAll(SettingsFilePath()).contains("Symmetrisch"));
}

// Pictures for looking at, only when $QRT_SHOT_DIR names a folder: the
// statistics window with a few kinds, and symmetric puzzles of 9 x 9 and
// 16 x 16 on the board.
TEST_F(ClipStatsFixture, Screenshots)
{
    const QString dir = qEnvironmentVariable("QRT_SHOT_DIR");
    if (dir.isEmpty())
        GTEST_SKIP() << "QRT_SHOT_DIR not set";
    QDir().mkpath(dir);
    auto &f = MakeWithClipboard();
    const auto end = [](int size, int level, bool unique, TGameOutcome outcome, int seconds,
                        bool helped = false) {
        TGameEnd e;
        e.Kind = {size, level, unique, "Klassisch"};
        e.Outcome = outcome;
        e.ElapsedMs = seconds * 1000;
        e.Helped = helped;
        return e;
    };
    RecordGame(end(0, 1, false, TGameOutcome::Solved, 412), "2026-12-14");
    RecordGame(end(0, 1, false, TGameOutcome::Solved, 355), "2026-12-16");
    RecordGame(end(0, 1, false, TGameOutcome::Abandoned, 0), "2026-12-16");
    RecordGame(end(0, 3, true, TGameOutcome::Solved, 1204), "2026-12-15");
    RecordGame(end(0, 3, true, TGameOutcome::Shown, 0), "2026-12-16");
    RecordGame(end(0, -1, false, TGameOutcome::Solved, 700, true), "2026-12-16");
    RecordGame(end(2, 4, true, TGameOutcome::Solved, 5423), "2026-12-17");
    f.StatistikClick(); // a key needs the active window, which Xvfb has none of
    ASSERT_NE(f.StatisticsWindow(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.StatisticsWindow()->grab().save(dir + "/statistik.png"));
    f.StatisticsWindow()->close();

    f.Seams.TakeSymmetricPuzzle = [](TSizeIndex size, int level) {
        TTechniqueOptions options;
        options.Symmetric = true;
        auto doc = std::make_unique<TSudokuFeld>(size);
        doc->GenerateByTechnique(level, options);
        return doc;
    };
    f.Seams.TakeUniquePuzzle = f.Seams.TakeSymmetricPuzzle;
    f.SetSymmetricGivens(true);
    f.CBEindeutig->click();
    for (int size : {0, 2}) {
        f.CBGroesse->SetItemIndex(size);
        f.RBHard->setChecked(true);
        Answers = {Verwerfen};
        f.BtnErzeugen->click();
        ASSERT_EQ(f.SizeIndex(), size);
        EXPECT_TRUE(HasSymmetricGivens(f.Sudoku().Givens()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.UniquenessKnown() && f.RatingKnown(); }, 20000));
        QCoreApplication::processEvents();
        EXPECT_TRUE(f.grab().save(dir + QStringLiteral("/symmetrisch-%1.png").arg(size)));
    }
}
