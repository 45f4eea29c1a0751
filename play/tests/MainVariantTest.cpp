// SPDX-License-Identifier: GPL-3.0-or-later
// Variants in the main window: the kind menu and its remembered choice, a
// variant puzzle made, played (keys, notes, hint, undo, bookmarks, peek,
// errors), saved, loaded, autosaved and resumed, an own Puzzle-Sudoku
// entered with blocks from the board or from a file, the board's tints and
// lines, a Killer-Sudoku's cages and sums, the screen reader's names; and
// pictures of an X-Sudoku, a 16 x 16 Puzzle-Sudoku and a Killer-Sudoku in
// a light and a dark palette.
#include "MainTestSupport.h"

#include "AutoSave.h"
#include "BoardColours.h"
#include "CellPopup.h"
#include "GameAutoSave.h"
#include "GameRules.h"
#include "Random.h"
#include "Settings.h"
#include "SolutionCounter.h"

#include "SudokuPool.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMenu>
#include <QStyleFactory>

namespace
{
constexpr int Verwerfen = 2;
constexpr int Fortsetzen = 1;

class MainVariantTest : public MainWindowFixture
{
  protected:
    void ChooseVariant(TVariant variant) { Form->ChooseVariant(variant); }
    void ChooseSize(int size)
    {
        Form->CBGroesse->SetItemIndex(size);
        Form->CBGroesseChange();
    }
    // "Erzeugen", the discard question answered with "Verwerfen".
    void Erzeugen()
    {
        Answers = {Verwerfen};
        Form->BtnErzeugenClick();
        Answers.clear();
    }
    QByteArray SettingsBytes() const
    {
        QFile file(SettingsFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // The colour painted in the middle of the left edge of cell (X, Y).
    QColor CellColour(const QImage &board, int x, int y) const
    {
        const QRect r = Form->SGField->CellRect(x, y);
        return board.pixelColor(r.left() + 3, r.top() + r.height() / 2);
    }
};

} // namespace

TEST_F(MainVariantTest, KindMenuStartsClassicAndIsKeptOnlyWhenNotClassic)
{
    auto &f = Make();
    ASSERT_NE(f.MnVariante, nullptr);
    const QList<QAction *> kinds = f.MnVariante->actions();
    ASSERT_EQ(kinds.size(), 4);
    EXPECT_EQ(kinds[0]->text(), "Klassisch");
    EXPECT_EQ(kinds[1]->text(), "X-Sudoku");
    EXPECT_EQ(kinds[2]->text(), "Puzzle-Sudoku");
    EXPECT_EQ(kinds[3]->text(), "Killer-Sudoku");
    EXPECT_TRUE(kinds[0]->isChecked());
    EXPECT_EQ(f.ChosenVariant(), TVariant::Classic);
    EXPECT_TRUE(f.Sudoku().Rules().IsClassic());
    // A start writes nothing; the described captions stand.
    EXPECT_FALSE(QFileInfo::exists(SettingsFilePath()));
    EXPECT_EQ(f.RBEasy->text(), "30 Felder (Leicht)");
    // The described controls keep their places.
    EXPECT_EQ(f.CBGroesse->geometry(), QRect(104, 8, 81, 21));
    EXPECT_EQ(f.BtnEingabe->geometry(), QRect(8, 36, 85, 25));

    // Alt+A opens the menu below the size list; a kind is chosen in it.
    QTest::keyClick(&Grid(), Qt::Key_A, Qt::AltModifier);
    ASSERT_TRUE(f.MnVariante->isVisible());
    EXPECT_EQ(f.MnVariante->activeAction(), kinds[0]);
    EXPECT_EQ(f.MnVariante->pos(), f.CBGroesse->mapToGlobal(QPoint(0, f.CBGroesse->height())));
    kinds[1]->trigger();
    f.MnVariante->hide();
    EXPECT_EQ(f.ChosenVariant(), TVariant::X);
    EXPECT_TRUE(kinds[1]->isChecked());
    EXPECT_EQ(SettingsBytes(), "Eindeutig=0\nVariante=x\n");
    // A variant has one solution: the levels are those by technique.
    EXPECT_EQ(f.RBEasy->text(), "Leicht (Einer)");
    Form.reset();
    auto &g = Make();
    EXPECT_EQ(g.ChosenVariant(), TVariant::X);
    EXPECT_TRUE(g.MnVariante->actions()[1]->isChecked());

    // A cell's popup opens the same menu.
    const auto [x, y] = FirstEmpty();
    g.SGFieldCellPopup(x, y);
    ASSERT_NE(g.CellPopup(), nullptr);
    QAbstractButton *entry = g.CellPopup()->CommandButton(TCellPopup::TCommand::Variant);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->text(), "Art des Sudoku ... (Alt+A)");
    QTest::mouseClick(entry, Qt::LeftButton);
    EXPECT_TRUE(g.MnVariante->isVisible());
    g.MnVariante->actions()[0]->trigger();
    g.MnVariante->hide();
    EXPECT_EQ(SettingsBytes(), "Eindeutig=0\n");
    EXPECT_EQ(g.RBEasy->text(), "30 Felder (Leicht)");
}

TEST_F(MainVariantTest, AnXSudokuIsMadeAndPlayed)
{
    auto &f = Make();
    ChooseVariant(TVariant::X);
    Erzeugen();
    const TSudokuFeld &doc = f.Sudoku();
    ASSERT_TRUE(doc.Rules().HasDiagonals());
    EXPECT_EQ(CountToTwo(doc.Rules(), doc.Givens()), unOne);
    EXPECT_TRUE(f.Game().Kind().Unique);
    // The status bar counts under the X rules.
    EXPECT_TRUE(QTest::qWaitFor([&] { return f.UniquenessKnown(); }, 20000));
    EXPECT_EQ(f.Uniqueness(), unOne);

    // A value that only the diagonal forbids is a wrong value; highlighted.
    f.CBShowError->click();
    auto [x, y] = FirstEmpty();
    Select(x, y);
    Type(QString::number(doc.GetSolutionValue(x, y)));
    EXPECT_EQ(doc.GetValue(x, y), doc.GetSolutionValue(x, y));
    EXPECT_TRUE(f.BtnUndo->isEnabled());
    f.BtnMerkenClick();
    auto [x2, y2] = FirstEmpty();
    Select(x2, y2);
    const int wrong = doc.GetSolutionValue(x2, y2) % 9 + 1;
    Type(QString::number(wrong));
    EXPECT_TRUE(doc.IsWrong(x2, y2));
    f.BtnUndoClick();
    EXPECT_EQ(doc.GetValue(x2, y2), 0);
    EXPECT_TRUE(doc.Rules().HasDiagonals());
    Answers = {Verwerfen};
    f.BtnZurueckClick();
    EXPECT_TRUE(doc.Rules().HasDiagonals());

    // "Notizen ausfüllen": candidates under the diagonals.
    f.NotizenAusfuellenClick();
    for (int cx = 0; cx < 9; ++cx)
        for (int cy = 0; cy < 9; ++cy)
            if (doc.GetValue(cx, cy) == 0) {
                for (int v = 1; v <= 9; ++v)
                    EXPECT_EQ(((doc.GetNotes(cx, cy) >> v) & 1u) != 0, doc.IsAllowed(cx, cy, v));
            }

    // The hint places the solution's value.
    f.TippClick();
    ASSERT_NE(f.Game().ShownHint(), nullptr);
    f.TippClick();
    f.TippClick();
    // The peek shows a solution value.
    f.BtnSpingsenClick();
    EXPECT_EQ(f.PeekValue(), doc.GetSolutionValue(f.PeekCol(), f.PeekRow()));

    // The screen reader names the diagonal.
    EXPECT_TRUE(f.CellSpeech(0, 0).startsWith("Zeile 1, Spalte 1, Hauptdiagonale: "))
        << f.CellSpeech(0, 0).toStdString();
    EXPECT_TRUE(f.CellSpeech(1, 0).startsWith("Zeile 1, Spalte 2: "));
}

TEST_F(MainVariantTest, BoardTintsDiagonalsAndDrawsBlocksWithHeavyLines)
{
    auto &f = Make();
    ChooseVariant(TVariant::X);
    Erzeugen();
    Select(8, 4); // off both diagonals
    QImage board = f.SGField->grab().toImage();
    // A diagonal cell and a plain cell of the same kind (given or not) differ.
    auto plain = [&](int x, int y) { return !f.Sudoku().IsGiven(x, y); };
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 8; ++y)
            if (x == y && plain(x, y) && plain(x, (y + 1) % 8) && x != (y + 1) % 8 &&
                x + (y + 1) % 8 != 8) {
                EXPECT_NE(CellColour(board, x, y), CellColour(board, x, (y + 1) % 8));
                EXPECT_EQ(CellColour(board, x, (y + 1) % 8), QColor(Qt::white));
            }

