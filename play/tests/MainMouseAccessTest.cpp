// SPDX-License-Identifier: GPL-3.0-or-later
// Playing with the mouse (the popup of a cell), redo, the board for screen
// readers and the way through the window without a mouse.
#include "MainTestSupport.h"

#include "BoardAccessible.h"
#include "CellPopup.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QContextMenuEvent>
#include <QFile>

#include <sstream>

namespace
{
constexpr int Verwerfen = 2;

std::string Stream(const TSudokuFeld &doc)
{
    std::ostringstream s(std::ios::binary);
    doc.SaveToStream(s);
    return s.str();
}

// The key of a value or note: a digit up to 9, else its letter.
Qt::Key ValueKey(int v)
{
    return v <= 9 ? Qt::Key(Qt::Key_0 + v) : Qt::Key(Qt::Key_A + v - 1);
}

// What a play leaves behind, for comparing two ways of playing.
struct TOutcome {
    std::string Board;
    std::vector<std::string> Snapshots;
    bool Modified;
    QString Filled;
    int Beeps;
    bool operator==(const TOutcome &) const = default;
};
} // namespace

class MouseAccessTest : public MainWindowFixture
{
  protected:
    // Shows Doc (a copy) on the board of a fresh window, with the options.
    void Show(const TSudokuFeld &doc, bool letters, bool notes)
    {
        if (!Form)
            Make();
        Form->CBGroesse->SelectByData(doc.FSizeIndex);
        NextPuzzle = std::make_unique<TSudokuFeld>(doc);
        Answers = {Verwerfen};
        Form->BtnErzeugen->click();
        (letters ? Form->RBChars : Form->RBDigits)->click();
        if (Form->CBShowRemarks->isChecked() != notes)
            Form->CBShowRemarks->click();
        Answers.clear();
    }

