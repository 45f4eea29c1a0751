// SPDX-License-Identifier: GPL-3.0-or-later
// Accessibility interfaces of the board and its cells, and the spoken cell
// texts.
#include "BoardAccessible.h"

#include "GameRules.h"

#include "SudokuFeld.h"
#include "SudokuGrid.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QStringList>

namespace
{
// A function-local static, so the hook exists on first use whatever the order of static
// initialisation; it stays empty until SetBoardAccessibleEventHook stores one.
TBoardAccessibleEventHook &Hook()
{
    static TBoardAccessibleEventHook hook;
    return hook;
}

// One cell of the board. It holds no state of its own: everything is read
// from the grid when asked, so it stays right while the board changes.
class TBoardCellAccessible : public QAccessibleInterface, public QAccessibleTableCellInterface
{
  public:
    // The grid is held through a QPointer, so once the board widget is destroyed FGrid reads as
    // null, isValid turns false and every query answers empty.
    TBoardCellAccessible(TSudokuGrid *grid, int col, int row) : FGrid(grid), FCol(col), FRow(row) {}

    bool isValid() const override
    {
        // Only the upper bounds are checked here, because cellAt already refused negative indices;
        // the upper bounds are checked again because the board's size can shrink after the cell
        // was made.
        return FGrid && FCol < FGrid->ColCount() && FRow < FGrid->RowCount();
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return FGrid ? FGrid->window()->windowHandle() : nullptr; }
    QAccessibleInterface *focusChild() const override { return nullptr; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessibleInterface *parent() const override
    {
        // The parent is the board's own interface, which BoardFactory makes for the grid widget;
        // table() returns the same, and indexOfChild compares it with the board.
        return FGrid ? QAccessible::queryAccessibleInterface(FGrid.data()) : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return QString();
        if (t == QAccessible::Name)
            return FGrid->CellSpeech(FCol, FRow);
        if (t == QAccessible::Description)
            return FGrid->CellDescription(FCol, FRow);
        return QString();
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!isValid())
            return QRect();
        const QRect cell = FGrid->CellRect(FCol, FRow);
        return QRect(FGrid->mapToGlobal(cell.topLeft()), cell.size());
    }
    QAccessible::Role role() const override { return QAccessible::Cell; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.focusable = true;
        s.selectable = true;
        s.selected = isSelected();
        // A cell counts as focused only when it is the selected one and the board itself holds
        // keyboard focus.
        s.focused = s.selected && FGrid->hasFocus();
        // A cell whose grid text starts with '!' is reported as read-only.
        const std::string &t = FGrid->CellText(FCol, FRow);
        s.readOnly = !t.empty() && t[0] == '!';
        return s;
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableCellInterface)
            return static_cast<QAccessibleTableCellInterface *>(this);
        return nullptr;
    }

    bool isSelected() const override
    {
        // Exactly one cell is selected at a time: the one at the grid's current column and row.
        return isValid() && FGrid->Col() == FCol && FGrid->Row() == FRow;
    }
    QList<QAccessibleInterface *> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return FCol; }
    int rowIndex() const override { return FRow; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

  private:
    QPointer<TSudokuGrid> FGrid;
    int FCol;
    int FRow;
};

// The board: a table whose current cell is the selected one.
class TBoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
  public:
    explicit TBoardAccessible(TSudokuGrid *grid) : QAccessibleWidget(grid, QAccessible::Table) {}
    // The cell interfaces are registered with Qt, which owns them, so the board deletes them
    // through Qt when it goes.
    ~TBoardAccessible() override { DropCells(); }

    TSudokuGrid *Grid() const { return static_cast<TSudokuGrid *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && Grid()->accessibleName().isEmpty())
            return QStringLiteral("Spielfeld");
        return QAccessibleWidget::text(t);
    }

    int childCount() const override { return columnCount() * rowCount(); }
    QAccessibleInterface *child(int index) const override
    {
        const int n = columnCount();
        // The n == 0 test keeps an empty board from dividing by zero below.
        if (index < 0 || index >= childCount() || n == 0)
            return nullptr;
        // Children are counted row by row: with 9 columns, index 12 gives row 12 / 9 = 1 and
        // column 12 % 9 = 3.
        return cellAt(index / n, index % n);
    }
    int indexOfChild(const QAccessibleInterface *iface) const override
    {
        if (!iface || iface->role() != QAccessible::Cell)
            return -1;
        auto *cell = const_cast<QAccessibleInterface *>(iface)->tableCellInterface();
        if (!cell || cell->table() != this)
            return -1;
        // This is the inverse of child(): row 1, column 3 on a 9-column board gives 1 * 9 + 3 =
        // 12.
        return cell->rowIndex() * columnCount() + cell->columnIndex();
    }
    QAccessibleInterface *focusChild() const override
    {
        if (!Grid()->hasFocus() || childCount() == 0)
            return nullptr;
        // cellAt takes the row first and the column second, unlike the grid's own (column, row)
        // order.
        return cellAt(Grid()->Row(), Grid()->Col());
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // The screen point is mapped into grid coordinates and every cell rectangle is tried in
        // turn; the first cell that contains the point answers.
        const QPoint p = Grid()->mapFromGlobal(QPoint(x, y));
        for (int c = 0; c < columnCount(); ++c)
            for (int r = 0; r < rowCount(); ++r)
                if (Grid()->CellRect(c, r).contains(p))
                    return cellAt(r, c);
        return nullptr;
    }
    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return nullptr;
        // The key packs both indices, so it stays unique only while there are fewer than 256 rows:
        // column 2, row 5 gives 2 * 256 + 5 = 517.
        const int key = column * 256 + row;
        auto it = FCells.constFind(key);
        // A cached id is reused only while Qt still knows its interface; if that interface is
        // gone, a new cell is made and its id replaces the old one under the same key.
        if (it != FCells.constEnd())
            if (QAccessibleInterface *iface = QAccessible::accessibleInterface(*it))
                return iface;
        auto *cell = new TBoardCellAccessible(Grid(), column, row);
        // Registering hands the interface to Qt, which keeps it until deleteAccessibleInterface is
        // called in DropCells.
        FCells.insert(key, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }
    // A non-empty board always has exactly one selected cell, the grid's current one.
    int selectedCellCount() const override { return childCount() > 0 ? 1 : 0; }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        if (childCount() == 0)
            return {};
        return {cellAt(Grid()->Row(), Grid()->Col())};
    }
    QString columnDescription(int column) const override
    {
        return QStringLiteral("Spalte %1").arg(column + 1);
    }
    QString rowDescription(int row) const override
    {
        return QStringLiteral("Zeile %1").arg(row + 1);
    }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    int columnCount() const override { return Grid()->ColCount(); }
    int rowCount() const override { return Grid()->RowCount(); }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    // Only single cells are selected: the selected cell is where keys go.
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent *event) override
    {
        // On a model reset every cached cell is dropped, so the next cellAt call builds fresh ones
        // for the new size.
        if (event->modelChangeType() == QAccessibleTableModelChangeEvent::ModelReset)
            DropCells();
    }

  private:
    void DropCells()
    {
        for (QAccessible::Id id : std::as_const(FCells))
            QAccessible::deleteAccessibleInterface(id);
        FCells.clear();
    }

    mutable QHash<int, QAccessible::Id> FCells; // column * 256 + row
};

