// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's board painting: one cell with its value, notes or
// possible values, the colours of givens and errors, and the peek.
#include "Main.h"

#include "BoardColours.h"
#include "SudokuGrid.h"

#include <QPainter>

namespace
{
using namespace BoardColours;

QColor Blend(const QColor &base, const QColor &tint, double amount)
{
    auto mix = [amount](int a, int b) { return static_cast<int>(a * (1 - amount) + b * amount); };
    return QColor(mix(base.red(), tint.red()), mix(base.green(), tint.green()),
                  mix(base.blue(), tint.blue()));
}

// A frame of Width pixels inside Rect.
void InnerFrame(QPainter &painter, const QRect &rect, const QColor &colour, int width)
{
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), width), colour);
    painter.fillRect(QRect(rect.left(), rect.bottom() + 1 - width, rect.width(), width), colour);
    painter.fillRect(QRect(rect.left(), rect.top(), width, rect.height()), colour);
    painter.fillRect(QRect(rect.right() + 1 - width, rect.top(), width, rect.height()), colour);
}

// Fonts grow and shrink with the cells; at the described cell size they
// have the described point sizes.
void ScaleFont(QFont &font, int points, int cell)
{
    if (cell != TFrmMain::CellSize)
        font.setPointSizeF(points * double(cell) / TFrmMain::CellSize);
    else
        font.setPointSize(points);
}

// A width of Pixels at the described cell size, grown with larger cells.
int Scaled(int pixels, int cell)
{
    return cell <= TFrmMain::CellSize
               ? pixels
               : (pixels * cell + TFrmMain::CellSize / 2) / TFrmMain::CellSize;
}

QFont ValueFont(int cell)
{
    QFont font(QStringLiteral("Verdana"));
    ScaleFont(font, 20, cell);
    return font;
}

// The small font of notes and possible values with its colour.
QFont SmallFont(TSizeIndex size, bool letters, int cell, QColor &colour)
{
    QFont font(QStringLiteral("Arial"));
    if (size > 0 && !letters) {
        font.setFamily(QStringLiteral("Arial Narrow"));
        ScaleFont(font, 6, cell);
        colour = Value;
    } else if (size == 2) {
        ScaleFont(font, 6, cell);
        colour = Value;
    } else {
        ScaleFont(font, 8, cell);
        colour = Silver;
    }
    return font;
}

// The number of a value letter's place in the alphabet (A -> 1).
QString LetterNumber(char letter)
{
    return QString::number(letter - 'A' + 1);
}
} // namespace

void TFrmMain::PaintPeekText(QPainter &painter, const QRect &rect)
{
    painter.setFont(ValueFont(FCellSize));
    painter.setPen(PeekCountdown() % 2 == 1 ? PeekGreen : PeekLime);
    painter.drawText(rect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                     QString::fromStdString(Sudoku().ValueText(Letters(), PeekValue())));
}

