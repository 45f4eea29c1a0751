// SPDX-License-Identifier: GPL-3.0-or-later
// The popup of a cell: values and notes by mouse, sent to the board as keys.
#include "CellPopup.h"

#include "BoardColours.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QEnterEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <iterator>

namespace
{
// Used by PlaceBeside on each side it tries, so that the popup's edge keeps two pixels clear of
// the cell's edge.
constexpr int Gap = 2; // between the cell and the popup

// A button under a block of values: as wide as the block, or as its caption.
QSize WideSize(const QWidget *parent, const QString &caption, int blockWidth, int height)
{
    // The 14 pixels are the same padding as in TPopupButton::sizeHint; for three values of width
    // 26 the block is 26 * 3 + 2 * 2 = 82 pixels.
    return QSize(std::max(blockWidth, parent->fontMetrics().horizontalAdvance(caption) + 14),
                 height);
}

// A scale at or below 1 leaves the pixels as they are; above it they are rounded half up, e.g. 30
// at 1.25 gives 37.5 + 0.5, so 38.
int Scaled(int pixels, double scale)
{
    return scale <= 1.0 ? pixels : static_cast<int>(pixels * scale + 0.5);
}

// A button of the popup, painted in the board's colours (BoardColours.h)
// whatever the desktop's style: face, frame, the checked and the pressed
// state, the focus, and the caption in the button's text colour.
class TPopupButton : public QAbstractButton
{
  public:
    using QAbstractButton::QAbstractButton;

    QSize sizeHint() const override
    {
        return QSize(fontMetrics().horizontalAdvance(text()) + 14, 22);
    }

  protected:
    // The face is chosen in order: checked, then pressed over that, else hover; a checked button
    // under the mouse gets a slightly darker checked face instead of the hover colour.
    void paintEvent(QPaintEvent *) override
    {
        using namespace BoardColours;
        QPainter p(this);
        // One pixel less on the right and bottom, so that the one-pixel frame drawn by drawRect
        // stays inside the widget.
        const QRect r = rect().adjusted(0, 0, -1, -1);
        QColor face = ButtonFace;
        if (isChecked())
            face = ButtonChecked;
        if (isDown())
            face = ButtonDown;
        else if (underMouse() && isEnabled())
            face = isChecked() ? ButtonChecked.darker(106) : ButtonHover;
        p.fillRect(rect(), face);
        p.setPen(isChecked() ? ButtonCheckedBorder : ButtonBorder);
        p.drawRect(r);
        if (hasFocus()) {
            p.setPen(QPen(ButtonFocus, 2));
            // The two-pixel focus pen is centred 1.5 pixels in, so the ring covers the pixels just
            // inside the frame.
            p.drawRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5));
        }
        p.setFont(font());
        // The caption follows the button's own palette, so the note buttons' blue ButtonText and
        // the board palette's grey for disabled commands both show here.
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                 QPalette::ButtonText));
        p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text());
    }
    // A change of underMouse does not repaint by itself; update() makes the hover face appear and,
    // on leaving, disappear.
    void enterEvent(QEnterEvent *event) override
    {
        QAbstractButton::enterEvent(event);
        update();
    }
    void leaveEvent(QEvent *event) override
    {
        QAbstractButton::leaveEvent(event);
        update();
    }
};

// The size is fixed here; AddCommands loosens the width again for its command buttons.
QAbstractButton *MakeButton(QWidget *parent, const QString &caption, const QString &name,
                            const QSize &size)
{
    auto *b = new TPopupButton(parent);
    b->setText(caption);
    b->setAccessibleName(name);
    b->setFixedSize(size);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

// A line between the values and the commands, in the board's colours.
class TPopupLine : public QWidget
{
  public:
    // Two rows are painted: a grey one over a white one.
    explicit TPopupLine(QWidget *parent) : QWidget(parent) { setFixedHeight(2); }

  protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(0, 0, width(), 1, BoardColours::ButtonBorder);
        p.fillRect(0, 1, width(), 1, Qt::white);
    }
};
} // namespace

