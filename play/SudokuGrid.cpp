// SPDX-License-Identifier: GPL-3.0-or-later
// The owner-drawn cell grid of the board.
#include "SudokuGrid.h"

#include "BoardAccessible.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace
{
// A single empty string outlives every call, so CellText can return a reference even for cells
// outside the grid.
const std::string EmptyText;
}

TSudokuGrid::TSudokuGrid(QWidget *parent) : QWidget(parent)
{
    InstallBoardAccessibility();
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills its exposed area itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without key compression, each key press (a repeated digit or arrow, for example) arrives as
    // its own event.
    setAttribute(Qt::WA_KeyCompression, false);
}

void TSudokuGrid::SetDimensions(int cols, int rows, int defaultSize)
{
    // Negative counts become 0; every cell gets DefaultSize and an empty text.
    FColWidths.assign(static_cast<std::size_t>(std::max(cols, 0)), defaultSize);
    FRowHeights.assign(static_cast<std::size_t>(std::max(rows, 0)), defaultSize);
    FTexts.assign(FColWidths.size() * FRowHeights.size(), std::string());
    // Keeps the selection inside the new grid; on an empty grid it becomes (0, 0), which
    // SetSelection and NotifyFocus guard against.
    FCol = std::min(FCol, std::max(cols - 1, 0));
    FRow = std::min(FRow, std::max(rows - 1, 0));
    UpdateSize();
    update();
    // A model reset makes screen readers read the whole table again, since its shape and all its
    // texts may have changed.
    QAccessibleTableModelChangeEvent reset(this, QAccessibleTableModelChangeEvent::ModelReset);
    SendBoardAccessibleEvent(reset);
}

void TSudokuGrid::SetColWidth(int col, int width)
{
    if (col < 0 || col >= ColCount())
        return;
    // A width change only resizes and repaints; no accessible event is sent.
    FColWidths[col] = width;
    UpdateSize();
    update();
}

void TSudokuGrid::SetRowHeight(int row, int height)
{
    if (row < 0 || row >= RowCount())
        return;
    FRowHeights[row] = height;
    UpdateSize();
    update();
}

int TSudokuGrid::BoardWidth() const
{
    // ColLeft(ColCount()) counts a gap after the last column too, so one gap is subtracted.
    // Example: 9 columns of 40 give 9 × 41 - 1 = 368.
    return ColLeft(ColCount()) - GridLineWidth;
}
int TSudokuGrid::BoardHeight() const
{
    return RowTop(RowCount()) - GridLineWidth;
}

int TSudokuGrid::ColLeft(int col) const
{
    // COL must be at most ColCount(); widths are read unchecked. Example: widths of 40 give
    // ColLeft(2) = 82.
    int x = 0;
    for (int i = 0; i < col; ++i)
        x += FColWidths[i] + GridLineWidth;
    return x;
}

int TSudokuGrid::RowTop(int row) const
{
    int y = 0;
    for (int j = 0; j < row; ++j)
        y += FRowHeights[j] + GridLineWidth;
    return y;
}

int TSudokuGrid::ColAt(int x) const
{
    int left = 0;
    for (int i = 0; i < ColCount(); ++i) {
        // The gap after a cell belongs to it, as in the grid of the platform.
        if (x >= left && x < left + FColWidths[i] + GridLineWidth)
            return i;
        left += FColWidths[i] + GridLineWidth;
    }
    // -1 means X lies left of the grid or past its last gap; the mouse handlers ignore such
    // points. Example: with a width of 40, x = 40 (the gap) is column 0 and x = 41 is column 1.
    return -1;
}

int TSudokuGrid::RowAt(int y) const
{
    int top = 0;
    for (int j = 0; j < RowCount(); ++j) {
        if (y >= top && y < top + FRowHeights[j] + GridLineWidth)
            return j;
        top += FRowHeights[j] + GridLineWidth;
    }
    return -1;
}

QRect TSudokuGrid::CellRect(int col, int row) const
{
    // Indices are not checked; callers pass valid cells.
    return QRect(ColLeft(col), RowTop(row), FColWidths[col], FRowHeights[row]);
}

void TSudokuGrid::UpdateSize()
{
    // The widget takes exactly the board's size; for an empty grid BoardWidth is -1, which becomes
    // 0.
    const QSize size(std::max(BoardWidth(), 0), std::max(BoardHeight(), 0));
    setFixedSize(size);
}

void TSudokuGrid::SetFocusFrameWidth(int width)
{
    // Widths below 1 become 1, and an unchanged width causes no repaint.
    width = std::max(width, 1);
    if (width == FFocusWidth)
        return;
    FFocusWidth = width;
    update();
}

QSize TSudokuGrid::sizeHint() const
{
    return QSize(std::max(BoardWidth(), 0), std::max(BoardHeight(), 0));
}

const std::string &TSudokuGrid::CellText(int col, int row) const
{
    if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount())
        return EmptyText;
    // Texts are stored column by column: in a 9 × 9 grid, column 2, row 3 is slot 2 × 9 + 3 = 21.
    return FTexts[static_cast<std::size_t>(col * RowCount() + row)];
}

