// SPDX-License-Identifier: GPL-3.0-or-later
// The main window driven as a user would: keys and clicks on the offscreen
// platform, dialogs answered through the message dialog's answer hook.
#include "MainTestSupport.h"

#include "HelpWindow.h"
#include "PressCounter.h"

#include <QAbstractItemView>
#include <QDialog>
#include <QKeyEvent>
#include <QWindow>

#include <stdexcept>

namespace
{
// Answers of the discard and close questions.
constexpr int Verwerfen = 2;
constexpr int Abbrechen = 3;

QString Board(const TFrmMain &f)
{
    return QString::fromStdString(f.Sudoku().GetAsText());
}
} // namespace

// ---------------------------------------------------------------------------
// Start-up and the window

TEST_F(MainWindowFixture, StartsWithEasy9x9AndUnsavedProgress)
{
    auto &f = Make();
    EXPECT_EQ(f.windowTitle(), QString::fromStdString(AppTitle));
    EXPECT_EQ(f.SizeIndex(), 0);
    EXPECT_EQ(f.Sudoku().FilledCount(), 30);
    EXPECT_TRUE(f.RBEasy->isChecked());
    EXPECT_TRUE(f.RBDigits->isChecked());
    EXPECT_FALSE(f.CBShowRemarks->isChecked() || f.CBShowHelp->isChecked() ||
                 f.CBShowError->isChecked());
    EXPECT_FALSE(f.BtnUndo->isEnabled());
    EXPECT_FALSE(f.BtnZurueck->isEnabled());
    EXPECT_TRUE(f.BtnMerken->isEnabled());
    EXPECT_TRUE(f.Modified());
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_EQ(f.StatusBar1->Text(3), "30/81");
    EXPECT_EQ(f.StatusBar1->Text(1), ""); // until the first tick
    EXPECT_EQ(f.StatusBar1->Panel(4).Width, 575 - 384);
    EXPECT_EQ(f.RBVeryEasy->text(), "36 Felder (Sehr leicht)");
    EXPECT_EQ(f.ClientSize(), QSize(575, 483));
    EXPECT_NE(f.minimumSize(), f.maximumSize()); // resizable, from the described size

    Answers = {Abbrechen};
    f.BtnErzeugen->click();
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Title, "Neues Sudoku?");
    EXPECT_EQ(Takes, 1); // refused: no new puzzle
}

TEST_F(MainWindowFixture, SizeListChangesOnlyTheLevelCaptions)
{
    auto &f = Make();
    const QString before = Board(f);
    f.CBGroesse->SelectByData(2);
    f.CBGroesseChange();
    EXPECT_EQ(f.RBVeryEasy->text(), "113 Felder (Sehr leicht)");
    EXPECT_EQ(f.RBEasy->text(), "95 Felder (Leicht)");
    EXPECT_EQ(f.RBMiddle->text(), "85 Felder (Mittel)");
    EXPECT_EQ(f.RBHard->text(), "77 Felder (Schwer)");
    EXPECT_EQ(f.RBVeryHard->text(), "67 Felder (Sehr schwer)");
    EXPECT_EQ(Board(f), before);
    EXPECT_EQ(f.SizeIndex(), 0);
}

TEST_F(MainWindowFixture, NotesLegendFollowsSizeDigitsAndNotes)
{
    auto &f = Make();
    struct TCase {
        int Size;
        bool Letters, Notes, Panel, Second;
    };
    const TCase cases[] = {{1, false, true, true, false},
                           {2, false, true, true, true},
                           {2, true, true, false, false},
                           {0, false, true, false, false},
                           {2, false, false, false, false}};
    for (const auto &c : cases) {
        f.CBGroesse->SelectByData(c.Size);
        Answers = {Verwerfen};
        f.BtnErzeugen->click();
        if (f.CBShowRemarks->isChecked() != c.Notes)
            f.CBShowRemarks->click();
        (c.Letters ? f.RBChars : f.RBDigits)->click();
        EXPECT_EQ(f.PnNotizen12->isVisible(), c.Panel) << c.Size;
        if (c.Panel) {
            EXPECT_EQ(f.LbNotizen16->isVisible(), c.Second) << c.Size;
        }
    }
    EXPECT_EQ(f.LbNotizen12->text(), "10 = 'J'   11 = 'K'   12 = 'L'");
}

