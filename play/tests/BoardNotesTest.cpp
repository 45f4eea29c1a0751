// SPDX-License-Identifier: GPL-3.0-or-later
// Notes that can be read at every size: the places of the notes of one cell
// (BoardCellLayout) keep their glyphs apart, with air between rows, clear of
// a cage's outline and of its sum, at the described cell size, on the
// smallest cells and on large ones; and pictures of 12 x 12 and 16 x 16
// Killer-Sudokus full of notes at the described size and on a maximized
// window of 1920 x 1080.
#include "BoardCellLayout.h"
#include "MainTestSupport.h"
#include "Settings.h"

#include <QFile>
#include <QFontInfo>
#include <QFontMetricsF>

#include <array>
#include <cstdio>

namespace
{

struct TLayoutCase {
    int N, BoxWidth, BoxHeight;
    bool Cages, Label, Letters;
    int Cell;
};

std::string Name(const TLayoutCase &c)
{
    return std::to_string(c.N) + (c.Cages ? " Käfige" : "") + (c.Label ? " Summe" : "") +
           (c.Letters ? " Buchstaben" : " Ziffern") + " Zelle " + std::to_string(c.Cell);
}

} // namespace

TEST(BoardNotes, PlacesKeepTheirGlyphsApartAndClearOfCageAndSum)
{
    constexpr std::array<std::array<int, 3>, 3> Sizes{{{9, 3, 3}, {12, 4, 3}, {16, 4, 4}}};
    std::vector<TLayoutCase> cases;
    for (const int cell : {TFrmMain::MinCellSize, 30, TFrmMain::CellSize, 60, 80})
        for (const auto &[n, bw, bh] : Sizes)
            for (const bool letters : {false, true}) {
                if (n > 9)
                    cases.push_back({n, bw, bh, false, false, letters, cell});
                cases.push_back({n, bw, bh, true, false, letters, cell});
                cases.push_back({n, bw, bh, true, true, letters, cell});
            }
    for (const TLayoutCase &c : cases) {
        SCOPED_TRACE(Name(c));
        TCellLayoutInput in;
        // A cell at the end of a box: two pixels less, as the board paints it.
        in.Rect = QRect(100, 200, c.Cell, c.Cell);
        in.CellSize = c.Cell;
        in.N = c.N;
        in.BoxWidth = c.BoxWidth;
        in.BoxHeight = c.BoxHeight;
        in.Cages = c.Cages;
        in.Label = c.Label;
        in.Sum = c.N == 16 ? 120 : 45;
        in.Letters = c.Letters;
        const TCellLayout layout = CellLayout(in);
        ASSERT_FALSE(layout.Described);
        ASSERT_EQ(layout.Places.size(), std::size_t(c.N));
        const QRect &r = in.Rect;
        EXPECT_TRUE(r.contains(layout.Inner));
        EXPECT_TRUE(layout.Inner.contains(layout.Notes));
        if (c.Cages) {
            // One pixel of air inside the outline, the strong one too.
            for (const bool strong : {false, true}) {
                const TCageStyle style = CageStyle(c.Cell, strong, c.N);
                const int edge = style.Inset + style.Width;
                EXPECT_GE(layout.Notes.left() - r.left(), edge + 1);
                EXPECT_GE(layout.Notes.top() - r.top(), edge + 1);
                EXPECT_GE(r.right() - layout.Notes.right(), edge + 1);
                EXPECT_GE(r.bottom() - layout.Notes.bottom(), edge + 1);
            }
            if (c.Cell >= TFrmMain::CellSize) {
                EXPECT_GE(layout.ValueArea.height(), c.Cell * 0.45);
            }
        }
        if (c.Label) {
            EXPECT_FALSE(layout.SumPatch.isEmpty());
            EXPECT_FALSE(layout.SumPatch.intersects(layout.Notes));
            EXPECT_FALSE(layout.SumPatch.intersects(layout.ValueArea));
            EXPECT_TRUE(QRectF(layout.SumPatch).contains(layout.SumInk));
            // Bold, about a third of the cell at 9 x 9, never below 7 points.
            EXPECT_TRUE(layout.SumFont.bold());
            QFont seven(layout.SumFont);
            seven.setPointSizeF(7);
            EXPECT_GE(layout.SumFont.pixelSize(), QFontInfo(seven).pixelSize());
            if (c.N == 9) {
                EXPECT_GE(layout.SumFont.pixelSize(), c.Cell / 3);
            }
        }
        // On the smallest cells (a screen too small for the board) the
        // notes get what room there is.
        if (c.Cell < 30)
            continue;
        std::vector<QRectF> inks;
        for (int v = 1; v <= c.N; ++v) {
            QRectF ink;
            NoteOrigin(layout, v, NoteText(v, c.Letters), &ink);
            EXPECT_TRUE(layout.Places[std::size_t(v - 1)].contains(ink)) << v;
            EXPECT_TRUE(QRectF(layout.Notes).contains(ink)) << v;
            inks.push_back(ink);
        }
        // Apart: at least a pixel of air beside and between the rows.
        for (int v = 1; v <= c.N; ++v)
            for (int w = v + 1; w <= c.N; ++w) {
                const QRectF &a = inks[std::size_t(v - 1)];
                const QRectF &b = inks[std::size_t(w - 1)];
                const bool sameRow = (v - 1) / c.BoxWidth == (w - 1) / c.BoxWidth;
                // Two-digit values twice that far apart.
                const double apart = c.N > 9 && !c.Letters ? 1.99 : 0.99;
                if (sameRow) {
                    EXPECT_FALSE(a.adjusted(-apart, 0, apart, 0).intersects(b)) << v << " " << w;
                } else {
                    EXPECT_FALSE(a.adjusted(0, -0.99, 0, 0.99).intersects(b)) << v << " " << w;
                }
            }
        // The notes' size at the sizes the board has.
        if (c.Cell == TFrmMain::CellSize || c.Cell == 60 || c.Cell == 80)
            std::printf("Notizen %s: %d px, Summe %d px\n", Name(c).c_str(),
                        layout.NoteFont.pixelSize(), c.Cages ? layout.SumFont.pixelSize() : 0);
        if (c.Cell == TFrmMain::CellSize) {
            EXPECT_GE(layout.NoteFont.pixelSize(), 7);
        }
    }
}

