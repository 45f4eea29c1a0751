// SPDX-License-Identifier: GPL-3.0-or-later
// The two built-in picture strips: 42 pictures of 18 x 18 pixels, drawn
// here once. Picture k - 1 belongs to button kind k. The disabled strip is
// the enabled one in light grey.
#include "ImageButtons.h"

#include <QPainter>
#include <QPainterPath>

namespace
{
// Side in pixels of each square picture; the strip is S times 42 wide, so 18 × 42 = 756 pixels,
// and picture k - 1 starts at x = (k - 1) × 18.
constexpr int S = 18;

// Colours shared by the drawings below; Paper fills pages, paper sheets and hub holes, and several
// shapes take their outline from a darker() shade of their fill.
const QColor Green(0, 140, 40), Red(200, 30, 30), Blue(30, 80, 190), Yellow(230, 190, 0),
    Dark(50, 50, 50), Paper(250, 250, 245), Brown(150, 95, 40), Grey(120, 120, 120);

// Round caps and joins keep the thick strokes (2.5 to 4.5 pixels) from ending in hard corners
// inside an 18-pixel cell.
QPen Stroke(const QColor &c, qreal w)
{
    return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The tick is given in cell coordinates 0 .. 18; bkChkMarkYellow calls this twice, a wide dark
// tick under a narrower yellow one, which leaves a dark outline around the yellow.
void Check(QPainter &p, const QColor &c, qreal w = 3.0)
{
    p.setPen(Stroke(c, w));
    p.drawPolyline(QPolygonF({{3, 9.5}, {7, 13.5}, {15, 4}}));
}

// Two diagonals from (4, 4) to (14, 14) and from (14, 4) to (4, 14), leaving a 4-pixel border
// inside the cell.
void Cross(QPainter &p, const QColor &c, qreal w = 3.0)
{
    p.setPen(Stroke(c, w));
    p.drawLine(QPointF(4, 4), QPointF(14, 14));
    p.drawLine(QPointF(14, 4), QPointF(4, 14));
}

// The default circle spans 1.5 .. 16.5 so that the 1-pixel outline falls on pixel centres under
// antialiasing; the brush is reset afterwards so later strokes by the caller are not filled.
void Disc(QPainter &p, const QColor &fill, const QRectF &r = QRectF(1.5, 1.5, 15, 15))
{
    p.setPen(Stroke(fill.darker(140), 1));
    p.setBrush(fill);
    p.drawEllipse(r);
    p.setBrush(Qt::NoBrush);
}

// The font size is set in pixels, so the letter keeps the same size in the 18-pixel cell whatever
// the screen resolution; the text is centred in R.
void Letter(QPainter &p, const QString &text, const QColor &c, int px, const QRectF &r,
            bool bold = true, const QString &family = QStringLiteral("DejaVu Sans"))
{
    QFont f(family);
    f.setPixelSize(px);
    f.setBold(bold);
    p.setFont(f);
    p.setPen(c);
    p.drawText(r, Qt::AlignCenter, text);
}

// Filled arrow pointing in direction (dx, dy) within the picture.
void Arrow(QPainter &p, int dx, int dy, const QColor &c, bool bar = false)
{
    // The shape points up with its tip at (9, 2) and is turned about the cell centre (9, 9): dy >
    // 0 gives 180 degrees (down), dx < 0 gives -90 (left), dx > 0 gives 90 (right), and (0, -1)
    // leaves it pointing up; dy is tested first.
    QPolygonF shape({{9, 2}, {16, 9}, {12, 9}, {12, 16}, {6, 16}, {6, 9}, {2, 9}});
    QTransform t;
    t.translate(9, 9);
    if (dy > 0)
        t.rotate(180);
    else if (dx < 0)
        t.rotate(-90);
    else if (dx > 0)
        t.rotate(90);
    t.translate(-9, -9);
    // With a bar the arrow moves 2 pixels down so the bar at y 1 .. 3 fits above the tip; the bar
    // rectangle is turned by the same transform, so it stays at the tip end for the down arrow
    // too.
    if (bar)
        shape = QTransform().translate(0, 2).map(shape);
    p.setPen(Stroke(c.darker(150), 1));
    p.setBrush(c);
    p.drawPolygon(t.map(shape));
    if (bar) {
        p.setPen(Qt::NoPen);
        p.setBrush(c.darker(150));
        p.drawRect(t.mapRect(QRectF(2, 1, 14, 2)));
    }
    p.setBrush(Qt::NoBrush);
}

// Page outline with a 4-pixel folded corner at top right. Text lines start 5 pixels below the top,
// every 2.5 pixels, and stop before bottom - 1: for QRectF(1.5, 1.5, 11, 15) the bottom is 16.5,
// giving lines at 6.5, 9, 11.5 and 14.
void Page(QPainter &p, const QRectF &r, bool lines = false)
{
    const qreal fold = 4;
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(Stroke(Dark, 1));
    p.setBrush(Paper);
    p.drawPath(path);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{r.right() - fold, r.top()},
                              {r.right() - fold, r.top() + fold},
                              {r.right(), r.top() + fold}}));
    if (lines) {
        p.setPen(Stroke(Grey, 1));
        for (qreal y = r.top() + 5; y < r.bottom() - 1; y += 2.5)
            p.drawLine(QPointF(r.left() + 2, y), QPointF(r.right() - 2, y));
    }
}