TEST_F(MainWindowFixture, NavigationKeysAndMouseMoveTheSelection)
{
    Make();
    Key(Qt::Key_Right);
    Key(Qt::Key_Down);
    EXPECT_EQ(std::make_pair(Grid().Col(), Grid().Row()), std::make_pair(1, 1));
    Key(Qt::Key_End);
    EXPECT_EQ(Grid().Col(), 8);
    Key(Qt::Key_PageDown);
    EXPECT_EQ(Grid().Row(), 8);
    Key(Qt::Key_Home);
    Key(Qt::Key_PageUp);
    EXPECT_EQ(std::make_pair(Grid().Col(), Grid().Row()), std::make_pair(0, 0));
    Key(Qt::Key_Left);
    EXPECT_EQ(Grid().Col(), 0);
    const QRect cell = Grid().CellRect(4, 7);
    QTest::mouseClick(&Grid(), Qt::LeftButton, Qt::NoModifier, cell.center());
    EXPECT_EQ(std::make_pair(Grid().Col(), Grid().Row()), std::make_pair(4, 7));
    // A click on the gap after a cell selects that cell.
    const QRect other = Grid().CellRect(2, 3);
    QTest::mouseClick(&Grid(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(other.left() + other.width(), other.top() + other.height()));
    EXPECT_EQ(std::make_pair(Grid().Col(), Grid().Row()), std::make_pair(2, 3));
}

// Panels 5 and 6 would name the maker's other programs and web address; the
// program has none, so they name none (no "Version 1.01" after "Weitere
// Programme:"); panel 5 names the kind of the board.
TEST_F(MainWindowFixture, StatusBarNamesNoOtherProgramsOrAddress)
{
    auto &f = Make();
    ASSERT_EQ(f.StatusBar1->Count(), 7);
    // Panel 5 names the kind of the puzzle on the board, nothing else.
    EXPECT_EQ(f.StatusBar1->Text(5), "Klassisch");
    EXPECT_EQ(f.StatusBar1->Text(6), "");
    EXPECT_EQ(f.StatusBar1->Panel(5).Width, 100);
    EXPECT_EQ(f.StatusBar1->Panel(6).Width, 80);
}

// After a mouse click on a level button or a size chosen with the mouse in
// the list, the arrow keys still move on the board.
TEST_F(MainWindowFixture, ClicksOnLevelAndSizeLeaveTheKeyboardWithTheBoard)
{
    auto &f = Make();
    Select(4, 4);
    Grid().setFocus();
    QTest::mouseClick(f.RBHard, Qt::LeftButton);
    ASSERT_TRUE(f.RBHard->isChecked());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    EXPECT_TRUE(f.RBHard->isChecked());
    EXPECT_EQ(std::make_pair(Grid().Col(), Grid().Row()), std::make_pair(4, 5));

    QTest::mouseClick(f.CBGroesse, Qt::LeftButton);
    QAbstractItemView *list = f.CBGroesse->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    list->setCurrentIndex(list->model()->index(2, 0));
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_EQ(f.CBGroesse->SelectedData(), 2);
    EXPECT_EQ(f.RBVeryEasy->text(), "113 Felder (Sehr leicht)");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(f.CBGroesse->SelectedData(), 2);
    EXPECT_EQ(std::make_pair(Grid().Col(), Grid().Row()), std::make_pair(5, 5));
    EXPECT_TRUE(Grid().hasFocus());
}

// ---------------------------------------------------------------------------
// Values

TEST_F(MainWindowFixture, ValueKeysTwoDigitsLettersAndLowerCase)
{
    struct TCase {
        int Size;
        bool Letters;
        const char *Keys;
        int Value;
    };
    const TCase cases[] = {
        {1, false, "12", 12}, {1, false, "13", 3},  {2, false, "17", 7}, {2, false, "16", 16},
        {2, false, "10", 10}, {0, false, "12", 2},  {1, true, "12", 2},  {1, true, "L", 12},
        {1, true, "Lm", 12},  {0, false, "e", 5},   {2, false, "p", 16}, {1, false, "1 2", 2},
        {0, false, "5x", 5},  {2, false, "1\t", 1},
    };
    auto &f = Make();
    for (const auto &c : cases) {
        f.CBGroesse->SelectByData(c.Size);
        Answers = {Verwerfen, Verwerfen};
        f.BtnErzeugen->click();
        (c.Letters ? f.RBChars : f.RBDigits)->click();
        auto [x, y] = FirstEmpty();
        Select(x, y);
        for (const char *k = c.Keys; *k; ++k)
            QTest::keyClick(&Grid(), *k);
        EXPECT_EQ(f.Sudoku().GetValue(x, y), c.Value) << c.Size << " " << c.Keys;
    }
}

TEST_F(MainWindowFixture, ZeroAndGivenCells)
{
    auto &f = Make();
    auto [gx, gy] = FirstGiven();
    Select(gx, gy);
    const QString before = Board(f);
    Type("5 ");
    EXPECT_EQ(Board(f), before);
    EXPECT_FALSE(f.BtnUndo->isEnabled()); // no snapshot on a given

    auto [x, y] = FirstEmpty();
    Select(x, y);
    Type("0");
    EXPECT_EQ(Board(f), before);
    EXPECT_TRUE(f.BtnUndo->isEnabled()); // but a snapshot
    EXPECT_EQ(f.UndoList().SnapshotCount(), 1);

    // Keypad digits act as the main digits; a function key is no value.
    QTest::keyClick(&Grid(), Qt::Key_4, Qt::KeypadModifier);
    EXPECT_EQ(f.Sudoku().GetValue(x, y), 4);
    EXPECT_EQ(f.StatusBar1->Text(3), "31/81");
    Key(Qt::Key_F5);
    EXPECT_EQ(f.UndoList().SnapshotCount(), 2);
    // Delete and Backspace clear the cell as the space bar does, whatever
    // text the platform gives them (X11: 0x7f and 0x08).
    const struct {
        Qt::Key Key;
        QChar Text;
    } clearing[] = {{Qt::Key_Delete, QChar(0x7f)},
                    {Qt::Key_Backspace, QChar(0x08)},
                    {Qt::Key_Space, QChar(' ')}};
    int snapshots = 2;
    for (const auto &c : clearing) {
        QTest::keyClick(&Grid(), Qt::Key_4, Qt::KeypadModifier);
        ASSERT_EQ(f.Sudoku().GetValue(x, y), 4);
        QKeyEvent press(QEvent::KeyPress, c.Key, Qt::NoModifier, QString(c.Text));
        QApplication::sendEvent(&Grid(), &press);
        EXPECT_EQ(f.Sudoku().GetValue(x, y), 0) << c.Key;
        EXPECT_EQ(f.StatusBar1->Text(3), "30/81");
        snapshots += 2;
        EXPECT_EQ(f.UndoList().SnapshotCount(), snapshots);
    }
    // "Rückgänig" brings the cleared value back.
    f.BtnUndo->click();
    EXPECT_EQ(f.Sudoku().GetValue(x, y), 4);
}

TEST_F(MainWindowFixture, PlayModeTakesConflictsWithoutSound)
{
    auto &f = Make();
    auto [x, y] = FirstEmpty();
    Select(x, y);
    const int v = ConflictingValue(x, y);
    ASSERT_GT(v, 0);
    Type(QString::number(v));
    EXPECT_EQ(f.Sudoku().GetValue(x, y), v);
    EXPECT_EQ(Beeps, 0);
    EXPECT_TRUE(f.Modified());
}

// ---------------------------------------------------------------------------
// Notes

TEST_F(MainWindowFixture, NotesWithCtrl)
{
    auto &f = Make();
    auto [x, y] = FirstEmpty();
    Select(x, y);
    const int allowed = AllowedValue(x, y);
    const int refused = ConflictingValue(x, y);

    // Without "Notizen erlauben / anzeigen" nothing is noted, nor entered.
    Key(Qt::Key(Qt::Key_0 + allowed), Qt::ControlModifier);
    EXPECT_EQ(f.Sudoku().GetNotes(x, y), 0u);
    EXPECT_EQ(f.Sudoku().GetValue(x, y), 0);
    EXPECT_TRUE(f.UndoList().IsEmpty());

    f.CBShowRemarks->click();
    Key(Qt::Key(Qt::Key_0 + refused), Qt::ControlModifier);
    Key(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(f.Sudoku().GetNotes(x, y), 0u);
    EXPECT_EQ(f.Sudoku().GetValue(x, y), 0);
    EXPECT_TRUE(f.UndoList().IsEmpty());

    Key(Qt::Key(Qt::Key_0 + allowed), Qt::ControlModifier);
    EXPECT_EQ(f.Sudoku().GetNotes(x, y), 1u << allowed);
    EXPECT_TRUE(f.BtnUndo->isEnabled());
    EXPECT_TRUE(f.Modified()); // untouched by notes
    f.BtnUndo->click();
    EXPECT_EQ(f.Sudoku().GetNotes(x, y), 0u);

    // Letters fold to values (Ctrl+A is 1); Ctrl+Space clears the cell's notes.
    Key(Qt::Key_A, Qt::ControlModifier);
    Key(Qt::Key(Qt::Key_0 + allowed), Qt::ControlModifier);
    if (allowed != 1) {
        EXPECT_NE(f.Sudoku().GetNotes(x, y), 0u);
    }
    Key(Qt::Key_Space, Qt::ControlModifier);
    EXPECT_EQ(f.Sudoku().GetNotes(x, y), 0u);
    EXPECT_EQ(f.Sudoku().GetValue(x, y), 0);
}

TEST_F(MainWindowFixture, EnteredValueRemovesItsNoteFromPeers)
{
    auto &f = Make();
    f.CBShowRemarks->click();
    auto [x, y] = FirstEmpty();
    const int v = f.Sudoku().GetSolutionValue(x, y);
    // Note v wherever it is allowed in the row of (x, y) and in the cell.
    std::vector<std::pair<int, int>> noted;
    for (int cx = 0; cx < 9; ++cx) {
        if (f.Sudoku().GetValue(cx, y) == 0 && f.Sudoku().IsAllowed(cx, y, v)) {
            Select(cx, y);
            Key(Qt::Key(Qt::Key_0 + v), Qt::ControlModifier);
            noted.push_back({cx, y});
        }
    }
    ASSERT_FALSE(noted.empty());
    Select(x, y);
    Type(QString::number(v));
    for (auto [cx, cy] : noted)
        EXPECT_EQ(f.Sudoku().GetNotes(cx, cy) & (1u << v), 0u) << cx;
}

TEST_F(MainWindowFixture, NotesAboveNineWithLettersIn16x16)
{
    auto &f = Make();
    f.CBGroesse->SelectByData(2);
    Answers = {Verwerfen};
    f.BtnErzeugen->click();
    f.CBShowRemarks->click();
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y)
            if (f.Sudoku().GetValue(x, y) == 0 && f.Sudoku().IsAllowed(x, y, 16)) {
                Select(x, y);
                Key(Qt::Key_P, Qt::ControlModifier);
                EXPECT_EQ(f.Sudoku().GetNotes(x, y), 1u << 16);
                EXPECT_EQ(f.Sudoku().GetValue(x, y), 0);
                return;
            }
    FAIL() << "no cell for note 16";
}

// Ctrl with the keypad operators and F1 note 10 to 16 in the larger sizes
// (their key codes fold to "J" to "P"); keypad 1 to 9 note 1 to 9.
TEST_F(MainWindowFixture, CtrlKeypadOperatorsAndF1NoteTheValuesAboveNine)
{
    struct TCase {
        int Size;
        Qt::Key Key;
        Qt::KeyboardModifiers Mods;
        int Note; // 0: no note
    };
    const Qt::KeyboardModifiers pad = Qt::ControlModifier | Qt::KeypadModifier;
    const TCase cases[] = {
        {2, Qt::Key_Asterisk, pad, 10},
        {2, Qt::Key_Plus, pad, 11},
        {2, Qt::Key_Minus, pad, 13},
        {2, Qt::Key_Comma, pad, 14},
        {2, Qt::Key_Period, pad, 14},
        {2, Qt::Key_Slash, pad, 15},
        {2, Qt::Key_F1, Qt::ControlModifier, 16},
        {2, Qt::Key_7, pad, 7},
        {1, Qt::Key_Asterisk, pad, 10},
        {1, Qt::Key_F1, Qt::ControlModifier, 0},
        {0, Qt::Key_Asterisk, pad, 0},
        {0, Qt::Key_9, pad, 9},
    };
    auto &f = Make();
    f.CBShowRemarks->click();
    int size = -1;
    for (const auto &c : cases) {
        if (c.Size != size) {
            size = c.Size;
            f.CBGroesse->SelectByData(size);
            Answers = {Verwerfen};
            f.BtnErzeugen->click();
        }
        // An empty cell where the note is allowed (any empty one for none).
        std::pair<int, int> cell{-1, -1};
        for (int x = 0; x < f.Sudoku().FSize && cell.first < 0; ++x)
            for (int y = 0; y < f.Sudoku().FSize && cell.first < 0; ++y)
                if (f.Sudoku().GetValue(x, y) == 0 && f.Sudoku().GetNotes(x, y) == 0 &&
                    (c.Note == 0 || f.Sudoku().IsAllowed(x, y, c.Note)))
                    cell = {x, y};
        ASSERT_GE(cell.first, 0) << c.Size << " " << c.Note;
        Select(cell.first, cell.second);
        Key(c.Key, c.Mods);
        EXPECT_EQ(f.Sudoku().GetNotes(cell.first, cell.second), c.Note ? 1u << c.Note : 0u)
            << c.Size << " key " << c.Key;
        EXPECT_EQ(f.Sudoku().GetValue(cell.first, cell.second), 0);
    }
}

// A Ctrl combination the note handler refuses goes on as its control
// character: a snapshot, as for any character, but never a value.
TEST_F(MainWindowFixture, RefusedCtrlLetterGoesOnAsAControlCharacter)
{
    auto &f = Make();
    auto [x, y] = FirstEmpty();
    Select(x, y);
    const QString before = Board(f);
    Key(Qt::Key_E, Qt::ControlModifier); // notes are off
    EXPECT_EQ(Board(f), before);
    EXPECT_EQ(f.UndoList().SnapshotCount(), 1);
    // A text the platform might give does not matter: X11 sends "\x05".
    QKeyEvent ctrlE(QEvent::KeyPress, Qt::Key_E, Qt::ControlModifier, QStringLiteral("e"));
    QApplication::sendEvent(&Grid(), &ctrlE);
    EXPECT_EQ(Board(f), before);
    EXPECT_EQ(f.UndoList().SnapshotCount(), 2);
    Key(Qt::Key_5, Qt::ControlModifier); // Ctrl + digit: no character
    EXPECT_EQ(f.UndoList().SnapshotCount(), 2);
    EXPECT_EQ(f.Sudoku().GetValue(x, y), 0);
}

// ---------------------------------------------------------------------------
// Input mode

TEST_F(MainWindowFixture, InputModeRefusesConflictsWithSoundAndKeepsDigitOne)
{
    auto &f = Make();
    f.CBGroesse->SelectByData(1);
    Answers = {Verwerfen};
    ClickEingabe();
    ASSERT_TRUE(f.InputMode());
    EXPECT_EQ(f.SizeIndex(), 1);
    EXPECT_EQ(f.Sudoku().FilledCount(), 0);
    EXPECT_FALSE(f.BtnErzeugen->isEnabled());
    EXPECT_FALSE(f.CBShowRemarks->isEnabled());
    EXPECT_TRUE(f.BtnEingabe->isEnabled());
    EXPECT_TRUE(f.RBDigits->isEnabled());
    EXPECT_TRUE(f.RBChars->isEnabled());

    Select(0, 0);
    Type("5");
    // Every character is recorded, in input mode too.
    EXPECT_TRUE(f.BtnUndo->isEnabled());
    EXPECT_FALSE(f.BtnMerken->isEnabled());
    Select(1, 0);
    Type("5");
    EXPECT_EQ(f.Sudoku().GetValue(1, 0), 0);
    EXPECT_EQ(Beeps, 1);
    Type("1"); // always taken: it may become 10 ... 12
    Select(2, 0);
    Type("1");
    EXPECT_EQ(f.Sudoku().GetValue(2, 0), 1);
    EXPECT_EQ(Beeps, 1);

    // Two givens 1 in one row: no solution, whatever the search says.
    Answers = {mrNo};
    ClickEingabe();
    ASSERT_EQ(Shown.back().Title, "Keine Lösung!");
    EXPECT_TRUE(f.InputMode());
    EXPECT_TRUE(f.BtnEingabe->Down());
    EXPECT_FALSE(f.BtnErzeugen->isEnabled());
    Select(3, 3);
    Type("7");
    EXPECT_EQ(f.Sudoku().GetValue(3, 3), 7);
    // "Rückgänig" takes the last entry back while the input goes on.
    f.BtnUndo->click();
    EXPECT_EQ(f.Sudoku().GetValue(3, 3), 0);
    EXPECT_TRUE(f.InputMode());
    Type("7");

    Answers = {mrYes};
    ClickEingabe();
    EXPECT_FALSE(f.InputMode());
    EXPECT_FALSE(f.BtnEingabe->Down());
    EXPECT_TRUE(f.BtnErzeugen->isEnabled());
    EXPECT_TRUE(f.Sudoku().IsGiven(3, 3));
    EXPECT_TRUE(f.Sudoku().IsGiven(1, 0));
    EXPECT_TRUE(f.Modified());
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_FALSE(f.BtnUndo->isEnabled());
}

TEST_F(MainWindowFixture, FullInputIsNoFinishedGameAndASolvableInputNeedsNoQuestion)
{
    auto &f = Make();
    const TSudokuField solution = f.Sudoku().Solution();
    f.BtnLoesen->click(); // no discard question any more
    f.Timer1->stop();
    ClickEingabe();
    ASSERT_TRUE(f.InputMode());
    const auto before = Shown.size();
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            Select(x, y);
            Type(QString::number(solution.GetValue(x, y)));
        }
    EXPECT_EQ(f.Sudoku().FilledCount(), 81);
    EXPECT_EQ(Shown.size(), before); // neither "falsch" nor congratulations
    EXPECT_FALSE(f.CBShowError->isChecked());
    EXPECT_FALSE(f.Modified());

    ClickEingabe();
    EXPECT_EQ(Shown.size(), before);
    EXPECT_FALSE(f.InputMode());
    EXPECT_TRUE(f.Sudoku().IsGiven(8, 8));
    EXPECT_TRUE(f.Timer1->isActive());
}

