// SPDX-License-Identifier: GPL-3.0-or-later
// Help at the board in the window: the hint from F2 and from the cell's
// popup with its line, tints and what screen readers hear; "Notizen
// ausfüllen" (F3); the pause (F4) with its cover; the highlighting options
// kept in the settings file.
#include "MainTestSupport.h"

#include "BoardAccessible.h"
#include "CellPopup.h"
#include "Settings.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QFile>

namespace
{
constexpr int Verwerfen = 2;

// A solved 9 x 9 grid with the cells Blanks left empty.
std::unique_ptr<TSudokuFeld> Puzzle(const std::vector<std::pair<int, int>> &blanks)
{
    std::string text;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            text += static_cast<char>('0' + (y * 3 + y / 3 + x) % 9 + 1);
    for (const auto &[x, y] : blanks)
        text[static_cast<std::size_t>(x * 9 + y)] = '.';
    return std::make_unique<TSudokuFeld>(TSudokuFeld::CreateFromText(0, text));
}
} // namespace

class MainHelpTest : public MainWindowFixture
{
  protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        SetBoardAccessibleEventHook([this](QAccessibleEvent &e) {
            Events.push_back({e.type(), e.object(), e.child()});
        });
    }
    void TearDown() override
    {
        SetBoardAccessibleEventHook({});
        MainWindowFixture::TearDown();
    }
    void Show(std::unique_ptr<TSudokuFeld> doc)
    {
        if (!Form)
            Make();
        Form->CBGroesse->SelectByData(doc->FSizeIndex);
        NextPuzzle = std::move(doc);
        Answers = {Verwerfen};
        Form->BtnErzeugen->click();
        Answers.clear();
    }
    bool Heard(QAccessible::Event type, int child = -1) const
    {
        for (const auto &e : Events)
            if (e.Type == type && e.Object == Form->SGField && e.Child == child)
                return true;
        return false;
    }
    TCellPopup *RightClick(int x, int y)
    {
        const QPoint at = Grid().mapTo(Form.get(), Grid().CellRect(x, y).center());
        QTest::mouseClick(Form->windowHandle(), Qt::RightButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
        return Form->CellPopup();
    }

    struct TEvent {
        QAccessible::Event Type;
        QObject *Object;
        int Child;
    };
    std::vector<TEvent> Events;
};

TEST_F(MainHelpTest, F2ShowsTheHintAndASecondF2CarriesItOut)
{
    Show(Puzzle({{4, 4}, {0, 8}}));
    auto &f = *Form;
    const QSize size = f.size();
    Select(0, 0);
    EXPECT_FALSE(f.LbTipp->isVisible());
    Key(Qt::Key_F2);
    ASSERT_NE(f.Game().ShownHint(), nullptr);
    const THint hint = *f.Game().ShownHint();
    ASSERT_EQ(hint.Kind, THint::TKind::Step);
    EXPECT_TRUE(f.LbTipp->isVisible());
    EXPECT_EQ(f.LbTipp->toolTip(), QString::fromStdString(hint.Text));
    EXPECT_EQ(f.size(), size);
    // Screen readers: the sentence on the board, the named cells describe
    // their part.
    EXPECT_EQ(f.SGField->accessibleDescription(), QString::fromStdString(hint.Text));
    EXPECT_TRUE(Heard(QAccessible::Alert));
    int tx = -1, ty = -1;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            if (hint.Targets[CellIndex(x, y)]) {
                tx = x;
                ty = y;
            }
    ASSERT_GE(tx, 0);
    EXPECT_TRUE(Heard(QAccessible::DescriptionChanged, ty * 9 + tx));
    QAccessibleInterface *board = QAccessible::queryAccessibleInterface(f.SGField);
    ASSERT_NE(board, nullptr);
    const QString described =
        board->tableInterface()->cellAt(ty, tx)->text(QAccessible::Description);
    EXPECT_TRUE(described.startsWith("Tipp: Hier gehört die")) << described.toStdString();
    // The focused cell carries the sentence; a cell the hint does not name
    // says nothing.
    const QString focused = board->tableInterface()->cellAt(0, 0)->text(QAccessible::Description);
    EXPECT_TRUE(focused.startsWith(QString::fromStdString(hint.Text))) << focused.toStdString();
    EXPECT_TRUE(Heard(QAccessible::DescriptionChanged, 0));
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            if (!hint.Names(x, y) && (x != 0 || y != 0)) {
                EXPECT_TRUE(board->tableInterface()
                                ->cellAt(y, x)
                                ->text(QAccessible::Description)
                                .isEmpty());
            }

    // The second F2 places the value; "Rückgänig" takes it back.
    Key(Qt::Key_F2);
    EXPECT_EQ(f.Sudoku().GetValue(tx, ty), f.Sudoku().GetSolutionValue(tx, ty));
    EXPECT_FALSE(f.LbTipp->isVisible());
    EXPECT_TRUE(f.BtnUndo->isEnabled());
    EXPECT_EQ(f.StatusBar1->Text(3), "80/81");
    f.BtnUndo->click();
    EXPECT_EQ(f.Sudoku().GetValue(tx, ty), 0);

    // Any other key takes the hint off the board; the next F2 shows it anew.
    Key(Qt::Key_F2);
    EXPECT_TRUE(f.LbTipp->isVisible());
    Key(Qt::Key_Right);
    EXPECT_FALSE(f.LbTipp->isVisible());
    EXPECT_EQ(f.Game().ShownHint(), nullptr);
    EXPECT_TRUE(f.SGField->accessibleDescription().isEmpty());
    Key(Qt::Key_F2);
    EXPECT_EQ(f.Sudoku().GetValue(tx, ty), 0);
    // Redo (a shortcut, no key press reaches the board) changes the board:
    // the hint goes.
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(f.Sudoku().GetValue(tx, ty), f.Sudoku().GetSolutionValue(tx, ty));
    EXPECT_FALSE(f.LbTipp->isVisible());
}

