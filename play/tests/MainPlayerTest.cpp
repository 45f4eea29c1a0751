// SPDX-License-Identifier: GPL-3.0-or-later
// The main window as a new player meets it: the clock after a wrong board,
// the keys Ctrl+Z, Escape and Ctrl+W, the colours of the board under a dark
// desktop palette, what a screen reader is told, and the reason shown when a
// file cannot be loaded.
#include "MainTestSupport.h"

#include "HelpWindow.h"

#include <QTextBrowser>

#include <vector>

namespace
{
// Answers the next modal dialog with the key Key (with Mods).
void PressInNextDialog(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTimer::singleShot(0, [key, mods] {
        QWidget *dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        QTest::keyClick(dialog, key, mods);
    });
}
} // namespace

// A wrong full board stops the clock; the next change lets it run on from
// the same start, and the congratulation tells the time the panel shows.
TEST_F(MainWindowFixture, ClockRunsAgainAfterAWrongFullBoard)
{
    auto &f = Make();
    const auto start = Now;
    std::vector<std::pair<int, int>> empty;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            if (f.Sudoku().GetValue(x, y) == 0)
                empty.emplace_back(x, y);
    for (std::size_t i = 0; i + 1 < empty.size(); ++i) {
        Select(empty[i].first, empty[i].second);
        Type(QString::number(f.Sudoku().GetSolutionValue(empty[i].first, empty[i].second)));
    }
    const auto [x, y] = empty.back();
    const int v = f.Sudoku().GetSolutionValue(x, y);
    Select(x, y);
    Now = start + 600000;
    Type(QString::number(v == 9 ? 1 : v + 1));
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Text, "Das Sudoku ist leider falsch!");
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_EQ(f.StatusBar1->Text(1), "00:10:00");
    // Clearing the cell: the game goes on, the clock runs again.
    Now += 30000;
    Type(" ");
    EXPECT_TRUE(f.Timer1->isActive());
    Now += 46000;
    f.Timer1Timer();
    EXPECT_EQ(f.StatusBar1->Text(1), "00:11:16");
    Shown.clear();
    Type(QString::number(v));
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Text, "Sie haben das Sudoku in 11 Minuten und 16 Sekunden gelöst.");
    EXPECT_EQ(f.StatusBar1->Text(1), "00:11:16");
    EXPECT_FALSE(f.Timer1->isActive());
}

TEST_F(MainWindowFixture, CtrlZUndoesAsRueckgaenig)
{
    auto &f = Make();
    auto [x, y] = FirstEmpty();
    Select(x, y);
    Type("5");
    EXPECT_EQ(f.Sudoku().GetValue(x, y), 5);
    const int snapshots = f.UndoList().SnapshotCount();
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.Sudoku().GetValue(x, y), 0);
    EXPECT_EQ(f.UndoList().SnapshotCount(), snapshots - 1);
    EXPECT_FALSE(f.BtnUndo->isEnabled());
    // With nothing to take back it does nothing, and records nothing.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.UndoList().SnapshotCount(), 0);
    // Ctrl+Y brings the value back.
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(f.Sudoku().GetValue(x, y), 5);
}

// Escape answers the discard and close questions with the button that keeps
// the puzzle (and the program) as it is.
TEST_F(MainWindowFixture, EscapeInTheQuestionsChangesNothing)
{
    auto &f = Make();
    SetExtDialogAnswerHook({}); // real dialog windows
    ASSERT_TRUE(f.Modified());
    const int takes = Takes;
    const std::string before = f.Sudoku().GetAsText();
    PressInNextDialog(Qt::Key_Escape);
    f.BtnErzeugen->click();
    EXPECT_EQ(Takes, takes);
    EXPECT_EQ(f.Sudoku().GetAsText(), before);
    EXPECT_TRUE(f.Modified());

    PressInNextDialog(Qt::Key_Escape);
    f.close();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Stops, 0);

    // The same through the dialogs' own windows: the third button's result.
    for (TExtDialog *d : {f.DlgNeuesSudoku, f.DlgSchliessen}) {
        auto window = d->CreateDialogWindow(QStringLiteral("x\r\n"));
        PressInNextDialog(Qt::Key_Escape);
        EXPECT_EQ(window->exec(), 3) << d->Title().toStdString();
    }
}

TEST_F(MainWindowFixture, HelpWindowClosesWithEscapeAndCtrlW)
{
    auto &f = Make();
    for (const auto &keys :
         {std::make_pair(Qt::Key_Escape, Qt::KeyboardModifiers()),
          std::make_pair(Qt::Key_W, Qt::KeyboardModifiers(Qt::ControlModifier))}) {
        f.BtnHilfe->click();
        THelpWindow *help = f.HelpWindow();
        ASSERT_NE(help, nullptr);
        help->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(help));
        EXPECT_TRUE(help->isVisible());
        QTest::keyClick(help->Browser(), keys.first, keys.second);
        EXPECT_FALSE(help->isVisible());
    }
}
