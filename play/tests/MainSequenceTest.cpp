// SPDX-License-Identifier: GPL-3.0-or-later
// Sequences of commands on the main window, checking after every step what
// the player can see: the unsaved-progress flag, the solving clock, the undo
// and bookmark buttons, the filled-cells panel, the history and the board.
#include "MainTestSupport.h"

#include <QImage>
#include <QKeyEvent>

#include <functional>

namespace
{
constexpr int Verwerfen = 2;

// The state after one step of the play sequence.
struct TPlayExpected {
    bool Modified;
    bool Clock;
    bool Undo;
    bool Zurueck;
    const char *Filled;
};

struct TPlayStep {
    const char *Name;
    std::function<void()> Act;
    TPlayExpected Expected;
};

// The state after one step of an undo and bookmark script: the value of the
// cell being typed into, the history length and the number of bookmarks.
struct TUndoExpected {
    int Value;
    int Snapshots;
    int Bookmarks;
};
} // namespace

TEST_F(MainWindowFixture, ModifiedClockAndButtonsAfterEachCommand)
{
    auto &f = Make();
    f.CBShowRemarks->click();
    const auto [x, y] = FirstEmpty();
    Select(x, y);
    const int v = f.Sudoku().GetSolutionValue(x, y);
    int note = 0;
    for (int n = 1; n <= 9 && note == 0; ++n)
        if (n != v && f.Sudoku().IsAllowed(x, y, n))
            note = n;
    ASSERT_GT(note, 0);
    const std::string file = Temp.filePath("seq.qrt").toStdString();
    const auto save = [&] {
        SaveName = file;
        f.BtnSpeichern->click();
    };

    const TPlayStep steps[] = {
        {"start", [] {}, {true, true, false, false, "30/81"}},
        {"Speichern", save, {false, true, false, false, "30/81"}},
        {"Ctrl+note",
         [&] { Key(Qt::Key(Qt::Key_0 + note), Qt::ControlModifier); },
         {false, true, true, false, "30/81"}},
        {"Merken", [&] { f.BtnMerken->click(); }, {false, true, true, true, "30/81"}},
        {"value", [&] { Type(QString::number(v)); }, {true, true, true, true, "31/81"}},
        {"Speichern again", save, {false, true, true, true, "31/81"}},
        {"space clears", [&] { Type(" "); }, {false, true, true, true, "30/81"}},
        {"zero", [&] { Type("0"); }, {false, true, true, true, "30/81"}},
        {"Alt+digit carries no value",
         [&] { Key(Qt::Key(Qt::Key_0 + v), Qt::AltModifier); },
         {false, true, true, true, "30/81"}},
        {"Rückgänig", [&] { f.BtnUndo->click(); }, {false, true, true, true, "30/81"}},
        {"Spingsen", [&] { f.BtnSpingsen->click(); }, {false, true, true, true, "30/81"}},
        // Unmodified: no question; back to the state right after the note.
        {"Zurück", [&] { f.BtnZurueck->click(); }, {false, true, true, false, "30/81"}},
        {"Neustart",
         [&] {
             Answers = {mrYes};
             f.BtnRestart->click();
         },
         {false, true, false, false, "30/81"}},
        {"Lösen", [&] { f.BtnLoesen->click(); }, {false, false, false, false, "81/81"}},
        {"Laden",
         [&] {
             OpenName = file;
             f.BtnLaden->click();
         },
         {false, false, false, false, "31/81"}},
        {"Neustart after Lösen",
         [&] {
             Answers = {mrYes};
             f.BtnRestart->click();
         },
         {false, false, false, false, "30/81"}},
        {"value with the clock stopped",
         [&] {
             Select(x, y);
             Type(QString::number(v));
         },
         {true, false, true, false, "31/81"}},
        {"Eingabe",
         [&] {
             Answers = {Verwerfen};
             ClickEingabe();
         },
         {true, false, false, false, "0/81"}},
        {"value in input mode",
         [&] {
             Select(0, 0);
             Type("5");
         },
         {true, false, true, false, "1/81"}},
        {"Eingabe released", [&] { ClickEingabe(); }, {true, true, false, false, "1/81"}},
    };
    for (const auto &step : steps) {
        const std::int64_t before = f.StartTimeMs();
        Now += 1000;
        step.Act();
        SCOPED_TRACE(step.Name);
        EXPECT_EQ(f.Modified(), step.Expected.Modified);
        EXPECT_EQ(f.Timer1->isActive(), step.Expected.Clock);
        EXPECT_EQ(f.BtnUndo->isEnabled(), step.Expected.Undo);
        EXPECT_EQ(f.BtnZurueck->isEnabled(), step.Expected.Zurueck);
        EXPECT_EQ(f.StatusBar1->Text(3), step.Expected.Filled);
        EXPECT_TRUE(Answers.empty()); // every expected question was asked
        const std::string name = step.Name;
        if (name.rfind("Neustart", 0) == 0 || name == "Laden") {
            EXPECT_EQ(f.StartTimeMs(), Now);
            EXPECT_EQ(f.StatusBar1->Text(1), "00:00:00");
        } else if (name != "Eingabe released") {
            EXPECT_EQ(f.StartTimeMs(), before);
        }
    }
    // Only "Eingabe" (with progress) asked the discard question.
    int discardQuestions = 0;
    for (const auto &d : Shown)
        discardQuestions += d.Title == "Neues Sudoku?";
    EXPECT_EQ(discardQuestions, 1);
    EXPECT_TRUE(f.Sudoku().IsGiven(0, 0));
}