// Columns 1 and 4 of the grid may swap: several solutions. Two more blanks
// give the logic something to do first.
TEST_F(MainHelpTest, SeveralSolutionsGetLogicalStepsFirstThenTheStoredValue)
{
    std::vector<std::pair<int, int>> blanks = {{4, 4}, {8, 0}};
    for (int y = 0; y < 9; ++y) {
        blanks.push_back({0, y});
        blanks.push_back({3, y});
    }
    Show(Puzzle(blanks));
    auto &f = *Form;
    for (int i = 0; i < 2; ++i) {
        Key(Qt::Key_F2);
        ASSERT_NE(f.Game().ShownHint(), nullptr);
        EXPECT_EQ(f.Game().ShownHint()->Kind, THint::TKind::Step) << f.Game().ShownHint()->Text;
        Key(Qt::Key_F2);
    }
    EXPECT_NE(f.Sudoku().GetValue(4, 4), 0);
    EXPECT_NE(f.Sudoku().GetValue(8, 0), 0);
    Key(Qt::Key_F2);
    ASSERT_NE(f.Game().ShownHint(), nullptr);
    const THint hint = *f.Game().ShownHint();
    ASSERT_EQ(hint.Kind, THint::TKind::SolutionValue);
    const int v = f.Sudoku().GetSolutionValue(0, 0);
    EXPECT_EQ(hint.Text, "Ab hier hat das Sudoku mehrere Lösungen. Die gespeicherte Lösung hat "
                         "in Zeile 1, Spalte 1 eine " +
                             std::to_string(v) + ".");
    EXPECT_TRUE(f.LbTipp->isVisible());
    EXPECT_TRUE(hint.Targets[CellIndex(0, 0)]);
    // The second F2 enters it; then logic goes on.
    Key(Qt::Key_F2);
    EXPECT_EQ(f.Sudoku().GetValue(0, 0), v);
    Key(Qt::Key_F2);
    ASSERT_NE(f.Game().ShownHint(), nullptr);
    EXPECT_EQ(f.Game().ShownHint()->Kind, THint::TKind::Step);
}

TEST_F(MainHelpTest, TheLastCellByHintFinishesTheGame)
{
    Show(Puzzle({{4, 4}}));
    Now += 42000;
    Key(Qt::Key_F2);
    Key(Qt::Key_F2);
    ASSERT_FALSE(Shown.empty());
    EXPECT_EQ(Shown.back().Title, "Herzlichen Glückwunsch!");
    EXPECT_TRUE(Shown.back().Text.contains("42 Sekunden"));
}

