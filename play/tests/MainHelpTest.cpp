// SPDX-License-Identifier: GPL-3.0-or-later
// Help at the board in the window: the hint from F2 and from the cell's
// popup with its line, tints and what screen readers hear; "Notizen
// ausfüllen" (F3); the pause (F4) with its cover; the highlighting options
// kept in the settings file.
#include "MainActions.h"
#include "MainTestSupport.h"

#include "BoardAccessible.h"
#include "CellPopup.h"
#include "Settings.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPaintEvent>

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

TEST_F(MainHelpTest, F2NamesTheTechniqueThenShowsTheHintThenCarriesItOut)
{
    Show(Puzzle({{4, 4}, {0, 8}}));
    auto &f = *Form;
    const QSize size = f.ClientSize();
    Select(0, 0);
    EXPECT_FALSE(f.LbTipp->isVisible());
    // The first F2: the technique and its house, read out too.
    Key(Qt::Key_F2);
    ASSERT_NE(f.Game().ShownHint(), nullptr);
    ASSERT_EQ(f.Game().HintStage(), 1);
    const QString brief = QString::fromStdString(f.Game().ShownHint()->Text);
    EXPECT_TRUE(brief.startsWith("Es gibt ein letztes freies Feld in ")) << brief.toStdString();
    EXPECT_TRUE(f.LbTipp->isVisible());
    EXPECT_EQ(f.LbTipp->toolTip(), brief);
    EXPECT_EQ(f.SGField->accessibleDescription(), brief);
    EXPECT_TRUE(Heard(QAccessible::Alert));
    EXPECT_EQ(f.Game().ShownHint()->Targets.count(), 0u);
    // The second: cells and sentence.
    Key(Qt::Key_F2);
    ASSERT_NE(f.Game().ShownHint(), nullptr);
    ASSERT_EQ(f.Game().HintStage(), 2);
    const THint hint = *f.Game().ShownHint();
    ASSERT_EQ(hint.Kind, THint::TKind::Step);
    EXPECT_TRUE(f.LbTipp->isVisible());
    EXPECT_EQ(f.LbTipp->toolTip(), QString::fromStdString(hint.Text));
    EXPECT_EQ(f.ClientSize(), size);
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

    // The third F2 places the value; "Rückgänig" takes it back.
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
    // A right-click keeps the hint, so that the popup's "Tipp" goes on with
    // it: the cells, then the step carried out.
    for (const int stage : {2, 3}) {
        p = RightClick(0, 8);
        ASSERT_NE(p, nullptr);
        ASSERT_NE(f.Game().ShownHint(), nullptr);
        EXPECT_EQ(f.Game().HintStage(), stage - 1);
        QTest::mouseClick(p->CommandButton(TCellPopup::TCommand::Hint), Qt::LeftButton);
        QCoreApplication::processEvents();
    }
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

// The key that ends the pause enters nothing, and neither does the
// combination it begins: Ctrl ends the pause, and Z, Y or a digit pressed
// with it before it is let go do nothing.
TEST_F(MainHelpTest, TheKeyThatEndsThePauseBeginsNoCombination)
{
    Show(Puzzle({{4, 4}, {0, 8}}));
    auto &f = *Form;
    f.CBShowRemarks->click();
    ASSERT_TRUE(f.NotesAllowed());
    Select(4, 4);
    const int v = f.Sudoku().GetSolutionValue(4, 4);
    Type(QString::number(v));
    ASSERT_EQ(f.UndoList().SnapshotCount(), 1);

    Key(Qt::Key_F4);
    ASSERT_TRUE(f.Game().Paused());
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(f.Game().Paused());
    EXPECT_EQ(f.Sudoku().GetValue(4, 4), v);
    EXPECT_EQ(f.UndoList().SnapshotCount(), 1);
    // Once let go, Ctrl+Z takes back as usual.
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.Sudoku().GetValue(4, 4), 0);
    ASSERT_TRUE(f.UndoList().CanRedo());

    Key(Qt::Key_F4);
    ASSERT_TRUE(f.Game().Paused());
    Key(Qt::Key_Y, Qt::ControlModifier);
    EXPECT_FALSE(f.Game().Paused());
    EXPECT_EQ(f.Sudoku().GetValue(4, 4), 0);
    EXPECT_TRUE(f.UndoList().CanRedo());

    // A note: Ctrl and a digit.
    Select(0, 8);
    const auto digit = static_cast<Qt::Key>(Qt::Key_0 + f.Sudoku().GetSolutionValue(0, 8));
    Key(Qt::Key_F4);
    ASSERT_TRUE(f.Game().Paused());
    Key(digit, Qt::ControlModifier);
    EXPECT_FALSE(f.Game().Paused());
    EXPECT_EQ(f.Sudoku().GetNotes(0, 8), 0u);
    Key(digit, Qt::ControlModifier);
    EXPECT_NE(f.Sudoku().GetNotes(0, 8), 0u);

    // The ending key's own repeats enter nothing either.
    Key(Qt::Key_F4);
    ASSERT_TRUE(f.Game().Paused());
    QTest::keyPress(&Grid(), Qt::Key_5);
    EXPECT_FALSE(f.Game().Paused());
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_5, Qt::NoModifier, QStringLiteral("5"), true);
    QApplication::sendEvent(&Grid(), &repeat);
    QTest::keyRelease(&Grid(), Qt::Key_5);
    EXPECT_EQ(f.Sudoku().GetValue(0, 8), 0);
    EXPECT_FALSE(f.Game().Paused());
}