TEST_F(MainWindowFixture, UndoAndBookmarkScripts)
{
    // Digits: the value typed into the cell; M = "Merken", U = "Rückgänig",
    // Z = "Zurück" (its discard question answered with "&Verwerfen").
    struct TScript {
        const char *Keys;
        std::vector<TUndoExpected> After;
    };
    const TScript scripts[] = {
        // A bookmark on an empty history leads back to the start.
        {"M123Z", {{0, 0, 1}, {1, 1, 1}, {2, 2, 1}, {3, 3, 1}, {0, 0, 0}}},
        // Two bookmarks, newest first.
        {"M12M3ZZ", {{0, 0, 1}, {1, 1, 1}, {2, 2, 1}, {2, 2, 2}, {3, 3, 2}, {2, 2, 1}, {0, 0, 0}}},
        // "Zurück" at once: nothing changes but the bookmark is gone.
        {"1MZ", {{1, 1, 0}, {1, 1, 1}, {1, 1, 0}}},
        // Undo back to the bookmarked state keeps the bookmark; one more
        // step drops it.
        {"1M2UU", {{1, 1, 0}, {1, 1, 1}, {2, 2, 1}, {1, 1, 1}, {0, 0, 0}}},
        // Equal bookmarks are dropped one undo step each.
        {"12MM3UUU",
         {{1, 1, 0}, {2, 2, 0}, {2, 2, 1}, {2, 2, 2}, {3, 3, 2}, {2, 2, 2}, {1, 1, 1}, {0, 0, 0}}},
        // Undo on an empty history does nothing.
        {"U", {{0, 0, 0}}},
    };
    auto &f = Make();
    for (const auto &script : scripts) {
        Answers = {Verwerfen};
        f.BtnErzeugen->click();
        const auto [x, y] = FirstEmpty();
        Select(x, y);
        const QString start = QString::fromStdString(f.Sudoku().GetAsText());
        std::size_t i = 0;
        for (const char *k = script.Keys; *k; ++k, ++i) {
            switch (*k) {
            case 'M':
                f.BtnMerken->click();
                break;
            case 'U':
                // On an empty history the button is disabled; the command
                // itself must then do nothing either.
                if (f.BtnUndo->isEnabled())
                    f.BtnUndo->click();
                else
                    f.BtnUndoClick();
                break;
            case 'Z':
                Answers = {Verwerfen};
                f.BtnZurueck->click();
                break;
            default:
                Type(QString(QLatin1Char(*k)));
            }
            SCOPED_TRACE(std::string(script.Keys) + " step " + std::to_string(i));
            ASSERT_LT(i, script.After.size());
            const auto &e = script.After[i];
            EXPECT_EQ(f.Sudoku().GetValue(x, y), e.Value);
            EXPECT_EQ(f.UndoList().SnapshotCount(), e.Snapshots);
            EXPECT_EQ(static_cast<int>(f.UndoList().Bookmarks().size()), e.Bookmarks);
            EXPECT_EQ(f.BtnUndo->isEnabled(), e.Snapshots > 0);
            EXPECT_EQ(f.BtnZurueck->isEnabled(), e.Bookmarks > 0);
            EXPECT_EQ(f.StatusBar1->Text(3), e.Value ? "31/81" : "30/81");
            EXPECT_TRUE(f.Modified()); // undo and bookmarks leave it set
            if (e.Value == 0) {
                EXPECT_EQ(QString::fromStdString(f.Sudoku().GetAsText()), start);
            }
        }
        EXPECT_EQ(i, script.After.size());
    }
}

namespace
{
// Pixels of Colour inside Rect of Image.
int CountColour(const QImage &image, const QRect &rect, QColor colour)
{
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            n += image.pixelColor(x, y) == colour;
    return n;
}
} // namespace

TEST_F(MainWindowFixture, PeekBlinksGreenAndLimeThenEnds)
{
    auto &f = Make();
    const QColor green(0, 128, 0);
    const QColor lime(0, 255, 0);
    f.BtnSpingsen->click();
    const QRect cell = Grid().CellRect(f.PeekCol(), f.PeekRow());
    const QRect board = Grid().rect();
    for (int countdown = 7; countdown >= 0; --countdown) {
        SCOPED_TRACE(countdown);
        ASSERT_EQ(f.PeekCountdown(), countdown);
        const QImage image = Grid().grab().toImage();
        const QColor shown = countdown % 2 == 1 ? green : lime;
        const QColor other = countdown % 2 == 1 ? lime : green;
        if (countdown > 0) {
            EXPECT_GT(CountColour(image, cell, shown), 10);
            EXPECT_EQ(CountColour(image, cell, other), 0);
            // Nowhere else on the board.
            EXPECT_EQ(CountColour(image, board, shown), CountColour(image, cell, shown));
        } else {
            EXPECT_EQ(CountColour(image, board, green), 0);
            EXPECT_EQ(CountColour(image, board, lime), 0);
        }
        if (countdown > 0)
            f.Timer2Timer();
    }
    EXPECT_FALSE(f.Timer2->isActive());
    EXPECT_EQ(f.Sudoku().GetValue(f.PeekCol(), f.PeekRow()), 0);
}