TEST_F(MainWindowFixture, RefusedDiscardReleasesEingabe)
{
    auto &f = Make();
    const QString before = Board(f);
    f.BtnEingabe->Click(); // a click that does not toggle: no mode change
    EXPECT_FALSE(f.InputMode());
    EXPECT_EQ(f.Sudoku().Givens().FilledCount(), 30);
    Answers = {Abbrechen};
    ClickEingabe();
    EXPECT_FALSE(f.InputMode());
    EXPECT_FALSE(f.BtnEingabe->Down());
    EXPECT_EQ(Board(f), before);
    EXPECT_TRUE(f.BtnErzeugen->isEnabled());
}

// After "Nein" at "Keine Lösung!" the entered values stay entries: they can
// be changed and cleared while the input goes on, and become givens only
// when the input ends.
TEST_F(MainWindowFixture, NeinAtKeineLoesungKeepsTheEntriesChangeable)
{
    auto &f = Make();
    f.CBGroesse->SelectByData(1);
    Answers = {Verwerfen};
    ClickEingabe();
    Select(0, 0);
    Type("1");
    Select(1, 0);
    Type("1"); // two 1s in a row: no solution
    Select(2, 2);
    Type("5");
    Answers = {mrNo};
    ClickEingabe();
    ASSERT_EQ(Shown.back().Title, "Keine Lösung!");
    ASSERT_TRUE(f.InputMode());
    for (auto [x, y] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{2, 2}})
        EXPECT_FALSE(f.Sudoku().IsGiven(x, y)) << x << "," << y;
    EXPECT_EQ(Grid().CellText(2, 2).substr(0, 2), "?E");
    Select(1, 0);
    Type(" ");
    EXPECT_EQ(f.Sudoku().GetValue(1, 0), 0);
    Select(2, 2);
    Type("7");
    EXPECT_EQ(f.Sudoku().GetValue(2, 2), 7);
    // With error highlighting, the entries are still compared with the empty
    // solution of the new puzzle.
    EXPECT_TRUE(f.Sudoku().IsWrong(2, 2));

    Answers = {mrYes};
    ClickEingabe();
    EXPECT_FALSE(f.InputMode());
    EXPECT_TRUE(f.Sudoku().IsGiven(0, 0));
    EXPECT_TRUE(f.Sudoku().IsGiven(2, 2));
    EXPECT_FALSE(f.Sudoku().IsGiven(1, 0));
}