    ChooseVariant(TVariant::Jigsaw);
    Erzeugen();
    const TRules &rules = f.Sudoku().Rules();
    ASSERT_TRUE(rules.HasIrregularBlocks());
    board = f.SGField->grab().toImage();
    // Between two cells of different blocks the line is 3 pixels of the
    // line colour; within a block the cell's own colour comes 2 pixels
    // before its right edge.
    for (int x = 0; x < 8; ++x)
        for (int y = 0; y < 9; ++y) {
            const QRect r = f.SGField->CellRect(x, y);
            const QColor nearEdge = board.pixelColor(r.right() - 1, r.top() + 5);
            if (rules.BlockOf(x, y) != rules.BlockOf(x + 1, y))
                EXPECT_EQ(nearEdge, BoardColours::Line) << x << "," << y;
            else
                EXPECT_NE(nearEdge, BoardColours::Line) << x << "," << y;
        }
    EXPECT_TRUE(
        f.CellSpeech(3, 2).contains(QStringLiteral("Block %1:").arg(rules.BlockOf(3, 2) + 1)));
}

TEST_F(MainVariantTest, OwnPuzzleSudokuTakesItsBlocksFromTheBoardOrAFile)
{
    auto &f = Make();
    ChooseVariant(TVariant::Jigsaw);
    Erzeugen();
    const TRules board = f.Sudoku().Rules();
    // From the board's Puzzle-Sudoku: no file is asked for.
    int asked = 0;
    f.Seams.ChooseLayoutFile = [&](const std::string &, TVariant) -> std::optional<std::string> {
        ++asked;
        return std::nullopt;
    };
    Answers = {Verwerfen};
    ClickEingabe();
    ASSERT_TRUE(f.InputMode());
    EXPECT_EQ(f.Sudoku().Rules(), board);
    EXPECT_EQ(asked, 0);
    ClickEingabe(); // an empty input: "Keine Lösung!" answered "Nein"
    ASSERT_TRUE(f.InputMode());

    // A board of another kind: the blocks come from a text file.
    const TRules wanted = RandomJigsaw(0, 42);
    const QString file = Temp.filePath("blocks.txt");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(("Blöcke: " + wanted.LayoutText() + "\n").c_str());
    }
    Form.reset();
    auto &g = Make();
    // The kind is remembered: the new window starts with a Puzzle-Sudoku.
    EXPECT_TRUE(g.Sudoku().Rules().HasIrregularBlocks());
    ChooseVariant(TVariant::Classic);
    Erzeugen();
    ChooseVariant(TVariant::Jigsaw);
    g.Seams.ChooseLayoutFile = [&](const std::string &, TVariant) -> std::optional<std::string> {
        return file.toStdString();
    };
    Answers = {Verwerfen};
    ClickEingabe();
    ASSERT_TRUE(g.InputMode());
    EXPECT_EQ(g.Sudoku().Rules(), wanted);
    // A value its block forbids is refused with a sound.
    const TSudokuFeld made = [&] {
        TSudokuFeld doc(0);
        doc.SetRules(wanted);
        EXPECT_EQ(doc.GenerateByTechnique(1), srSolved);
        return doc;
    }();
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            if (made.IsGiven(x, y)) {
                Select(x, y);
                Type(QString::number(made.Givens().GetValue(x, y)));
            }
    ClickEingabe();
    EXPECT_FALSE(g.InputMode());
    EXPECT_EQ(g.Sudoku().Rules(), wanted);
    EXPECT_TRUE(g.Sudoku().Solution().SameValues(made.Solution()));

    // A file without blocks (on a classic board): a message, then blocks at
    // random.
    ChooseVariant(TVariant::Classic);
    Erzeugen();
    ChooseVariant(TVariant::Jigsaw);
    const QString bad = Temp.filePath("bad.txt");
    {
        QFile out(bad);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("j:ABC\n");
    }
    g.Seams.ChooseLayoutFile = [&](const std::string &, TVariant) -> std::optional<std::string> {
        return bad.toStdString();
    };
    Shown.clear();
    Answers = {Verwerfen};
    ClickEingabe();
    ASSERT_TRUE(g.InputMode());
    EXPECT_TRUE(g.Sudoku().Rules().HasIrregularBlocks());
    ASSERT_FALSE(Shown.empty());
    EXPECT_TRUE(Shown.back().Text.startsWith("Die Blöcke konnten nicht geladen werden."))
        << Shown.back().Text.toStdString();
}