// Drawn in full-cell coordinates; the three printer variants scale it by 0.8 (to about 14 pixels)
// to leave the lower right corner free for their marker.
void Printer(QPainter &p)
{
    p.setPen(Stroke(Dark, 1));
    p.setBrush(Paper);
    p.drawRect(QRectF(5.5, 1.5, 7, 6)); // paper in
    p.setBrush(QColor(190, 190, 195));
    p.drawRoundedRect(QRectF(1.5, 6.5, 15, 7), 1.5, 1.5); // body
    p.setBrush(Paper);
    p.drawRect(QRectF(4.5, 11.5, 9, 5)); // paper out
    p.setPen(Stroke(Green, 1));
    p.drawPoint(QPointF(14, 8.5));
    p.setBrush(Qt::NoBrush);
}

// The shutter takes the top 40 % of R and the label the bottom 38 %, so both scale with the two
// sizes used by bkFileSave and bkFileAs.
void Floppy(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(Stroke(c.darker(160), 1));
    p.setBrush(c);
    p.drawRect(r);
    p.setBrush(Paper);
    p.drawRect(QRectF(r.left() + 3, r.top(), r.width() - 6, r.height() * 0.4));
    p.setBrush(QColor(210, 210, 210));
    p.drawRect(
        QRectF(r.left() + 2.5, r.bottom() - r.height() * 0.38, r.width() - 5, r.height() * 0.38));
    p.setBrush(Qt::NoBrush);
}

// The door is the same for bkClose and bkExit; only the colour of the arrow leaving to the right
// tells them apart.
void Door(QPainter &p, const QColor &arrow)
{
    p.setPen(Stroke(Dark, 1));
    p.setBrush(Brown);
    p.drawRect(QRectF(2.5, 1.5, 8, 15));
    p.setBrush(Qt::NoBrush);
    p.setPen(Stroke(Yellow, 1.5));
    p.drawPoint(QPointF(8.5, 9.5));
    p.setPen(Stroke(arrow, 2.5));
    p.drawLine(QPointF(9, 9), QPointF(16, 9));
    p.drawPolyline(QPolygonF({{13, 6}, {16, 9}, {13, 12}}));
}

// With back false the path and head are mirrored by x → 18 - x, which flips the picture left to
// right within the cell.
void CurvedArrow(QPainter &p, const QColor &c, bool back)
{
    QPainterPath path;
    path.moveTo(4, 7);
    path.cubicTo(8, 2, 16, 4, 15, 11);
    path.cubicTo(14.5, 15, 10, 16, 7, 15);
    QTransform mirror;
    if (!back)
        mirror = QTransform(-1, 0, 0, 1, 18, 0);
    p.setPen(Stroke(c, 2.5));
    p.drawPath(mirror.map(path));
    p.setPen(Stroke(c, 1));
    p.setBrush(c);
    p.drawPolygon(mirror.map(QPolygonF({{1.5, 8}, {7.5, 9}, {5, 3}})));
    p.setBrush(Qt::NoBrush);
}

// Eight teeth are rectangles turned in 45-degree steps and united with a disc of 0.75 r;
// WindingFill plus simplified() merges them into one outline, so the stroke runs only around the
// outer edge, and the hub hole is painted over in Paper.
void Gear(QPainter &p, const QPointF &centre, qreal r, const QColor &c)
{
    p.setPen(Stroke(c.darker(150), 1));
    p.setBrush(c);
    QPainterPath path;
    for (int i = 0; i < 8; ++i) {
        QTransform t;
        t.translate(centre.x(), centre.y());
        t.rotate(i * 45);
        path.addPolygon(t.map(QPolygonF(QRectF(-r * 0.22, -r, r * 0.44, r * 2))));
    }
    path.addEllipse(centre, r * 0.75, r * 0.75);
    path.setFillRule(Qt::WindingFill);
    p.drawPath(path.simplified());
    p.setBrush(Paper);
    p.drawEllipse(centre, r * 0.3, r * 0.3);
    p.setBrush(Qt::NoBrush);
}