// The Qt::Popup flag makes the frame its own top-level window, which Qt closes on a click outside
// it.
TCellPopup::TCellPopup(const TContent &content, QWidget *target, QWidget *parent)
    : QFrame(parent, Qt::Popup), FContent(content), FTarget(target)
{
    // Light as the board it belongs to, whatever the desktop's palette.
    setPalette(BoardPalette());
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setAccessibleName(QStringLiteral("Wert oder Notiz wählen"));

    const TSizeIndex size = content.SizeIndex;
    const int n = SizeOf(size);
    // The values run in rows as wide as a box of the puzzle, so the popup's block matches the note
    // places in a cell.
    const int across = BoxWidths[size];
    // Two-digit values need a little more room than one digit. With a larger
    // board the buttons and their digits grow along.
    const double scale = content.Scale;
    // Two-digit numbers get 30 pixels instead of 26; letters keep 26 even at sixteen values.
    const QSize valueSize(Scaled(n > 9 && !content.Letters ? 30 : 26, scale), Scaled(24, scale));
    const QSize noteSize(valueSize.width(), Scaled(20, scale));
    const int wideHeight = Scaled(22, scale);

    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setHorizontalSpacing(2);
    grid->setVerticalSpacing(2);
    // Column `across` stays empty and at least 10 pixels wide, separating the value block from the
    // note block.
    const int noteColumn = across + 1; // one empty column between the blocks
    grid->setColumnMinimumWidth(across, 10);

    auto heading = [this](const QString &text) {
        auto *label = new QLabel(text, this);
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
        return label;
    };
    grid->addWidget(heading(QStringLiteral("Wert")), 0, 0, 1, across);

    QFont valueFont = font();
    valueFont.setPixelSize(Scaled(14, scale));
    valueFont.setBold(true);
    auto *valueGroup = new QButtonGroup(this);
    valueGroup->setExclusive(false); // only for the arrow keys
    for (int v = 1; v <= n; ++v) {
        const QString caption = QString::fromStdString(ValueToText(size, content.Letters, v));
        auto *b = MakeButton(this, caption, QStringLiteral("Wert %1").arg(caption), valueSize);
        b->setFont(valueFont);
        // Only the cell's current value is checkable, so it shows as checked; the others stay
        // plain buttons that a click never toggles.
        if (v == content.Value) {
            b->setCheckable(true);
            b->setChecked(true);
        }
        // Values run along the rows of a box, as the notes in a cell do.
        grid->addWidget(b, 1 + (v - 1) / across, (v - 1) % across);
        valueGroup->addButton(b);
        connect(b, &QAbstractButton::clicked, this, [this, v] { ChooseValue(v); });
        FValues.push_back(b);
    }
    // Rounded up: twelve values four across give 3 rows, so the clear buttons land on row 4.
    const int rows = (n + across - 1) / across;
    // The value buttons plus the grid's 2-pixel spacing between them, so "Leeren" is at least as
    // wide as the block above it.
    const int blockWidth = valueSize.width() * across + 2 * (across - 1);
    auto *clear = MakeButton(this, QStringLiteral("Leeren"), QStringLiteral("Leeren"),
                             WideSize(this, QStringLiteral("Leeren"), blockWidth, wideHeight));
    grid->addWidget(clear, 1 + rows, 0, 1, across);
    connect(clear, &QAbstractButton::clicked, this, [this] { ChooseValue(0); });
    FClear = clear;

    if (content.Notes) {
        grid->addWidget(heading(QStringLiteral("Notiz")), 0, noteColumn, 1, across);
        QFont noteFont = font();
        noteFont.setPixelSize(Scaled(11, scale));
        // Only ButtonText changes; paintEvent reads it, which turns the note captions blue.
        QPalette notePalette = palette();
        notePalette.setColor(QPalette::ButtonText, BoardColours::Note);
        auto *noteGroup = new QButtonGroup(this);
        noteGroup->setExclusive(false);
        for (int v = 1; v <= n; ++v) {
            const QString caption = QString::fromStdString(ValueToText(size, content.Letters, v));
            auto *b = MakeButton(this, caption, QStringLiteral("Notiz %1").arg(caption), noteSize);
            b->setFont(noteFont);
            b->setPalette(notePalette);
            b->setCheckable(true);
            // Notes are 4 pixels lower than values on the same grid rows, so they sit at the
            // bottom of each row.
            grid->addWidget(b, 1 + (v - 1) / across, noteColumn + (v - 1) % across,
                            Qt::AlignBottom);
            noteGroup->addButton(b);
            connect(b, &QAbstractButton::clicked, this, [this, v] { ChooseNote(v); });
            FNotes.push_back(b);
        }
        auto *clearNotes =
            MakeButton(this, QStringLiteral("Notizen leeren"), QStringLiteral("Notizen leeren"),
                       WideSize(this, QStringLiteral("Notizen leeren"), blockWidth, wideHeight));
        grid->addWidget(clearNotes, 1 + rows, noteColumn, 1, across);
        connect(clearNotes, &QAbstractButton::clicked, this, [this] { ChooseNote(0); });
        FClearNotes = clearNotes;
        // Checks the note buttons from the mask passed in, before the popup is first shown.
        ShowNotes(content.NoteMask);
    }
    // The commands start on the row after the clear buttons and span both blocks and their
    // separating column when notes are shown, else only the value block.
    if (content.Commands || content.PasteOnly)
        AddCommands(grid, 2 + rows, content.Notes ? noteColumn + across : across);
}