// 9 x 9 without cages: the sub-cells as they always were.
TEST(BoardNotes, NineByNineKeepsItsSubCells)
{
    TCellLayoutInput in;
    in.Rect = QRect(0, 0, 40, 38);
    const TCellLayout layout = CellLayout(in);
    ASSERT_TRUE(layout.Described);
    EXPECT_EQ(layout.Places[0], QRectF(0, 0, 13, 12));
    EXPECT_EQ(layout.Places[8], QRectF(26, 24, 13, 12));
}

namespace
{

class BoardNotesPictures : public MainWindowFixture
{
  protected:
    // A Killer-Sudoku of the size made by "Erzeugen", all its notes filled in.
    void MakeKiller(TSizeIndex s)
    {
        Form->ChooseVariant(TVariant::Killer);
        Form->CBGroesse->SetItemIndex(s);
        Form->CBGroesseChange();
        Answers = {2};
        Form->BtnErzeugenClick();
        Answers.clear();
        ASSERT_TRUE(Form->Sudoku().Rules().HasCages());
        ASSERT_EQ(Form->SizeIndex(), s);
        if (!Form->CBShowRemarks->isChecked())
            Form->CBShowRemarks->click();
        Form->NotizenAusfuellenClick();
    }
    void Shot(const QString &name)
    {
        QCoreApplication::processEvents();
        EXPECT_TRUE(Form->grab().save(ShotDir() + "/" + name + ".png"));
    }
};

} // namespace

TEST_F(BoardNotesPictures, KillerNotesAtTheDescribedSizeAndMaximized)
{
    for (const TSizeIndex s : {TSizeIndex(1), TSizeIndex(2)}) {
        Make();
        MakeKiller(s);
        Select(5, 6);
        const QString base = QStringLiteral("notes-killer-%1").arg(SizeOf(s));
        EXPECT_EQ(Form->BoardCellSize(), TFrmMain::CellSize);
        Shot(base + "-default");
        Form->RBChars->click();
        Shot(base + "-default-letters");
        Form->RBDigits->click();
        // A maximized window on a screen of 1920 x 1080: the client area
        // below the title bar.
        Form->resize(1920, 1080 - 63);
        QCoreApplication::processEvents();
        std::printf("%s maximiert: Zelle %d px\n", base.toUtf8().constData(),
                    Form->BoardCellSize());
        EXPECT_GT(Form->BoardCellSize(), TFrmMain::CellSize);
        Shot(base + "-maximized");
        // The next window starts at the described size again.
        Form.reset();
        QFile::remove(SettingsFilePath());
    }
}
