// SPDX-License-Identifier: GPL-3.0-or-later
// The "Lösungsweg" window.
#include "SolutionPathWindow.h"

#include "BoardColours.h"
#include "Hint.h"
#include "LogicSolver.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace BoardColours;

// What a path is computed from, and what came of it; shared between the
// window and the thread that computes it.
struct TSolutionPathWindow::TJob {
    // Doc is a member held by value, so the worker thread reads its own copy of the document, and
    // later changes to the window's board do not reach it.
    explicit TJob(const TSudokuFeld &doc) : Doc(doc) {}
    TSudokuFeld Doc;
    // The window sets Cancel from ShowBoard, ShowMessage and its destructor. Compute reads it
    // between its stages and hands it to FindSolutionPath, and Finish drops any job whose flag is
    // set.
    std::atomic<bool> Cancel{false};
    // The thread sets Done once Compute has returned, just before it queues Finish. ShowBoard
    // joins only the threads whose job is Done, so such a join waits at most for that call to be
    // posted.
    std::atomic<bool> Done{false};
    // Results.
    TSolutionPath Path;
    TRating Rating;
    TUniqueness Givens = unUnknown;
    // Only cells that are not given count here, and only while the stored solution is full. Such a
    // value is removed from Start but kept in From.
    int Wrong = 0; // values that differ from the stored solution, left out
    TCandidateRef FirstWrong{};
    // From and Start are indexed by CellIndex, that is X * MaxSize + Y. From keeps every board
    // value, wrong ones too, so OnCarryOut can check that the board is unchanged.
    TPathCells From{};  // the board's values (by cell)
    TPathCells Start{}; // the values the path starts from: From without wrong values
};

namespace
{

// Mixes each colour channel linearly from back towards tint. An amount of 0 keeps back and 1 gives
// tint. For example, white (1, 1, 1) tinted with pure red at 0.30 gives (1, 0.7, 0.7).
QColor Blend(const QColor &back, const QColor &tint, double amount)
{
    return QColor::fromRgbF(back.redF() + (tint.redF() - back.redF()) * amount,
                            back.greenF() + (tint.greenF() - back.greenF()) * amount,
                            back.blueF() + (tint.blueF() - back.blueF()) * amount);
}

// Works out the path of Job on its own thread.
void Compute(TSolutionPathWindow::TJob &job);

} // namespace

// The board as it stands before a step, in the board's own colours,
// tinted as the hint tints the step.
class TPathBoardPicture : public QWidget
{
  public:
    explicit TPathBoardPicture(QWidget *parent) : QWidget(parent)
    {
        setMinimumSize(220, 220);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        setAccessibleName(QStringLiteral("Spielfeld vor dem gewählten Schritt"));
    }

    // Everything is copied in, and the step is stored by value, so the picture does not depend on
    // FPath after this call. The tint sets are cleared first, so a call without a step shows no
    // tints from the step before.
    void SetBoard(const TRules &rules, const TPathCells &values, const TPathCells &givens,
                  const TLogicStep *step, bool letters)
    {
        FRules = rules;
        FValues = values;
        FGivens = givens;
        FLetters = letters;
        FPattern.reset();
        FTargets.reset();
        FUnits.reset();
        FStep = step ? *step : TLogicStep{};
        FHasStep = step != nullptr;
        if (step) {
            // The grid is built only so StepTints can work out which cells to tint. It gets the
            // rules' box shape and the rules, and no values are written into it.
            TSudokuField grid(BoxWidths[rules.SizeIndex()], BoxHeights[rules.SizeIndex()]);
            grid.SetRules(std::make_shared<const TRules>(FRules));
            StepTints(grid, *step, FPattern, FTargets, FUnits);
        }
        update();
    }
    QSize sizeHint() const override { return {360, 360}; }

  protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const int n = FRules.Size();
        // Two pixels are kept back for the 2-pixel outer frame, and the grid is centred. For
        // example, a 362×300 widget with n = 9 gives side 298, cell 33, grid 297 and origin (32,
        // 1).
        const int side = std::min(width(), height()) - 2;
        const int cell = std::max(1, side / n);
        const QPoint o((width() - cell * n) / 2, (height() - cell * n) / 2);
        QFont font = p.font();
        // Values take 6/10 of a cell up to 9×9 and 5/10 on larger boards. Candidates take a third
        // or a quarter of a cell. With cell 33 and n = 9 these are 19 and 11 pixels, and they
        // never drop below 6 and 5.
        font.setPixelSize(std::max(6, cell * (n > 9 ? 5 : 6) / 10));
        QFont small = font;
        small.setPixelSize(std::max(5, cell / (n > 9 ? 4 : 3)));
        const auto rect = [&](int x, int y) {
            return QRect(o.x() + x * cell, o.y() + y * cell, cell, cell);
        };
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y) {
                const int i = CellIndex(x, y);
                // The background is built in layers: given or white first, then the diagonal,
                // unit, pattern and target tints blended on in that order, each with a larger
                // amount. Where the tints overlap, the target tint shows most strongly.
                QColor back = FGivens[static_cast<std::size_t>(i)] ? Given : QColor(Qt::white);
                if (FRules.HasDiagonals() &&
                    (TRules::OnMainDiagonal(x, y) || FRules.OnAntiDiagonal(x, y)))
                    back = Blend(back, DiagonalTint, 0.16);
                if (FUnits[static_cast<std::size_t>(i)])
                    back = Blend(back, HintUnitTint, 0.30);
                if (FPattern[static_cast<std::size_t>(i)])
                    back = Blend(back, HintPatternTint, 0.35);
                if (FTargets[static_cast<std::size_t>(i)])
                    back = Blend(back, HintTargetTint, 0.45);
                const QRect r = rect(x, y);
                p.fillRect(r, back);
                const int v = FValues[static_cast<std::size_t>(i)];
                if (v != 0) {
                    p.setFont(font);
                    // Givens are drawn in the Value colour and the player's entries in the Note
                    // colour.
                    p.setPen(FGivens[static_cast<std::size_t>(i)] ? Value : Note);
                    p.drawText(
                        r, Qt::AlignCenter,
                        QString::fromStdString(ValueToText(FRules.SizeIndex(), FLetters, v)));
                }
            }
        // The step's changes: struck candidates crossed out, the value to be
        // placed in the target colour.
        if (FHasStep) {
            p.setFont(small);
            const int bw = BoxWidths[FRules.SizeIndex()];
            const int bh = BoxHeights[FRules.SizeIndex()];
            // Each struck candidate goes in its own sub-cell of a grid that is bw wide and bh
            // high. Value v sits in column (v - 1) % bw and row (v - 1) / bw, so on a 9×9 board
            // with bw = 3 the value 5 lands in the middle sub-cell.
            for (int k = 0; k < FStep.EliminationCount; ++k) {
                const TCandidateRef &e = FStep.Eliminations[static_cast<std::size_t>(k)];
                const QRect r = rect(e.X, e.Y);
                const int w = r.width() / bw, h = r.height() / bh;
                const QRect sub(r.left() + (e.Value - 1) % bw * w, r.top() + (e.Value - 1) / bw * h,
                                w, h);
                p.setPen(Struck);
                p.drawText(
                    sub, Qt::AlignCenter,
                    QString::fromStdString(ValueToText(FRules.SizeIndex(), FLetters, e.Value)));
                p.drawLine(sub.bottomLeft(), sub.topRight());
            }
            // A placement is marked with a 2-pixel outline in a darker target tint, inset from the
            // cell's edges. No value text is drawn for it here.
            for (int k = 0; k < FStep.PlacementCount; ++k) {
                const TCandidateRef &c = FStep.Placements[static_cast<std::size_t>(k)];
                QPen pen(HintTargetTint.darker(160));
                pen.setWidth(2);
                p.setPen(pen);
                p.drawRect(rect(c.X, c.Y).adjusted(2, 2, -3, -3));
            }
        }
        // Lines: thin between cells, thick between blocks; cages dashed
        // with their sums.
        for (int x = 0; x < n; ++x)
            for (int y = 0; y < n; ++y) {
                const QRect r = rect(x, y);
                // Only the right and bottom edge of each cell is drawn. An edge is thick where the
                // neighbour lies in another block, so irregular blocks get their own outlines, and
                // the outer border is drawn last.
                const int block = FRules.BlockOf(x, y);
                if (x + 1 < n) {
                    const bool thick = FRules.BlockOf(x + 1, y) != block;
                    p.setPen(QPen(thick ? Value : Silver, thick ? 2 : 1));
                    p.drawLine(r.topRight(), r.bottomRight());
                }
                if (y + 1 < n) {
                    const bool thick = FRules.BlockOf(x, y + 1) != block;
                    p.setPen(QPen(thick ? Value : Silver, thick ? 2 : 1));
                    p.drawLine(r.bottomLeft(), r.bottomRight());
                }
            }
        // Each cage edge is drawn inset by `in` pixels wherever the neighbour cell is in a
        // different cage or lies off the grid. Together these pieces form a dashed closed outline
        // inside every cage.
        if (FRules.HasCages()) {
            p.setPen(QPen(CageLine, 1, Qt::DashLine));
            const int in = std::max(2, cell / 10);
            for (int x = 0; x < n; ++x)
                for (int y = 0; y < n; ++y) {
                    const QRect r = rect(x, y).adjusted(in, in, -in, -in);
                    const int cage = FRules.CageOf(x, y);
                    if (x + 1 >= n || FRules.CageOf(x + 1, y) != cage)
                        p.drawLine(r.topRight(), r.bottomRight());
                    if (x == 0 || FRules.CageOf(x - 1, y) != cage)
                        p.drawLine(r.topLeft(), r.bottomLeft());
                    if (y + 1 >= n || FRules.CageOf(x, y + 1) != cage)
                        p.drawLine(r.bottomLeft(), r.bottomRight());
                    if (y == 0 || FRules.CageOf(x, y - 1) != cage)
                        p.drawLine(r.topLeft(), r.topRight());
                }
            QFont label = small;
            label.setPixelSize(std::max(5, cell / 4));
            p.setFont(label);
            p.setPen(Value);
            for (int k = 0; k < FRules.CageCount(); ++k) {
                const int c = FRules.CageLabelCell(k);
                // The label cell is a packed index that is split back into x = c / MaxSize and y =
                // c % MaxSize, the same layout as TPathCells.
                const QRect r = rect(c / MaxSize, c % MaxSize).adjusted(in + 1, in, 0, 0);
                p.drawText(r, Qt::AlignLeft | Qt::AlignTop, QString::number(FRules.CageSum(k)));
            }
        }
        p.setPen(QPen(Value, 2));
        p.drawRect(QRect(o, QSize(cell * n, cell * n)));
    }

  private:
    TRules FRules;
    TPathCells FValues{};
    TPathCells FGivens{};
    TCellSet FPattern, FTargets, FUnits;
    TLogicStep FStep;
    bool FHasStep = false;
    bool FLetters = false;
};