    // A right-click on cell (X, Y) through the window, as the platform
    // delivers it: the press selects the cell and asks for the context menu.
    TCellPopup *RightClick(int x, int y)
    {
        const QPoint at = Grid().mapTo(Form.get(), Grid().CellRect(x, y).center());
        QTest::mouseClick(Form->windowHandle(), Qt::RightButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
        return Form->CellPopup();
    }

    // A left click through the window, where an open popup sees it.
    void ClickInWindow(QWidget *w)
    {
        QTest::mouseClick(Form->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          w->mapTo(Form.get(), w->rect().center()));
        QCoreApplication::processEvents();
    }

    void Choose(QAbstractButton *button)
    {
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        QCoreApplication::processEvents();
    }

    TOutcome Outcome() const
    {
        return {Stream(Form->Sudoku()), Form->UndoList().Snapshots(), Form->Modified(),
                Form->StatusBar1->Text(3), Beeps};
    }

    // The values that may be noted in (X, Y), the largest first.
    std::vector<int> NoteValues(int x, int y) const
    {
        std::vector<int> values;
        for (int v = Form->Sudoku().FSize; v >= 1; --v)
            if (Form->Sudoku().IsAllowed(x, y, v))
                values.push_back(v);
        return values;
    }
};

// ---------------------------------------------------------------------------
// The popup

// Notes and a value chosen in the popup leave exactly what the keys leave:
// the same board, the same history, the same flags.
TEST_F(MouseAccessTest, PopupChoicesEqualTheMatchingKeys)
{
    struct TCase {
        TSizeIndex Size;
        bool Letters;
        bool FirstOne;   // the cell holds a 1 typed before the popup's value
        int Value;       // 0: the solution value
        const char *Key; // the matching key of the value
    };
    const TCase cases[] = {
        {0, false, false, 0, nullptr},
        {2, true, false, 14, "N"},
        {2, false, false, 16, "P"},
        // "2" in the popup is 2, as "B" is; the key "2" would make it 12.
        {1, false, true, 2, "B"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(int(c.Size));
        TSudokuFeld doc(c.Size);
        doc.Generate(GivenCounts[c.Size][1]);

        TOutcome outcomes[2];
        for (const bool popup : {true, false}) {
            Show(doc, c.Letters, true);
            Beeps = 0;
            auto [x, y] = FirstEmpty();
            const auto notes = NoteValues(x, y);
            ASSERT_GE(notes.size(), 2u);
            const int n1 = notes[0];
            const int n2 = notes[1];
            Select(x, y);
            const int v = c.Value ? c.Value : Form->Sudoku().GetSolutionValue(x, y);
            if (c.FirstOne)
                Type("1");
            if (popup) {
                TCellPopup *p = RightClick(x, y);
                ASSERT_NE(p, nullptr);
                Choose(p->NoteButton(n1));
                Choose(p->NoteButton(n2));
                EXPECT_TRUE(p->isVisible()); // notes keep it open
                EXPECT_TRUE(p->NoteButton(n1)->isChecked());
                Choose(p->NoteButton(n2)); // off again
                EXPECT_FALSE(p->NoteButton(n2)->isChecked());
                Choose(p->ValueButton(v));
                EXPECT_EQ(Form->CellPopup(), nullptr); // a value closes it
            } else {
                Key(ValueKey(n1), Qt::ControlModifier);
                Key(ValueKey(n2), Qt::ControlModifier);
                Key(ValueKey(n2), Qt::ControlModifier);
                if (c.Key)
                    Type(c.Key);
                else
                    Type(QString::number(v));
            }
            EXPECT_EQ(Form->Sudoku().GetValue(x, y), v);
            outcomes[popup ? 0 : 1] = Outcome();
        }
        EXPECT_EQ(outcomes[0].Snapshots.size(), c.FirstOne ? 5u : 4u);
        EXPECT_TRUE(outcomes[0] == outcomes[1]);
    }
}

// "Leeren", "Notizen leeren", a refused value in input mode and the last
// value of a game go through the same rules as their keys.
TEST_F(MouseAccessTest, PopupClearsBeepsAndCompletesAsTheKeysDo)
{
    auto &f = Make();
    f.CBShowRemarks->click();
    auto [x, y] = FirstEmpty();
    Select(x, y);
    const int v = f.Sudoku().GetSolutionValue(x, y);
    Key(ValueKey(v), Qt::ControlModifier);
    Type(QString::number(v == 1 ? 2 : 1));
    Choose(RightClick(x, y)->ClearButton());
    EXPECT_EQ(f.Sudoku().GetValue(x, y), 0);
    EXPECT_EQ(f.Sudoku().GetNotes(x, y), 1u << v);
    Choose(RightClick(x, y)->ClearNotesButton());
    if (auto *p = f.CellPopup())
        p->close();
    EXPECT_EQ(f.Sudoku().GetNotes(x, y), 0u);
    EXPECT_EQ(f.UndoList().SnapshotCount(), 4);

    // Input mode: no notes offered; a conflicting value beeps, as "5" does.
    Answers = {Verwerfen};
    ClickEingabe();
    Select(0, 0);
    Type("5");
    Select(1, 0);
    TCellPopup *p = RightClick(1, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->NoteButton(1), nullptr);
    Choose(p->ValueButton(5));
    EXPECT_EQ(Beeps, 1);
    EXPECT_EQ(f.Sudoku().GetValue(1, 0), 0);
    EXPECT_EQ(f.UndoList().SnapshotCount(), 2);
    Answers = {mrYes};
    ClickEingabe();

    // The last empty cell filled by popup ends the game.
    TSudokuFeld doc(0);
    doc.Generate(GivenCounts[0][1]);
    int lx = -1, ly = -1;
    for (int cx = 0; cx < 9; ++cx)
        for (int cy = 0; cy < 9; ++cy)
            if (doc.GetValue(cx, cy) == 0) {
                if (lx >= 0)
                    doc.SetValue(lx, ly, doc.GetSolutionValue(lx, ly));
                lx = cx;
                ly = cy;
            }
    Show(doc, false, false);
    Now += 42000;
    EXPECT_EQ(f.Sudoku().FilledCount(), 80);
    Choose(RightClick(lx, ly)->ValueButton(doc.GetSolutionValue(lx, ly)));
    ASSERT_FALSE(Shown.empty());
    EXPECT_EQ(Shown.back().Title, "Herzlichen Glückwunsch!");
    EXPECT_TRUE(Shown.back().Text.contains("42 Sekunden"));
    EXPECT_FALSE(f.Timer1->isActive());
}

TEST_F(MouseAccessTest, PopupOpensBesideItsCellAndClosesWithEscapeOrAClickOutside)
{
    auto &f = Make();
    auto [gx, gy] = FirstGiven();
    EXPECT_EQ(RightClick(gx, gy), nullptr); // no popup on a given
    auto [x, y] = FirstEmpty();

    TCellPopup *p = RightClick(x, y);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isVisible());
    EXPECT_EQ(p->NoteButton(1), nullptr); // notes not allowed
    const QRect cell = Grid().CellRect(x, y);
    const QRect globalCell(Grid().mapToGlobal(cell.topLeft()), cell.size());
    EXPECT_FALSE(p->geometry().intersects(globalCell));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.CellPopup(), nullptr);

