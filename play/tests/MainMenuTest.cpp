// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's menu bar and actions: every command is reachable from
// the menu with a text and keys of its own, and does what its button, key
// or popup entry does; the board keeps its note keys; the client area below
// the menu bar is the described window; the kind of the board in the title,
// the status bar and "Eindeutig lösbar".
#include "CellPopup.h"
#include "MainActions.h"
#include "MainTestSupport.h"
#include "Settings.h"
#include "StatisticsWindow.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QSet>

#include <functional>

namespace
{
// Queued into the fixture's Answers before any command that may ask about the current board, so
// both ways of a row and every later step get the same reply.
constexpr int Verwerfen = 2;

// Reads the whole settings file; if it cannot be opened, for example after it was removed, the
// result is an empty array, so a missing file compares like an empty one.
QByteArray SettingsBytes()
{
    QFile file(SettingsFilePath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every action of a menu and of its submenus.
void Collect(const QMenu &menu, QList<QAction *> &into)
{
    // Descends into submenus and skips separators; an action that only opens a submenu is not
    // itself collected, so only leaf commands count as reachable.
    for (QAction *a : menu.actions()) {
        if (a->menu())
            Collect(*a->menu(), into);
        else if (!a->isSeparator())
            into << a;
    }
}

// Fixture whose MakeMenuWindow builds the main window with the clipboard seams replaced, so copy
// and paste touch only Clipboard and ClipboardReads. Assigning a new window to Form destroys any
// earlier one. The window is shown, exposed and activated so that key clicks reach it.
class MainMenuTest : public MainWindowFixture
{
  protected:
    TFrmMain &MakeMenuWindow()
    {
        TFrmMain::TSeams s = Seams();
        // Reads are only counted and return an empty string, so pasting is observable without any
        // text reaching the board.
        s.ReadClipboard = [this] {
            ++ClipboardReads;
            return QString();
        };
        // Each write replaces the captured text; only the last copy is kept.
        s.WriteClipboard = [this](const QString &text) { Clipboard = text; };
        Form = std::make_unique<TFrmMain>(s);
        Form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
        Form->activateWindow();
        return *Form;
    }
    // MakeMenuWindow does not reset these; the row test clears them before each fresh window.
    QString Clipboard;
    int ClipboardReads = 0;
};
} // namespace

// Checks that the menu bar has the five top menus in order. Every action of the actions set must
// have a text and be reachable through the menus. No shortcut may be shared, compared by its
// string form, so two sequences that print alike count as one.
TEST_F(MainMenuTest, EveryActionIsInTheMenuWithATextAndKeysOfItsOwn)
{
    auto &f = MakeMenuWindow();
    ASSERT_NE(f.MenuBar(), nullptr);
    ASSERT_TRUE(f.MenuBarShown());
    QStringList titles;
    QList<QAction *> reachable;
    for (QAction *top : f.MenuBar()->actions()) {
        titles << top->text();
        ASSERT_NE(top->menu(), nullptr);
        Collect(*top->menu(), reachable);
    }
    EXPECT_EQ(titles, QStringList({"&Spiel", "&Bearbeiten", "A&nsicht", "&Art", "&Hilfe"}));
    QSet<QString> keys;
    for (QAction *a : f.Actions()->All()) {
        SCOPED_TRACE(a->text().toStdString());
        EXPECT_FALSE(a->text().isEmpty());
        EXPECT_TRUE(reachable.contains(a));
        for (const QKeySequence &k : a->shortcuts()) {
            EXPECT_FALSE(keys.contains(k.toString())) << k.toString().toStdString();
            keys.insert(k.toString());
        }
    }
    // The desktop's usual keys, and the kind menu's Alt+A, which is no
    // action's.
    for (const char *k : {"Ctrl+N", "Ctrl+O", "Ctrl+S", "Ctrl+P", "Ctrl+Q", "Ctrl+Z", "Ctrl+Y",
                          "Ctrl+Shift+Z", "Ctrl+M", "F11", "F1", "F2", "F3", "F4", "F6"})
        EXPECT_TRUE(keys.contains(QString::fromLatin1(k))) << k;
    // The kind menu's title "&Art" underlines A, so its Alt+A must stay free of any action's
    // shortcut.
    EXPECT_FALSE(keys.contains(QStringLiteral("Alt+A")));
    // Within a menu no two entries share their underlined letter.
    for (QAction *top : f.MenuBar()->actions()) {
        QSet<QChar> letters;
        for (QAction *a : top->menu()->actions()) {
            // Only the first '&' of an entry is read; entries without one are skipped.
            const qsizetype amp = a->text().indexOf(QLatin1Char('&'));
            if (amp < 0)
                continue;
            // Compared in lower case, so "&S" and "&s" in one menu would count as a clash.
            const QChar letter = a->text().at(amp + 1).toLower();
            EXPECT_FALSE(letters.contains(letter)) << a->text().toStdString();
            letters.insert(letter);
        }
    }
}

// Each row: a command done once through its action and once through its
// button, key or popup entry on a fresh window; what the window shows
// afterwards is the same.
TEST_F(MainMenuTest, ActionsDoWhatTheirButtonsKeysAndPopupEntriesDo)
{
    using TForm = TFrmMain;
    // Name labels the trace and selects the redo case; Action picks the QAction from the window's
    // actions; Other does the same command another way; Outcome turns the resulting window into a
    // string for comparison.
    struct TRow {
        const char *Name;
        std::function<QAction *(TMainActions &)> Action;
        std::function<void(TForm &)> Other;
        std::function<std::string(TForm &)> Outcome;
    };
    // Panel 3's text shows the effect of undo and redo, so those rows compare it.
    auto filled = [](TForm &f) { return f.StatusBar1->Text(3).toStdString(); };
    // Sends the key combination to the grid, so shortcuts are tested as the board widget receives
    // them.
    auto key = [this](QKeyCombination k) {
        return [this, k](TForm &) { QTest::keyClick(&Grid(), k.key(), k.keyboardModifiers()); };
    };
    // Opens the popup on the first empty cell and clicks the command's button; a failed ASSERT
    // here only leaves the lambda, and the differing outcome then shows it.
    auto popup = [this](TCellPopup::TCommand command) {
        return [this, command](TForm &f) {
            const auto [x, y] = FirstEmpty();
            f.SGFieldCellPopup(x, y);
            ASSERT_NE(f.CellPopup(), nullptr);
            ASSERT_NE(f.CellPopup()->CommandButton(command), nullptr);
            f.CellPopup()->CommandButton(command)->click();
        };
    };
    // Erzeugen appears twice, once against Ctrl+N and once against its button; both compare how
    // many boards were taken.
    const TRow rows[] = {
        {"Erzeugen", [](TMainActions &a) { return a.Erzeugen; }, key(Qt::CTRL | Qt::Key_N),
         [this](TForm &) { return std::to_string(Takes); }},
        {"Erzeugen (Knopf)", [](TMainActions &a) { return a.Erzeugen; },
         [](TForm &f) { f.BtnErzeugen->click(); },
         [this](TForm &) { return std::to_string(Takes); }},
        {"Rückgängig", [](TMainActions &a) { return a.Rueckgaengig; }, key(Qt::CTRL | Qt::Key_Z),
         filled},
        {"Wiederholen", [](TMainActions &a) { return a.Wiederholen; },
         key(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), filled},
        {"Laden", [](TMainActions &a) { return a.Laden; }, key(Qt::CTRL | Qt::Key_O),
         [this](TForm &) { return std::to_string(OpenFolders.size()); }},
        {"Speichern", [](TMainActions &a) { return a.Speichern; }, key(Qt::CTRL | Qt::Key_S),
         [this](TForm &) { return std::to_string(SaveFolders.size()); }},
        {"Drucken", [](TMainActions &a) { return a.Drucken; }, key(Qt::CTRL | Qt::Key_P),
         [this](TForm &) { return std::to_string(Prints.size()); }},
        {"Kopieren", [](TMainActions &a) { return a.Kopieren; }, key(Qt::CTRL | Qt::Key_C),
         [this](TForm &) { return Clipboard.toStdString(); }},
        {"Spielstand kopieren", [](TMainActions &a) { return a.SpielstandKopieren; },
         key(Qt::CTRL | Qt::SHIFT | Qt::Key_Insert),
         [this](TForm &) { return Clipboard.toStdString(); }},
        {"Einfügen", [](TMainActions &a) { return a.Einfuegen; },
         popup(TCellPopup::TCommand::Paste),
         [this](TForm &) { return std::to_string(ClipboardReads); }},
        {"Tipp", [](TMainActions &a) { return a.Tipp; }, popup(TCellPopup::TCommand::Hint),
         [](TForm &f) { return std::string(f.Game().ShownHint() ? "Tipp" : "-"); }},
        {"Notizen ausfüllen", [](TMainActions &a) { return a.NotizenAusfuellen; },
         key(QKeyCombination(Qt::Key_F3)),
         [](TForm &f) {
             // Every cell's note mask, x outer and y inner, each followed by a comma; a 9 x 9
             // board gives 81 numbers.
             std::string notes;
             for (int x = 0; x < f.Sudoku().FSize; ++x)
                 for (int y = 0; y < f.Sudoku().FSize; ++y)
                     notes += std::to_string(f.Sudoku().GetNotes(x, y)) + ",";
             return notes;
         }},
        {"Pause", [](TMainActions &a) { return a.Pause; }, key(QKeyCombination(Qt::Key_F4)),
         [](TForm &f) { return std::string(f.Game().Paused() ? "Pause" : "-"); }},
        {"Statistik", [](TMainActions &a) { return a.Statistik; },
         popup(TCellPopup::TCommand::Statistics),
         [](TForm &f) {
             // "1" only when the statistics window exists and is visible; no window counts as "0".
             return std::string(f.StatisticsWindow() && f.StatisticsWindow()->isVisible() ? "1"
                                                                                          : "0");
         }},
        {"Notizen erlauben", [](TMainActions &a) { return a.NotizenAnzeigen; },
         [](TForm &f) { f.CBShowRemarks->click(); },
         [](TForm &f) { return std::to_string(f.NotesAllowed()); }},
        {"Buchstaben", [](TMainActions &a) { return a.Buchstaben; },
         [](TForm &f) { f.RBChars->click(); },
         [](TForm &f) { return std::to_string(f.Letters()); }},
        {"Bereich", [](TMainActions &a) { return a.Bereich; },
         popup(TCellPopup::TCommand::HighlightUnits),
         [](TForm &f) { return std::to_string(f.HighlightUnits()); }},
        {"Eingabe", [](TMainActions &a) { return a.Eingabe; }, [this](TForm &) { ClickEingabe(); },
         [](TForm &f) {
             // Input mode and the button's down state side by side, so both must change together,
             // e.g. "11".
             return std::to_string(f.InputMode()) + std::to_string(f.BtnEingabe->Down());
         }},
        {"Merken", [](TMainActions &a) { return a.Merken; }, [](TForm &f) { f.BtnMerken->click(); },
         [](TForm &f) { return std::to_string(f.UndoList().Bookmarks().size()); }},
        {"Menüleiste", [](TMainActions &a) { return a.Menueleiste; }, key(Qt::CTRL | Qt::Key_M),
         [](TForm &f) {
             // Shown flag, client height and settings file joined, so both ways must hide the bar,
             // keep the client height and write the same settings.
             return std::to_string(f.MenuBarShown()) + " " +
                    std::to_string(f.ClientSize().height()) + " " + SettingsBytes().toStdString();
         }},
    };
    // Each row runs twice on a fresh window: way 0 triggers the action, way 1 uses the other
    // route.
    for (const TRow &row : rows) {
        SCOPED_TRACE(row.Name);
        std::string outcome[2];
        for (int way = 0; way < 2; ++way) {
            // Counters and captured clipboard text are cleared so nothing from the previous way
            // leaks into this outcome.
            Takes = 0;
            OpenFolders.clear();
            SaveFolders.clear();
            Prints.clear();
            Clipboard.clear();
            ClipboardReads = 0;
            // The old window goes before the settings file is removed, so the new window starts
            // without a settings file.
            Form.reset();
            QFile::remove(SettingsFilePath());
            // The same seed on both ways gives both windows the same board.
            SetRandomSeed(4711);
            auto &f = MakeMenuWindow();
            // Cleared again after the window exists, so only boards taken by the command itself
            // are counted.
            Takes = 0;
            // Something to take back and bring back again.
            const auto [x, y] = FirstEmpty();
            Select(x, y);
            Type(QString::number(f.Sudoku().GetSolutionValue(x, y)));
            if (std::string(row.Name) == "Wiederholen")
                f.BtnUndo->click();
            Answers = {Verwerfen};
            QAction *action = row.Action(*f.Actions());
            ASSERT_NE(action, nullptr);
            if (way == 0)
                action->trigger();
            else
                row.Other(f);
            outcome[way] = row.Outcome(f);
        }
        EXPECT_EQ(outcome[0], outcome[1]);
    }
}

// Turns notes on, then checks that Ctrl+C sets note 3 only where that value is allowed and copies
// otherwise; note n is bit n, so note 3 is mask 8.
TEST_F(MainMenuTest, TheBoardKeepsItsNoteKeysAndCopiesWhereNoNoteIsTaken)
{
    auto &f = MakeMenuWindow();
    f.CBShowRemarks->click();
    const auto [x, y] = FirstEmpty();
    Select(x, y);
    const bool three = f.Sudoku().IsAllowed(x, y, 3);
    // Ctrl+C is note 3 where the cell takes it, a copy elsewhere.
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(bool(f.Sudoku().GetNotes(x, y) & (1u << 3)), three);
    EXPECT_EQ(Clipboard.isEmpty(), three);
    // The menu names Ctrl+Insert for copying while notes are on.
    f.Actions()->Update();
    EXPECT_EQ(f.Actions()->Kopieren->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Insert));
    // On a given nothing is a note: Ctrl+C copies.
    const auto [gx, gy] = FirstGiven();
    Select(gx, gy);
    Clipboard.clear();
    Key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(Clipboard.isEmpty());

    // 16 x 16 with notes: Ctrl+N is note 14, not a new puzzle.
    f.CBGroesse->SetItemIndex(2);
    f.CBGroesseChange();
    Answers = {Verwerfen};
    f.BtnErzeugen->click();
    ASSERT_EQ(f.SizeIndex(), 2);
    const auto [ex, ey] = FirstEmpty();
    Select(ex, ey);
    const int takes = Takes;
    const bool fourteen = f.Sudoku().IsAllowed(ex, ey, 14);
    Answers = {Verwerfen};
    Key(Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(bool(f.Sudoku().GetNotes(ex, ey) & (1u << 14)), fourteen);
    // Ctrl+N sets bit 14 (mask 16384) when 14 is allowed; otherwise it takes a new board, raising
    // Takes by exactly one.
    EXPECT_EQ(Takes, takes + (fourteen ? 0 : 1));
}

// Pins the layout: client 575 by 483 below the menu bar, grid at 4,4, and a 19-high status bar at
// the client's bottom, so its top is 483 - 19 = 464.
TEST_F(MainMenuTest, TheClientAreaBelowTheMenuBarIsTheDescribedWindow)
{
    auto &f = MakeMenuWindow();
    const int menu = f.MenuBar()->height();
    EXPECT_GT(menu, 0);
    EXPECT_EQ(f.ClientSize(), QSize(575, 483));
    EXPECT_EQ(f.size(), QSize(575, 483 + menu));
    EXPECT_EQ(f.Client()->geometry(), QRect(0, menu, 575, 483));
    EXPECT_EQ(Grid().pos(), QPoint(4, 4));
    EXPECT_EQ(f.StatusBar1->geometry(), QRect(0, 483 - 19, 575, 19));
    // Hidden: the window loses the menu bar's height; the client stays.
    QTest::keyClick(&Grid(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_FALSE(f.MenuBarShown());
    EXPECT_EQ(f.size(), QSize(575, 483));
    EXPECT_EQ(f.ClientSize(), QSize(575, 483));
    EXPECT_EQ(SettingsBytes(), "Eindeutig=0\nMenüleiste=0\n");
    // Kept for the next start; every key still works.
    Form.reset();
    auto &g = MakeMenuWindow();
    EXPECT_FALSE(g.MenuBarShown());
    EXPECT_EQ(g.size(), QSize(575, 483));
    QTest::keyClick(&Grid(), Qt::Key_M, Qt::ControlModifier);
    EXPECT_TRUE(g.MenuBarShown());
    EXPECT_EQ(g.ClientSize(), QSize(575, 483));
    EXPECT_EQ(SettingsBytes(), "Eindeutig=0\n");
}

// Choosing Killer through the menu bar also checks the kind menu's entry and forces "Eindeutig
// lösbar" on and disabled, yet only the player's own unchecked choice is written to the settings.
TEST_F(MainMenuTest, TheKindOfTheBoardIsInTheTitleTheStatusBarAndTheUniqueChoice)
{
    auto &f = MakeMenuWindow();
    const QString title = f.windowTitle();
    EXPECT_EQ(f.StatusBar1->Text(TFrmMain::KindPanel), "Klassisch");
    EXPECT_TRUE(f.CBEindeutig->isEnabled());
    EXPECT_FALSE(f.CBEindeutig->isChecked());
    ASSERT_EQ(f.Actions()->Arten.size(), 4);
    // The menu bar's "Art" and the kind menu are one choice.
    f.Actions()->Arten[3]->trigger();
    EXPECT_EQ(f.ChosenVariant(), TVariant::Killer);
    EXPECT_TRUE(f.MnVariante->actions()[3]->isChecked());
    EXPECT_TRUE(f.CBEindeutig->isChecked());
    EXPECT_FALSE(f.CBEindeutig->isEnabled());
    EXPECT_TRUE(f.Actions()->Eindeutig->isChecked());
    EXPECT_FALSE(f.Actions()->Eindeutig->isEnabled());
    EXPECT_EQ(f.RBMiddle->text(), "Mittel (Regel der 45, Paare)");
    // Only the player's choice is written, not the shown check.
    EXPECT_EQ(SettingsBytes(), "Eindeutig=0\nVariante=killer\n");
    // A new board is needed before the title and status panel name the new kind.
    Answers = {Verwerfen};
    f.BtnErzeugen->click();
    ASSERT_TRUE(f.Sudoku().Rules().HasCages());
    EXPECT_EQ(f.windowTitle(), title + QStringLiteral(" – Killer-Sudoku"));
    EXPECT_EQ(f.StatusBar1->Text(TFrmMain::KindPanel), "Killer-Sudoku");
    // Every text of the status bar whole.
    for (int i : {0, 2, TFrmMain::KindPanel})
        EXPECT_TRUE(f.StatusBar1->Fits(i, f.StatusBar1->Text(i))) << i;
    EXPECT_TRUE(f.StatusBar1->Fits(TFrmMain::KindPanel, QStringLiteral("Puzzle-Sudoku")));
    // Back to classic: the player's own choice returns; the board stays a
    // Killer-Sudoku until the next one.
    f.Actions()->Arten[0]->trigger();
    EXPECT_TRUE(f.CBEindeutig->isEnabled());
    EXPECT_FALSE(f.CBEindeutig->isChecked());
    EXPECT_EQ(f.StatusBar1->Text(TFrmMain::KindPanel), "Killer-Sudoku");
    // In input mode the kinds cannot be chosen.
    Answers = {Verwerfen};
    // In input mode both choosing a kind and taking a new board are disabled, and the Eingabe
    // action shows as checked.
    ClickEingabe();
    ASSERT_TRUE(f.InputMode());
    EXPECT_FALSE(f.Actions()->Arten[1]->isEnabled());
    EXPECT_FALSE(f.Actions()->Erzeugen->isEnabled());
    EXPECT_TRUE(f.Actions()->Eingabe->isChecked());
}