// ---------------------------------------------------------------------------
// Completion

TEST(MainTimeTexts, SolvedAndLongTimeTexts)
{
    struct TCase {
        std::int64_t Ms;
        const char *Solved;
        const char *Long;
    };
    const TCase cases[] = {
        {42000, "42 Sekunden", "00:00:42"},
        {65000, "1 Minuten und 5 Sekunden", "00:01:05"},
        {(2 * 3600 + 3) * 1000, "2 Stunden 0 Minuten und 3 Sekunden", "02:00:03"},
        // More than a day: every hour counts.
        {(25 * 3600 + 5) * 1000LL, "25 Stunden 0 Minuten und 5 Sekunden", "25:00:05"},
        {(100 * 3600 + 61) * 1000LL, "100 Stunden 1 Minuten und 1 Sekunden", "100:01:01"},
        {999, "0 Sekunden", "00:00:00"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(TFrmMain::SolvedTimeText(c.Ms), c.Solved);
        EXPECT_EQ(TFrmMain::LongTimeText(c.Ms), c.Long);
    }
}

TEST_F(MainWindowFixture, CorrectLastValueCongratulatesWithTheTime)
{
    auto &f = Make();
    const auto start = Now;
    const auto last = FillAllButLast();
    EXPECT_TRUE(Shown.empty());
    Now = start + 65000;
    f.Timer1Timer();
    EXPECT_EQ(f.StatusBar1->Text(1), "00:01:05");
    // The last key 700 ms after the tick: message and panel tell one time.
    Now += 700;
    const auto [x, y] = last;
    Select(x, y);
    const int v = f.Sudoku().GetSolutionValue(x, y);
    Type(QString::number(v));
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Title, "Herzlichen Glückwunsch!");
    EXPECT_EQ(Shown[0].Text, "Sie haben das Sudoku in 1 Minuten und 5 Sekunden gelöst.");
    EXPECT_EQ(f.StatusBar1->Text(1), "00:01:05");
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_FALSE(f.Modified());

    // The won board keeps its values: no key changes it, no message follows.
    Shown.clear();
    Now += 60000;
    const int snapshots = f.UndoList().SnapshotCount();
    Type(" " + QString::number(v == 9 ? 1 : v + 1));
    Key(Qt::Key_Delete);
    EXPECT_EQ(f.Sudoku().GetValue(x, y), v);
    EXPECT_TRUE(Shown.empty());
    EXPECT_EQ(f.UndoList().SnapshotCount(), snapshots);
    EXPECT_EQ(f.StatusBar1->Text(1), "00:01:05");
    // "Rückgänig" opens it again (the clock stays stopped).
    f.BtnUndo->click();
    EXPECT_EQ(f.Sudoku().GetValue(x, y), 0);
    Type(QString::number(v));
    EXPECT_EQ(f.Sudoku().GetValue(x, y), v);
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Text, "Sie haben das Sudoku in 1 Minuten und 5 Sekunden gelöst.");
}