    // A double click, the context-menu key and Shift+F10 open it too.
    QTest::mouseDClick(&Grid(), Qt::LeftButton, Qt::NoModifier, cell.center());
    ASSERT_NE(f.CellPopup(), nullptr);
    ClickInWindow(f.BtnMerken);              // outside: closes it
    EXPECT_FALSE(f.BtnZurueck->isEnabled()); // the click only closed it
    EXPECT_EQ(f.CellPopup(), nullptr);
    Select(x, y);
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(0, 0),
                              Grid().mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(&Grid(), &menuKey);
    ASSERT_NE(f.CellPopup(), nullptr);
    f.CellPopup()->close();
    QCoreApplication::processEvents();
    Key(Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_NE(f.CellPopup(), nullptr);
    f.CellPopup()->close();
    QCoreApplication::processEvents();
    EXPECT_EQ(f.UndoList().SnapshotCount(), 0); // opening and closing changes nothing

    // 16 x 16 with letters: sixteen values and sixteen notes, named in German.
    TSudokuFeld big(2);
    big.Generate(GivenCounts[2][1]);
    Show(big, true, true);
    std::tie(x, y) = FirstEmpty();
    p = RightClick(x, y);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->ValueButton(1)->text(), "A");
    EXPECT_EQ(p->ValueButton(16)->text(), "P");
    EXPECT_EQ(p->ValueButton(17), nullptr);
    EXPECT_EQ(p->NoteButton(16)->accessibleName(), "Notiz P");
    EXPECT_EQ(p->ValueButton(10)->accessibleName(), "Wert J");
    p->close();
}

TEST(CellPopupPlace, BesideTheCellNeverOverIt)
{
    const QRect screen(0, 0, 800, 600);
    const QSize size(200, 150);
    struct TCase {
        QRect Cell;
        QPoint Expected;
    };
    const TCase cases[] = {
        {{100, 100, 40, 40}, {142, 100}},  // right of it
        {{700, 100, 40, 40}, {498, 100}},  // no room right: left of it
        {{100, 560, 40, 40}, {142, 450}},  // moved up to stay on the screen
        {{150, 100, 500, 40}, {150, 142}}, // wide cell: below
        {{150, 500, 500, 80}, {150, 348}}, // no room below: above
    };
    for (const auto &c : cases) {
        const QPoint at = TCellPopup::PlaceBeside(c.Cell, size, screen);
        EXPECT_EQ(at, c.Expected) << c.Cell.x() << "," << c.Cell.y();
        EXPECT_FALSE(QRect(at, size).intersects(c.Cell));
    }
}

// ---------------------------------------------------------------------------
// Redo

