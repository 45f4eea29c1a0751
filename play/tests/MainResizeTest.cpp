// SPDX-License-Identifier: GPL-3.0-or-later
// The main window at other sizes: resized by the player, zoomed with
// Ctrl++ / Ctrl+- / Ctrl+0, and its size kept in the settings file. The
// board takes the room it gets; the panel of controls keeps its layout
// beside the board's right edge.
#include "MainTestSupport.h"

#include "BoardColours.h"
#include "CellPopup.h"
#include "Settings.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QScrollArea>

namespace
{
// Every control of the panel with its place relative to the board's top
// right corner.
std::string ControlsBesideBoard(TFrmMain &f)
{
    QStringList places;
    const QPoint corner = f.SGField->geometry().topRight();
    for (QWidget *w : f.PnSudoku->findChildren<QWidget *>()) {
        if (w->isWindow() || !w->isVisibleTo(f.PnSudoku))
            continue;
        const QPoint at = w->mapTo(&f, QPoint(0, 0)) - corner;
        places << QStringLiteral("%1 %2 %3,%4 %5x%6")
                      .arg(QString::fromLatin1(w->metaObject()->className()), w->accessibleName())
                      .arg(at.x())
                      .arg(at.y())
                      .arg(w->width())
                      .arg(w->height());
    }
    return places.join(u'\n').toStdString();
}

// The bounding box of the pixels of Image inside Rect that are near Colour.
QRect Ink(const QImage &image, const QRect &rect, const QColor &colour)
{
    QRect box;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green()) +
                    std::abs(c.blue() - colour.blue()) <
                90)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class MainResizeTest : public MainWindowFixture
{
  protected:
    // Size is the client area's; the menu bar comes above it.
    void ResizeTo(const QSize &size)
    {
        Form->resize(size + QSize(0, Form->height() - Form->ClientSize().height()));
        QCoreApplication::processEvents();
    }
    // Notes 1 and N in an empty cell, a value of the player in another;
    // returns both cells.
    std::pair<QPoint, QPoint> NoteAndValue()
    {
        auto &f = *Form;
        if (!f.CBShowRemarks->isChecked())
            f.CBShowRemarks->click();
        const int n = f.Sudoku().FSize;
        QPoint noted(-1, -1), typed(-1, -1);
        for (int x = 0; x < n && typed.x() < 0; ++x)
            for (int y = 0; y < n && typed.x() < 0; ++y) {
                if (f.Sudoku().GetValue(x, y) != 0)
                    continue;
                if (noted.x() < 0 && f.Sudoku().IsAllowed(x, y, 1) &&
                    f.Sudoku().IsAllowed(x, y, n)) {
                    Select(x, y);
                    Key(Qt::Key_1, Qt::ControlModifier);
                    Key(n == 9 ? Qt::Key_9 : Qt::Key(Qt::Key_A + n - 1), Qt::ControlModifier);
                    noted = QPoint(x, y);
                } else if (noted.x() >= 0) {
                    Select(x, y);
                    Type(QString::fromStdString(
                        ValueToText(f.SizeIndex(), false, f.Sudoku().GetSolutionValue(x, y))));
                    typed = QPoint(x, y);
                }
            }
        // The selection elsewhere, so both cells show their usual colours.
        Select(0, 0);
        return {noted, typed};
    }
};
} // namespace