TEST_F(MainVariantTest, AKillerIsMadeAndPlayed)
{
    auto &f = Make();
    ChooseVariant(TVariant::Killer);
    EXPECT_EQ(SettingsBytes(), "Eindeutig=0\nVariante=killer\n");
    Erzeugen();
    const TSudokuFeld &doc = f.Sudoku();
    const TRules &rules = doc.Rules();
    ASSERT_TRUE(rules.HasCages());
    EXPECT_EQ(CountToTwo(rules, doc.Givens()), unOne);
    EXPECT_TRUE(f.Game().Kind().Unique);

    // "Notizen ausfüllen" by the houses and the cages: the solution's value
    // always, and never one the cage rules out.
    f.NotizenAusfuellenClick();
    int cutByCages = 0;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            if (doc.GetValue(x, y) != 0)
                continue;
            const std::uint32_t notes = doc.GetNotes(x, y);
            EXPECT_EQ(notes, AllowedValues(doc, x, y)) << x << "," << y;
            EXPECT_TRUE((notes >> doc.GetSolutionValue(x, y)) & 1u) << x << "," << y;
            for (int v = 1; v <= 9; ++v)
                cutByCages += doc.IsAllowed(x, y, v) && !((notes >> v) & 1u);
        }
    EXPECT_GT(cutByCages, 0);
    // The possible values on the board and for the screen reader, the same,
    // in a cell whose cage rules some out.
    f.CBShowHelp->click();
    int px = 0;
    int py = 0;
    for (int i = 0; i < 81; ++i) {
        px = i / 9;
        py = i % 9;
        std::uint32_t houses = 0;
        for (int v = 1; v <= 9; ++v)
            houses |= doc.IsAllowed(px, py, v) ? 1u << v : 0u;
        if (doc.GetValue(px, py) == 0 && AllowedValues(doc, px, py) != houses)
            break;
    }
    std::string possible = "?_";
    QString spoken;
    for (int v = 1; v <= 9; ++v)
        if ((AllowedValues(doc, px, py) >> v) & 1u) {
            possible += char('A' + v - 1);
            spoken += (spoken.isEmpty() ? "" : " ") + QString::number(v);
        }
    EXPECT_EQ(f.SGField->CellText(px, py), possible);
    EXPECT_TRUE(f.CellSpeech(px, py).endsWith(QStringLiteral("möglich ") + spoken))
        << f.CellSpeech(px, py).toStdString();
    f.CBShowHelp->click();

    // Values, a wrong one marked, undo, bookmark and back.
    f.CBShowError->click();
    auto [x, y] = FirstEmpty();
    Select(x, y);
    Type(QString::number(doc.GetSolutionValue(x, y)));
    EXPECT_EQ(doc.GetValue(x, y), doc.GetSolutionValue(x, y));
    f.BtnMerkenClick();
    auto [x2, y2] = FirstEmpty();
    Select(x2, y2);
    Type(QString::number(doc.GetSolutionValue(x2, y2) % 9 + 1));
    EXPECT_TRUE(doc.IsWrong(x2, y2));
    f.BtnUndoClick();
    EXPECT_EQ(doc.GetValue(x2, y2), 0);
    Answers = {Verwerfen};
    f.BtnZurueckClick();
    EXPECT_EQ(doc.Rules(), rules);
    EXPECT_EQ(doc.GetValue(x, y), doc.GetSolutionValue(x, y));

    // The hint, then its step carried out; the peek.
    f.TippClick();
    ASSERT_NE(f.Game().ShownHint(), nullptr);
    f.TippClick();
    f.TippClick();
    f.BtnSpingsenClick();
    EXPECT_EQ(f.PeekValue(), doc.GetSolutionValue(f.PeekCol(), f.PeekRow()));

    // The screen reader names the cage with its sum and size.
    for (const auto &[cx, cy] : {std::pair{0, 0}, std::pair{4, 7}}) {
        const int k = rules.CageOf(cx, cy);
        const int size = rules.CageSize(k);
        const QString place = QStringLiteral("Zeile %1, Spalte %2, Käfig %3, %4 %5: ")
                                  .arg(cy + 1)
                                  .arg(cx + 1)
                                  .arg(rules.CageSum(k))
                                  .arg(size)
                                  .arg(size == 1 ? "Feld" : "Felder");
        EXPECT_TRUE(f.CellSpeech(cx, cy).startsWith(place)) << f.CellSpeech(cx, cy).toStdString();
    }
}