TEST_F(MainWindowFixture, WrongLastValueSwitchesOnErrorHighlighting)
{
    auto &f = Make();
    f.BtnLoesen->click();
    f.Timer1->start();
    // Make one player's cell wrong and fill it last.
    auto target = std::make_pair(-1, -1);
    for (int x = 0; x < 9 && target.first < 0; ++x)
        for (int y = 0; y < 9 && target.first < 0; ++y)
            if (!f.Sudoku().IsGiven(x, y))
                target = {x, y};
    Select(target.first, target.second);
    const int right = f.Sudoku().GetSolutionValue(target.first, target.second);
    Shown.clear();
    Type(" " + QString::number(right == 9 ? 1 : right + 1));
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Title, "Fehler!");
    EXPECT_EQ(Shown[0].Text, "Das Sudoku ist leider falsch!");
    EXPECT_TRUE(f.CBShowError->isChecked());
    EXPECT_TRUE(f.ShowErrors());
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_FALSE(f.Modified());
}

// A puzzle with two solutions: the four cells of an unavoidable rectangle
// (two rows of one band, two columns of two boxes, values a b / b a) are
// left empty.
TEST_F(MainWindowFixture, AnyRuleAbidingFullBoardIsSolved)
{
    TSudokuFeld solved(0);
    solved.Generate(30);
    const auto &s = solved.Solution();
    int x1 = -1, x2 = -1, y1 = -1, y2 = -1;
    for (int ya = 0; ya < 9 && x1 < 0; ++ya)
        for (int yb = ya + 1; yb < 9 && ya / 3 == yb / 3 && x1 < 0; ++yb)
            for (int xa = 0; xa < 9 && x1 < 0; ++xa)
                for (int xb = (xa / 3 + 1) * 3; xb < 9 && x1 < 0; ++xb)
                    if (s.GetValue(xa, ya) == s.GetValue(xb, yb) &&
                        s.GetValue(xb, ya) == s.GetValue(xa, yb)) {
                        x1 = xa, x2 = xb, y1 = ya, y2 = yb;
                    }
    ASSERT_GE(x1, 0) << "no unavoidable rectangle in this grid";
    std::string text;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y) {
            const bool hole = (x == x1 || x == x2) && (y == y1 || y == y2);
            text += hole ? "_" : ValueToText(0, true, s.GetValue(x, y));
        }
    NextPuzzle = std::make_unique<TSudokuFeld>(TSudokuFeld::CreateFromText(0, text));
    auto &f = Make();
    ASSERT_EQ(f.Sudoku().FilledCount(), 77);
    // Enter the other of the two solutions.
    const int a = f.Sudoku().GetSolutionValue(x1, y1);
    const int b = f.Sudoku().GetSolutionValue(x2, y1);
    const std::pair<std::pair<int, int>, int> entries[] = {
        {{x1, y1}, b}, {{x2, y1}, a}, {{x1, y2}, a}, {{x2, y2}, b}};
    for (auto [cell, v] : entries) {
        Select(cell.first, cell.second);
        Type(QString::number(v));
    }
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Title, "Herzlichen Glückwunsch!");
    EXPECT_FALSE(f.CBShowError->isChecked());
    EXPECT_TRUE(f.Sudoku().IsSolved());
    EXPECT_FALSE(f.Sudoku().IsWrong(x1, y1));
}