// Draws the picture of one kind into an 18 × 18 cell starting at (0, 0); bkCustom draws nothing
// and leaves its cell transparent.
void DrawPicture(QPainter &p, TImgButtonKind kind)
{
    switch (kind) {
    case bkCustom:
        break;
    case bkOK:
        Check(p, Green);
        break;
    case bkCancel:
        Cross(p, Red);
        break;
    case bkHelp:
    case bkQuestion:
        Disc(p, Blue);
        Letter(p, QStringLiteral("?"), Qt::white, 13, QRectF(1, 1, 16, 16));
        break;
    case bkYes:
        Disc(p, QColor(215, 240, 215));
        Check(p, Green, 2.5);
        break;
    case bkNo:
        Disc(p, QColor(250, 215, 215));
        p.setPen(Stroke(Red, 2.5));
        p.drawEllipse(QRectF(3.5, 3.5, 11, 11));
        p.drawLine(QPointF(5.5, 12.5), QPointF(12.5, 5.5));
        break;
    case bkClose:
        Door(p, Blue);
        break;
    case bkAbort: {
        QPolygonF oct;
        // Eight corners at radius 8 around (9, 9); starting at 22.5 degrees instead of 0 puts a
        // flat edge at the top, as on a stop sign.
        for (int i = 0; i < 8; ++i) {
            QTransform t;
            t.translate(9, 9);
            t.rotate(22.5 + i * 45);
            oct << t.map(QPointF(0, -8));
        }
        p.setPen(Stroke(Red.darker(140), 1));
        p.setBrush(Red);
        p.drawPolygon(oct);
        p.setBrush(Qt::NoBrush);
        p.setPen(Stroke(Qt::white, 2.5));
        p.drawLine(QPointF(5, 9), QPointF(13, 9));
        break;
    }
    case bkRetry: {
        p.setPen(Stroke(Blue, 2.5));
        // Qt arc angles are in sixteenths of a degree: start 60, span 300, which leaves a gap at
        // the upper right where the arrowhead goes.
        p.drawArc(QRectF(3, 3, 12, 12), 60 * 16, 300 * 16);
        p.setPen(Stroke(Blue, 1));
        p.setBrush(Blue);
        p.drawPolygon(QPolygonF({{10, 0.5}, {15.5, 3.5}, {10, 7}}));
        p.setBrush(Qt::NoBrush);
        break;
    }
    case bkIgnore:
        p.setPen(Stroke(Grey, 2.5));
        p.drawArc(QRectF(2, 5, 12, 14), 30 * 16, 120 * 16);
        p.setPen(Stroke(Blue, 1));
        p.setBrush(Blue);
        p.drawPolygon(QPolygonF({{17, 9}, {11, 4}, {11, 12}}));
        p.setBrush(Qt::NoBrush);
        break;
    case bkAll:
        // The pale tick is shifted by (-2, -2); the second translate adds (3, 4) to that, so the
        // dark tick sits at (1, 2) from the origin, and resetTransform clears both.
        p.translate(-2, -2);
        Check(p, Green.lighter(130), 2.5);
        p.translate(3, 4);
        Check(p, Green, 2.5);
        p.resetTransform();
        break;
    case bkBack:
        CurvedArrow(p, Green, true);
        break;
    case bkExit:
        Door(p, Red);
        break;
    case bkDelete:
        Disc(p, Red);
        p.setPen(Stroke(Qt::white, 3));
        p.drawLine(QPointF(5, 9), QPointF(13, 9));
        break;
    case bkErase:
        p.setPen(Stroke(Dark, 1));
        p.setBrush(QColor(170, 170, 175));
        p.drawRect(QRectF(4.5, 5.5, 9, 11));
        p.drawRect(QRectF(2.5, 3.5, 13, 2));
        p.drawRect(QRectF(7.5, 1.5, 3, 2));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(7, 8), QPointF(7, 14));
        p.drawLine(QPointF(11, 8), QPointF(11, 14));
        break;
    case bkNew:
    case bkFileNew:
        Page(p, QRectF(3.5, 1.5, 11, 15));
        if (kind == bkNew) {
            p.setPen(Stroke(Yellow.darker(130), 1));
            p.setBrush(Yellow);
            QPolygonF star;
            // Ten points every 36 degrees around (12.5, 5.5), alternating between radius 5 and
            // radius 2, give a five-pointed star in the free top right corner.
            for (int i = 0; i < 10; ++i) {
                QTransform t;
                t.translate(12.5, 5.5);
                t.rotate(i * 36);
                star << t.map(QPointF(0, i % 2 ? -2.0 : -5.0));
            }
            p.drawPolygon(star);
            p.setBrush(Qt::NoBrush);
        }
        break;
    case bkEdit:
        Page(p, QRectF(1.5, 1.5, 11, 15), true);
        p.setPen(Stroke(Dark, 1));
        p.setBrush(Yellow);
        p.drawPolygon(QPolygonF({{7, 15}, {8, 11}, {15, 4}, {17, 6}, {10, 13}}));
        p.setBrush(Qt::NoBrush);
        break;
    case bkInfo:
        Disc(p, Blue);
        Letter(p, QStringLiteral("i"), Qt::white, 13, QRectF(1, 1, 16, 16), true,
               QStringLiteral("DejaVu Serif"));
        break;
    case bkHelpNew: {
        p.setPen(Stroke(Dark, 1));
        p.setBrush(QColor(255, 240, 150));
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(1.5, 1.5, 15, 11), 3, 3);
        bubble.moveTo(5, 12);
        bubble.lineTo(4, 16.5);
        bubble.lineTo(9, 12);
        p.drawPath(bubble.simplified());
        p.setBrush(Qt::NoBrush);
        Letter(p, QStringLiteral("?"), Blue, 10, QRectF(1.5, 1.5, 15, 11));
        break;
    }
    case bkColor:
        Disc(p, Red, QRectF(1.5, 1.5, 9, 9));
        Disc(p, Green, QRectF(7.5, 1.5, 9, 9));
        Disc(p, Blue, QRectF(4.5, 7.5, 9, 9));
        break;
    case bkChkMarkGreen:
        Check(p, Green, 3.5);
        break;
    case bkChkMarkYellow:
        Check(p, Dark, 4.5);
        Check(p, Yellow, 2.5);
        break;
    case bkArrowUp:
        Arrow(p, 0, -1, Blue);
        break;
    case bkArrowDown:
        Arrow(p, 0, 1, Blue);
        break;
    case bkArrowLeft:
        Arrow(p, -1, 0, Blue);
        break;
    case bkArrowRight:
        Arrow(p, 1, 0, Blue);
        break;
    case bkPrinter:
        Printer(p);
        break;
    case bkPrntChoise:
        // Scaling by 0.8 shrinks the printer into the upper left; resetTransform then returns to
        // cell coordinates for the yellow marker at the lower right.
        p.scale(0.8, 0.8);
        Printer(p);
        p.resetTransform();
        p.setPen(Stroke(Dark, 1));
        p.setBrush(Yellow);
        p.drawPolygon(QPolygonF({{10, 12}, {17, 12}, {13.5, 16.5}}));
        p.setBrush(Qt::NoBrush);
        break;
    case bkPrntProp:
        p.scale(0.8, 0.8);
        Printer(p);
        p.resetTransform();
        Gear(p, QPointF(13, 13), 4.5, Grey);
        break;
    case bkStartPrint:
        p.scale(0.8, 0.8);
        Printer(p);
        p.resetTransform();
        p.setPen(Stroke(Green.darker(130), 1));
        p.setBrush(Green);
        p.drawPolygon(QPolygonF({{10.5, 9.5}, {17, 13}, {10.5, 16.5}}));
        p.setBrush(Qt::NoBrush);
        break;
    case bkOptions:
        Gear(p, QPointF(9, 9), 7.5, Grey);
        break;
    case bkFont:
        Letter(p, QStringLiteral("A"), Blue, 15, QRectF(0, 0, 12, 17), true,
               QStringLiteral("DejaVu Serif"));
        Letter(p, QStringLiteral("a"), Red, 10, QRectF(9, 6, 9, 11), true,
               QStringLiteral("DejaVu Serif"));
        break;
    case bkArrowTop:
        Arrow(p, 0, -1, Blue, true);
        break;
    case bkArrowBottom:
        Arrow(p, 0, 1, Blue, true);
        break;
    case bkFileOpen: {
        p.setPen(Stroke(Brown, 1));
        p.setBrush(QColor(235, 190, 80));
        p.drawPolygon(
            QPolygonF({{1.5, 3.5}, {6.5, 3.5}, {8, 5.5}, {14.5, 5.5}, {14.5, 15.5}, {1.5, 15.5}}));
        p.setBrush(QColor(250, 215, 110));
        p.drawPolygon(QPolygonF({{1.5, 15.5}, {4.5, 8.5}, {17.5, 8.5}, {14.5, 15.5}}));
        p.setBrush(Qt::NoBrush);
        break;
    }
    case bkFileSave:
        Floppy(p, QRectF(2.5, 2.5, 13, 13), Blue);
        break;
    case bkFileAs:
        Floppy(p, QRectF(1.5, 1.5, 11, 11), Blue);
        p.setPen(Stroke(Dark, 1));
        p.setBrush(Yellow);
        p.drawPolygon(QPolygonF({{8, 17}, {9, 13}, {15.5, 6.5}, {17.5, 8.5}, {11, 15}}));
        p.setBrush(Qt::NoBrush);
        break;
    case bkUndo:
        CurvedArrow(p, Blue, true);
        break;
    case bkCut:
        p.setPen(Stroke(Dark, 1.5));
        p.drawLine(QPointF(5, 1.5), QPointF(11.5, 12));
        p.drawLine(QPointF(13, 1.5), QPointF(6.5, 12));
        p.setPen(Stroke(Red, 1.5));
        p.drawEllipse(QRectF(2, 11.5, 5, 5));
        p.drawEllipse(QRectF(11, 11.5, 5, 5));
        break;
    case bkCopy:
        Page(p, QRectF(1.5, 1.5, 10, 12), true);
        Page(p, QRectF(6.5, 4.5, 10, 12), true);
        break;
    case bkPaste:
        p.setPen(Stroke(Dark, 1));
        p.setBrush(Brown);
        p.drawRoundedRect(QRectF(1.5, 2.5, 12, 14), 1.5, 1.5);
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(QRectF(4.5, 1.5, 6, 3));
        p.setBrush(Qt::NoBrush);
        Page(p, QRectF(7.5, 6.5, 9, 10.5), true);
        break;
    }
}