// A take that misses its level every time deals nothing: the player reads
// why, and the board keeps its puzzle and its history.
TEST_F(MainVariantTest, ATakeThatMissesItsLevelKeepsTheBoard)
{
    auto &f = Make();
    ChooseVariant(TVariant::Killer);
    Erzeugen();
    const std::string before = f.Sudoku().GetAsText();
    f.Seams.TakeVariantPuzzle = [](TVariant, TSizeIndex size,
                                   int level) -> std::unique_ptr<TSudokuFeld> {
        throw ELevelMissed(size, level);
    };
    f.RBVeryHard->setChecked(true);
    Answers = {Verwerfen};
    QTest::mouseClick(f.BtnErzeugen, Qt::LeftButton);
    Answers.clear();
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0], QStringLiteral("Kein Sudoku der Stufe \"Sehr schwer\" (9 × 9) in 5 "
                                        "Versuchen gefunden; das bisherige Sudoku bleibt."));
    EXPECT_EQ(f.Sudoku().GetAsText(), before);
    EXPECT_TRUE(f.Sudoku().Rules().HasCages());
}

TEST_F(MainVariantTest, KillerBoardDrawsDashedCagesWithTheirSums)
{
    auto &f = Make();
    ChooseVariant(TVariant::Killer);
    Erzeugen();
    const TRules &rules = f.Sudoku().Rules();
    ASSERT_TRUE(rules.HasCages());
    const auto [sx, sy] = std::pair{4, 4};
    Select(sx, sy);
    f.NotizenAusfuellenClick();
    QImage board = f.SGField->grab().toImage();
    const int selectedCage = rules.CageOf(sx, sy);
    // Along the inner edge of a cage's border the outline is dashed: line
    // pixels and gaps. Inside a cage there is none.
    auto lineRun = [&](int x, int y, QColor colour, bool &gaps) {
        const QRect r = f.SGField->CellRect(x, y);
        int found = 0;
        gaps = false;
        for (int px = r.center().x() - 4; px <= r.center().x() + 4; ++px) {
            const QColor c = board.pixelColor(px, r.top() + 3);
            if (c == colour)
                ++found;
            else
                gaps = true;
        }
        return found;
    };
    int outlined = 0;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            if (x == sx && y == sy)
                continue;
            const int k = rules.CageOf(x, y);
            const bool border = y == 0 || rules.CageOf(x, y - 1) != k;
            const QColor colour =
                k == selectedCage ? BoardColours::CageSelected : BoardColours::CageLine;
            bool gaps = false;
            const int found = lineRun(x, y, colour, gaps);
            if (border) {
                EXPECT_GT(found, 0) << x << "," << y;
                EXPECT_TRUE(gaps) << x << "," << y;
                ++outlined;
            } else {
                EXPECT_EQ(found, 0) << x << "," << y;
            }
        }
    EXPECT_GT(outlined, 9);
    // The sum stands in the top left of its label cell, and no note covers
    // it: the notes start below the sum's line.
    for (int k = 0; k < rules.CageCount(); ++k) {
        const int cell = rules.CageLabelCell(k);
        const int x = cell / MaxSize;
        const int y = cell % MaxSize;
        if (x == sx && y == sy)
            continue;
        const QRect r = f.SGField->CellRect(x, y);
        int dark = 0;
        int blue = 0;
        for (int px = r.left(); px < r.left() + 14; ++px)
            for (int py = r.top(); py < r.top() + 12; ++py) {
                const QColor c = board.pixelColor(px, py);
                dark += c.red() < 100 && c.green() < 100 && c.blue() < 100;
                blue += c.blue() > 150 && c.red() < 110 && c.green() < 110;
            }
        EXPECT_GT(dark, 3) << x << "," << y;
        EXPECT_EQ(blue, 0) << x << "," << y;
    }

    // Another selection: the outline of its cage turns strong, the old one
    // plain again.
    int other = -1;
    for (int x = 0; x < 9 && other < 0; ++x)
        if (rules.CageOf(x, 0) != selectedCage && rules.CageOf(x, 0) != rules.CageOf(sx, sy))
            other = x;
    ASSERT_GE(other, 0);
    Select(other, 0);
    QCoreApplication::processEvents();
    board = f.SGField->grab().toImage();
    for (int x = 0; x < 9; ++x)
        for (int y = 1; y < 9; ++y)
            if (rules.CageOf(x, y) == selectedCage && rules.CageOf(x, y - 1) != selectedCage &&
                !(x == sx && y == sy)) {
                bool gaps = false;
                EXPECT_EQ(lineRun(x, y, BoardColours::CageSelected, gaps), 0) << x << "," << y;
                EXPECT_GT(lineRun(x, y, BoardColours::CageLine, gaps), 0) << x << "," << y;
            }
}

