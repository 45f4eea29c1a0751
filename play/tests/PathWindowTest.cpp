// SPDX-License-Identifier: GPL-3.0-or-later
// Learning at the board in the window: the "Lösungsweg" window (F7) on a
// Killer-Sudoku of 9 x 9 and 16 x 16 (a step chosen, carried out, undone;
// the screen reader's names of the list), practising a technique, and
// pictures of the window.
#include "MainTestSupport.h"

#include "PracticeGenerator.h"
#include "SolutionCounter.h"
#include "SolutionPathWindow.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyleFactory>

namespace
{
constexpr int Verwerfen = 2;

class PathWindowTest : public MainWindowFixture
{
  protected:
    void ChooseVariant(TVariant variant) { Form->ChooseVariant(variant); }
    void ChooseSize(int size)
    {
        Form->CBGroesse->SetItemIndex(size);
        Form->CBGroesseChange();
    }
    void Erzeugen()
    {
        Answers = {Verwerfen};
        Form->BtnErzeugenClick();
        Answers.clear();
    }
    // Waits for Busy to end, events going on meanwhile.
    template <class TBusy> bool WaitWhile(TBusy busy, int ms = 120000)
    {
        QElapsedTimer timer;
        timer.start();
        while (busy() && timer.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return !busy();
    }
    std::vector<int> BoardValues() const
    {
        std::vector<int> values;
        const TSudokuFeld &doc = Form->Sudoku();
        for (int x = 0; x < doc.FSize; ++x)
            for (int y = 0; y < doc.FSize; ++y)
                values.push_back(doc.GetValue(x, y));
        return values;
    }
};

} // namespace

TEST_F(PathWindowTest, KillerPathIsShownAStepCarriedOutAndUndone)
{
    for (const int size : {0, 2}) {
        SCOPED_TRACE(size);
        auto &f = Make();
        ChooseVariant(TVariant::Killer);
        ChooseSize(size);
        Erzeugen();
        const std::vector<int> before = BoardValues();
        Key(Qt::Key_F7);
        TSolutionPathWindow *w = f.SolutionPathWindow();
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        ASSERT_TRUE(WaitWhile([w] { return w->Busy(); }));
        const int steps = static_cast<int>(w->Entries().size());
        ASSERT_GT(steps, 0);
        EXPECT_EQ(w->List()->count(), steps);
        EXPECT_TRUE(w->LevelLabel()->text().startsWith("Stufe: "))
            << w->LevelLabel()->text().toStdString();
        EXPECT_TRUE(w->LevelLabel()->text().endsWith(QStringLiteral("%1 Schritte").arg(steps)));
        EXPECT_TRUE(w->SummaryLabel()->text().contains(QStringLiteral(" × ")));

        // The screen reader reads every step with its number.
        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(w->List());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->text(QAccessible::Name), "Schritte");
        ASSERT_GE(list->childCount(), 1);
        const QString first = list->child(0)->text(QAccessible::Name);
        EXPECT_TRUE(first.startsWith(QStringLiteral("Schritt 1 von %1: ").arg(steps)))
            << first.toStdString();
        EXPECT_TRUE(
            first.contains(QString::fromUtf8(TechniqueName(w->Entries()[0].Step.Technique))))
            << first.toStdString();

        // A step chosen: the picture shows the board before it; the board
        // itself is as it was.
        // (A step that places a value: the first killer steps often only
        // strike candidates, which the board's values do not show.)
        int chosen = std::min(5, steps - 1);
        while (chosen < steps - 1 && w->Entries()[chosen].Step.PlacementCount == 0)
            ++chosen;
        w->ChooseStep(chosen);
        EXPECT_EQ(w->ChosenStep(), chosen);
        EXPECT_TRUE(w->BoardPicture()->accessibleDescription().startsWith(
            QStringLiteral("Vor Schritt %1: ").arg(chosen + 1)));
        EXPECT_EQ(BoardValues(), before);
        ASSERT_TRUE(w->CarryOutButton()->isEnabled());

        // Carried out: the steps up to the chosen one, as one undo step.
        const auto entries = w->Entries();
        const int snapshots = f.UndoList().SnapshotCount();
        w->CarryOutButton()->click();
        int placed = 0;
        for (int i = 0; i <= chosen; ++i)
            for (int k = 0; k < entries[i].Step.PlacementCount; ++k) {
                const TCandidateRef &p = entries[i].Step.Placements[k];
                EXPECT_EQ(f.Sudoku().GetValue(p.X, p.Y), p.Value);
                EXPECT_EQ(p.Value, f.Sudoku().GetSolutionValue(p.X, p.Y));
                ++placed;
            }
        EXPECT_EQ(f.UndoList().SnapshotCount(), snapshots + 1);
        EXPECT_NE(BoardValues(), before) << "placed " << placed;
        // The window follows the board: its path from there.
        ASSERT_TRUE(WaitWhile([w] { return w->Busy(); }));
        EXPECT_LT(static_cast<int>(w->Entries().size()), steps);
        f.BtnUndo->click();
        EXPECT_EQ(BoardValues(), before);
        ASSERT_TRUE(WaitWhile([w] { return w->Busy(); }));
        EXPECT_EQ(static_cast<int>(w->Entries().size()), steps);
        Form.reset();
    }
}