// Columns is the number of grid columns already used; the stretch goes to the next one, which is
// then counted in so that the line and every command span it too.
void TCellPopup::AddCommands(QGridLayout *grid, int row, int columns)
{
    // The commands are wider than the values: the extra width goes to an
    // empty column after them, so that the values keep their places.
    grid->setColumnStretch(columns, 1);
    ++columns;
    grid->addWidget(new TPopupLine(this), row++, 0, 1, columns);
    struct TEntry {
        TCommand Command;
        QString Caption;
        bool Checkable;
        bool Checked;
        bool Enabled;
    };
    // The order of this table is the order on screen; it differs from the enum's, so the buttons
    // are stored by the enum's value, not by position.
    const TEntry entries[] = {
        {TCommand::Hint, QStringLiteral("Tipp (F2)"), false, false, true},
        {TCommand::SolutionPath, QStringLiteral("Lösungsweg (F7)"), false, false, true},
        {TCommand::Practice, QStringLiteral("Üben: Technik ..."), false, false, true},
        {TCommand::FillNotes, QStringLiteral("Notizen ausfüllen (F3)"), false, false, true},
        {TCommand::Pause, QStringLiteral("Pause (F4)"), false, false, FContent.CanPause},
        {TCommand::HighlightUnits, QStringLiteral("Zeile, Spalte und Block hervorheben"), true,
         FContent.HighlightUnits, true},
        {TCommand::MarkSameValue, QStringLiteral("Gleiche Werte markieren"), true,
         FContent.MarkSameValue, true},
        {TCommand::Paste, QStringLiteral("Sudoku einfügen (Strg+V)"), false, false, true},
        {TCommand::Statistics, QStringLiteral("Statistik (F6)"), false, false, true},
        {TCommand::SymmetricGivens, QStringLiteral("Symmetrische Vorgaben"), true,
         FContent.SymmetricGivens, true},
        {TCommand::Variant, QStringLiteral("Art des Sudoku ... (Alt+A)"), false, false, true},
    };
    // One slot per entry; entries that are skipped keep a null pointer, which CommandButton then
    // returns.
    FCommands.assign(std::size(entries), nullptr);
    for (const TEntry &e : entries) {
        // While a puzzle is entered only the paste command is built; the line above is still
        // added.
        if (FContent.PasteOnly && e.Command != TCommand::Paste)
            continue;
        // The fixed size pins the height at 22; the next two lines free the width again so the
        // layout can stretch it to the column span.
        auto *b = MakeButton(this, e.Caption, e.Caption, QSize(10, 22));
        b->setMinimumWidth(fontMetrics().horizontalAdvance(e.Caption) + 30);
        b->setMaximumWidth(QWIDGETSIZE_MAX);
        b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        b->setCheckable(e.Checkable);
        b->setChecked(e.Checked);
        b->setEnabled(e.Enabled);
        grid->addWidget(b, row++, 0, 1, columns);
        const TCommand command = e.Command;
        connect(b, &QAbstractButton::clicked, this, [this, command] { Choose(command); });
        FCommands[static_cast<std::size_t>(command)] = b;
    }
}

// Null for a command outside the table or one not shown in this popup.
QAbstractButton *TCellPopup::CommandButton(TCommand command) const
{
    const auto i = static_cast<std::size_t>(command);
    return i < FCommands.size() ? FCommands[i] : nullptr;
}

// OnCommand is copied before close(), because hiding the popup schedules its deletion in
// hideEvent; the copy keeps the callback independent of the popup while it runs.
void TCellPopup::Choose(TCommand command)
{
    // Closed first: the command may show a message or repaint the board.
    const auto onCommand = OnCommand;
    close();
    if (onCommand)
        onCommand(command);
}

// Values are counted from 1; anything outside 1..n gives null.
QAbstractButton *TCellPopup::ValueButton(int v) const
{
    return v >= 1 && v <= static_cast<int>(FValues.size()) ? FValues[v - 1] : nullptr;
}