TEST_F(MainVariantTest, OwnKillerTakesItsCagesFromAFile)
{
    SetRandomSeed(3);
    TSudokuFeld made(0);
    ASSERT_EQ(made.GenerateVariantByTechnique(TVariant::Killer, 2), srSolved);
    ClearRandomSeed();
    const QString file = Temp.filePath("cages.txt");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(("Käfige:\n" + made.Rules().LayoutText() + "\n").c_str());
    }
    auto &f = Make();
    ChooseVariant(TVariant::Killer);
    TVariant asked = TVariant::Classic;
    f.Seams.ChooseLayoutFile = [&](const std::string &,
                                   TVariant variant) -> std::optional<std::string> {
        asked = variant;
        return file.toStdString();
    };
    Answers = {Verwerfen};
    ClickEingabe();
    ASSERT_TRUE(f.InputMode());
    EXPECT_EQ(asked, TVariant::Killer);
    EXPECT_EQ(f.Sudoku().Rules(), made.Rules());
    // No givens: the cages alone have one solution.
    ClickEingabe();
    EXPECT_FALSE(f.InputMode());
    EXPECT_EQ(f.Sudoku().Rules(), made.Rules());
    EXPECT_TRUE(f.Sudoku().Solution().SameValues(made.Solution()));

    // A killer's file on the board of another size is refused with a
    // reason; so are cages that do not cover the grid. The input is then
    // a classic one.
    const QString bad = Temp.filePath("bad.txt");
    {
        QFile out(bad);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("k:1,2/3,4\n");
    }
    f.Seams.ChooseLayoutFile = [&](const std::string &, TVariant) -> std::optional<std::string> {
        return bad.toStdString();
    };
    ChooseVariant(TVariant::Classic);
    Erzeugen();
    ChooseVariant(TVariant::Killer);
    Shown.clear();
    Answers = {Verwerfen};
    ClickEingabe();
    ASSERT_TRUE(f.InputMode());
    EXPECT_TRUE(f.Sudoku().Rules().IsClassic());
    ASSERT_FALSE(Shown.empty());
    EXPECT_TRUE(Shown.back().Text.startsWith("Die Käfige konnten nicht geladen werden."))
        << Shown.back().Text.toStdString();
}