TEST_F(MouseAccessTest, RedoBringsBackWhatUndoTookBackStepByStep)
{
    auto &f = Make();
    auto [x, y] = FirstEmpty();
    Select(x, y);
    Type("1");
    f.BtnMerken->click();
    Type("2");
    Type("3");
    const std::string full = Stream(f.Sudoku());
    f.BtnUndo->click();
    f.BtnUndo->click();
    f.BtnUndo->click(); // steps before the bookmark: it goes
    EXPECT_FALSE(f.BtnUndo->isEnabled());
    EXPECT_FALSE(f.BtnZurueck->isEnabled());

    struct TStep {
        QKeyCombination Keys;
        int Value;
        bool Zurueck;
    };
    const TStep steps[] = {
        {Qt::CTRL | Qt::Key_Y, 1, true},
        {Qt::CTRL | Qt::SHIFT | Qt::Key_Z, 2, true},
        {Qt::CTRL | Qt::Key_Y, 3, true},
        {Qt::CTRL | Qt::Key_Y, 3, true}, // nothing more to redo
    };
    for (const auto &s : steps) {
        QTest::keyClick(&Grid(), s.Keys.key(), s.Keys.keyboardModifiers());
        EXPECT_EQ(f.Sudoku().GetValue(x, y), s.Value);
        EXPECT_TRUE(f.BtnUndo->isEnabled());
        EXPECT_EQ(f.BtnZurueck->isEnabled(), s.Zurueck);
        EXPECT_EQ(f.StatusBar1->Text(3), "31/81");
    }
    EXPECT_EQ(Stream(f.Sudoku()), full);
    EXPECT_EQ(f.UndoList().SnapshotCount(), 3);
    EXPECT_EQ(f.UndoList().Bookmarks(), std::vector<std::int32_t>{0});
    EXPECT_TRUE(f.Modified());
    EXPECT_EQ(f.focusWidget(), &Grid());
}