// Only the player's own entry that completes the board is congratulated:
// not the keys on a board filled by "Lösen", not the keys after a finished
// game that change nothing.
TEST_F(MainWindowFixture, OnlyTheCompletingEntryIsCongratulated)
{
    auto &f = Make();
    auto [x, y] = FirstEmpty();
    f.BtnLoesen->click();
    Select(x, y);
    const int v = f.Sudoku().GetValue(x, y);
    Type(QString::number(v) + "0x");     // no change on the full board
    Type(" " + QString::number(v));      // cleared and filled again
    Key(Qt::Key_A, Qt::ControlModifier); // a control character
    EXPECT_TRUE(Shown.empty());
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_FALSE(f.Modified());

    // A game finished by the player: one message, then none for keys that
    // change nothing.
    Answers = {Verwerfen};
    f.BtnErzeugen->click();
    for (int cx = 0; cx < 9; ++cx)
        for (int cy = 0; cy < 9; ++cy)
            if (f.Sudoku().GetValue(cx, cy) == 0) {
                Select(cx, cy);
                Type(QString::number(f.Sudoku().GetSolutionValue(cx, cy)));
            }
    ASSERT_EQ(Shown.size(), 1u);
    EXPECT_EQ(Shown[0].Title, "Herzlichen Glückwunsch!");
    Type(QString::number(f.Sudoku().GetValue(Grid().Col(), Grid().Row())) + "0");
    Select(0, 0);
    Type("5");
    EXPECT_EQ(Shown.size(), 1u);
}

