// SPDX-License-Identifier: GPL-3.0-or-later
// Learning at the board: the "Lösungsweg" window (F7) and practising a
// technique ("Üben: Technik ...").
#include "Main.h"

#include "BoardColours.h"
#include "DataComboBox.h"
#include "PracticeRunner.h"
#include "SolutionPathWindow.h"
#include "StatusBar.h"
#include "SudokuGrid.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMenu>

namespace
{
// The names of the tiers in the practice menu.
const char *const TierWords[] = {"",      "Einer", "Kreuzungen", "Gruppen", "Fische und Flügel",
                                 "Ketten"};
} // namespace

void TFrmMain::LoesungswegClick()
{
    if (!FGame->HasPuzzle())
        return;
    if (!FPathWindow) {
        FPathWindow = std::make_unique<TSolutionPathWindow>();
        // The callback reports the result of CarryOutPathSteps to the window; done stays false
        // unless Run calls the lambda before returning.
        FPathWindow->OnCarryOut = [this](const std::vector<TPathEntry> &path, int count,
                                         const TPathCells &from) {
            bool done = false;
            Run([&] { done = CarryOutPathSteps(path, count, from); });
            return done;
        };
        // A changed board gets its path anew while the window is open.
        connect(FGame, &TGame::Changed, FPathWindow.get(), [this] {
            // A hidden window, an empty board or input mode leaves the shown path as it is.
            if (!FPathWindow->isVisible() || !FGame->HasPuzzle() || InputMode())
                return;
            const TSudokuFeld &doc = Sudoku();
            // Each cell is compared with the board the shown path was made from, via From(); only
            // when a value differs is the path made anew, so a Changed signal that leaves every
            // value as it was keeps the shown path.
            bool same = true;
            for (int x = 0; x < doc.FSize && same; ++x)
                for (int y = 0; y < doc.FSize && same; ++y)
                    same = FPathWindow->From()[static_cast<std::size_t>(CellIndex(x, y))] ==
                           doc.GetValue(x, y);
            if (!same)
                FPathWindow->ShowBoard(doc, Letters());
        });
    }
    // The window is created once and then reused, so each click only refreshes its content.
    if (InputMode())
        FPathWindow->ShowMessage(
            QStringLiteral("Während der Eingabe eines eigenen Sudokus gibt es keinen Lösungsweg."));
    else
        FPathWindow->ShowBoard(Sudoku(), Letters());
    // Raising and activating also bring forward a window that is already open behind the main
    // window.
    FPathWindow->show();
    FPathWindow->raise();
    FPathWindow->activateWindow();
}

TSolutionPathWindow *TFrmMain::SolutionPathWindow() const
{
    return FPathWindow.get();
}

bool TFrmMain::CarryOutPathSteps(const std::vector<TPathEntry> &path, int count,
                                 const std::array<std::uint8_t, MaxSize * MaxSize> &from)
{
    // The game carries out the first count entries only if the board still matches from; otherwise
    // nothing is applied and the caller gets false.
    if (!FGame->CarryOutPath(path, count, from)) {
        // The board changed meanwhile: its path anew.
        if (FPathWindow && !InputMode())
            FPathWindow->ShowBoard(Sudoku(), Letters());
        return false;
    }
    HideHint();
    ShowCarriedOutSteps();
    return true;
}

// Refreshes undo buttons, cells, the filled panel and the focused cell's notification, and runs
// the completion check last, once the board shows its final state.
void TFrmMain::ShowCarriedOutSteps()
{
    SetUndoButtons();
    RefreshCells();
    UpdateFilledPanel();
    SGField->update();
    SGField->NotifyCellChanged(SGField->Col(), SGField->Row());
    CompletionCheck();
}

void TFrmMain::UebenClick()
{
    QMenu menu(this);
    menu.setTitle(QStringLiteral("Üben: Technik"));
    menu.setAccessibleName(QStringLiteral("Üben: Technik"));
    const bool cages = ChosenVariant() == TVariant::Killer;
    const auto size = static_cast<TSizeIndex>(CBGroesse->SelectedData());
    int tier = 0;
    for (const TTechnique t : PracticeTechniques(cages)) {
        // A section heading starts whenever a technique's tier differs from the previous one, so
        // techniques listed in tier order get one heading per tier; tier 2, for example, reads as
        // the level name of that size and tier, then "Kreuzungen".
        if (TierOf(t) != tier) {
            tier = TierOf(t);
            menu.addSection(QStringLiteral("%1: %2")
                                .arg(QString::fromStdString(
                                    LevelNames[static_cast<std::size_t>(LevelOf(size, tier, 0))]))
                                .arg(QString::fromLatin1(TierWords[tier])));
        }
        QAction *a = menu.addAction(QString::fromUtf8(TechniqueName(t)));
        // The technique is kept as an int in the action so the chosen entry maps back to it.
        a->setData(static_cast<int>(t));
    }
    // The menu opens a quarter across and an eighth down the board.
    const QPoint at = SGField->mapToGlobal(QPoint(SGField->width() / 4, SGField->height() / 8));
    if (QAction *chosen = menu.exec(at))
        PractiseTechnique(static_cast<TTechnique>(chosen->data().toInt()));
    // The board takes the focus again whether a technique was chosen or the menu was dismissed.
    FocusBoard();
}

