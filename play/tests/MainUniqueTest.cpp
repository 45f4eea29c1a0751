// SPDX-License-Identifier: GPL-3.0-or-later
// Puzzles with exactly one solution in the main window: the check box
// "Eindeutig lösbar" with its remembered choice, the level captions, the
// puzzles "Erzeugen" makes, the uniqueness shown in the status bar and the
// question at the end of an input with several solutions.
#include "MainTestSupport.h"

#include "LogicSolver.h"
#include "Settings.h"
#include "SolutionCounter.h"
#include "UniquenessCheck.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
constexpr int Verwerfen = 2;
constexpr int Spielen = 1;
constexpr int WeiterEingeben = 2;

class MainUniqueTest : public MainWindowFixture
{
  protected:
    void WriteSettings(const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(SettingsFilePath()).path());
        QFile file(SettingsFilePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QStringList Captions() const
    {
        QStringList texts;
        for (auto *rb :
             {Form->RBVeryEasy, Form->RBEasy, Form->RBMiddle, Form->RBHard, Form->RBVeryHard})
            texts << rb->text();
        return texts;
    }
    // The captions with "Eindeutig lösbar" checked, the same for every size.
    static QStringList UniqueCaptions()
    {
        return {QStringLiteral("Sehr leicht (nur Einer)"), QStringLiteral("Leicht (Einer)"),
                QStringLiteral("Mittel (Paare, Blöcke)"), QStringLiteral("Schwer (Fische, Wings)"),
                QStringLiteral("Sehr schwer (Ketten)")};
    }
    static QStringList ExpectedCaptions(const int (&counts)[LevelCount])
    {
        QStringList texts;
        for (int level = 0; level < LevelCount; ++level)
            texts << QStringLiteral("%1 Felder (%2)")
                         .arg(counts[level])
                         .arg(QString::fromStdString(LevelNames[level]));
        return texts;
    }
    // Waits until the status bar shows the uniqueness of the board.
    QString UniquenessShown()
    {
        EXPECT_TRUE(QTest::qWaitFor([this] { return Form->UniquenessKnown(); }, 20000));
        return Form->StatusBar1->Text(TFrmMain::UniquenessPanel);
    }
    void ChooseSize(int size)
    {
        Form->CBGroesse->SetItemIndex(size);
        Form->CBGroesseChange();
    }
    // Waits until the status bar shows the rating of the board, and returns
    // it (empty for a board without exactly one solution).
    QString RatingShown()
    {
        EXPECT_TRUE(QTest::qWaitFor(
            [this] { return Form->UniquenessKnown() && Form->RatingKnown(); }, 20000));
        return Form->StatusBar1->Detail(TFrmMain::UniquenessPanel);
    }
    // The rating the panel must show for the board's givens, from the
    // solver's own whole-grid rating: the level with the hardest technique
    // used, in the longest form the panel has room for.
    QString ExpectedRating(const TSudokuField &grid)
    {
        const TSizeIndex size = Form->Sudoku().FSizeIndex;
        std::vector<std::uint8_t> values;
        for (int x = 0; x < grid.Size(); ++x)
            for (int y = 0; y < grid.Size(); ++y)
                values.push_back(static_cast<std::uint8_t>(grid.GetValue(x, y)));
        const TRating r = RateValues(size, values.data());
        switch (r.Kind) {
        case TRating::TKind::Stuck:
            return QStringLiteral("unlösbar ohne Raten");
        case TRating::TKind::Rated:
            break;
        default:
            return QString();
        }
        const QString level = QString::fromStdString(LevelNames[r.Level]);
        int hardest = -1;
        for (int t = 0; t < TechniqueCount; ++t)
            if (r.Counts[t] > 0)
                hardest = t;
        if (hardest < 0)
            return QStringLiteral("Stufe: ") + level;
        const QString technique =
            QString::fromUtf8(TechniqueName(static_cast<TTechnique>(hardest)));
        const auto *bar = Form->StatusBar1;
        const QString lead = bar->Text(TFrmMain::UniquenessPanel) + QStringLiteral(" – ");
        for (const QString &form : {QStringLiteral("Stufe: %1 (%2)").arg(level, technique),
                                    QStringLiteral("%1 (%2)").arg(level, technique)})
            if (bar->Fits(TFrmMain::UniquenessPanel, lead + form))
                return form;
        return QStringLiteral("Stufe: ") + level;
    }
    // A puzzle file of the puzzle text TEXT in the temporary folder.
    std::string PuzzleFile(TSizeIndex size, const std::string &text, const QString &name)
    {
        const TSudokuFeld doc = TSudokuFeld::CreateFromText(size, text);
        const std::string file = (Temp.path() + "/" + name + ".qrt").toStdString();
        EXPECT_TRUE(doc.SaveToFile(file));
        return file;
    }
};

// Puzzles of Norvig's easy50: the first (32 givens, singles only) and the
// seventh (an X-Wing needed); one of the forum's hardest, which the
// techniques of this program cannot finish.
const std::string XWingText =
    "_F_I__H__D____AB_CC_______D____FBE__H_______I__ADH____B_______GE_IG____A__D__C_E_";
const std::string EasyText =
    "_I__G__H__________C_AH_FB_E_CHA_GFB_B_______A_EFB_HIC_F_DI_BE_C__________A__H__I_";
const std::string StuckText =
    "__E____CB____F_D___H___C_A____A_G____A__C__G___CI______I_C___H___D_H____B_____E__";

// qrt1-cli generate 16 2 --unique --seed 483061: one solution, which the
// count alone cannot prove within its bound.
const std::string Generated16Text =
    "A__E____NKP_D_CO_PD__F__L_____AH_GKO__E______J__I_M_KLO_____G__EL___FA__DJ__H___H_B___M_______"
    "___AF_G_NOHI___B__O_IJ____GABL____"
    "___PM_CJA_____H_M_L___AE_BD_K______________IM__PGFHI_P____K____J_____KP___M__N_____BD___IP___"
    "G_K_____I_N_HF_L__A__N_______LD____";
} // namespace