TEST_F(MainVariantTest, SavedLoadedAutosavedAndResumedWithItsRules)
{
    for (const TVariant variant : {TVariant::Jigsaw, TVariant::Killer}) {
        SCOPED_TRACE(static_cast<int>(variant));
        auto &f = Make();
        ChooseVariant(variant);
        Erzeugen();
        const TRules rules = f.Sudoku().Rules();
        ASSERT_EQ(rules.Variant(), variant);
        auto [x, y] = FirstEmpty();
        Select(x, y);
        Type(QString::number(f.Sudoku().GetSolutionValue(x, y)));

        const std::string name = Temp.filePath("puzzle.qrt").toStdString();
        SaveName = name;
        f.BtnSpeichernClick();
        ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(name)));
        // Another puzzle on the board, then the file again.
        ChooseVariant(TVariant::Classic);
        Erzeugen();
        ASSERT_TRUE(f.Sudoku().Rules().IsClassic());
        OpenName = name;
        Answers = {Verwerfen};
        f.BtnLadenClick();
        EXPECT_EQ(f.Sudoku().Rules(), rules);
        EXPECT_EQ(f.Sudoku().GetValue(x, y), f.Sudoku().GetSolutionValue(x, y));

        // The autosave keeps the rules for the next start.
        f.StartAutoSave(false);
        auto [x2, y2] = FirstEmpty();
        Select(x2, y2);
        Type(QString::number(f.Sudoku().GetSolutionValue(x2, y2)));
        f.AutoSave()->Flush();
        Form.reset(); // killed
        Form = std::make_unique<TFrmMain>(Seams());
        Form->show();
        Answers = {Fortsetzen};
        Form->StartAutoSave(true);
        EXPECT_EQ(Form->Sudoku().Rules(), rules);
        EXPECT_EQ(Form->Sudoku().GetValue(x2, y2), Form->Sudoku().GetSolutionValue(x2, y2));
        Form->EndAutoSave();
        Form.reset();
        QFile::remove(QString::fromStdString(name));
    }
}