namespace
{
// A solved grid of the size with the cells Blanks left empty.
std::unique_ptr<TSudokuFeld> SolvedPuzzle(TSizeIndex size,
                                          const std::vector<std::pair<int, int>> &blanks)
{
    const int n = SizeOf(size);
    const int bw = BoxWidths[size];
    const int bh = n / bw;
    std::string text;
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            text += static_cast<char>('A' + (x + bw * (y % bh) + y / bh) % n);
    for (const auto &[x, y] : blanks)
        text[static_cast<std::size_t>(x * n + y)] = '_';
    return std::make_unique<TSudokuFeld>(TSudokuFeld::CreateFromText(size, text));
}

// Collects the areas a widget repaints.
class TPaintLog : public QObject
{
  public:
    QRegion Painted;

  protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            Painted += static_cast<QPaintEvent *>(event)->region();
        return false;
    }
};
} // namespace

// With both highlighting options on, moving the selection by key or click
// repaints every cell whose tint or frame changes: the old and the new row,
// column and box, and the cells of the old and the new value.
TEST_F(MainHelpTest, HighlightingFollowsTheSelection)
{
    for (const TSizeIndex size : {TSizeIndex(0), TSizeIndex(2)}) {
        SCOPED_TRACE(int(size));
        const int n = SizeOf(size);
        Show(SolvedPuzzle(size, {{1, 1}, {n - 2, n - 3}}));
        auto &f = *Form;
        f.SetHighlightUnits(true);
        f.SetMarkSameValue(true);
        f.CBShowRemarks->click();
        Select(n - 2, n - 3);
        Key(Qt::Key_F3); // notes: the empty cells note the selected value
        Select(0, 0);
        QCoreApplication::processEvents();
        TPaintLog log;
        Grid().installEventFilter(&log);
        // Every cell whose tint, frame or marked note differs between the
        // selection at (FromX, FromY) with value FromValue and the one now.
        auto expectRepainted = [&](int fromX, int fromY, int fromValue) {
            const THighlight before = HighlightFor(f.Sudoku(), fromX, fromY);
            const THighlight after = HighlightFor(f.Sudoku(), Grid().Col(), Grid().Row());
            const bool sameValue = fromValue == f.Sudoku().GetValue(Grid().Col(), Grid().Row());
            int missing = 0;
            for (int x = 0; x < n; ++x)
                for (int y = 0; y < n; ++y) {
                    const int i = CellIndex(x, y);
                    const bool marks = sameValue ? before.SameValue[i] != after.SameValue[i] ||
                                                       before.SameNote[i] != after.SameNote[i]
                                                 : before.SameValue[i] || after.SameValue[i] ||
                                                       before.SameNote[i] || after.SameNote[i];
                    if ((before.Area[i] != after.Area[i] || marks) &&
                        !log.Painted.contains(Grid().CellRect(x, y)))
                        ++missing;
                }
            EXPECT_EQ(missing, 0);
        };
        // An arrow key: one cell to the right, another value.
        Key(Qt::Key_Right);
        QCoreApplication::processEvents();
        expectRepainted(0, 0, f.Sudoku().GetValue(0, 0));
        // A click far away.
        log.Painted = QRegion();
        const int cx = n - 1;
        int cy = n / 2;
        if (f.Sudoku().GetValue(cx, cy) == f.Sudoku().GetValue(1, 0))
            ++cy;
        QTest::mouseClick(&Grid(), Qt::LeftButton, Qt::NoModifier,
                          Grid().CellRect(cx, cy).center());
        ASSERT_EQ(Grid().Col(), cx);
        QCoreApplication::processEvents();
        expectRepainted(1, 0, f.Sudoku().GetValue(1, 0));
        // Typing a value into the empty cell frames its equals.
        log.Painted = QRegion();
        Select(1, 1);
        QCoreApplication::processEvents();
        log.Painted = QRegion();
        Type(QString::fromStdString(f.Sudoku().ValueText(true, f.Sudoku().GetSolutionValue(1, 1))));
        QCoreApplication::processEvents();
        expectRepainted(1, 1, 0);
        EXPECT_FALSE(HighlightFor(f.Sudoku(), 1, 1).SameValue.none());
        Grid().removeEventFilter(&log);
        f.SetHighlightUnits(false);
        f.SetMarkSameValue(false);
    }
}