bool TFrmMain::PracticeBusy() const
{
    return FPracticeRunner && FPracticeRunner->Busy();
}

void TFrmMain::PractiseTechnique(TTechnique t)
{
    if (!FPracticeRunner) {
        FPracticeRunner = std::make_unique<TPracticeRunner>();
        // The finished puzzle goes to StartPractice through Run.
        FPracticeRunner->OnDone = [this](const TPracticePuzzle &puzzle, TTechnique technique) {
            Run([&] { StartPractice(puzzle, technique); });
        };
        LbUebung = new QLabel(Client());
        LbUebung->setTextFormat(Qt::PlainText);
        LbUebung->setAutoFillBackground(true);
        QPalette pal = LbUebung->palette();
        pal.setColor(QPalette::Window, BoardColours::HintBack);
        pal.setColor(QPalette::WindowText, BoardColours::Value);
        LbUebung->setPalette(pal);
        LbUebung->setContentsMargins(4, 1, 4, 1);
        // Every game change decides again whether the practice line is shown.
        connect(FGame, &TGame::Changed, LbUebung, [this] { PlacePracticeLine(); });
    }
    const auto size = static_cast<TSizeIndex>(CBGroesse->SelectedData());
    LbUebung->setText(QStringLiteral("Übung: %1 – das Sudoku wird erzeugt …")
                          .arg(QString::fromUtf8(TechniqueName(t))));
    LbUebung->setAccessibleName(LbUebung->text());
    // -2 marks generation in progress; -1, set when discarding is refused, hides the line; a game
    // number ties it to that game.
    FPracticeGame = -2; // shown until the puzzle is there
    PlacePracticeLine();
    // A few seconds at most; then the nearest puzzle found, said so.
    FPracticeRunner->Start(ChosenVariant(), size, t, size == 0 ? 2000 : 4000);
}

void TFrmMain::StartPractice(const TPracticePuzzle &puzzle, TTechnique t)
{
    if (!ConfirmDiscard()) {
        FPracticeGame = -1;
        PlacePracticeLine();
        return;
    }
    const TSizeIndex size = puzzle.Rules.SizeIndex();
    const int n = puzzle.Rules.Size();
    auto doc = std::make_unique<TSudokuFeld>(size);
    doc->SetRules(puzzle.Rules);
    int givens = 0;
    // The solution is written first and taken as the solution; then every cell is overwritten with
    // its given value, zero for an empty cell. Both arrays use index x * n + y, so on a 9 x 9
    // board x = 2, y = 3 is entry 21.
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y)
            doc->SetValue(x, y, puzzle.Solution[static_cast<std::size_t>(x * n + y)]);
    doc->TakeCurrentAsSolution();
    for (int x = 0; x < n; ++x)
        for (int y = 0; y < n; ++y) {
            const int v = puzzle.Givens[static_cast<std::size_t>(x * n + y)];
            doc->SetValue(x, y, v);
            givens += v != 0;
        }
    doc->TakeCurrentAsGivens();
    HideHint();
    FGame->SetInputMode(false);
    // The level comes from the size, the hardest tier used and the number of non-zero givens.
    FGame->NewGame(std::move(doc), size, {LevelOf(size, puzzle.HardestTier, givens), true});
    FGame->SetPractice(t);
    FGame->SetModified(true);
    FPracticeGame = FGame->GameNumber();
    QString line = QStringLiteral("Übung: %1").arg(QString::fromUtf8(TechniqueName(t)));
    // When no puzzle for the technique was found in time, the line names the technique and tier
    // the puzzle practises instead.
    if (!puzzle.Found)
        line += QStringLiteral(" – in der Zeit fand sich kein Sudoku dafür; dieses übt %1 (Stufe "
                               "%2)")
                    .arg(QString::fromUtf8(TechniqueName(puzzle.Hardest)))
                    .arg(puzzle.HardestTier);
    LbUebung->setText(line);
    LbUebung->setAccessibleName(line);
    SetUndoButtons();
    LayoutBoard();
    RefreshCells();
    SGField->SetSelection(0, 0);
    UpdateFilledPanel();
    CheckUniqueness();
    UpdateNotesLegend();
    PlacePracticeLine();
    Announce(line);
    FocusBoard();
}

void TFrmMain::PlacePracticeLine()
{
    if (!LbUebung)
        return;
    // Shown while a puzzle is being made, or while the practice game is on the board outside input
    // mode.
    const bool shown =
        FPracticeGame == -2 || (FPracticeGame == FGame->GameNumber() && !InputMode());
    if (!shown) {
        LbUebung->hide();
        return;
    }
    // Just over the board's top edge where there is room, else over its
    // first row; the hint's sentence stays above it.
    const QRect board(SGField->mapTo(Client(), QPoint(0, 0)), SGField->size());
    const int height = LbUebung->sizeHint().height();
    const int width = std::min(board.width(), LbUebung->sizeHint().width());
    // With room, the line ends one pixel above the board: a board top of 40 and a line height of
    // 20 give top 19; otherwise it covers the first row.
    const int top = board.top() >= height + 2 ? board.top() - height - 1 : board.top();
    LbUebung->setGeometry(board.left(), top, width, height);
    LbUebung->show();
    LbUebung->raise();
    // The hint is raised last so it stays above the practice line.
    if (LbTipp && LbTipp->isVisible())
        LbTipp->raise();
}