TEST_F(MainVariantTest, Pictures)
{
    struct TCase {
        const char *Name;
        TVariant Variant;
        int Size;
        bool Dark;
    };
    const TCase cases[] = {
        {"variant-x-9-light", TVariant::X, 0, false},
        {"variant-x-9-dark", TVariant::X, 0, true},
        {"variant-puzzle-16-light", TVariant::Jigsaw, 2, false},
        {"variant-puzzle-16-dark", TVariant::Jigsaw, 2, true},
        {"variant-killer-9-light", TVariant::Killer, 0, false},
        {"variant-killer-9-dark", TVariant::Killer, 0, true},
        {"variant-killer-16-light", TVariant::Killer, 2, false},
        {"variant-killer-16-dark", TVariant::Killer, 2, true},
    };
    const QPalette light = QApplication::palette();
    for (const TCase &c : cases) {
        if (c.Dark) {
            // Adwaita-Dark when installed, else a dark palette on Fusion.
            if (QStyle *style = QStyleFactory::create(QStringLiteral("Adwaita-Dark")))
                QApplication::setStyle(style);
            else {
                QPalette dark(QColor(0x30, 0x30, 0x30), QColor(0x20, 0x20, 0x20));
                dark.setColor(QPalette::WindowText, Qt::white);
                dark.setColor(QPalette::Text, Qt::white);
                dark.setColor(QPalette::ButtonText, Qt::white);
                QApplication::setPalette(dark);
            }
        }
        auto &f = Make();
        ChooseVariant(c.Variant);
        ChooseSize(c.Size);
        Erzeugen();
        f.CBShowRemarks->click();
        f.SetHighlightUnits(true);
        // A killer's values beside its sums: the top row solved.
        if (c.Variant == TVariant::Killer)
            for (int x = 0; x < 9; ++x) {
                Select(x, 0);
                Type(QString::number(f.Sudoku().GetSolutionValue(x, 0)));
            }
        Select(c.Size == 0 ? 2 : 5, c.Size == 0 ? 2 : 6);
        f.NotizenAusfuellenClick();
        QCoreApplication::processEvents();
        EXPECT_TRUE(f.grab().save(ShotDir() + "/" + c.Name + ".png"));
        f.SetHighlightUnits(false);
        Form.reset();
        if (c.Dark) {
            QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
            QApplication::setPalette(light);
        }
    }
}