TEST_F(MainUniqueTest, UncheckedByDefaultWithThePlainCountsAndNoFileWritten)
{
    auto &f = Make();
    EXPECT_FALSE(f.CBEindeutig->isChecked());
    EXPECT_EQ(f.CBEindeutig->text(), QStringLiteral("Eindeutig lösbar"));
    EXPECT_EQ(Captions(), ExpectedCaptions(GivenCounts[0]));
    EXPECT_EQ(Takes, 1); // the first puzzle came from the plain supply
    EXPECT_FALSE(QFile::exists(SettingsFilePath()));
    // The box sits on the level group's caption line, clear of what is
    // described there, and the window keeps its size.
    EXPECT_EQ(f.ClientSize(), QSize(575, 483));
    EXPECT_EQ(f.CBEindeutig->parentWidget(), f.GBLevel);
    EXPECT_LE(f.CBEindeutig->geometry().bottom(), f.RBVeryEasy->geometry().top());
    EXPECT_LE(f.CBEindeutig->geometry().right(), f.GBLevel->width());
    EXPECT_GT(f.CBEindeutig->x(), f.GBLevel->fontMetrics().horizontalAdvance("Vorgaben:") + 8);
}

TEST_F(MainUniqueTest, CheckedErzeugenMakesPuzzlesWithOneSolutionAndTheChoiceIsKept)
{
    auto &f = Make();
    f.CBEindeutig->click();
    EXPECT_EQ(Captions(), UniqueCaptions());
    EXPECT_EQ(LoadSettings(), TSettings{true});
    for (int size = 0; size < SizeCount; ++size) {
        ChooseSize(size);
        EXPECT_EQ(Captions(), UniqueCaptions());
        Answers = {Verwerfen};
        f.RBVeryHard->setChecked(true);
        f.BtnErzeugen->click();
        const auto &doc = f.Sudoku();
        ASSERT_EQ(doc.FSizeIndex, size);
        EXPECT_EQ(CountToTwo(TSizeIndex(size), doc.Givens()), unOne);
        // A level is what solving takes: the puzzle needs chains, no more.
        const TRating rating = RateText(TSizeIndex(size), doc.GetAsText());
        EXPECT_EQ(rating.Kind, TRating::TKind::Rated) << size;
        EXPECT_EQ(rating.Level, 4) << size;
        EXPECT_EQ(rating.Givens, doc.Givens().FilledCount()) << size;
        EXPECT_EQ(UniquenessShown(), QStringLiteral("Eindeutig lösbar"));
    }
    EXPECT_EQ(Takes, 1); // none from the plain supply

    // Unchecked again: the plain counts and the plain supply, remembered too.
    f.CBEindeutig->click();
    EXPECT_EQ(Captions(), ExpectedCaptions(GivenCounts[2]));
    Answers = {Verwerfen};
    f.BtnErzeugen->click();
    EXPECT_EQ(Takes, 2);
    EXPECT_EQ(LoadSettings(), TSettings{false});
}