QPixmap MakeEnabledStrip()
{
    // One row S high and S × 42 wide; premultiplied ARGB is the format QPainter draws into most
    // directly, and the transparent fill keeps unpainted pixels see-through.
    QImage strip(S * (ImgButtonKindCount - 1), S, QImage::Format_ARGB32_Premultiplied);
    strip.fill(Qt::transparent);
    QPainter p(&strip);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Kind k runs from 1 (bkOK) to 42 (bkPaste), so bkCustom gets no cell and cell k - 1 belongs
    // to kind k.
    for (int k = 1; k < ImgButtonKindCount; ++k) {
        p.save();
        // The clip keeps strokes that reach past the cell edge from spilling into the neighbouring
        // picture.
        p.setClipRect(QRect((k - 1) * S, 0, S, S));
        p.translate((k - 1) * S, 0);
        // Each picture is drawn on its own cell, so it may reset its transform.
        QImage cell(S, S, QImage::Format_ARGB32_Premultiplied);
        cell.fill(Qt::transparent);
        {
            QPainter c(&cell);
            c.setRenderHint(QPainter::Antialiasing);
            c.setRenderHint(QPainter::TextAntialiasing);
            DrawPicture(c, static_cast<TImgButtonKind>(k));
        }
        p.drawImage(0, 0, cell);
        p.restore();
    }
    p.end();
    return QPixmap::fromImage(strip);
}

