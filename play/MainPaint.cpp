// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's board painting: one cell with its value, notes or
// possible values, the colours of givens and errors, the peek, and the
// cages of a Killer-Sudoku.
#include "Main.h"

#include "BoardCellLayout.h"
#include "BoardColours.h"
#include "SudokuGrid.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace
{
using namespace BoardColours;

// Mixes each RGB channel linearly and truncates, so amount 0 keeps Base and 1 gives Tint; for
// example, a white channel of 255 mixed with a channel of 0 at 0.30 gives 178.5, which becomes
// 178. Alpha is not taken from either colour.
QColor Blend(const QColor &base, const QColor &tint, double amount)
{
    auto mix = [amount](int a, int b) { return static_cast<int>(a * (1 - amount) + b * amount); };
    return QColor(mix(base.red(), tint.red()), mix(base.green(), tint.green()),
                  mix(base.blue(), tint.blue()));
}

// A frame of Width pixels inside Rect.
void InnerFrame(QPainter &painter, const QRect &rect, const QColor &colour, int width)
{
    // Draws four strips (top, bottom, left, right) of the given width, all inside Rect; the
    // corners are filled twice with the same colour.
    painter.fillRect(QRect(rect.left(), rect.top(), rect.width(), width), colour);
    // QRect's bottom() is inclusive, hence the + 1 to land the strip on the last Width rows.
    painter.fillRect(QRect(rect.left(), rect.bottom() + 1 - width, rect.width(), width), colour);
    painter.fillRect(QRect(rect.left(), rect.top(), width, rect.height()), colour);
    painter.fillRect(QRect(rect.right() + 1 - width, rect.top(), width, rect.height()), colour);
}

// Fonts grow and shrink with the cells; at the described cell size they
// have the described point sizes.
void ScaleFont(QFont &font, int points, int cell)
{
    // At exactly the described cell size the whole point size is set, so no fractional size is
    // introduced; otherwise the size scales in proportion, e.g. 20 points at twice CellSize become
    // 40.0.
    if (cell != TFrmMain::CellSize)
        font.setPointSizeF(points * double(cell) / TFrmMain::CellSize);
    else
        font.setPointSize(points);
}

int Scaled(int pixels, int cell)
{
    return ScaledPixels(pixels, cell);
}

QFont ValueFont(int cell)
{
    QFont font(QStringLiteral("Verdana"));
    ScaleFont(font, 20, cell);
    return font;
}

// The small font of notes and possible values of a 9 x 9 board without
// cages, and the colour of notes and possible values of every board.
QFont SmallFont(TSizeIndex size, bool letters, int cell, QColor &colour)
{
    // Three cases: a size index above 0 with digits gets Arial Narrow at 6 points; size index 2
    // with letters gets Arial at 6 points; size index 0, or 1 with letters, gets Arial at 8 points
    // in Silver. Colour is set on every path.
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

// A dashed piece from From to To (exclusive) along X (Horizontal) or Y, at
// Across, Width thick.
void Dashes(QPainter &painter, bool horizontal, int from, int to, int across,
            const TCageStyle &style, const QColor &colour)
{
    // Dash + Gap must be positive. Start is rounded down to a multiple of the period, also for
    // negative From, so the pattern is anchored to absolute pixels and the pieces of neighbouring
    // cells join into one unbroken pattern.
    const int period = style.Dash + style.Gap;
    // Example: Dash 4, Gap 2, From 13, To 20 gives period 6 and start 12; the dashes 12..16 and
    // 18..22 are clipped to 13..16 and 18..20.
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
    // 'A' gives 1, 'I' gives 9 and 'P' gives 16.
    return QString::number(letter - 'A' + 1);
}
} // namespace

void TFrmMain::PaintPeekText(QPainter &painter, const QRect &rect)
{
    painter.setFont(ValueFont(FCellSize));
    // The colour follows the parity of the countdown, so the peek blinks between the two greens as
    // the countdown changes.
    painter.setPen(PeekCountdown() % 2 == 1 ? PeekGreen : PeekLime);
    // In a Killer-Sudoku below the line of the sums.
    const QRect area = LayoutOfCell(PeekCol(), PeekRow(), rect).ValueArea;
    // The text box runs from the top of the value area to the cell's bottom, across the full cell
    // width.
    painter.drawText(QRect(rect.left(), area.top(), rect.width(), rect.bottom() + 1 - area.top()),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                     QString::fromStdString(Sudoku().ValueText(Letters(), PeekValue())));
}

// Gathers the board's size, boxes, letter mode and cage data for CellLayout. Cages count only when
// the rules have the board's size. Only the cage's label cell, stored as x * MaxSize + y, gets
// Label set.
TCellLayout TFrmMain::LayoutOfCell(int x, int y, const QRect &rect) const
{
    const TSudokuFeld &doc = Sudoku();
    const TRules &rules = doc.Rules();
    TCellLayoutInput in;
    in.Rect = rect;
    in.CellSize = FCellSize;
    in.N = doc.FSize;
    in.BoxWidth = doc.FBoxWidth;
    in.BoxHeight = doc.FBoxHeight;
    in.Letters = Letters();
    in.Cages = rules.HasCages() && rules.Size() == doc.FSize;
    if (in.Cages) {
        const int k = rules.CageOf(x, y);
        in.Label = rules.CageLabelCell(k) == x * MaxSize + y;
        in.Sum = rules.CageSum(k);
    }
    return CellLayout(in);
}

void TFrmMain::PaintCage(QPainter &painter, int x, int y, const QRect &rect, const QColor &back,
                         bool selected, const TCellLayout &layout)
{
    const TRules &rules = Sudoku().Rules();
    const int n = rules.Size();
    const int k = rules.CageOf(x, y);
    // Neighbours off the board count as another cage, so the board's edge always gets an outline.
    auto same = [&](int dx, int dy) {
        const int nx = x + dx;
        const int ny = y + dy;
        return nx >= 0 && ny >= 0 && nx < n && ny < n && rules.CageOf(nx, ny) == k;
    };
    // The cage holding the selected cell gets the strong style, in play only.
    const bool strong = !InputMode() && k == rules.CageOf(SGField->Col(), SGField->Row());
    // Built once on the first call and kept for the program's run.
    static const QPalette pal = BoardPalette();
    const QColor colour = selected ? pal.color(QPalette::Active, QPalette::HighlightedText)
                          : strong ? CageSelected
                                   : CageLine;
    const TCageStyle style = CageStyle(FCellSize, strong, n);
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
    // Each side with a neighbour of another cage gets a line at inset d. It is lengthened to the
    // cell edge, or past the separator, on the sides where the cage continues, so lines of
    // neighbouring cells meet.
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

    // Only cells whose layout gives a sum patch carry the cage's sum.
    if (layout.SumPatch.isEmpty())
        return;
    // The sum in bold on the cell's own colour, over the outline's corner:
    // no line runs through its digits.
    painter.fillRect(layout.SumPatch, back);
    painter.setFont(layout.SumFont);
    painter.setPen(selected ? pal.color(QPalette::Active, QPalette::HighlightedText) : Value);
    painter.drawText(layout.SumOrigin, layout.SumText);
}

// The steps run in order: separator lines, then the inner rect, background and tints, frames,
// cage, and finally the value or the notes. The cell text starts with '!' for a given; a '_' in
// second place marks an empty cell whose possible values follow, and otherwise the second
// character is the value letter.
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
    // With box width 3, x = 2 and x = 5 end a box; the last column never does, since no line is
    // drawn at the board's border.
    const bool blockEndsRight = irregular
                                    ? x != n - 1 && rules.BlockOf(x, y) != rules.BlockOf(x + 1, y)
                                    : x != n - 1 && x % bw == bw - 1;
    const bool blockEndsBelow = irregular
                                    ? y != n - 1 && rules.BlockOf(x, y) != rules.BlockOf(x, y + 1)
                                    : y != n - 1 && y % bh == bh - 1;
    // The thicker line is taken from the cell's own right or bottom edge, extra + 1 pixels wide so
    // that it also covers the gap.
    const int extra = BoxLineExtra();
    // Uses the bottom before it shrinks, so the right-hand line reaches across the gap below.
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
    // In the direct peek step nothing else is drawn: no tints, cage or notes.
    if (FPeekDirect && isPeekCell) {
        // The peek step: white cell, the solution value at the top.
        painter.fillRect(rect, pal.color(QPalette::Active, QPalette::Base));
        PaintPeekText(painter, rect);
        return;
    }

    const bool wrong = FShowErrors && doc.IsWrong(x, y);
    const std::string &t = SGField->CellText(x, y);
    // Base colours take precedence in order: selected, then given, then wrong. Tints then blend
    // over that base one after another, the later ones stronger.
    QColor back = pal.color(QPalette::Active, QPalette::Base);
    if (selected)
        back = pal.color(QPalette::Active, QPalette::Highlight);
    else if (!t.empty() && t[0] == '!')
        back = Given;
    else if (wrong)
        back = WrongBack;
    // Help at the board, in play only.
    const int index = CellIndex(x, y);
    // In input mode there is no hint, so no hint tint or frame is drawn.
    const THint *hint = InputMode() ? nullptr : FGame->ShownHint();
    const bool marking = !InputMode() && (HighlightUnits() || MarkSameValue());
    const THighlight mark =
        marking ? HighlightFor(doc, SGField->Col(), SGField->Row()) : THighlight{};
    // The diagonals of an X-Sudoku, under every other tint.
    if (!selected && rules.HasDiagonals() &&
        (TRules::OnMainDiagonal(x, y) || rules.OnAntiDiagonal(x, y)))
        back = Blend(back, DiagonalTint, 0.16);
    if (!selected) {
        // Wrong cells skip the area tint, so their error background stays visible.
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
    // The selected colour hides the hint tints, so a frame shows whether the cell is a target or
    // part of the pattern.
    if (selected && hint && hint->Names(x, y))
        InnerFrame(painter, rect, hint->Targets[index] ? HintTargetTint : HintPatternTint,
                   Scaled(3, FCellSize));
    if (hint && hint->Kind == THint::TKind::WrongValue && hint->Targets[index])
        InnerFrame(painter, rect, Wrong, Scaled(3, FCellSize));
    if (MarkSameValue() && mark.SameValue[index])
        InnerFrame(painter, rect, Mark, Scaled(2, FCellSize));
    // Cages are drawn before the value and notes, so the text lies over the outline.
    const TCellLayout layout = LayoutOfCell(x, y, rect);
    if (rules.HasCages())
        PaintCage(painter, x, y, rect, back, selected, layout);
    if (t.size() < 2)
        return;

    if (t[1] == '_') {
        // A peek that is not in the direct step shows the solution in place of the notes.
        if (isPeekCell) {
            PaintPeekText(painter, rect);
            return;
        }
        // In input mode, or with neither possible values nor notes shown, only the struck
        // eliminations of a hint appear.
        if (InputMode() || (!FShowPossible && !NotesAllowed())) {
            PaintHintEliminations(painter, x, y, layout);
            return;
        }
        QColor colour;
        QFont font = SmallFont(SizeIndex(), Letters(), FCellSize, colour);
        // A described layout uses the small font; otherwise the layout's note font is used.
        if (!layout.Described)
            font = layout.NoteFont;
        std::string letters;
        if (FShowPossible) {
            // The possible values follow the marker in the cell text and keep the colour from
            // SmallFont; notes come from the document and get note colours.
            letters = t.substr(2);
        } else {
            letters = doc.GetNotesText(x, y);
            if (letters.empty()) {
                PaintHintEliminations(painter, x, y, layout);
                return;
            }
            colour = selected ? NoteSelected : Note;
        }
        painter.setFont(font);
        painter.setPen(colour);
        // Set to the selected cell's value when this cell has that value as a note; 0 never
        // matches, since v starts at 1. Possible values are never marked.
        const int markedNote = MarkSameValue() && mark.SameNote[index] && !FShowPossible
                                   ? doc.GetValue(SGField->Col(), SGField->Row())
                                   : 0;
        for (char l : letters) {
            const int v = l - 'A' + 1;
            // Letters outside 1..n are skipped, so the index into Places stays in range.
            if (v < 1 || v > n)
                continue;
            const QRectF &place = layout.Places[static_cast<std::size_t>(v - 1)];
            const QString text = Letters() ? QString(QLatin1Char(l)) : LetterNumber(l);
            if (layout.Described) {
                const QRect sub = place.toRect();
                if (markedNote == v) {
                    const int inset = Scaled(1, FCellSize);
                    painter.fillRect(sub.adjusted(inset, inset, -inset, -inset), MarkNoteBack);
                }
                // TextDontClip lets a glyph run past its small place instead of being cut off.
                painter.drawText(sub, Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip,
                                 text);
                continue;
            }
            if (markedNote == v)
                painter.fillRect(place, MarkNoteBack);
            painter.drawText(NoteOrigin(layout, v, text), text);
        }
        // Eliminations are drawn last, over the notes.
        PaintHintEliminations(painter, x, y, layout);
        return;
    }

    QFont valueFont = ValueFont(FCellSize);
    QRectF valueInk;
    QRectF valueArea;
    if (rules.HasCages()) {
        // Below the line of the sums and inside the cage outline: the values
        // of the board at one size that fits there (two digits at 12 x 12
        // and 16 x 16), all on one baseline.
        const QString widest =
            SizeIndex() > 0 && !Letters() ? QStringLiteral("00") : QStringLiteral("W");
        QRect area = layout.ValueArea;
        // (On the smallest cells the value matters more than the outline.)
        if (area.height() < rect.height() * 11 / 20)
            area.setBottom(rect.bottom());
        valueArea = area;
        // Shrinks the font at most 8 times by the ratio that fits, times 0.99 to get under after
        // rounding. Example: wide 30, room 24, high 20, area height 25 gives scale 0.8, so 20
        // points become 15.84. The room is at least 3/5 of the cell's width, so the area's width
        // alone does not limit the font.
        for (int step = 0; step < 8; ++step) {
            const QFontMetricsF metrics(valueFont);
            const double wide = metrics.tightBoundingRect(widest).width();
            const double high = metrics.tightBoundingRect(QStringLiteral("0123456789W")).height();
            const double room = std::max<double>(area.width(), rect.width() * 3 / 5);
            const double scale = std::min(room / wide, area.height() / high);
            if (scale >= 1 || wide <= 0)
                break;
            valueFont.setPointSizeF(valueFont.pointSizeF() * scale * 0.99);
        }
        // The shared ink box of all digits and W centres each value vertically, so every value
        // sits on the same baseline.
        valueInk = QFontMetricsF(valueFont).tightBoundingRect(QStringLiteral("0123456789W"));
    }
    painter.setFont(valueFont);
    // The pen follows the same order of precedence: wrong, then selected, then plain.
    if (wrong)
        painter.setPen(Wrong);
    else if (selected)
        painter.setPen(pal.color(QPalette::Active, QPalette::HighlightedText));
    else
        painter.setPen(Value);
    const QString text = Letters() ? QString(QLatin1Char(t[1])) : LetterNumber(t[1]);
    if (!rules.HasCages()) {
        painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
        return;
    }
    const QRectF ink = QFontMetricsF(valueFont).tightBoundingRect(text);
    // Centres the value across by its own ink, allowing for its left bearing; vertically, the
    // shared ink box is placed at the centre of the value area.
    painter.drawText(QPointF(rect.left() + rect.width() / 2.0 - ink.width() / 2 - ink.left(),
                             valueArea.center().y() - (valueInk.top() + valueInk.bottom()) / 2),
                     text);
}

// Only a Step hint that targets this cell draws anything here. Each elimination of this cell is
// drawn in Struck and crossed with a line from bottom left to top right.
void TFrmMain::PaintHintEliminations(QPainter &painter, int x, int y, const TCellLayout &layout)
{
    const THint *hint = InputMode() ? nullptr : FGame->ShownHint();
    if (!hint || hint->Kind != THint::TKind::Step || !hint->Targets[CellIndex(x, y)])
        return;
    const TSudokuFeld &doc = Sudoku();
    QColor unused;
    // The colour from SmallFont is not used; eliminations always take Struck.
    QFont font =
        layout.Described ? SmallFont(SizeIndex(), Letters(), FCellSize, unused) : layout.NoteFont;
    if (layout.Described)
        font.setBold(true);
    painter.setFont(font);
    const TLogicStep &step = hint->Step;
    const int width = Scaled(1, FCellSize);
    for (int i = 0; i < step.EliminationCount; ++i) {
        const TCandidateRef &e = step.Eliminations[static_cast<std::size_t>(i)];
        if (e.X != x || e.Y != y || e.Value < 1 || e.Value > doc.FSize)
            continue;
        const QRectF &place = layout.Places[static_cast<std::size_t>(e.Value - 1)];
        const QString text = QString::fromStdString(doc.ValueText(Letters(), e.Value));
        // Set again for each elimination because the previous one may have left a wider pen.
        painter.setPen(Struck);
        if (layout.Described)
            painter.drawText(place.toRect(),
                             Qt::AlignCenter | Qt::TextSingleLine | Qt::TextDontClip, text);
        else
            painter.drawText(NoteOrigin(layout, e.Value, text), text);
        if (width > 1)
            painter.setPen(QPen(Struck, width));
        if (layout.Described) {
            const QRect sub = place.toRect();
            // The line is inset by its width so it stays inside the note's place.
            painter.drawLine(sub.left() + width, sub.bottom() - width, sub.right() - width,
                             sub.top() + width);
        } else {
            painter.drawLine(QPointF(place.left(), place.bottom()),
                             QPointF(place.right(), place.top()));
        }
    }
}