QAccessibleInterface *BoardFactory(const QString &className, QObject *object)
{
    // Qt asks the factory for each class name; only a widget of class TSudokuGrid gets the table
    // interface, and any other object is left to Qt's defaults.
    if (className == QLatin1String("TSudokuGrid") && object && object->isWidgetType())
        return new TBoardAccessible(static_cast<TSudokuGrid *>(object));
    return nullptr;
}

QString ValueList(const TSudokuFeld &doc, bool letters, const std::function<bool(int)> &has)
{
    // The values from 1 to FSize that pass the test are joined by spaces in ascending order: notes
    // 2, 4 and 9 give "2 4 9".
    QStringList values;
    for (int v = 1; v <= doc.FSize; ++v)
        if (has(v))
            values << QString::fromStdString(doc.ValueText(letters, v));
    return values.join(QLatin1Char(' '));
}
} // namespace

void InstallBoardAccessibility()
{
    // The static's initialiser runs only once, even across threads, so the factory is never
    // installed twice.
    static const bool installed = [] {
        QAccessible::installFactory(BoardFactory);
        return true;
    }();
    (void)installed;
}

void SetBoardAccessibleEventHook(TBoardAccessibleEventHook hook)
{
    // Passing an empty function switches the hook off again.
    Hook() = std::move(hook);
}

void SendBoardAccessibleEvent(QAccessibleEvent &event)
{
    // The hook sees the event before Qt does, whether or not a screen reader is listening.
    if (Hook())
        Hook()(event);
    QAccessible::updateAccessibility(&event);
}

QString CellSpeechText(const TSudokuFeld &doc, int x, int y, const TCellSpeechView &view)
{
    // Rows are read from y and columns from x, both counted from 1: x = 4, y = 2 gives "Zeile 3,
    // Spalte 5".
    QString text = QStringLiteral("Zeile %1, Spalte %2").arg(y + 1).arg(x + 1);
    // A variant's cell also says its block and diagonal.
    const std::string place = RulePlaceText(doc.Rules(), x, y);
    if (!place.empty())
        text += QStringLiteral(", ") + QString::fromStdString(place);
    text += QStringLiteral(": ");
    const int v = doc.GetValue(x, y);
    if (v > 0) {
        text += QString::fromStdString(doc.ValueText(view.Letters, v));
        // "vorgegeben" wins over "falsch", and a wrong value is spoken only when the view
        // highlights errors.
        if (doc.IsGiven(x, y))
            text += QStringLiteral(", vorgegeben");
        else if (view.Errors && doc.IsWrong(x, y))
            text += QStringLiteral(", falsch");
        return text;
    }
    text += QStringLiteral("leer");
    // As on the board: the possible values take the place of the notes.
    if (view.Possible) {
        // The allowed set is a bit mask with bit n standing for value n, so a mask with bits 1 and
        // 3 set gives "möglich 1 3"; when the view shows possible values, the notes are not
        // spoken.
        const QString possible =
            ValueList(doc, view.Letters, [&, allowed = AllowedValues(doc, x, y)](int n) {
                return ((allowed >> n) & 1u) != 0;
            });
        if (!possible.isEmpty())
            text += QStringLiteral(", möglich ") + possible;
    } else if (view.Notes) {
        // Notes use the same layout, with bit n standing for value n.
        const std::uint32_t notes = doc.GetNotes(x, y);
        const QString noted =
            ValueList(doc, view.Letters, [&](int n) { return (notes >> n) & 1u; });
        if (!noted.isEmpty())
            text += QStringLiteral(", Notizen ") + noted;
    }
    return text;
}