// The clock ticks without a name change every second: a screen reader reads
// the time when it asks for it. The field count is still announced.
TEST_F(MainHelpTest, TheClockTicksWithoutInterruptingScreenReaders)
{
    Show(Puzzle({{4, 4}, {0, 8}}));
    auto &f = *Form;
    Events.clear();
    for (int i = 0; i < 5; ++i) {
        Now += 1000;
        f.Timer1Timer();
    }
    Select(4, 4);
    Type(QString::number(f.Sudoku().GetSolutionValue(4, 4)));
    QStringList announced;
    for (const TEvent &e : Events)
        if (e.Type == QAccessible::NameChanged && e.Object->parent() == f.StatusBar1) {
            QAccessibleInterface *panel = QAccessible::queryAccessibleInterface(e.Object);
            announced << (panel ? panel->text(QAccessible::Name) : QString());
        }
    EXPECT_EQ(announced, QStringList{"Felder 80/81"});
    // A label announces every new text of its own (Qt sends a name change
    // with each one): the clock is none.
    for (QLabel *label : f.StatusBar1->findChildren<QLabel *>())
        EXPECT_FALSE(label->text().contains("00:00:0")) << label->text().toStdString();
    // Asked, the status bar says the time now.
    QAccessibleInterface *bar = QAccessible::queryAccessibleInterface(f.StatusBar1);
    ASSERT_NE(bar, nullptr);
    QStringList names;
    for (int i = 0; i < bar->childCount(); ++i)
        if (!bar->child(i)->state().invisible)
            names << bar->child(i)->text(QAccessible::Name);
    EXPECT_EQ(names.value(0), "Lösungszeit 00:00:05");
    EXPECT_EQ(names.value(1), "Felder 80/81");
}

namespace
{
QRect GlobalRect(const QWidget *w)
{
    return QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
}
} // namespace