// ---------------------------------------------------------------------------
// Commands: "Lösen", "Neustart", undo and bookmarks, peek

TEST_F(MainWindowFixture, LoesenThenNeustartKeepsTheClockStoppedAndTheNotes)
{
    auto &f = Make();
    f.CBShowRemarks->click();
    auto [x, y] = FirstEmpty();
    Select(x, y);
    Key(Qt::Key(Qt::Key_0 + AllowedValue(x, y)), Qt::ControlModifier);
    const auto notes = f.Sudoku().GetNotes(x, y);
    ASSERT_NE(notes, 0u);
    f.BtnLoesen->click();
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_FALSE(f.Modified());
    EXPECT_EQ(f.StatusBar1->Text(3), "81/81");
    EXPECT_TRUE(Shown.empty());
    EXPECT_FALSE(f.UndoList().IsEmpty()); // "Lösen" leaves the history

    Now += 30000;
    Answers = {mrYes};
    f.BtnRestart->click();
    EXPECT_EQ(Shown.back().Title, "Neustart?");
    EXPECT_EQ(f.Sudoku().FilledCount(), 30);
    EXPECT_EQ(f.StatusBar1->Text(1), "00:00:00");
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_EQ(f.Sudoku().GetNotes(x, y), notes);
    EXPECT_TRUE(f.UndoList().IsEmpty());
    EXPECT_FALSE(f.BtnUndo->isEnabled());

    // "Nein" changes nothing.
    Type(QString::number(f.Sudoku().GetSolutionValue(x, y)));
    Answers = {mrNo};
    f.BtnRestart->click();
    EXPECT_EQ(f.Sudoku().FilledCount(), 31);
}

TEST_F(MainWindowFixture, UndoAndBookmarkButtons)
{
    auto &f = Make();
    auto [x, y] = FirstEmpty();
    Select(x, y);
    f.BtnMerken->click();
    EXPECT_TRUE(f.BtnZurueck->isEnabled());
    EXPECT_FALSE(f.BtnUndo->isEnabled());
    const QString start = Board(f);
    Type("1");
    Type("2");
    Type("3");
    f.BtnUndo->click();
    EXPECT_EQ(f.Sudoku().GetValue(x, y), 2);
    EXPECT_EQ(f.StatusBar1->Text(3), "31/81");
    Answers = {Verwerfen};
    f.BtnZurueck->click();
    EXPECT_EQ(Shown.back().Title, "Neues Sudoku?");
    EXPECT_EQ(Board(f), start);
    EXPECT_FALSE(f.BtnUndo->isEnabled());
    EXPECT_FALSE(f.BtnZurueck->isEnabled());
    EXPECT_EQ(f.StatusBar1->Text(3), "30/81");

    // "Abbrechen" in the discard question keeps everything.
    Type("4");
    f.BtnMerken->click();
    Type("5");
    Answers = {Abbrechen};
    f.BtnZurueck->click();
    EXPECT_EQ(f.Sudoku().GetValue(x, y), 5);
    EXPECT_TRUE(f.UndoList().HasBookmarks());
}