TEST_F(PathWindowTest, PractisingATechniqueShowsItsLineAndF2LeadsThere)
{
    auto &f = Make();
    f.PractiseTechnique(TTechnique::XWing);
    ASSERT_NE(f.LbUebung, nullptr);
    EXPECT_TRUE(f.LbUebung->isVisible());
    Answers = {Verwerfen};
    ASSERT_TRUE(WaitWhile([&f] { return f.PracticeBusy(); }));
    Answers.clear();
    QCoreApplication::processEvents();
    ASSERT_TRUE(f.Game().Practising());
    EXPECT_EQ(f.Game().Practice(), TTechnique::XWing);
    EXPECT_TRUE(f.LbUebung->isVisible());
    EXPECT_TRUE(f.LbUebung->text().startsWith(QStringLiteral("Übung: X-Wing")))
        << f.LbUebung->text().toStdString();
    EXPECT_EQ(CountToTwo(f.Sudoku().Rules(), f.Sudoku().Givens()), unOne);
    TTechnique hardest{};
    std::vector<std::uint8_t> givens;
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 9; ++y)
            givens.push_back(static_cast<std::uint8_t>(f.Sudoku().Givens().GetValue(x, y)));
    ASSERT_TRUE(HardestStep(f.Sudoku().Rules(), givens.data(), hardest));
    // F2 leads to the practised step: the easier ones before it carried out
    // as one undo step, the practised one named.
    Key(Qt::Key_F2);
    ASSERT_NE(f.Game().ShownHint(), nullptr);
    EXPECT_EQ(f.Game().HintStage(), 1);
    if (hardest == TTechnique::XWing) {
        EXPECT_EQ(f.Game().ShownHint()->Step.Technique, TTechnique::XWing);
        EXPECT_FALSE(f.UndoList().IsEmpty());
        f.BtnUndo->click();
        for (int x = 0; x < 9; ++x)
            for (int y = 0; y < 9; ++y)
                EXPECT_EQ(f.Sudoku().GetValue(x, y), f.Sudoku().Givens().GetValue(x, y));
    }
    // A new puzzle ends the practice and its line.
    Erzeugen();
    EXPECT_FALSE(f.Game().Practising());
    EXPECT_FALSE(f.LbUebung->isVisible());
}

// Pictures of the window, to be looked at: a 9 x 9 X-Sudoku and a 16 x 16
// classic one, light and dark.
TEST_F(PathWindowTest, Pictures)
{
    const QPalette light = QApplication::palette();
    struct TCase {
        const char *Name;
        TVariant Variant;
        int Size;
        bool Dark;
    };
    const TCase cases[] = {
        {"path-x-9-light", TVariant::X, 0, false},
        {"path-x-9-dark", TVariant::X, 0, true},
        {"path-classic-16-light", TVariant::Classic, 2, false},
        {"path-classic-16-dark", TVariant::Classic, 2, true},
    };
    for (const TCase &c : cases) {
        if (c.Dark) {
            QPalette dark(QColor(0x30, 0x30, 0x30), QColor(0x20, 0x20, 0x20));
            dark.setColor(QPalette::WindowText, Qt::white);
            dark.setColor(QPalette::Text, Qt::white);
            dark.setColor(QPalette::ButtonText, Qt::white);
            dark.setColor(QPalette::Base, QColor(0x25, 0x25, 0x25));
            QApplication::setPalette(dark);
        }
        auto &f = Make();
        ChooseVariant(c.Variant);
        ChooseSize(c.Size);
        Erzeugen();
        f.LoesungswegClick();
        TSolutionPathWindow *w = f.SolutionPathWindow();
        ASSERT_TRUE(WaitWhile([w] { return w->Busy(); }));
        // A step with struck candidates, when there is one.
        int chosen = 0;
        for (int i = 0; i < static_cast<int>(w->Entries().size()); ++i)
            if (w->Entries()[i].Step.EliminationCount > 0 && w->Entries()[i].Step.UnitCount > 0) {
                chosen = i;
                break;
            }
        w->ChooseStep(chosen);
        w->List()->scrollToItem(w->List()->item(chosen));
        QCoreApplication::processEvents();
        EXPECT_TRUE(w->grab().save(ShotDir() + "/" + c.Name + ".png"));
        Form.reset();
        if (c.Dark)
            QApplication::setPalette(light);
    }
}
