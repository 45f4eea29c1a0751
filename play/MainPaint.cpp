// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's board painting: one cell with its value, notes or
// possible values, the colours of givens and errors, the peek, and the
// cages of a Killer-Sudoku.
#include "Main.h"

#include "BoardColours.h"
#include "SudokuGrid.h"

#include <QPainter>

#include <algorithm>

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

// The small font of notes and possible values with its colour; in a
// Killer-Sudoku (Cages), whose notes share the cell with the sum, the 8
// point font is a point smaller.
QFont SmallFont(TSizeIndex size, bool letters, int cell, QColor &colour, bool cages = false)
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
        ScaleFont(font, cages ? 7 : 8, cell);
        colour = Silver;
    }
    return font;
}

// A cage's outline: dashes of Dash pixels with gaps of Gap, Width thick,
// Inset pixels inside the cell's edges. The dashes lie on a pattern of the
// whole board, so that the pieces of neighbouring cells meet in step.
struct TCageStyle {
    int Inset;
    int Width;
    int Dash;
    int Gap;
};

TCageStyle CageStyle(int cell, bool strong)
{
    return {Scaled(3, cell), Scaled(strong ? 2 : 1, cell), Scaled(4, cell), Scaled(3, cell)};
}

// The small font of a cage's sum; on the smallest cells no smaller than
// 5.5 points, so that it stays legible.
QFont SumFont(int cell)
{
    QFont font(QStringLiteral("Arial"));
    ScaleFont(font, 7, cell);
    if (font.pointSizeF() < 5.5)
        font.setPointSizeF(5.5);
    return font;
}

// A dashed piece from From to To (exclusive) along X (Horizontal) or Y, at
// Across, Width thick.
void Dashes(QPainter &painter, bool horizontal, int from, int to, int across,
            const TCageStyle &style, const QColor &colour)
{
    const int period = style.Dash + style.Gap;
    int start = from - ((from % period) + period) % period;
    for (; start < to; start += period) {
        const int a = std::max(start, from);
        const int b = std::min(start + style.Dash, to);
        if (b <= a)
            continue;
        if (horizontal)
            painter.fillRect(QRect(a, across, b - a, style.Width), colour);
        else
            painter.fillRect(QRect(across, a, style.Width, b - a), colour);
    }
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
    painter.drawText(NoteArea(rect), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                     QString::fromStdString(Sudoku().ValueText(Letters(), PeekValue())));
}

QRect TFrmMain::NoteArea(const QRect &rect) const
{
    if (!Sudoku().Rules().HasCages())
        return rect;
    // Inside the outline (of the stronger width too), below the sum.
    const QFontMetrics metrics(SumFont(FCellSize));
    const TCageStyle style = CageStyle(FCellSize, true);
    const int side = style.Inset + style.Width;
    return rect.adjusted(side, style.Inset + metrics.ascent(), -side, -side);
}