TEST_F(MainUniqueTest, AStartWithTheChoiceSavedShowsAPuzzleWithOneSolution)
{
    WriteSettings("Eindeutig=1\n");
    auto &f = Make();
    EXPECT_TRUE(f.CBEindeutig->isChecked());
    EXPECT_EQ(Captions(), UniqueCaptions());
    EXPECT_EQ(Takes, 0);
    EXPECT_EQ(CountToTwo(0, f.Sudoku().Givens()), unOne);
    EXPECT_EQ(UniquenessShown(), QStringLiteral("Eindeutig lösbar"));
}

TEST_F(MainUniqueTest, ADamagedSettingsFileGivesTheDefaults)
{
    for (const QByteArray &bytes :
         {QByteArray("Eindeutig=vielleicht\n"), QByteArray("\0\1\2Eindeutig=1", 15)}) {
        WriteSettings(bytes);
        auto &f = Make();
        EXPECT_FALSE(f.CBEindeutig->isChecked());
        EXPECT_EQ(Captions(), ExpectedCaptions(GivenCounts[0]));
        EXPECT_EQ(Takes, 1);
        Form.reset();
        Takes = 0;
    }
    // A folder in place of the file: the choice cannot be kept, but it is
    // used for this run and nothing fails.
    QFile::remove(SettingsFilePath());
    ASSERT_TRUE(QDir().mkpath(SettingsFilePath()));
    auto &f = Make();
    f.CBEindeutig->click();
    EXPECT_TRUE(Errors.empty());
    EXPECT_EQ(Captions(), UniqueCaptions());
    EXPECT_TRUE(QFileInfo(SettingsFilePath()).isDir());
}

TEST_F(MainUniqueTest, StatusBarTellsWhetherTheBoardHasOneSolution)
{
    auto &f = Make();
    // The plain first puzzle: whatever it has, the text says it.
    const TUniqueness first = CountToTwo(0, f.Sudoku().Givens());
    EXPECT_EQ(UniquenessShown(), first == unOne ? QStringLiteral("Eindeutig lösbar")
                                                : QStringLiteral("Mehrere Lösungen"));

    // Typed in: the values entered so far, after each key.
    Answers = {Verwerfen};
    ClickEingabe();
    ASSERT_TRUE(f.InputMode());
    EXPECT_EQ(UniquenessShown(), QStringLiteral("Mehrere Lösungen"));
    Select(0, 0);
    Type("5");
    Select(1, 0);
    EXPECT_EQ(UniquenessShown(), QStringLiteral("Mehrere Lösungen"));

    // Loaded: a saved puzzle with one solution.
    TSudokuFeld unique(1);
    ASSERT_EQ(unique.GenerateUnique(UniqueGivenCounts[1][2]), srSolved);
    const std::string file = (Temp.path() + "/eins.qrt").toStdString();
    ASSERT_TRUE(unique.SaveToFile(file));
    ClickEingabe(); // ends input (one given: played without a question)
    ASSERT_FALSE(f.InputMode());
    Answers = {Verwerfen};
    OpenName = file;
    f.BtnLaden->click();
    ASSERT_EQ(f.SizeIndex(), 1);
    EXPECT_EQ(UniquenessShown(), QStringLiteral("Eindeutig lösbar"));
}