// The hint's sentence hides nothing (the board, the clock, the field count,
// the controls) and is shown whole, wrapped, at 9 x 9 and 16 x 16, short or
// long.
TEST_F(MainHelpTest, TheHintSentenceHidesNothingAndFitsWhole)
{
    QString longText;
    for (int i = 0; i < 9; ++i)
        longText += QStringLiteral("Kette der 7: Z1S2 = Z1S5 – Z4S5 = Z4S9; ");
    longText += QStringLiteral("Gestrichen: 7 in Z3S5, Z4S5.");
    for (const TSizeIndex size : {TSizeIndex(0), TSizeIndex(2)}) {
        const int n = SizeOf(size);
        Show(SolvedPuzzle(size, {{1, 1}, {n - 1, n - 2}}));
        auto &f = *Form;
        f.CBShowRemarks->click(); // the 16 x 16 legend is shown
        Key(Qt::Key_F2);
        Key(Qt::Key_F2);
        ASSERT_NE(f.Game().ShownHint(), nullptr);
        const QString sentence = QString::fromStdString(f.Game().ShownHint()->Text);
        for (const QString &text : {sentence, longText}) {
            SCOPED_TRACE(testing::Message() << int(size) << " " << text.size());
            if (text != sentence)
                f.ShowHintSentence(text);
            ASSERT_TRUE(f.LbTipp->isVisible());
            EXPECT_EQ(f.LbTipp->text(), text);
            EXPECT_TRUE(f.LbTipp->wordWrap());
            EXPECT_GE(f.LbTipp->height(), f.LbTipp->heightForWidth(f.LbTipp->width()));
            const QRect hint = GlobalRect(f.LbTipp);
            EXPECT_FALSE(hint.intersects(GlobalRect(f.SGField)));
            const QRect clockAndCount(f.StatusBar1->mapToGlobal(QPoint(0, 0)),
                                      QSize(f.StatusBar1->PanelLeft(4), f.StatusBar1->height()));
            EXPECT_FALSE(hint.intersects(clockAndCount));
            EXPECT_FALSE(hint.intersects(GlobalRect(f.MenuBar())));
            for (QWidget *w : f.PnSudoku->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (w->isVisible()) {
                    EXPECT_FALSE(hint.intersects(GlobalRect(w))) << w->metaObject()->className();
                }
        }
        Key(Qt::Key_Right);
        EXPECT_FALSE(f.LbTipp->isVisible());
    }
}

// "Tipp", "Notizen ausfüllen" and "Pause" are entries of the menu bar with
// their keys; the status bar is left to its panels, and the described
// controls keep their places.
TEST_F(MainHelpTest, TheBoardHelpIsInTheMenu)
{
    Show(Puzzle({{4, 4}, {0, 8}}));
    auto &f = *Form;
    TMainActions &a = *f.Actions();
    QMenu *edit = f.MenuBar()->actions().at(1)->menu();
    ASSERT_NE(edit, nullptr);
    for (QAction *e : {a.Tipp, a.NotizenAusfuellen, a.Pause})
        EXPECT_TRUE(edit->actions().contains(e)) << e->text().toStdString();
    EXPECT_EQ(a.Tipp->text(), "&Tipp");
    EXPECT_EQ(a.Tipp->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(a.NotizenAusfuellen->text(), "&Notizen ausfüllen");
    EXPECT_EQ(a.NotizenAusfuellen->shortcut(), QKeySequence(Qt::Key_F3));
    EXPECT_EQ(a.Pause->text(), "P&ause");
    EXPECT_EQ(a.Pause->shortcuts(),
              QList<QKeySequence>({QKeySequence(Qt::Key_F4), QKeySequence(Qt::Key_Pause)}));
    // Nothing over the status bar's panels but their texts.
    for (QWidget *w : f.Client()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (w->isVisible() && w != f.StatusBar1) {
            EXPECT_FALSE(GlobalRect(w).intersects(GlobalRect(f.StatusBar1)))
                << w->metaObject()->className();
        }
    EXPECT_EQ(f.BtnDrucken->geometry(), QRect(8, 432, 85, 25));
    EXPECT_EQ(f.BtnZurueck->geometry(), QRect(100, 264, 85, 25));
    EXPECT_EQ(f.StatusBar1->Panel(5).Width, 100);
    EXPECT_EQ(f.StatusBar1->Panel(6).Width, 80);

    // "Tipp" names the technique, a second time shows the hint, and a
    // third carries it out.
    a.Tipp->trigger();
    ASSERT_NE(f.Game().ShownHint(), nullptr);
    EXPECT_EQ(f.Game().HintStage(), 1);
    a.Tipp->trigger();
    EXPECT_EQ(f.Game().HintStage(), 2);
    a.Tipp->trigger();
    EXPECT_EQ(f.Sudoku().FilledCount(), 80);
    // "Notizen ausfüllen" fills them; "Pause" pauses, and any click goes on.
    a.NotizenAusfuellen->trigger();
    EXPECT_TRUE(f.NotesAllowed());
    EXPECT_TRUE(a.Pause->isEnabled());
    a.Pause->trigger();
    EXPECT_TRUE(f.Game().Paused());
    QTest::mouseClick(f.SGField, Qt::LeftButton);
    EXPECT_FALSE(f.Game().Paused());
    // No pause without a running clock.
    f.BtnLoesen->click();
    EXPECT_FALSE(a.Pause->isEnabled());
}

TEST_F(MainHelpTest, TheHelpDescribesItAll)
{
    QFile file(QStringLiteral(QRT_HELP_FILE));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(file.readAll());
    for (const char *word :
         {"name=\"tipp\"", "<b>F2</b>", "<b>F3</b>", "<b>F4</b>", "Notizen ausfüllen",
          "Kein logischer Schritt gefunden", "mehrere Lösungen", "Gleiche Werte markieren",
          "Zeile, Spalte und Block hervorheben", "Pause", "Bildschirmleser",
          // The notation of the sentences, the keys that clear a cell.
          "„Z5S4“", "<b>=</b>", "<b>–</b>", "Gestrichen:", "<b>Entf</b>", "<b>Rücktaste</b>"})
        EXPECT_TRUE(html.contains(QString::fromUtf8(word))) << word;
}