void TFrmMain::PaintCage(QPainter &painter, int x, int y, const QRect &rect, const QColor &back,
                         bool selected)
{
    const TRules &rules = Sudoku().Rules();
    const int n = rules.Size();
    const int k = rules.CageOf(x, y);
    auto same = [&](int dx, int dy) {
        const int nx = x + dx;
        const int ny = y + dy;
        return nx >= 0 && ny >= 0 && nx < n && ny < n && rules.CageOf(nx, ny) == k;
    };
    const bool strong = !InputMode() && k == rules.CageOf(SGField->Col(), SGField->Row());
    static const QPalette pal = BoardPalette();
    const QColor colour = selected ? pal.color(QPalette::Active, QPalette::HighlightedText)
                          : strong ? CageSelected
                                   : CageLine;
    const TCageStyle style = CageStyle(FCellSize, strong);
    const int d = style.Inset;
    const int w = style.Width;
    // Right and bottom exclusive; Far* up to the next cell, over the line
    // this cell draws on its right and below.
    const int l = rect.left();
    const int t = rect.top();
    const int r = rect.right() + 1;
    const int b = rect.bottom() + 1;
    const QRect full = SGField->CellRect(x, y);
    const int farRight = full.left() + full.width() + 1;
    const int farBottom = full.top() + full.height() + 1;
    const bool up = same(0, -1);
    const bool down = same(0, 1);
    const bool left = same(-1, 0);
    const bool right = same(1, 0);
    if (!up)
        Dashes(painter, true, left ? l : l + d, right ? farRight : r - d, t + d, style, colour);
    if (!down)
        Dashes(painter, true, left ? l : l + d, right ? farRight : r - d, b - d - w, style, colour);
    if (!left)
        Dashes(painter, false, up ? t : t + d, down ? farBottom : b - d, l + d, style, colour);
    if (!right)
        Dashes(painter, false, up ? t : t + d, down ? farBottom : b - d, r - d - w, style, colour);
    // Inner corners: the outline turns around a cell of another cage.
    if (up && left && !same(-1, -1)) {
        Dashes(painter, true, l, l + d + w, t + d, style, colour);
        Dashes(painter, false, t, t + d, l + d, style, colour);
    }
    if (up && right && !same(1, -1)) {
        Dashes(painter, true, r - d - w, farRight, t + d, style, colour);
        Dashes(painter, false, t, t + d, r - d - w, style, colour);
    }
    if (down && left && !same(-1, 1)) {
        Dashes(painter, true, l, l + d + w, b - d - w, style, colour);
        Dashes(painter, false, b - d, farBottom, l + d, style, colour);
    }
    if (down && right && !same(1, 1)) {
        Dashes(painter, true, r - d - w, farRight, b - d - w, style, colour);
        Dashes(painter, false, b - d, farBottom, r - d - w, style, colour);
    }

    if (rules.CageLabelCell(k) != x * MaxSize + y)
        return;
    // The sum on the cell's own colour, over the outline's corner.
    const QFont font = SumFont(FCellSize);
    const QFontMetrics metrics(font);
    const QString sum = QString::number(rules.CageSum(k));
    const QRect box(l + 1, t + 1, metrics.horizontalAdvance(sum) + 2 * d - 1, d + metrics.ascent());
    painter.fillRect(box, back);
    painter.setFont(font);
    painter.setPen(selected ? pal.color(QPalette::Active, QPalette::HighlightedText) : Value);
    painter.drawText(QPoint(l + d, t + d / 2 + metrics.ascent()), sum);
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
    if (rules.HasCages())
        PaintCage(painter, x, y, rect, back, selected);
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
        const QRect area = NoteArea(rect);
        const int w = area.width() / bw;
        const int h = area.height() / bh;
        QColor colour;
        QFont font = SmallFont(SizeIndex(), Letters(), FCellSize, colour, rules.HasCages());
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
            const QRect sub(area.left() + c * w, area.top() + r * h, w, h);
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

    QFont valueFont = ValueFont(FCellSize);
    if (rules.HasCages()) {
        // Inside the cage outline: two-digit values narrowed to its room,
        // all values of the board at one size.
        const QString widest =
            SizeIndex() > 0 && !Letters() ? QStringLiteral("00") : QStringLiteral("0");
        // (On the smallest cells the value matters more than the outline.)
        const int room = std::max(NoteArea(rect).width() - 2 * CageStyle(FCellSize, false).Inset,
                                  rect.width() * 3 / 5);
        const int wide = QFontMetrics(valueFont).horizontalAdvance(widest);
        if (wide > room && room > 0)
            valueFont.setPointSizeF(valueFont.pointSizeF() * room / wide);
    }
    painter.setFont(valueFont);
    if (wrong)
        painter.setPen(Wrong);
    else if (selected)
        painter.setPen(pal.color(QPalette::Active, QPalette::HighlightedText));
    else
        painter.setPen(Value);
    const QString text = Letters() ? QString(QLatin1Char(t[1])) : LetterNumber(t[1]);
    // In a Killer-Sudoku a little lower, clear of the sum.
    const QRect valueRect =
        rules.HasCages() ? rect.adjusted(0, (NoteArea(rect).top() - rect.top()) / 2, 0, 0) : rect;
    painter.drawText(valueRect, Qt::AlignCenter | Qt::TextSingleLine, text);
}

void TFrmMain::PaintHintEliminations(QPainter &painter, int x, int y, const QRect &rect)
{
    const THint *hint = InputMode() ? nullptr : FGame->ShownHint();
    if (!hint || hint->Kind != THint::TKind::Step || !hint->Targets[CellIndex(x, y)])
        return;
    const TSudokuFeld &doc = Sudoku();
    const QRect area = NoteArea(rect);
    const int w = area.width() / doc.FBoxWidth;
    const int h = area.height() / doc.FBoxHeight;
    QColor unused;
    QFont font = SmallFont(SizeIndex(), Letters(), FCellSize, unused, doc.Rules().HasCages());
    font.setBold(true);
    painter.setFont(font);
    const TLogicStep &step = hint->Step;
    for (int i = 0; i < step.EliminationCount; ++i) {
        const TCandidateRef &e = step.Eliminations[static_cast<std::size_t>(i)];
        if (e.X != x || e.Y != y)
            continue;
        const int c = (e.Value - 1) % doc.FBoxWidth;
        const int r = (e.Value - 1) / doc.FBoxWidth;
        const QRect sub(area.left() + c * w, area.top() + r * h, w, h);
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