TEST_F(MainUniqueTest, EndOfInputWithSeveralSolutionsAsksWhenTheBoxIsChecked)
{
    auto &f = Make();
    f.CBEindeutig->click();
    Answers = {Verwerfen};
    ClickEingabe();
    Select(0, 0);
    Type("5");
    Shown.clear();

    // "Weiter eingeben": input goes on with the entries editable.
    Answers = {WeiterEingeben};
    ClickEingabe();
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Title, QStringLiteral("Mehrere Lösungen!"));
    EXPECT_TRUE(Shown[0].Text.contains(QStringLiteral("mehr als eine Lösung")));
    EXPECT_TRUE(f.InputMode());
    EXPECT_TRUE(f.BtnEingabe->Down());
    EXPECT_FALSE(f.BtnErzeugen->isEnabled());
    Select(1, 0);
    Type("6");
    EXPECT_EQ(f.Sudoku().GetValue(1, 0), 6);

    // Closing the question counts as going on entering.
    Answers = {0};
    ClickEingabe();
    EXPECT_TRUE(f.InputMode());

    // "Spielen": the entries become the givens and play starts.
    Answers = {Spielen};
    ClickEingabe();
    EXPECT_FALSE(f.InputMode());
    EXPECT_TRUE(f.BtnErzeugen->isEnabled());
    EXPECT_TRUE(f.Sudoku().IsGiven(0, 0));
    EXPECT_TRUE(f.Sudoku().IsGiven(1, 0));
    EXPECT_EQ(UniquenessShown(), QStringLiteral("Mehrere Lösungen"));

    // Givens with one solution end the input without a question.
    TSudokuFeld unique(0);
    ASSERT_EQ(unique.GenerateUnique(UniqueGivenCounts[0][0]), srSolved);
    Answers = {Verwerfen};
    ClickEingabe();
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            if (const int v = unique.Givens().GetValue(x, y)) {
                Select(x, y);
                Type(QString::number(v));
            }
    Shown.clear();
    ClickEingabe();
    EXPECT_TRUE(Shown.empty());
    EXPECT_FALSE(f.InputMode());
    EXPECT_EQ(UniquenessShown(), QStringLiteral("Eindeutig lösbar"));
}

// With the box checked the level buttons name the level and what its puzzles
// need; unchecked they keep the given counts. Every caption fits its button
// at every size, and the level group keeps its geometry.
TEST_F(MainUniqueTest, LevelCaptionsPerStateFitTheirButtons)
{
    auto &f = Make();
    QRadioButton *const buttons[] = {f.RBVeryEasy, f.RBEasy, f.RBMiddle, f.RBHard, f.RBVeryHard};
    for (const bool checked : {false, true, false}) {
        if (f.CBEindeutig->isChecked() != checked)
            f.CBEindeutig->click();
        for (int size = 0; size < SizeCount; ++size) {
            ChooseSize(size);
            EXPECT_EQ(Captions(), checked ? UniqueCaptions() : ExpectedCaptions(GivenCounts[size]));
            EXPECT_EQ(f.GBLevel->geometry(), QRect(8, 72, 177, 121));
            for (int level = 0; level < LevelCount; ++level) {
                QRadioButton *rb = buttons[level];
                EXPECT_EQ(rb->geometry(), QRect(8, 16 + 20 * level, 153, 17));
                // The indicator, its gap and the text, in the window's font.
                EXPECT_LE(rb->sizeHint().width(), rb->width()) << rb->text().toStdString();
                EXPECT_LE(rb->fontMetrics().horizontalAdvance(rb->text()) + 20, rb->width())
                    << rb->text().toStdString();
            }
        }
    }
}

