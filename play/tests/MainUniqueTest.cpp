// SPDX-License-Identifier: GPL-3.0-or-later
// Puzzles with exactly one solution in the main window: the check box
// "Eindeutig lösbar" with its remembered choice, the level captions, the
// puzzles "Erzeugen" makes, the uniqueness shown in the status bar and the
// question at the end of an input with several solutions.
#include "MainTestSupport.h"

#include "Settings.h"
#include "SolutionCounter.h"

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
};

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
    EXPECT_EQ(f.size(), QSize(575, 483));
    EXPECT_EQ(f.CBEindeutig->parentWidget(), f.GBLevel);
    EXPECT_LE(f.CBEindeutig->geometry().bottom(), f.RBVeryEasy->geometry().top());
    EXPECT_LE(f.CBEindeutig->geometry().right(), f.GBLevel->width());
    EXPECT_GT(f.CBEindeutig->x(), f.GBLevel->fontMetrics().horizontalAdvance("Vorgaben:") + 8);
}

TEST_F(MainUniqueTest, CheckedErzeugenMakesPuzzlesWithOneSolutionAndTheChoiceIsKept)
{
    auto &f = Make();
    f.CBEindeutig->click();
    EXPECT_EQ(Captions(), ExpectedCaptions(UniqueGivenCounts[0]));
    EXPECT_EQ(LoadSettings(), TSettings{true});
    for (int size = 0; size < SizeCount; ++size) {
        ChooseSize(size);
        EXPECT_EQ(Captions(), ExpectedCaptions(UniqueGivenCounts[size]));
        Answers = {Verwerfen};
        f.RBVeryHard->setChecked(true);
        f.BtnErzeugen->click();
        const auto &doc = f.Sudoku();
        ASSERT_EQ(doc.FSizeIndex, size);
        EXPECT_EQ(CountToTwo(TSizeIndex(size), doc.Givens()), unOne);
        EXPECT_GE(doc.Givens().FilledCount(), UniqueGivenCounts[size][4]);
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
    EXPECT_EQ(Captions(), ExpectedCaptions(UniqueGivenCounts[0]));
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
    EXPECT_EQ(Captions(), ExpectedCaptions(UniqueGivenCounts[0]));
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