// Grey shades of the enabled pictures, kept light so that they read as
// switched off.
QPixmap MakeDisabledStrip(const QPixmap &enabled)
{
    // Converted to non-premultiplied ARGB32 so the grey value can be written straight into the
    // colour channels while the alpha stays as drawn; fully transparent pixels are skipped.
    QImage img = enabled.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            const QRgb c = line[x];
            const int a = qAlpha(c);
            if (a == 0)
                continue;
            // Brightness 0 .. 255 is squeezed into 110 .. 210: black becomes 110, white 210, so
            // every disabled picture is a mid-to-light grey.
            const int g = 110 + qGray(c) * 100 / 255;
            line[x] = qRgba(g, g, g, a);
        }
    }
    return QPixmap::fromImage(img);
}
} // namespace

const TImageList &DefaultEnabledImages()
{
    // A function-local static is built on the first call, and C++ makes that first initialisation
    // happen once even with several threads; it lives until program exit, so the pointers buttons
    // keep to it stay valid.
    static const TImageList list(MakeEnabledStrip(), QSize(S, S));
    return list;
}

const TImageList &DefaultDisabledImages()
{
    // Draws a new enabled strip and turns it grey; the result has the same size and cell order as
    // the enabled list, so one index serves both.
    static const TImageList list(MakeDisabledStrip(MakeEnabledStrip()), QSize(S, S));
    return list;
}