TEST_F(MainHelpTest, ThePopupOffersTheCommandsAndTheOptions)
{
    Show(Puzzle({{4, 4}, {0, 8}, {8, 0}}));
    auto &f = *Form;
    TCellPopup *p = RightClick(0, 8);
    ASSERT_NE(p, nullptr);
    for (auto c :
         {TCellPopup::TCommand::Hint, TCellPopup::TCommand::FillNotes, TCellPopup::TCommand::Pause,
          TCellPopup::TCommand::HighlightUnits, TCellPopup::TCommand::MarkSameValue})
        ASSERT_NE(p->CommandButton(c), nullptr);
    EXPECT_EQ(p->CommandButton(TCellPopup::TCommand::Hint)->text(), "Tipp (F2)");
    EXPECT_FALSE(p->CommandButton(TCellPopup::TCommand::HighlightUnits)->isChecked());
    QTest::mouseClick(p->CommandButton(TCellPopup::TCommand::Hint), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.CellPopup(), nullptr);
    ASSERT_NE(f.Game().ShownHint(), nullptr);
    // A right-click keeps the hint, so that the popup's "Tipp" carries it out.
    p = RightClick(0, 8);
    ASSERT_NE(p, nullptr);
    ASSERT_NE(f.Game().ShownHint(), nullptr);
    QTest::mouseClick(p->CommandButton(TCellPopup::TCommand::Hint), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.Sudoku().FilledCount(), 79);

    // The options: off by default, switched in the popup, kept in the file.
    EXPECT_EQ(LoadSettings(), TSettings{});
    p = RightClick(8, 0);
    ASSERT_NE(p, nullptr);
    QTest::mouseClick(p->CommandButton(TCellPopup::TCommand::HighlightUnits), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_TRUE(f.HighlightUnits());
    p = RightClick(8, 0);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->CommandButton(TCellPopup::TCommand::HighlightUnits)->isChecked());
    QTest::mouseClick(p->CommandButton(TCellPopup::TCommand::MarkSameValue), Qt::LeftButton);
    QCoreApplication::processEvents();
    EXPECT_EQ(LoadSettings(), (TSettings{false, true, true}));
    // A new window starts with them.
    Form.reset();
    Make();
    EXPECT_TRUE(Form->HighlightUnits());
    EXPECT_TRUE(Form->MarkSameValue());
}

TEST_F(MainHelpTest, F3FillsTheNotesAndSwitchesThemOn)
{
    Show(Puzzle({{4, 4}, {0, 8}, {8, 0}, {3, 3}}));
    auto &f = *Form;
    ASSERT_FALSE(f.CBShowRemarks->isChecked());
    Key(Qt::Key_F3);
    EXPECT_TRUE(f.CBShowRemarks->isChecked());
    EXPECT_TRUE(f.NotesAllowed());
    EXPECT_EQ(f.Sudoku().GetNotes(4, 4), CandidatesOf(f.Sudoku(), 4, 4));
    EXPECT_NE(f.Sudoku().GetNotes(4, 4), 0u);
    EXPECT_EQ(f.UndoList().SnapshotCount(), 1);
    f.BtnUndo->click();
    EXPECT_EQ(f.Sudoku().GetNotes(4, 4), 0u);
}

TEST_F(MainHelpTest, F4PausesAndAnyKeyGoesOnWithoutTheTimeOfThePause)
{
    Show(Puzzle({{4, 4}}));
    auto &f = *Form;
    Select(4, 4);
    Now += 10000;
    Key(Qt::Key_F4);
    EXPECT_TRUE(f.Game().Paused());
    EXPECT_TRUE(f.PauseCover->isVisible());
    EXPECT_EQ(f.PauseCover->geometry(), f.SGField->rect());
    EXPECT_FALSE(f.Timer1->isActive());
    EXPECT_TRUE(f.SGField->accessibleDescription().startsWith("Pause"));
    EXPECT_TRUE(Heard(QAccessible::Alert));
    Now += 600000;
    // The key that ends the pause enters nothing.
    Type("5");
    EXPECT_FALSE(f.Game().Paused());
    EXPECT_FALSE(f.PauseCover->isVisible());
    EXPECT_TRUE(f.Timer1->isActive());
    EXPECT_EQ(f.Sudoku().GetValue(4, 4), 0);
    EXPECT_TRUE(f.UndoList().IsEmpty());
    // A click ends it too, and so does the Pause key itself.
    Key(Qt::Key_Pause);
    ASSERT_TRUE(f.Game().Paused());
    QTest::mouseClick(f.BtnMerken, Qt::LeftButton);
    EXPECT_FALSE(f.Game().Paused());
    EXPECT_FALSE(f.BtnZurueck->isEnabled()); // the click only ended the pause
    Key(Qt::Key_F4);
    Now += 5000;
    Key(Qt::Key_F4);
    EXPECT_FALSE(f.Game().Paused());
    Now += 2000;
    Type(QString::number(f.Sudoku().GetSolutionValue(4, 4)));
    ASSERT_FALSE(Shown.empty());
    EXPECT_TRUE(Shown.back().Text.contains("12 Sekunden")) << Shown.back().Text.toStdString();
}

TEST_F(MainHelpTest, TheHelpDescribesItAll)
{
    QFile file(QStringLiteral(QRT_HELP_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    for (const char *word :
         {"name=\"tipp\"", "<b>F2</b>", "<b>F3</b>", "<b>F4</b>", "Notizen ausfüllen",
          "Kein logischer Schritt gefunden", "mehrere Lösungen", "Gleiche Werte markieren",
          "Zeile, Spalte und Block hervorheben", "Pause", "Bildschirmleser"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(word))) << word;
}