// Every puzzle on the board is rated, off the window's thread: generated,
// loaded or typed in; the rating follows the uniqueness text and fits the
// panel.
TEST_F(MainUniqueTest, StatusBarRatesGeneratedLoadedAndTypedPuzzles)
{
    auto &f = Make();
    // The plain first puzzle: rated exactly when it has one solution.
    const QString first = RatingShown();
    EXPECT_EQ(first, ExpectedRating(f.Sudoku().Givens()));
    EXPECT_EQ(first.isEmpty(), f.Uniqueness() != unOne);

    // Generated with "Eindeutig lösbar", at each size.
    f.CBEindeutig->click();
    f.RBMiddle->setChecked(true);
    for (int size = 0; size < SizeCount; ++size) {
        ChooseSize(size);
        Answers = {Verwerfen};
        f.BtnErzeugen->click();
        const QString shown = RatingShown();
        EXPECT_EQ(UniquenessShown(), QStringLiteral("Eindeutig lösbar"));
        EXPECT_EQ(shown, ExpectedRating(f.Sudoku().Givens())) << size;
        EXPECT_FALSE(shown.isEmpty());
        EXPECT_TRUE(f.StatusBar1->Fits(TFrmMain::UniquenessPanel,
                                       f.StatusBar1->ShownText(TFrmMain::UniquenessPanel)));
    }

    // Loaded: an easy puzzle, then one that needs trial and error.
    Answers = {Verwerfen};
    OpenName = PuzzleFile(0, EasyText, QStringLiteral("leicht"));
    f.BtnLaden->click();
    ASSERT_EQ(f.SizeIndex(), 0);
    const QString easy = RatingShown();
    EXPECT_EQ(easy, ExpectedRating(f.Sudoku().Givens()));
    // The 9 x 9 window's panel has room for the level alone here, and for
    // the level and a short technique name without the word "Stufe".
    EXPECT_EQ(easy, QStringLiteral("Stufe: Leicht"));
    EXPECT_EQ(f.StatusBar1->ShownText(TFrmMain::UniquenessPanel),
              QStringLiteral("Eindeutig lösbar – Stufe: Leicht"));
    Answers = {Verwerfen};
    OpenName = PuzzleFile(0, XWingText, QStringLiteral("xwing"));
    f.BtnLaden->click();
    EXPECT_EQ(RatingShown(), QStringLiteral("Schwer (X-Wing)"));
    EXPECT_EQ(RatingShown(), ExpectedRating(f.Sudoku().Givens()));
    Answers = {Verwerfen};
    // Stuck at tier 5: tier 6 rates it "Sehr schwer, extrem (...)", of
    // which the panel has room for the level.
    OpenName = PuzzleFile(0, StuckText, QStringLiteral("raten"));
    f.BtnLaden->click();
    EXPECT_EQ(RatingShown(), QStringLiteral("Stufe: Sehr schwer"));

    // Typed in: no rating while the entries allow several solutions; the
    // rating once they allow one, and it stays after the end of the input.
    ChooseSize(0);
    Answers = {Verwerfen};
    ClickEingabe();
    ASSERT_TRUE(f.InputMode());
    const TSudokuFeld typed = TSudokuFeld::CreateFromText(0, EasyText);
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            if (const int v = typed.Givens().GetValue(x, y)) {
                const QString rating = RatingShown();
                if (UniquenessShown() != QStringLiteral("Eindeutig lösbar")) {
                    EXPECT_EQ(rating, QString());
                }
                Select(x, y);
                Type(QString::number(v));
            }
    EXPECT_EQ(RatingShown(), easy);
    ClickEingabe();
    ASSERT_FALSE(f.InputMode());
    EXPECT_EQ(RatingShown(), easy);

    // A board with several solutions has no rating.
    Answers = {Verwerfen};
    ClickEingabe();
    ASSERT_TRUE(f.InputMode());
    EXPECT_EQ(RatingShown(), QString());
    EXPECT_EQ(UniquenessShown(), QStringLiteral("Mehrere Lösungen"));
}

TEST_F(MainUniqueTest, RatingPastItsBoundIsUnbekannt)
{
    auto &f = Make();
    f.Seams.RatingStepLimit = 1;
    Answers = {Verwerfen};
    OpenName = PuzzleFile(0, EasyText, QStringLiteral("leicht"));
    f.BtnLaden->click();
    EXPECT_EQ(RatingShown(), QStringLiteral("unbekannt"));
    EXPECT_EQ(UniquenessShown(), QStringLiteral("Eindeutig lösbar"));
    EXPECT_EQ(f.StatusBar1->ShownText(TFrmMain::UniquenessPanel),
              QStringLiteral("Eindeutig lösbar – unbekannt"));
    // The bound given back: the same puzzle is rated.
    f.Seams.RatingStepLimit = 0;
    Answers = {Verwerfen};
    OpenName = PuzzleFile(0, EasyText, QStringLiteral("leicht"));
    f.BtnLaden->click();
    EXPECT_EQ(RatingShown(), QStringLiteral("Stufe: Leicht"));
}

// A loaded 16 x 16 puzzle of the program's own: the logical solve proves its
// one solution and rates it, where the count alone gives up.
TEST_F(MainUniqueTest, ALoadedGenerated16x16PuzzleIsRated)
{
    auto &f = Make();
    Answers = {Verwerfen};
    OpenName = PuzzleFile(2, Generated16Text, QStringLiteral("gross"));
    f.BtnLaden->click();
    ASSERT_EQ(f.SizeIndex(), 2);
    EXPECT_EQ(UniquenessShown(), QStringLiteral("Eindeutig lösbar"));
    EXPECT_EQ(RatingShown(), ExpectedRating(f.Sudoku().Givens()));
    EXPECT_TRUE(RatingShown().contains(QString::fromStdString(LevelNames[2])));
}