TEST_F(MainResizeTest, BoardGrowsWithTheWindowAndTheControlsStayBesideIt)
{
    auto &f = Make();
    EXPECT_EQ(f.ClientSize(), QSize(575, 483));
    EXPECT_GT(f.maximumWidth(), 10000); // resizable
    EXPECT_LE(f.minimumWidth(), 575);
    const auto [noted, typed] = NoteAndValue();
    ASSERT_GE(noted.x(), 0);
    ASSERT_GE(typed.x(), 0);
    const auto described = ControlsBesideBoard(f);

    // The described board: ink of a value and of a note at 40 pixels.
    auto measure = [&](int cell) {
        const QImage board = Grid().grab().toImage();
        const QRect valueCell = Grid().CellRect(typed.x(), typed.y());
        const QRect noteCell = Grid().CellRect(noted.x(), noted.y());
        const QRect value = Ink(board, valueCell, BoardColours::Value);
        const QRect notes = Ink(board, noteCell, BoardColours::Note);
        SCOPED_TRACE(cell);
        EXPECT_FALSE(value.isEmpty());
        EXPECT_FALSE(notes.isEmpty());
        // Note 1 at the top left of its cell, note N at the bottom right.
        EXPECT_LT(notes.top() - noteCell.top(), noteCell.height() / 3);
        EXPECT_LT(notes.left() - noteCell.left(), noteCell.width() / 3);
        EXPECT_GT(notes.bottom() - noteCell.top(), noteCell.height() * 2 / 3);
        EXPECT_GT(notes.right() - noteCell.left(), noteCell.width() * 2 / 3);
        // The value in the middle of its cell.
        EXPECT_NEAR(value.center().y(), valueCell.center().y(), cell / 8 + 2);
        EXPECT_NEAR(value.center().x(), valueCell.center().x(), cell / 8 + 2);
        return value.height();
    };
    const int describedInk = measure(TFrmMain::CellSize);

    struct TCase {
        QSize Size;
        bool Maximized;
    };
    const TCase cases[] = {{{1200, 1000}, false}, {{800, 600}, false}, {{}, true}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(
            c.Maximized
                ? QStringLiteral("maximized").toStdString()
                : QStringLiteral("%1x%2").arg(c.Size.width()).arg(c.Size.height()).toStdString());
        if (c.Maximized) {
            f.showMaximized();
            QCoreApplication::processEvents();
            EXPECT_TRUE(f.isMaximized());
        } else {
            ResizeTo(c.Size);
            EXPECT_EQ(f.ClientSize(), c.Size);
            EXPECT_EQ(f.PlayerSize(), c.Size);
        }
        // The largest cells that fit: the board within the room beside the
        // panel and above the status bar, one pixel more would not be.
        const int cell = f.BoardCellSize();
        EXPECT_GT(cell, TFrmMain::CellSize);
        EXPECT_EQ(Grid().ColWidth(0), cell);
        EXPECT_EQ(Grid().ColWidth(2), cell + f.BoxLineExtra());
        const QRect board = Grid().geometry();
        const QRect panel = f.PanelArea()->geometry();
        EXPECT_EQ(panel.left(), board.right() + 1 + 4);
        EXPECT_LE(panel.right(), f.width() - 1);
        EXPECT_LE(board.bottom(), f.StatusBar1->y() - 4);
        const bool widthBound = panel.right() + 4 >= f.width() - 1 - 9 * 2;
        const bool heightBound = board.bottom() + 4 >= f.StatusBar1->y() - 1 - 9;
        EXPECT_TRUE(widthBound || heightBound);
        // The status bar stretches; the panel's controls keep their places
        // beside the board's right edge.
        EXPECT_EQ(f.StatusBar1->geometry(), QRect(0, f.ClientSize().height() - 19, f.width(), 19));
        EXPECT_EQ(f.StatusBar1->Panel(4).Width, f.width() - 384);
        EXPECT_EQ(ControlsBesideBoard(f), described);
        // Values and notes drawn at the new size.
        const int ink = measure(cell);
        EXPECT_NEAR(double(ink) / describedInk, double(cell) / TFrmMain::CellSize, 0.25);
        if (c.Maximized) {
            f.showNormal();
            QCoreApplication::processEvents();
        }
    }

    // A popup of a larger board has larger buttons.
    ResizeTo({1200, 1000});
    Select(typed.x(), typed.y());
    Key(Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_NE(f.CellPopup(), nullptr);
    EXPECT_GT(f.CellPopup()->ValueButton(1)->width(), 26 * 2);
    f.CellPopup()->close();
    QCoreApplication::processEvents();

    // Another size of puzzle keeps the player's window.
    f.CBGroesse->SelectByData(2);
    Answers = {2};
    f.BtnErzeugen->click();
    EXPECT_EQ(f.ClientSize(), QSize(1200, 1000));
    EXPECT_EQ(Grid().ColCount(), 16);
    f.CBShowRemarks->click(); // the note legend of 16 x 16 aside
    EXPECT_EQ(ControlsBesideBoard(f), described);
}

TEST_F(MainResizeTest, ZoomKeysStepTheCellsAndCtrl0ReturnsToTheDescribedSize)
{
    auto &f = Make();
    const QString file = SettingsFilePath();
    Key(Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(f.BoardCellSize(), 44);
    EXPECT_EQ(f.ClientSize(), QSize(575 + 9 * 4, 483));
    EXPECT_EQ(Grid().height(), 9 * 45 - 1 + 3 * 2);
    EXPECT_TRUE(f.PlayerSize().isValid());
    // Ctrl+= counts as Ctrl++, also with the keyboard at a button.
    f.BtnErzeugen->setFocus();
    QTest::keyClick(f.BtnErzeugen, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(f.BoardCellSize(), 48);
    Key(Qt::Key_Minus, Qt::ControlModifier);
    Key(Qt::Key_Minus, Qt::ControlModifier);
    // Back at the described cells: the described window, no size of the
    // player's.
    EXPECT_EQ(f.BoardCellSize(), 40);
    EXPECT_EQ(f.ClientSize(), QSize(575, 483));
    EXPECT_FALSE(f.PlayerSize().isValid());
    Key(Qt::Key_Minus, Qt::ControlModifier);
    EXPECT_EQ(f.BoardCellSize(), 36);
    EXPECT_EQ(f.ClientSize().height(), 483); // the panel keeps its height
    Key(Qt::Key_0, Qt::ControlModifier);
    EXPECT_EQ(f.BoardCellSize(), 40);
    EXPECT_EQ(f.ClientSize(), QSize(575, 483));
    // The keypad's Ctrl+"+" is a note in 16 x 16 (11), no zoom.
    f.CBGroesse->SelectByData(2);
    Answers = {2};
    f.BtnErzeugen->click();
    f.CBShowRemarks->click();
    const auto [x, y] = FirstEmpty();
    Select(x, y);
    const bool allowed = f.Sudoku().IsAllowed(x, y, 11);
    QTest::keyClick(&Grid(), Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier);
    EXPECT_EQ(f.BoardCellSize(), 40);
    EXPECT_EQ(bool((f.Sudoku().GetNotes(x, y) >> 11) & 1u), allowed);
    // Nothing of this reached the settings file: back where it started.
    QTest::qWait(700);
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(MainResizeTest, PlayerSizeIsKeptInTheSettingsFileOnlyWhenChanged)
{
    const QString file = SettingsFilePath();
    QDir().mkpath(QFileInfo(file).path());
    const QByteArray untouched = "Farbe=blau\r\nEindeutig=0\r\n";
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(untouched);
    }
    // A player who changes nothing leaves the file as it was.
    auto &f = Make();
    for (int size : {2, 1, 0}) {
        f.CBGroesse->SelectByData(size);
        Answers = {2};
        f.BtnErzeugen->click();
    }
    QTest::qWait(700);
    Form.reset();
    EXPECT_EQ(ReadAll(file), untouched);

    // A size of the player's is written and comes back at the next start.
    Make();
    ResizeTo({900, 700});
    QTest::qWait(700);
    EXPECT_EQ(ReadAll(file), "Eindeutig=0\nFenster=900x700\nFarbe=blau\n");
    Form.reset();
    Make();
    EXPECT_EQ(Form->ClientSize(), QSize(900, 700));
    EXPECT_GT(Form->BoardCellSize(), TFrmMain::CellSize);
    // Maximized, and back.
    Form->showMaximized();
    QCoreApplication::processEvents();
    QTest::qWait(700);
    EXPECT_EQ(ReadAll(file), "Eindeutig=0\nFenster=900x700\nMaximiert=1\nFarbe=blau\n");
    Form.reset();
    Make();
    EXPECT_TRUE(Form->isMaximized());
    // Ctrl+0: the described window, and the file says nothing of a size.
    Key(Qt::Key_0, Qt::ControlModifier);
    QTest::qWait(700);
    EXPECT_FALSE(Form->isMaximized());
    EXPECT_EQ(Form->ClientSize(), QSize(575, 483));
    EXPECT_EQ(ReadAll(file), "Eindeutig=0\nFarbe=blau\n");

    // A kept size larger than the screen gives the described window.
    Form.reset();
    TSettings big;
    big.WindowWidth = 2500;
    big.WindowHeight = 1500;
    ASSERT_TRUE(SaveSettings(big));
    Make();
    EXPECT_EQ(Form->ClientSize(), QSize(575, 483));
    EXPECT_FALSE(Form->PlayerSize().isValid());
}