QAbstractButton *TCellPopup::NoteButton(int v) const
{
    return v >= 1 && v <= static_cast<int>(FNotes.size()) ? FNotes[v - 1] : nullptr;
}

// The rectangles use inclusive right and bottom edges, hence the + 1s: a cell whose right edge is
// 99 puts the popup's left at 102, which fits a 200-pixel popup on a screen whose right edge is
// 1919 because 302 <= 1920.
QPoint TCellPopup::PlaceBeside(const QRect &cell, const QSize &size, const QRect &screen)
{
    // Where the popup is taller or wider than the screen, high is below low and the value goes to
    // the screen's top or left edge instead of through std::clamp.
    auto clampTo = [](int value, int low, int high) {
        return high < low ? low : std::clamp(value, low, high);
    };
    const int top = clampTo(cell.top(), screen.top(), screen.bottom() + 1 - size.height());
    const int right = cell.right() + 1 + Gap;
    if (right + size.width() <= screen.right() + 1)
        return QPoint(right, top);
    const int left = cell.left() - Gap - size.width();
    if (left >= screen.left())
        return QPoint(left, top);
    // Below or above, the popup aligns with the cell's left edge, moved only as far as the
    // screen's edges require.
    const int x = clampTo(cell.left(), screen.left(), screen.right() + 1 - size.width());
    const int below = cell.bottom() + 1 + Gap;
    if (below + size.height() <= screen.bottom() + 1)
        return QPoint(x, below);
    const int above = cell.top() - Gap - size.height();
    if (above >= screen.top())
        return QPoint(x, above);
    // No room anywhere on the screen: right of the cell all the same, off
    // the screen rather than over the cell.
    return QPoint(right, top);
}

void TCellPopup::ShowBeside(const QRect &cell)
{
    // Lays the popup out first, so that size() is its real size for the placement.
    adjustSize();
    QScreen *screen = QApplication::screenAt(cell.center());
    if (!screen && FTarget)
        screen = FTarget->screen();
    // Without any screen, the area is taken as four popup sizes from the cell's top-left, so the
    // right-hand place is chosen whenever the cell is at most three popup widths less 2 wide.
    const QRect area = screen ? screen->availableGeometry() : QRect(cell.topLeft(), size() * 4);
    move(PlaceBeside(cell, size(), area));
    show();
    // Focus starts on the cell's own value, or on value 1 in an empty cell, so the arrow keys
    // begin from there.
    QAbstractButton *first = ValueButton(FContent.Value > 0 ? FContent.Value : 1);
    if (first)
        first->setFocus(Qt::PopupFocusReason);
}

// Every hide, whether by a choice, Escape or a click outside, deletes the popup; a closed popup is
// not shown again.
void TCellPopup::hideEvent(QHideEvent *event)
{
    QFrame::hideEvent(event);
    deleteLater();
}

// The board is held by a QPointer, checked again after the press: handling the press may delete
// the board, which would leave the release without a target.
void TCellPopup::SendKey(int key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    QWidget *target = FTarget;
    if (!target)
        return;
    // Both events are sent directly, so the board has handled the key when SendKey returns.
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QCoreApplication::sendEvent(target, &press);
    if (!FTarget)
        return;
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QCoreApplication::sendEvent(FTarget.data(), &release);
}

// Value 0 is the space bar; any other value is its letter key with the capital as text, e.g. 5
// gives Key_E and "E".
void TCellPopup::ChooseValue(int v)
{
    // Closed first: the key may end the game with a message.
    close();
    if (v == 0)
        SendKey(Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    else
        SendKey(Qt::Key_A + v - 1, Qt::NoModifier, QString(QChar(u'A' + v - 1)));
}

// The note is toggled with Ctrl and the small letter; the popup stays open and reads the notes
// back at once, since the key was handled synchronously. Without ReadNotes it shows the mask it
// was opened with.
void TCellPopup::ChooseNote(int v)
{
    if (v == 0)
        SendKey(Qt::Key_Space, Qt::ControlModifier, QStringLiteral(" "));
    else
        SendKey(Qt::Key_A + v - 1, Qt::ControlModifier, QString(QChar(u'a' + v - 1)));
    ShowNotes(ReadNotes ? ReadNotes() : FContent.NoteMask);
}

// Bit v stands for note v and bit 0 is unused: mask 36 (bits 2 and 5) checks the buttons of notes
// 2 and 5.
void TCellPopup::ShowNotes(std::uint32_t mask)
{
    for (int v = 1; v <= static_cast<int>(FNotes.size()); ++v)
        FNotes[v - 1]->setChecked((mask >> v) & 1u);
}
