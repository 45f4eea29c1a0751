// SPDX-License-Identifier: GPL-3.0-or-later
// TSudokuGrid: the board of the main window, a grid of cells that the window
// paints itself one cell at a time.
//
// Columns and rows have their own widths and heights with a 1-pixel gap
// between neighbours; the grid draws no lines of its own, the cell painting
// fills the gaps. The grid keeps a text per cell and a selected cell (column,
// row), moved by the arrow keys, Home/End, PgUp/PgDn and mouse clicks.
// Delete and Backspace send the space bar's character: they clear the cell.
//
// A right-click, the context-menu key or a double click on a cell asks for
// the cell's popup (OnCellPopup). Screen readers see the grid as a table
// (BoardAccessible.h); the grid tells them when the selection moves and when
// a cell changes.
#pragma once

#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QPainter;

class TSudokuGrid : public QWidget
{
    Q_OBJECT
  public:
    static constexpr int GridLineWidth = 1;
    static constexpr int FocusFrameWidth = 2;

    explicit TSudokuGrid(QWidget *parent = nullptr);

    // Paints cell (X, Y); Rect is its area without the gaps.
    std::function<void(QPainter &, int, int, const QRect &)> OnDrawCell;
    // Key-down: returns true when the key was swallowed.
    std::function<bool(QKeyEvent &)> OnKeyDown;
    // A character of a key that OnKeyDown left alone and that carries one.
    std::function<void(char)> OnKeyPress;
    // Whether the board takes a key that is also a shortcut of the window
    // (a note typed as Ctrl + its letter); the shortcut then does not fire.
    std::function<bool(const QKeyEvent &)> OnClaimKey;
    // The popup of cell (X, Y), which is the selected cell by then.
    std::function<void(int, int)> OnCellPopup;
    // The spoken text of cell (X, Y) for screen readers.
    std::function<QString(int, int)> OnCellSpeech;
    // Its accessible description (what a hint says of it); may be null.
    std::function<QString(int, int)> OnCellDescription;
    // The selection has moved (after both cells were marked for repainting).
    std::function<void()> OnSelectionChanged;

    // N x N cells of DefaultSize, all texts empty; the widget takes the board
    // size (see SetColWidth, SetRowHeight).
    void SetDimensions(int cols, int rows, int defaultSize);
    void SetColWidth(int col, int width);
    void SetRowHeight(int row, int height);
    int ColCount() const { return static_cast<int>(FColWidths.size()); }
    int RowCount() const { return static_cast<int>(FRowHeights.size()); }
    int ColWidth(int col) const { return FColWidths[col]; }
    int RowHeight(int row) const { return FRowHeights[row]; }
    // Sum of (width + gap) over all columns, less the last gap.
    int BoardWidth() const;
    int BoardHeight() const;
    // Area of the cell without its gaps (right and bottom exclusive).
    QRect CellRect(int col, int row) const;

    const std::string &CellText(int col, int row) const;
    // Stores the text; the cell is repainted when it changed.
    void SetCellText(int col, int row, const std::string &text);

    int Col() const { return FCol; }
    int Row() const { return FRow; }
    // Moves the selection (clamped to the grid) and repaints both cells.
    void SetSelection(int col, int row);

    QString CellSpeech(int col, int row) const;
    QString CellDescription(int col, int row) const;
    // Tells screen readers that the content of the cell changed.
    void NotifyCellChanged(int col, int row);

    // Repaints one cell with its gaps.
    void InvalidateCell(int col, int row);
    // Paints one cell at once (with its gaps).
    void RepaintCell(int col, int row);

    // Width of the focus frame along the board's edge (FocusFrameWidth
    // unless the cells are larger than described).
    void SetFocusFrameWidth(int width);

    QSize sizeHint() const override;

  protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

  private:
    void NotifyFocus();
    int ColLeft(int col) const;
    int RowTop(int row) const;
    int ColAt(int x) const;
    int RowAt(int y) const;
    void UpdateSize();
    bool Navigate(const QKeyEvent &event);

    std::vector<int> FColWidths;
    std::vector<int> FRowHeights;
    std::vector<std::string> FTexts; // [col * rows + row]
    int FCol = 0;
    int FRow = 0;
    int FFocusWidth = FocusFrameWidth;
};