TEST_F(MainWindowFixture, PeekTimelineAndItsCells)
{
    auto &f = Make();
    for (int round = 0; round < 5; ++round) {
        f.BtnSpingsen->click();
        EXPECT_EQ(f.PeekCountdown(), 7);
        EXPECT_TRUE(f.Timer2->isActive());
        EXPECT_EQ(f.Sudoku().GetValue(f.PeekCol(), f.PeekRow()), 0);
        EXPECT_EQ(f.PeekValue(), f.Sudoku().GetSolutionValue(f.PeekCol(), f.PeekRow()));
    }
    for (int step = 6; step >= 1; --step) {
        f.Timer2Timer();
        EXPECT_EQ(f.PeekCountdown(), step);
        EXPECT_TRUE(f.Timer2->isActive());
    }
    f.Timer2Timer();
    EXPECT_EQ(f.PeekCountdown(), 0);
    EXPECT_FALSE(f.Timer2->isActive());
    EXPECT_TRUE(f.UndoList().IsEmpty());
    EXPECT_EQ(f.Sudoku().FilledCount(), 30);

    // A full board has no cell to peek at: nothing happens.
    f.BtnLoesen->click();
    f.BtnSpingsen->click();
    EXPECT_EQ(f.PeekCountdown(), 0);
    EXPECT_FALSE(f.Timer2->isActive());
}

// ---------------------------------------------------------------------------
// Print, help

TEST_F(MainWindowFixture, PrintAndHelp)
{
    auto &f = Make();
    f.RBHard->setChecked(true);
    f.RBChars->click();
    f.BtnDrucken->click();
    ASSERT_EQ(Prints.size(), 1u);
    EXPECT_EQ(Prints[0].Size, 0);
    EXPECT_EQ(Prints[0].Level, 3);
    EXPECT_EQ(Prints[0].Letters, 1);

    f.BtnHilfe->click();
    ASSERT_NE(f.HelpWindow(), nullptr);
    EXPECT_TRUE(f.HelpWindow()->isVisible());
    EXPECT_EQ(f.HelpWindow()->CurrentAnchor(), "topic0");
    Grid().setFocus();
    Key(Qt::Key_F1);
    EXPECT_EQ(f.HelpWindow()->CurrentAnchor(), "topic2");
}

// Help opened from a dialog that is modal to the main window (the print
// dialog) takes clicks while the dialog stays open; the main window does not.
TEST_F(MainWindowFixture, HelpTakesInputWhileADialogIsModalToTheWindow)
{
    auto &f = Make();
    QDialog dialog(&f);
    dialog.setWindowModality(Qt::WindowModal);
    TPressCounter help, main;
    QTimer::singleShot(0, [&] {
        f.ShowHelp(20);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(f.HelpWindow()));
        f.HelpWindow()->windowHandle()->installEventFilter(&help);
        f.windowHandle()->installEventFilter(&main);
        QTest::mouseClick(f.HelpWindow()->windowHandle(), Qt::LeftButton, {}, QPoint(40, 40));
        QTest::mouseClick(f.windowHandle(), Qt::LeftButton, {}, QPoint(40, 40));
        dialog.accept();
    });
    dialog.exec();
    EXPECT_EQ(f.HelpWindow()->CurrentAnchor(), "topic20");
    EXPECT_EQ(help.Count, 1);
    EXPECT_EQ(main.Count, 0);
}

// ---------------------------------------------------------------------------
// Re-entry while this thread searches

// Closing during the work is allowed and cancels it (MainWorkTest.cpp).
TEST_F(MainWindowFixture, NoCommandOrKeyRunsDuringASearch)
{
    auto &f = Make();
    f.BtnLoesen->click(); // no questions
    auto [gx, gy] = FirstGiven();
    (void)gx;
    (void)gy;
    Select(0, 0);
    const int takesBefore = Takes;
    bool posted = false;
    f.Seams.TakePuzzle = [&](TSizeIndex size, int level) {
        ++Takes;
        if (!posted) {
            posted = true;
            // What a user might do while the puzzle is being made.
            QCoreApplication::postEvent(
                &Grid(), new QKeyEvent(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " "));
            QMetaObject::invokeMethod(f.BtnErzeugen, "click", Qt::QueuedConnection);
        }
        auto doc = std::make_unique<TSudokuFeld>(size);
        doc->Generate(GivenCounts[size][level]); // calls the process hook
        for (int i = 0; i < 5; ++i)
            GetProcessHook()();
        return doc;
    };
    f.BtnErzeugen->click();
    EXPECT_EQ(Takes, takesBefore + 1);
    EXPECT_TRUE(f.isVisible());
    EXPECT_FALSE(f.Busy());
    EXPECT_EQ(f.Sudoku().FilledCount(), 30);
    EXPECT_TRUE(f.UndoList().IsEmpty());
    EXPECT_EQ(Stops, 0);
}

TEST_F(MainWindowFixture, FailedTakeKeepsPuzzleAndHistory)
{
    auto &f = Make();
    auto [x, y] = FirstEmpty();
    Select(x, y);
    Type("1");
    const QString board = Board(f);
    f.Seams.TakePuzzle = [](TSizeIndex, int) -> std::unique_ptr<TSudokuFeld> {
        throw std::runtime_error("kaputt");
    };
    Answers = {Verwerfen};
    f.BtnErzeugen->click();
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0], "kaputt");
    EXPECT_EQ(Board(f), board);
    EXPECT_EQ(f.UndoList().SnapshotCount(), 1);
    EXPECT_FALSE(f.Busy());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