TEST_F(MouseAccessTest, ChangesOfTheBoardForgetWhatCouldBeRedone)
{
    auto &f = Make();
    const QString file = Temp.filePath("redo.qrt");
    struct TCase {
        const char *Name;
        std::function<void()> Act;
    };
    const TCase cases[] = {
        {"new value", [&] { Type(" "); }},
        {"Erzeugen",
         [&] {
             Answers = {Verwerfen};
             f.BtnErzeugen->click();
         }},
        {"Laden",
         [&] {
             ASSERT_TRUE(f.Sudoku().SaveToFile(file.toStdString()));
             Answers = {Verwerfen};
             OpenName = file.toStdString();
             f.BtnLaden->click();
         }},
        {"Neustart",
         [&] {
             Answers = {mrYes};
             f.BtnRestart->click();
         }},
        {"Eingabe",
         [&] {
             Answers = {Verwerfen};
             ClickEingabe();
             ClickEingabe(); // an empty board can be solved: no question
         }},
        {"Zurück",
         [&] {
             Answers = {Verwerfen};
             f.BtnZurueck->click();
         }},
        {"Lösen", [&] { f.BtnLoesen->click(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        auto [x, y] = FirstEmpty();
        Select(x, y);
        f.BtnMerken->click();
        Type("1");
        Type("2");
        f.BtnUndo->click();
        ASSERT_TRUE(f.UndoList().CanRedo());
        c.Act();
        EXPECT_FALSE(f.UndoList().CanRedo());
        const std::string before = Stream(f.Sudoku());
        QTest::keyClick(&Grid(), Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(Stream(f.Sudoku()), before);
        EXPECT_TRUE(Answers.empty());
    }
}

TEST(HelpText, NamesTheRedoKeysAndTheMouse)
{
    QFile file(QStringLiteral(QRT_HELP_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString help = QString::fromUtf8(file.readAll());
    for (const char *words : {"Strg + Y", "Strg + Umschalt + Z", "Rechtsklick", "Doppelklick",
                              "Tabulatortaste", "Bildschirmleser"})
        EXPECT_TRUE(help.contains(QString::fromUtf8(words))) << words;
}

// ---------------------------------------------------------------------------
// Screen readers

TEST_F(MouseAccessTest, EveryButtonCheckBoxAndRadioButtonHasAGermanName)
{
    auto &f = Make();
    int named = 0;
    for (QWidget *w : f.findChildren<QWidget *>()) {
        if (!qobject_cast<QAbstractButton *>(w) && !qobject_cast<TImgSpeedBtn *>(w))
            continue;
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(iface, nullptr);
        const QString name = iface->text(QAccessible::Name);
        EXPECT_FALSE(name.isEmpty()) << w->metaObject()->className();
        EXPECT_FALSE(name.contains('&'));
        ++named;
    }
    EXPECT_GE(named, 22);
    QAccessibleInterface *eingabe = QAccessible::queryAccessibleInterface(f.BtnEingabe);
    EXPECT_EQ(eingabe->text(QAccessible::Name), "Eingabe");
    EXPECT_EQ(eingabe->role(), QAccessible::Button);
    EXPECT_TRUE(eingabe->state().checkable);
    // The hint is the description.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(f.BtnLoesen)->text(QAccessible::Description),
              "Lösung finden\nund anzeigen.");
    // The size list is labelled by its label.
    const auto labels =
        QAccessible::queryAccessibleInterface(f.CBGroesse)->relations(QAccessible::Label);
    ASSERT_EQ(labels.size(), 1);
    EXPECT_EQ(labels[0].first->text(QAccessible::Name), "Größe des Sudoku: ");
}

TEST_F(MouseAccessTest, TheBoardIsATableOfSpokenCells)
{
    auto &f = Make();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    f.CBShowRemarks->click();
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(&f);
    QAccessibleInterface *board = QAccessible::queryAccessibleInterface(&Grid());
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->role(), QAccessible::Table);
    EXPECT_EQ(board->text(QAccessible::Name), "Spielfeld");
    // In the client area below the menu bar.
    EXPECT_EQ(board->parent()->object(), f.Client());
    EXPECT_EQ(board->parent()->parent()->object(), &f);
    EXPECT_GE(window->indexOfChild(board->parent()), 0);
    QAccessibleTableInterface *table = board->tableInterface();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 9);
    EXPECT_EQ(table->columnCount(), 9);
    EXPECT_EQ(board->childCount(), 81);

    auto [gx, gy] = FirstGiven();
    QAccessibleInterface *given = table->cellAt(gy, gx);
    ASSERT_NE(given, nullptr);
    EXPECT_EQ(given->role(), QAccessible::Cell);
    EXPECT_EQ(given->text(QAccessible::Name), QStringLiteral("Zeile %1, Spalte %2: %3, vorgegeben")
                                                  .arg(gy + 1)
                                                  .arg(gx + 1)
                                                  .arg(f.Sudoku().GetValue(gx, gy)));
    EXPECT_TRUE(given->state().readOnly);
    EXPECT_EQ(board->indexOfChild(given), gy * 9 + gx);
    EXPECT_EQ(given->tableCellInterface()->table(), board);

    // Events: moving the selection focuses a cell, a note or a value
    // changes it.
    std::vector<std::pair<QAccessible::Event, int>> events;
    SetBoardAccessibleEventHook(
        [&](QAccessibleEvent &e) { events.emplace_back(e.type(), e.child()); });
    auto [x, y] = FirstEmpty();
    Select((x + 1) % 9, y);
    Select(x, y);
    ASSERT_TRUE(std::find(events.begin(), events.end(),
                          std::make_pair(QAccessible::Focus, y * 9 + x)) != events.end());
    EXPECT_EQ(board->focusChild(), table->cellAt(y, x));
    EXPECT_TRUE(table->cellAt(y, x)->state().focused);
    EXPECT_EQ(table->selectedCells(), QList<QAccessibleInterface *>{table->cellAt(y, x)});

    const auto notes = NoteValues(x, y);
    ASSERT_GE(notes.size(), 2u);
    const int n1 = notes[1]; // the smaller one
    const int n2 = notes[0];
    events.clear();
    Key(ValueKey(n2), Qt::ControlModifier);
    Key(ValueKey(n1), Qt::ControlModifier);
    const QString where = QStringLiteral("Zeile %1, Spalte %2: ").arg(y + 1).arg(x + 1);
    EXPECT_EQ(table->cellAt(y, x)->text(QAccessible::Name),
              where + QStringLiteral("leer, Notizen %1 %2").arg(n1).arg(n2));
    EXPECT_TRUE(std::find(events.begin(), events.end(),
                          std::make_pair(QAccessible::NameChanged, y * 9 + x)) != events.end());

    events.clear();
    const int v = f.Sudoku().GetSolutionValue(x, y);
    Type(QString::number(v));
    EXPECT_TRUE(std::find(events.begin(), events.end(),
                          std::make_pair(QAccessible::ValueChanged, y * 9 + x)) != events.end());
    EXPECT_EQ(table->cellAt(y, x)->text(QAccessible::Name), where + QString::number(v));
    // Letters and error highlighting speak as they show.
    f.RBChars->click();
    f.CBShowError->click();
    Type(QString::number(v == 1 ? 2 : 1));
    EXPECT_EQ(table->cellAt(y, x)->text(QAccessible::Name),
              where + QString(QChar('A' + (v == 1 ? 1 : 0))) + ", falsch");
    SetBoardAccessibleEventHook({});

    // A 16 x 16 board is a table of 16 x 16 cells.
    f.CBGroesse->SelectByData(2);
    Answers = {Verwerfen};
    f.BtnErzeugen->click();
    EXPECT_EQ(table->rowCount(), 16);
    EXPECT_EQ(board->childCount(), 256);
    EXPECT_NE(table->cellAt(15, 15), nullptr);
    EXPECT_EQ(table->cellAt(16, 0), nullptr);
}

TEST(CellSpeech, TextsForEachKindOfCell)
{
    TSudokuFeld doc(2);
    doc.ClearAll();
    doc.SetValue(0, 0, 16);
    doc.TakeCurrentAsGivens();
    doc.SetValue(1, 0, 11);
    doc.ToggleNote(2, 0, 3);
    doc.ToggleNote(2, 0, 12);
    struct TCase {
        int X;
        TCellSpeechView View;
        const char *Text;
    };
    const TCase cases[] = {
        {0, {false, false, false, false}, "Zeile 1, Spalte 1: 16, vorgegeben"},
        {0, {true, false, false, true}, "Zeile 1, Spalte 1: P, vorgegeben"},
        {1, {false, false, false, false}, "Zeile 1, Spalte 2: 11"},
        // The solution grid is empty: every value of the player is wrong.
        {1, {true, false, false, true}, "Zeile 1, Spalte 2: K, falsch"},
        {2, {false, true, false, false}, "Zeile 1, Spalte 3: leer, Notizen 3 12"},
        {2, {true, true, false, false}, "Zeile 1, Spalte 3: leer, Notizen C L"},
        {2, {false, false, false, false}, "Zeile 1, Spalte 3: leer"},
        {3, {false, true, false, false}, "Zeile 1, Spalte 4: leer"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CellSpeechText(doc, c.X, 0, c.View), QString::fromUtf8(c.Text));
    const QString possible = CellSpeechText(doc, 2, 0, {false, true, true, false});
    EXPECT_TRUE(possible.startsWith("Zeile 1, Spalte 3: leer, möglich 1 2 3 "))
        << possible.toStdString();
    EXPECT_FALSE(possible.contains(" 16")); // 16 stands in the row
}

// ---------------------------------------------------------------------------
// Without a mouse

// The board has the focus at start; Tab goes through the panel in reading
// order (disabled buttons left out, a group of radio buttons at its checked
// button) and back to the board; "Eingabe" is
// pressed with the space bar. A control added to the panel joins the list
// at its place.
TEST_F(MouseAccessTest, TabGoesThroughThePanelInReadingOrder)
{
    auto &f = Make();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
    EXPECT_EQ(QApplication::focusWidget(), &Grid());
    const QList<QWidget *> expected{
        &Grid(),    f.CBGroesse,    f.BtnEingabe,    f.BtnLoesen,   f.CBEindeutig,
        f.RBEasy,   f.BtnErzeugen,  f.BtnRestart,    f.BtnSpingsen, f.BtnMerken,
        f.BtnLaden, f.BtnSpeichern, f.CBShowRemarks, f.CBShowHelp,  f.CBShowError,
        f.RBDigits, f.BtnDrucken,   f.BtnHilfe,      &Grid(),
    };
    QList<QWidget *> order;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        order << QApplication::focusWidget();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(order, expected);

    // With a history "Rückgänig" joins, after "Neustart".
    Type("5");
    f.BtnErzeugen->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.BtnErzeugen, Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.BtnUndo);

    f.BtnEingabe->setFocus(Qt::TabFocusReason);
    Answers = {Verwerfen};
    QTest::keyClick(f.BtnEingabe, Qt::Key_Space);
    EXPECT_TRUE(f.InputMode());
    EXPECT_EQ(QApplication::focusWidget(), &Grid());
    // In input mode Tab reaches "Eingabe" and the digits/letters choice.
    QTest::keyClick(&Grid(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.BtnEingabe);
    Answers = {mrYes};
    QTest::keyClick(f.BtnEingabe, Qt::Key_Space);
    EXPECT_FALSE(f.InputMode());
}