void TFrmMain::SGFieldDrawCell(QPainter &painter, int x, int y, const QRect &cell)
{
    if (!FGame || !FGame->HasPuzzle())
        return;
    const TSudokuFeld &doc = Sudoku();
    const int n = doc.FSize;
    const int bw = doc.FBoxWidth;
    const int bh = doc.FBoxHeight;
    // Edges as the grid gives them: right and bottom exclusive.
    const int left = cell.left();
    const int top = cell.top();
    int right = left + cell.width();
    int bottom = top + cell.height();

    // Separator lines: 3 pixels where a box ends (more with larger cells),
    // else the 1-pixel gap. The blocks of a Puzzle-Sudoku end where the next
    // cell lies in another one.
    const TRules &rules = doc.Rules();
    const bool irregular = rules.HasIrregularBlocks();
    const bool blockEndsRight = irregular
                                    ? x != n - 1 && rules.BlockOf(x, y) != rules.BlockOf(x + 1, y)
                                    : x != n - 1 && x % bw == bw - 1;
    const bool blockEndsBelow = irregular
                                    ? y != n - 1 && rules.BlockOf(x, y) != rules.BlockOf(x, y + 1)
                                    : y != n - 1 && y % bh == bh - 1;
    const int extra = BoxLineExtra();
    const int fullBottom = bottom + 1; // down to and including the gap below
    if (blockEndsRight) {
        right -= extra;
        painter.fillRect(QRect(right, top, extra + 1, fullBottom - top), Line);
    } else {
        painter.fillRect(QRect(right, top, 1, fullBottom - top), Line);
    }
    if (blockEndsBelow) {
        bottom -= extra;
        painter.fillRect(QRect(left, bottom, right - left + 1, extra + 1), Line);
    } else {
        painter.fillRect(QRect(left, bottom, right - left + 1, 1), Line);
    }
    const QRect rect(left, top, right - left, bottom - top);

    const bool selected = x == SGField->Col() && y == SGField->Row();
    // The board's own palette: the same colours under any desktop theme.
    static const QPalette pal = BoardPalette();
    const bool isPeekCell = PeekCountdown() > 0 && x == PeekCol() && y == PeekRow();
    if (FPeekDirect && isPeekCell) {
        // The peek step: white cell, the solution value at the top.
        painter.fillRect(rect, pal.color(QPalette::Active, QPalette::Base));
        PaintPeekText(painter, rect);
        return;
    }

    const bool wrong = FShowErrors && doc.IsWrong(x, y);
    const std::string &t = SGField->CellText(x, y);
    QColor back = pal.color(QPalette::Active, QPalette::Base);
    if (selected)
        back = pal.color(QPalette::Active, QPalette::Highlight);
    else if (!t.empty() && t[0] == '!')
        back = Given;
    else if (wrong)
        back = WrongBack;
    // Help at the board, in play only.
    const int index = CellIndex(x, y);
    const THint *hint = InputMode() ? nullptr : FGame->ShownHint();
    const bool marking = !InputMode() && (HighlightUnits() || MarkSameValue());
    const THighlight mark =
        marking ? HighlightFor(doc, SGField->Col(), SGField->Row()) : THighlight{};
    // The diagonals of an X-Sudoku, under every other tint.
    if (!selected && rules.HasDiagonals() &&
        (TRules::OnMainDiagonal(x, y) || rules.OnAntiDiagonal(x, y)))
        back = Blend(back, DiagonalTint, 0.16);
    if (!selected) {
        if (HighlightUnits() && mark.Area[index] && !wrong)
            back = Blend(back, AreaTint, 0.18);
        if (hint && hint->Units[index])
            back = Blend(back, HintUnitTint, 0.30);
        if (hint && hint->Pattern[index])
            back = Blend(back, HintPatternTint, 0.35);
        if (hint && hint->Targets[index])
            back = Blend(back, HintTargetTint, 0.45);
    }
    painter.fillRect(rect, back);
    if (selected && hint && hint->Names(x, y))
        InnerFrame(painter, rect, hint->Targets[index] ? HintTargetTint : HintPatternTint,
                   Scaled(3, FCellSize));
    if (hint && hint->Kind == THint::TKind::WrongValue && hint->Targets[index])
        InnerFrame(painter, rect, Wrong, Scaled(3, FCellSize));
    if (MarkSameValue() && mark.SameValue[index])
        InnerFrame(painter, rect, Mark, Scaled(2, FCellSize));
    if (t.size() < 2)
        return;

    if (t[1] == '_') {
        if (isPeekCell) {
            PaintPeekText(painter, rect);
            return;
        }
        if (InputMode() || (!FShowPossible && !NotesAllowed())) {
            PaintHintEliminations(painter, x, y, rect);
            return;
        }
        const int w = rect.width() / bw;
        const int h = rect.height() / bh;
        QColor colour;
        QFont font = SmallFont(SizeIndex(), Letters(), FCellSize, colour);
        std::string letters;
        if (FShowPossible) {
            letters = t.substr(2);
        } else {
            letters = doc.GetNotesText(x, y);
            if (letters.empty()) {
                PaintHintEliminations(painter, x, y, rect);
                return;
            }
            colour = selected ? NoteSelected : Note;
        }
        painter.setFont(font);
        painter.setPen(colour);
        const int markedNote = MarkSameValue() && mark.SameNote[index] && !FShowPossible
                                   ? doc.GetValue(SGField->Col(), SGField->Row())
                                   : 0;
        for (char l : letters) {
            int c = 0;
            int r = 0;
            doc.GetNotePosition(std::string(1, l), c, r);
            const QRect sub(rect.left() + c * w, rect.top() + r * h, w, h);
            if (markedNote == l - 'A' + 1) {
                const int inset = Scaled(1, FCellSize);
                painter.fillRect(sub.adjusted(inset, inset, -inset, -inset), MarkNoteBack);
            }
            const QString text = Letters() ? QString(QLatin1Char(l)) : LetterNumber(l);
            painter.drawText(sub, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, text);
        }
        PaintHintEliminations(painter, x, y, rect);
        return;
    }

    painter.setFont(ValueFont(FCellSize));
    if (wrong)
        painter.setPen(Wrong);
    else if (selected)
        painter.setPen(pal.color(QPalette::Active, QPalette::HighlightedText));
    else
        painter.setPen(Value);
    const QString text = Letters() ? QString(QLatin1Char(t[1])) : LetterNumber(t[1]);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
}

void TFrmMain::PaintHintEliminations(QPainter &painter, int x, int y, const QRect &rect)
{
    const THint *hint = InputMode() ? nullptr : FGame->ShownHint();
    if (!hint || hint->Kind != THint::TKind::Step || !hint->Targets[CellIndex(x, y)])
        return;
    const TSudokuFeld &doc = Sudoku();
    const int w = rect.width() / doc.FBoxWidth;
    const int h = rect.height() / doc.FBoxHeight;
    QColor unused;
    QFont font = SmallFont(SizeIndex(), Letters(), FCellSize, unused);
    font.setBold(true);
    painter.setFont(font);
    const TLogicStep &step = hint->Step;
    for (int i = 0; i < step.EliminationCount; ++i) {
        const TCandidateRef &e = step.Eliminations[static_cast<std::size_t>(i)];
        if (e.X != x || e.Y != y)
            continue;
        const int c = (e.Value - 1) % doc.FBoxWidth;
        const int r = (e.Value - 1) / doc.FBoxWidth;
        const QRect sub(rect.left() + c * w, rect.top() + r * h, w, h);
        painter.setPen(Struck);
        painter.drawText(sub, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip,
                         QString::fromStdString(doc.ValueText(Letters(), e.Value)));
        const int width = Scaled(1, FCellSize);
        if (width > 1)
            painter.setPen(QPen(Struck, width));
        painter.drawLine(sub.left() + width, sub.bottom() - width, sub.right() - width,
                         sub.top() + width);
    }
}