namespace
{

// Runs on the worker thread and touches only the job. Values, givens and solution are flat arrays
// with stride n (index x * n + y), unlike From and Start, which use CellIndex.
void Compute(TSolutionPathWindow::TJob &job)
{
    const TSudokuFeld &doc = job.Doc;
    const TRules &rules = doc.Rules();
    const int n = rules.Size();
    const bool solutionKnown = doc.Solution().IsFull();
    std::vector<std::uint8_t> values(static_cast<std::size_t>(n * n));
    std::vector<std::uint8_t> givens(static_cast<std::size_t>(n * n));
    std::vector<std::uint8_t> solution(static_cast<std::size_t>(n * n));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            const auto c = static_cast<std::size_t>(x * n + y);
            int v = doc.GetValue(x, y);
            solution[c] = static_cast<std::uint8_t>(doc.Solution().GetValue(x, y));
            givens[c] = static_cast<std::uint8_t>(doc.Givens().GetValue(x, y));
            // A value against the stored solution is left out, as the
            // hint names it first.
            if (v != 0 && solutionKnown && !doc.IsGiven(x, y) && v != solution[c]) {
                if (job.Wrong++ == 0)
                    job.FirstWrong = {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                                      static_cast<std::uint8_t>(v)};
                v = 0;
            }
            values[c] = static_cast<std::uint8_t>(v);
            job.From[static_cast<std::size_t>(CellIndex(x, y))] =
                static_cast<std::uint8_t>(doc.GetValue(x, y));
            job.Start[static_cast<std::size_t>(CellIndex(x, y))] = static_cast<std::uint8_t>(v);
        }
    // The stages run in order: uniqueness, then rating, then path. Cancel is checked between them,
    // so a replaced job stops early.
    job.Givens = GivensUniqueness(doc);
    if (job.Cancel.load())
        return;
    // The rating is worked out from the givens alone, not from the player's values.
    job.Rating = RateValues(rules, givens.data());
    if (job.Cancel.load())
        return;
    // The third argument is true only when the givens have exactly one solution. The stored
    // solution is passed only when it is known and the givens have several solutions; otherwise
    // nullptr is passed.
    job.Path = FindSolutionPath(
        rules, values.data(), job.Givens == unOne,
        solutionKnown && job.Givens == unSeveral ? solution.data() : nullptr, &job.Cancel);
}