void TSudokuGrid::SetCellText(int col, int row, const std::string &text)
{
    if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount())
        return;
    auto &slot = FTexts[static_cast<std::size_t>(col * RowCount() + row)];
    // An equal text returns early, so refilling the board with the same texts causes neither
    // repaints nor screen-reader events.
    if (slot == text)
        return;
    slot = text;
    InvalidateCell(col, row);
    NotifyCellChanged(col, row);
}

QString TSudokuGrid::CellSpeech(int col, int row) const
{
    if (OnCellSpeech)
        return OnCellSpeech(col, row);
    // The default is 1-based: column 2, row 3 reads "Zeile 4, Spalte 3".
    return QStringLiteral("Zeile %1, Spalte %2").arg(row + 1).arg(col + 1);
}

QString TSudokuGrid::CellDescription(int col, int row) const
{
    return OnCellDescription ? OnCellDescription(col, row) : QString();
}

void TSudokuGrid::NotifyCellChanged(int col, int row)
{
    if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount())
        return;
    // The accessible child index is row by row, unlike FTexts: column 2, row 3 of a 9 × 9 grid is
    // child 3 × 9 + 2 = 29.
    const int child = row * ColCount() + col;
    // Two events are sent for the same child: a value change that carries the cell's spoken text,
    // then a name change.
    QAccessibleValueChangeEvent value(this, CellSpeech(col, row));
    value.setChild(child);
    SendBoardAccessibleEvent(value);
    QAccessibleEvent name(this, QAccessible::NameChanged);
    name.setChild(child);
    SendBoardAccessibleEvent(name);
}

void TSudokuGrid::NotifyFocus()
{
    // Focus is announced only while the board really has the keyboard focus and has cells.
    if (!hasFocus() || ColCount() == 0 || RowCount() == 0)
        return;
    QAccessibleEvent focus(this, QAccessible::Focus);
    focus.setChild(FRow * ColCount() + FCol);
    SendBoardAccessibleEvent(focus);
}

void TSudokuGrid::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    // The focus frame runs along the whole edge, so both focusInEvent and focusOutEvent repaint
    // the whole widget.
    update(); // the focus frame
    NotifyFocus();
}

void TSudokuGrid::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void TSudokuGrid::SetSelection(int col, int row)
{
    if (ColCount() == 0 || RowCount() == 0)
        return;
    // Clamping stops the selection at the edges without wrapping: Left in column 0 gives column 0
    // again, and the early return below then sends nothing.
    col = std::clamp(col, 0, ColCount() - 1);
    row = std::clamp(row, 0, RowCount() - 1);
    if (col == FCol && row == FRow)
        return;
    // The old cell is marked before FCol and FRow change and the new one after, so both are
    // repainted.
    InvalidateCell(FCol, FRow);
    FCol = col;
    FRow = row;
    InvalidateCell(FCol, FRow);
    // OnSelectionChanged runs before screen readers are told of the new focus cell.
    if (OnSelectionChanged)
        OnSelectionChanged();
    NotifyFocus();
}

void TSudokuGrid::InvalidateCell(int col, int row)
{
    if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount())
        return;
    // The rectangle is widened by the gap to the right and below, since the cell painting fills
    // those gaps.
    update(CellRect(col, row).adjusted(0, 0, GridLineWidth, GridLineWidth));
}

void TSudokuGrid::RepaintCell(int col, int row)
{
    if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount())
        return;
    // repaint paints at once, where InvalidateCell only schedules painting.
    repaint(CellRect(col, row).adjusted(0, 0, GridLineWidth, GridLineWidth));
}

void TSudokuGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // With WA_OpaquePaintEvent the exposed area must be filled here; with no OnDrawCell the
    // background is all that is drawn.
    painter.fillRect(event->rect(), palette().color(QPalette::Window));
    if (!OnDrawCell)
        return;
    const QRegion region = event->region();
    for (int x = 0; x < ColCount(); ++x) {
        for (int y = 0; y < RowCount(); ++y) {
            const QRect rect = CellRect(x, y);
            // Cells whose area, gaps included, misses the exposed region are skipped.
            if (!region.intersects(rect.adjusted(0, 0, GridLineWidth, GridLineWidth)))
                continue;
            // save and restore keep pen, brush and clip changes made while painting one cell from
            // reaching the next.
            painter.save();
            OnDrawCell(painter, x, y, rect);
            painter.restore();
        }
    }
    // The keyboard focus: a frame along the board's edge, drawn only while
    // the board has it.
    if (hasFocus()) {
        const QColor frame = palette().color(QPalette::Active, QPalette::Highlight).darker(160);
        painter.setPen(QPen(frame, FFocusWidth, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // The pen is centred on the path, so insetting by half its width keeps the whole frame
        // inside the widget: a width of 2 insets by 1.
        const qreal inset = FFocusWidth / 2.0;
        painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
    }
}

bool TSudokuGrid::Navigate(const QKeyEvent &event)
{
    // Home and End stay in the current row unless Ctrl is held, which goes to the first or last
    // cell of the grid; PageUp and PageDown go to the first or last row of the column.
    const bool ctrl = event.modifiers() & Qt::ControlModifier;
    switch (event.key()) {
    case Qt::Key_Left:
        SetSelection(FCol - 1, FRow);
        return true;
    case Qt::Key_Right:
        SetSelection(FCol + 1, FRow);
        return true;
    case Qt::Key_Up:
        SetSelection(FCol, FRow - 1);
        return true;
    case Qt::Key_Down:
        SetSelection(FCol, FRow + 1);
        return true;
    case Qt::Key_Home:
        SetSelection(0, ctrl ? 0 : FRow);
        return true;
    case Qt::Key_End:
        // On an empty grid ColCount() - 1 is -1, but SetSelection returns before using it.
        SetSelection(ColCount() - 1, ctrl ? RowCount() - 1 : FRow);
        return true;
    case Qt::Key_PageUp:
        SetSelection(FCol, 0);
        return true;
    case Qt::Key_PageDown:
        SetSelection(FCol, RowCount() - 1);
        return true;
    default:
        return false;
    }
}

bool TSudokuGrid::event(QEvent *event)
{
    // Accepting a ShortcutOverride makes Qt deliver the key to this widget as a key press instead
    // of firing the window's shortcut, so keyPressEvent then sees it.
    if (event->type() == QEvent::ShortcutOverride && OnClaimKey &&
        OnClaimKey(*static_cast<QKeyEvent *>(event))) {
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void TSudokuGrid::keyPressEvent(QKeyEvent *event)
{
    // OnKeyDown runs before navigation, so it may take arrow keys as well.
    if (OnKeyDown && OnKeyDown(*event)) {
        // A swallowed key may have toggled a note of the selected cell.
        NotifyCellChanged(FCol, FRow);
        event->accept();
        return;
    }
    if (Navigate(*event)) {
        event->accept();
        return;
    }
    // Shift+F10 opens the popup of the selected cell, as the context-menu
    // key does.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        event->accept();
        // Shift+F10 is accepted even when there is no handler or no cell.
        if (OnCellPopup && ColCount() > 0 && RowCount() > 0)
            OnCellPopup(FCol, FRow);
        return;
    }
    // A Ctrl combination the note handler left alone goes on as its control
    // character, Ctrl+A to Ctrl+Z as 1 to 26 and Ctrl+Space as 0, whatever
    // text the platform gives it; none of them is a value. Ctrl with other
    // keys (digits among them) carries none. Alt combinations are system
    // keys and carry none either. AltGr (Ctrl+Alt) characters still count.
    const auto mods = event->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    if (ctrl && !alt) {
        const int key = event->key();
        if (OnKeyPress &&
            (key == Qt::Key_Space || (key >= Qt::Key_At && key <= Qt::Key_Underscore))) {
            OnKeyPress(static_cast<char>(key & 0x1F));
            event->accept();
            return;
        }
    }
    // True when exactly one of Ctrl and Alt is held; with neither, or with both (AltGr), the key's
    // text may be passed on.
    const bool noCharacter = ctrl != alt;
    // Delete and Backspace clear the cell as the space bar does (X11 gives
    // them the texts 0x7f and 0x08).
    if (!ctrl && !alt && (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace)) {
        if (OnKeyPress)
            OnKeyPress(' ');
        event->accept();
        return;
    }
    const QString text = event->text();
    // Only a single character below 256 is passed on; longer texts and other characters fall
    // through to QWidget.
    if (!noCharacter && text.size() == 1 && text[0].unicode() < 256 && OnKeyPress) {
        OnKeyPress(static_cast<char>(text[0].unicode()));
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TSudokuGrid::mousePressEvent(QMouseEvent *event)
{
    // The board takes focus on any press, even when the point lies outside every cell.
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    const int col = ColAt(pos.x());
    const int row = RowAt(pos.y());
    if (col >= 0 && row >= 0)
        SetSelection(col, row);
    event->accept();
}

void TSudokuGrid::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        // A double click with another button only selects, like a single press.
        mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    const QPoint pos = event->position().toPoint();
    const int col = ColAt(pos.x());
    const int row = RowAt(pos.y());
    // The event is accepted even when the point lies outside every cell.
    event->accept();
    if (col < 0 || row < 0)
        return;
    // The cell is selected before OnCellPopup is called, so the popup's cell is the selected one.
    SetSelection(col, row);
    if (OnCellPopup)
        OnCellPopup(col, row);
}

void TSudokuGrid::contextMenuEvent(QContextMenuEvent *event)
{
    event->accept();
    int col = FCol;
    int row = FRow;
    // The mouse names its cell; the context-menu key means the selected one.
    if (event->reason() == QContextMenuEvent::Mouse) {
        col = ColAt(event->pos().x());
        row = RowAt(event->pos().y());
        if (col < 0 || row < 0)
            return;
        setFocus(Qt::MouseFocusReason);
        SetSelection(col, row);
    }
    // From the keyboard, an empty grid gets no popup.
    if (ColCount() > 0 && RowCount() > 0 && OnCellPopup)
        OnCellPopup(col, row);
}