// For a rated puzzle the level is clamped into the name table, so an out-of-range level shows the
// last or the first name. Invalid and Unknown fall through to the givens' uniqueness: several
// solutions give the same text as Several, anything else gives "unbekannt".
QString LevelText(const TRating &rating, TUniqueness givens)
{
    switch (rating.Kind) {
    case TRating::TKind::Rated:
        return QStringLiteral("Stufe: %1")
            .arg(QString::fromStdString(
                LevelNames[static_cast<std::size_t>(std::clamp(rating.Level, 0, LevelCount - 1))]));
    case TRating::TKind::Stuck:
        return QStringLiteral("Stufe: keine – ohne Raten nicht lösbar");
    case TRating::TKind::Several:
        return QStringLiteral("Stufe: keine – das Sudoku hat mehrere Lösungen");
    case TRating::TKind::NoSolution:
        return QStringLiteral("Stufe: keine – das Sudoku hat keine Lösung");
    case TRating::TKind::Invalid:
    case TRating::TKind::Unknown:
        break;
    }
    return givens == unSeveral ? QStringLiteral("Stufe: keine – das Sudoku hat mehrere Lösungen")
                               : QStringLiteral("Stufe: unbekannt");
}

} // namespace

// Qt::Window makes this a window of its own that still has a parent.
TSolutionPathWindow::TSolutionPathWindow(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle(QStringLiteral("Lösungsweg"));
    setAccessibleName(QStringLiteral("Lösungsweg"));
    FLevel = new QLabel(this);
    FSummary = new QLabel(this);
    FSummary->setWordWrap(true);
    // Plain text, so sentences from the solver are never read as rich text.
    FSummary->setTextFormat(Qt::PlainText);
    FNote = new QLabel(this);
    FNote->setWordWrap(true);
    FNote->setTextFormat(Qt::PlainText);
    FNote->hide();
    FList = new QListWidget(this);
    FList->setWordWrap(true);
    FList->setAccessibleName(QStringLiteral("Schritte"));
    FList->setUniformItemSizes(false);
    FPicture = new TPathBoardPicture(this);
    FCarryOut = new QPushButton(QStringLiteral("Schritt ausführen"), this);
    // The button stays disabled until ShowChosen finds a chosen step and an OnCarryOut.
    FCarryOut->setToolTip(
        QStringLiteral("Führt die Schritte bis zum gewählten auf dem Spielfeld aus\n"
                       "(ein Schritt für „Rückgängig“)."));
    FCarryOut->setEnabled(false);
    FClose = new QPushButton(QStringLiteral("Schließen"), this);

    auto *top = new QVBoxLayout(this);
    top->addWidget(FLevel);
    top->addWidget(FSummary);
    top->addWidget(FNote);
    auto *middle = new QHBoxLayout;
    middle->addWidget(FList, 3);
    middle->addWidget(FPicture, 2);
    top->addLayout(middle, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(FCarryOut);
    buttons->addWidget(FClose);
    top->addLayout(buttons);
    resize(900, 560);

    // Changing the row redraws the picture. Activating a row, by double-click or Enter, carries
    // out the steps up to it, just as the button does.
    connect(FList, &QListWidget::currentRowChanged, this, [this] { ShowChosen(); });
    connect(FList, &QListWidget::itemActivated, this, [this] { CarryOut(); });
    connect(FCarryOut, &QPushButton::clicked, this, [this] { CarryOut(); });
    connect(FClose, &QPushButton::clicked, this, &QWidget::close);
}

// Every thread is joined, not only the current one, because each thread captured this and must not
// outlive the window's members.
TSolutionPathWindow::~TSolutionPathWindow()
{
    if (FCurrent)
        FCurrent->Cancel.store(true);
    for (std::thread &t : FThreads)
        if (t.joinable())
            t.join();
}

QWidget *TSolutionPathWindow::BoardPicture() const
{
    return FPicture;
}

// FGivens and FFrom are filled at once, so From() matches this board while the path is still being
// computed. Cells beyond doc.FSize stay 0, because the arrays are reset first.
void TSolutionPathWindow::ShowBoard(const TSudokuFeld &doc, bool letters)
{
    if (FCurrent)
        FCurrent->Cancel.store(true);
    // Threads that have ended are joined at once; a cancelled one ends
    // after the step it is in.
    FLetters = letters;
    FBusy = true;
    FList->clear();
    FPath = {};
    FCarryOut->setEnabled(false);
    FLevel->setText(QStringLiteral("Der Lösungsweg wird berechnet …"));
    FSummary->clear();
    FNote->hide();
    FRules = doc.Rules();
    FGivens = {};
    FFrom = {};
    for (int x = 0; x < doc.FSize; ++x)
        for (int y = 0; y < doc.FSize; ++y) {
            FGivens[static_cast<std::size_t>(CellIndex(x, y))] = doc.IsGiven(x, y) ? 1 : 0;
            // The board the path is for, already while it is computed.
            FFrom[static_cast<std::size_t>(CellIndex(x, y))] =
                static_cast<std::uint8_t>(doc.GetValue(x, y));
        }
    // FThreads and FJobs are kept in step by index, so both are erased together, and i advances
    // only when nothing was removed.
    for (std::size_t i = 0; i < FThreads.size();)
        if (FJobs[i]->Done.load()) {
            FThreads[i].join();
            FThreads.erase(FThreads.begin() + static_cast<std::ptrdiff_t>(i));
            FJobs.erase(FJobs.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    auto job = std::make_shared<TJob>(doc);
    FCurrent = job;
    FJobs.push_back(job);
    // The lambda holds the job by shared_ptr, so the job lives on even after FCurrent has moved to
    // a newer one.
    FThreads.emplace_back([this, job] {
        Compute(*job);
        job->Done.store(true);
        QMetaObject::invokeMethod(
            this, [this, job] { Finish(job); }, Qt::QueuedConnection);
    });
}

// Clearing FCurrent makes any pending Finish fail its job != FCurrent test, so a late result
// cannot replace the message.
void TSolutionPathWindow::ShowMessage(const QString &text)
{
    if (FCurrent)
        FCurrent->Cancel.store(true);
    FCurrent = nullptr;
    FBusy = false;
    FList->clear();
    FPath = {};
    FLevel->setText(text);
    FLevel->setAccessibleName(text);
    FSummary->clear();
    FNote->hide();
    FCarryOut->setEnabled(false);
}

// Runs on the window's thread through the queued call. A job that a later ShowBoard or ShowMessage
// has replaced or cancelled is ignored: after boards A and B, A's Finish returns at once.
void TSolutionPathWindow::Finish(const std::shared_ptr<TJob> &job)
{
    if (job != FCurrent || job->Cancel.load())
        return;
    FBusy = false;
    FPath = job->Path;
    FFrom = job->From;
    FStart = job->Start;
    const int steps = static_cast<int>(FPath.Entries.size());
    FLevel->setText(LevelText(job->Rating, job->Givens) +
                    QStringLiteral(" · %1 Schritte").arg(steps));
    FLevel->setAccessibleName(FLevel->text());
    const std::string summary = PathSummary(FPath);
    FSummary->setText(QString::fromStdString(summary));
    FSummary->setAccessibleName(FSummary->text());
    QStringList notes;
    // Rows and columns are shown counted from 1. With Wrong = 3 the ending reads "und ohne 2
    // weitere falsche Werte"; with a single wrong value it is left empty.
    if (job->Wrong > 0)
        notes << QStringLiteral("Die %1 in Zeile %2, Spalte %3 passt nicht zur Lösung; der Weg "
                                "beginnt ohne sie%4.")
                     .arg(QString::fromStdString(
                         ValueToText(FRules.SizeIndex(), FLetters, job->FirstWrong.Value)))
                     .arg(job->FirstWrong.Y + 1)
                     .arg(job->FirstWrong.X + 1)
                     .arg(job->Wrong > 1 ? QStringLiteral(" und ohne %1 weitere falsche Werte")
                                               .arg(job->Wrong - 1)
                                         : QString());
    switch (FPath.End) {
    case TSolutionPath::TEnd::Solved:
        // A note for Solved appears only when the path has no steps. A cancelled path gets no
        // note.
        if (steps == 0)
            notes << QStringLiteral("Das Sudoku ist gelöst.");
        break;
    case TSolutionPath::TEnd::Stuck:
        notes << QStringLiteral("Danach hilft keine Technik weiter: ohne Raten nicht lösbar.");
        break;
    case TSolutionPath::TEnd::Contradiction:
        notes << QStringLiteral("Von hier aus hat das Sudoku keine Lösung.");
        break;
    case TSolutionPath::TEnd::Cancelled:
        break;
    }
    FNote->setText(notes.join(QLatin1Char(' ')));
    FNote->setVisible(!notes.isEmpty());
    // Every step with its number; screen readers read it as it stands.
    for (int i = 0; i < steps; ++i) {
        const TPathEntry &e = FPath.Entries[static_cast<std::size_t>(i)];
        const QString sentence = QString::fromStdString(DescribePathEntry(FRules, e, FLetters));
        auto *item = new QListWidgetItem(QStringLiteral("%1. %2").arg(i + 1).arg(sentence), FList);
        item->setData(Qt::AccessibleTextRole,
                      QStringLiteral("Schritt %1 von %2: %3").arg(i + 1).arg(steps).arg(sentence));
        // The values of the stored solution stand out, on a light list as
        // on a dark one.
        if (e.FromSolution)
            item->setForeground(FList->palette().color(QPalette::Base).lightness() < 128
                                    ? QColor(255, 170, 90)
                                    : QColor(160, 60, 0));
    }
    FList->setAccessibleDescription(
        QStringLiteral("%1 Schritte. %2").arg(steps).arg(QString::fromStdString(summary)));
    // Setting row 0 emits currentRowChanged, which calls ShowChosen. With no steps there is no
    // such signal, so ShowChosen is called directly to draw the board without a step.
    if (steps > 0)
        FList->setCurrentRow(0);
    else
        ShowChosen();
    emit PathShown();
}

// Returns -1 while busy, so no step is shown or carried out from a path that is still being
// replaced. It also returns -1 when the list has no current row.
int TSolutionPathWindow::ChosenStep() const
{
    return FBusy ? -1 : FList->currentRow();
}

void TSolutionPathWindow::ChooseStep(int index)
{
    FList->setCurrentRow(index);
}

void TSolutionPathWindow::ShowChosen()
{
    // The starting values plus the placements of the steps before the chosen one. For chosen = 2,
    // the placements of entries 0 and 1 are applied. Struck candidates are not carried, because
    // the picture shows only values.
    const int chosen = ChosenStep();
    // The board before the chosen step: the starting values and the
    // values the steps before it place.
    TPathCells values = FStart;
    for (int i = 0; i < chosen; ++i) {
        const TLogicStep &s = FPath.Entries[static_cast<std::size_t>(i)].Step;
        for (int k = 0; k < s.PlacementCount; ++k) {
            const TCandidateRef &c = s.Placements[static_cast<std::size_t>(k)];
            values[static_cast<std::size_t>(CellIndex(c.X, c.Y))] = c.Value;
        }
    }
    const TLogicStep *step =
        chosen >= 0 ? &FPath.Entries[static_cast<std::size_t>(chosen)].Step : nullptr;
    FPicture->SetBoard(FRules, values, FGivens, step, FLetters);
    if (step) {
        FPicture->setAccessibleDescription(
            QStringLiteral("Vor Schritt %1: %2")
                .arg(chosen + 1)
                .arg(FList->item(chosen)->data(Qt::AccessibleTextRole).toString()));
        // The button names the range it will carry out. Step 1 alone keeps the singular text.
        FCarryOut->setText(chosen == 0
                               ? QStringLiteral("Schritt ausführen")
                               : QStringLiteral("Schritte 1 bis %1 ausführen").arg(chosen + 1));
        FCarryOut->setAccessibleName(FCarryOut->text());
    }
    FCarryOut->setEnabled(step != nullptr && OnCarryOut != nullptr);
}

void TSolutionPathWindow::CarryOut()
{
    // The count is chosen + 1 because the chosen step itself is carried out. FFrom, with any wrong
    // values still in it, lets the callback see whether the board has changed. Its bool result is
    // not used here.
    const int chosen = ChosenStep();
    if (chosen < 0 || !OnCarryOut)
        return;
    OnCarryOut(FPath.Entries, chosen + 1, FFrom);
}
