// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing operations for printed pages on a QPainter.
#include "GdiPStuff.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPalette>

// Draws text, lines and outlines on a QPainter whose world transform gives 0.1 mm units, and
// converts between the program's colour values, ARGB and QColor. SetupSurface must run on an
// active painter before drawing, so that fonts from CreateFont, which divide the transform's scale
// back out, come out at their nominal size. Colours reach the painter only through the shared pen
// and brush: the Set functions change them and the draw functions copy them into the painter, so
// each colour must be set before the call that uses it.
QPen &SharedPen()
{
    // Built once on first use; SetPen changes it, and every later DrawLine or DrawRectangle copies
    // whatever it holds at that moment.
    static QPen pen = [] {
        QPen p(QColor(0, 0, 0), 1.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        return p;
    }();
    return pen;
}

QBrush &SharedBrush()
{
    // Solid black until SetBrushColor changes it; the text functions use only its colour, while
    // DrawTextAtPointFilled fills with the whole brush.
    static QBrush brush(QColor(0, 0, 0), Qt::SolidPattern);
    return brush;
}

TStringFormat &SharedFormat()
{
    // Each text function overwrites the alignments before use, so values from an earlier call
    // never carry over; Flags keeps its default.
    static TStringFormat format;
    return format;
}

namespace
{

// The low byte of a system colour picks a palette entry; any index not listed gets the active
// window-text colour.
QColor SystemColor(int index)
{
    const QPalette pal = QApplication::palette();
    switch (index) {
    case 5: // window background
        return pal.color(QPalette::Active, QPalette::Base);
    case 8: // window text
        return pal.color(QPalette::Active, QPalette::Text);
    case 13: // highlight
        return pal.color(QPalette::Active, QPalette::Highlight);
    case 14: // highlighted text
        return pal.color(QPalette::Active, QPalette::HighlightedText);
    case 15: // button face
        return pal.color(QPalette::Active, QPalette::Button);
    case 17: // grey text
        return pal.color(QPalette::Disabled, QPalette::Text);
    default:
        return pal.color(QPalette::Active, QPalette::WindowText);
    }
}

// Any value other than saCenter or saFar counts as near, that is left or top.
Qt::Alignment ToQtAlignment(TStringAlignment h, TStringAlignment v)
{
    Qt::Alignment a;
    a |= h == saCenter ? Qt::AlignHCenter : h == saFar ? Qt::AlignRight : Qt::AlignLeft;
    a |= v == saCenter ? Qt::AlignVCenter : v == saFar ? Qt::AlignBottom : Qt::AlignTop;
    return a;
}

// Alignment bits, plus Qt::TextDontClip when bit 0x4000 of Flags is set, as in the default 0x4004;
// the 0x0004 bit is not turned into a Qt flag.
int TextFlags(const TStringFormat &format)
{
    int flags = static_cast<int>(ToQtAlignment(format.Alignment, format.LineAlignment));
    if (format.Flags & 0x4000)
        flags |= Qt::TextDontClip;
    return flags;
}

// Drawing units per point of the device's font resolution: a font of P
// "points" on the device comes out P * 72 / dpi inches high before the world
// transform, which scales by dpi / 254 per unit.
double DeviceDpiY(const TGraphics &g)
{
    const QPaintDevice *dev = g.device();
    // At 254 dpi one drawing unit is one device pixel, which matches the scale of 1 that
    // SetupSurface keeps without a device.
    return dev ? dev->logicalDpiY() : 254.0;
}

void DrawWithBrush(TGraphics &g, const QRectF &layout, int flags, const QString &text,
                   const QFont &font, QRectF *bounds)
{
    // Save and restore keep the caller's font and pen. QPainter draws text with the pen, so the
    // brush colour is turned into a pen.
    g.save();
    g.setFont(font);
    g.setPen(QPen(SharedBrush().color()));
    g.drawText(layout, flags, text, bounds);
    g.restore();
}

} // namespace

TArgb ToArgbColor(TColor color)
{
    if (color == clInvisible)
        return 0;
    QColor c;
    // Bit 31 marks a system colour; otherwise the value is 0x00BBGGRR with red lowest, so 0x0000FF
    // gives QColor(255, 0, 0) and then 0xFFFF0000.
    if (color & clSystemColor)
        c = SystemColor(static_cast<int>(color & 0xFF));
    else
        c = QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
    return 0xFF000000u | (static_cast<TArgb>(c.red()) << 16) |
           (static_cast<TArgb>(c.green()) << 8) | static_cast<TArgb>(c.blue());
}

QColor ArgbToQColor(TArgb argb)
{
    // Alpha comes from the top byte, so 0 becomes transparent black.
    return QColor((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, (argb >> 24) & 0xFF);
}

void SetupSurface(TGraphics &g)
{
    const QPaintDevice *dev = g.device();
    // An inch holds 254 units of 0.1 mm, so the scale is dpi / 254: at 600 dpi one unit spans
    // about 2.36 device pixels.
    const double sx = dev ? dev->logicalDpiX() / 254.0 : 1.0;
    const double sy = dev ? dev->logicalDpiY() / 254.0 : 1.0;
    g.setWorldTransform(QTransform::fromScale(sx, sy));
    g.setRenderHint(QPainter::Antialiasing, true);
    g.setRenderHint(QPainter::TextAntialiasing, true);
}

QFont CreateFont(const TGraphics &g, const QString &family, double emSize, TFontStyle style,
                 TFontUnit unit)
{
    QFont font(family);
    // fontconfig maps "Arial" and "Times New Roman" onto their metric clones;
    // a family it cannot place goes to the sans-serif family of the hint.
    font.setStyleHint(QFont::SansSerif);
    font.setBold(style == TFontStyle::Bold);
    font.setKerning(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    // Both branches yield 0.1 mm: 3.5 mm gives 35 units, and 10 points give 10 * 254 / 72 = 35.28
    // units.
    const double units = unit == TFontUnit::Millimeter ? emSize * 10.0 : emSize * 254.0 / 72.0;
    // Divides by the device dpi because the transform scales again: at 300 dpi, 35.28 units become
    // 8.47 points, which render as 35.28 * 300 / 254 = 41.7 pixels, the height of 10 points at 300
    // dpi.
    font.setPointSizeF(units * 72.0 / DeviceDpiY(g));
    return font;
}

double FontEmSize(const TGraphics &g, const QFont &font)
{
    // Inverse of the size step in CreateFont: 8.47 points at 300 dpi give back 35.28 units.
    return font.pointSizeF() * DeviceDpiY(g) / 72.0;
}

double FontLineHeight(const TGraphics &g, const QFont &font)
{
    return QFontMetricsF(font, g.device()).lineSpacing();
}

QRectF DrawTextInRect(TGraphics &g, const QString &text, const QFont &font, TColor color,
                      const QRectF &layout, TStringAlignment hAlign, TStringAlignment vAlign)
{
    // Only this function adds word wrap, so the layout width limits the lines.
    TStringFormat &format = SharedFormat();
    format.Alignment = hAlign;
    format.LineAlignment = vAlign;
    SetBrushColor(ToArgbColor(color));
    QRectF bounds;
    DrawWithBrush(g, layout, TextFlags(format) | Qt::TextWordWrap, text, font, &bounds);
    return bounds;
}

QRectF DrawTextAtPoint(TGraphics &g, const QString &text, const QFont &font, TColor color, double x,
                       double y, TStringAlignment hAlign, TStringAlignment vAlign)
{
    TStringFormat &format = SharedFormat();
    format.Alignment = hAlign;
    format.LineAlignment = vAlign;
    SetBrushColor(ToArgbColor(color));
    QRectF bounds;
    // A zero-sized rectangle makes the alignment relative to the point: saCenter centres the text
    // on it, and saFar ends the text there.
    DrawWithBrush(g, QRectF(x, y, 0, 0), TextFlags(format), text, font, &bounds);
    return bounds;
}

QRectF DrawTextAtPointFilled(TGraphics &g, const QString &text, const QFont &font, TColor color,
                             TColor background, double x, double y, TStringAlignment hAlign,
                             TStringAlignment vAlign)
{
    TStringFormat &format = SharedFormat();
    format.Alignment = hAlign;
    format.LineAlignment = vAlign;
    // Bounds are measured first, because the background has to be filled before the text is drawn
    // over it.
    const QFontMetricsF fm(font, g.device());
    const QRectF bounds = fm.boundingRect(QRectF(x, y, 0, 0), TextFlags(format), text);
    if (background != clNone) {
        SetBrushColor(ToArgbColor(background));
        g.fillRect(bounds, SharedBrush());
    }
    // The shared brush still holds the background colour, so the text colour must be set after the
    // fill.
    SetBrushColor(ToArgbColor(color));
    DrawWithBrush(g, QRectF(x, y, 0, 0), TextFlags(format), text, font, nullptr);
    return bounds;
}

QRectF MeasureTextBounds(const TGraphics &g, const QString &text, const QFont &font)
{
    const QFontMetricsF fm(font, g.device());
    constexpr double huge = 3.4e38;
    if (text.trimmed().isEmpty()) {
        // Blanks count with their advance, so an all-blank text has a width.
        return QRectF(0, 0, fm.horizontalAdvance(text), fm.height());
    }
    // The practically unlimited box keeps each line at its natural width; without wrap flags,
    // lines break only at newlines.
    return fm.boundingRect(QRectF(0, 0, huge, huge), Qt::AlignLeft | Qt::AlignTop, text);
}

QRectF DrawTextCentred(TGraphics &g, const QString &text, const QFont &font, TColor color,
                       double cx, double cy, TColor background)
{
    const double m = MeasureTextBounds(g, text, font).height();
    const double h = FontLineHeight(g, font);
    // With h = 50, a one-line m = 44 moves the anchor down by 3, and a two-line m = 94 moves it up
    // by 22.
    const double y = cy + (h - m) / 2.0;
    if (background == clNone)
        return DrawTextAtPoint(g, text, font, color, cx, y, saCenter, saCenter);
    return DrawTextAtPointFilled(g, text, font, color, background, cx, y, saCenter, saCenter);
}

QRectF DrawTextCentredInRect(TGraphics &g, const QString &text, const QFont &font, TColor color,
                             const QRectF &rect, TColor background)
{
    return DrawTextCentred(g, text, font, color, rect.x() + rect.width() / 2.0,
                           rect.y() + rect.height() / 2.0, background);
}

QRectF InflateRectF(const QRectF &r, int dx, int dy)
{
    // For (10, 10, 100, 50) inflated by 5 and 2 the result is (5, 8, 110, 54).
    return QRectF(r.x() - dx, r.y() - dy, r.width() + 2.0 * dx, r.height() + 2.0 * dy);
}

QRectF OffsetRectF(const QRectF &r, double dx, double dy)
{
    return QRectF(r.x() + dx, r.y() + dy, r.width(), r.height());
}

void SetPen(TArgb color, Qt::PenStyle dashStyle, double width)
{
    // Caps and joins are reset on each call, because SharedPen hands out a reference that callers
    // can modify.
    QPen &pen = SharedPen();
    pen.setColor(ArgbToQColor(color));
    pen.setWidthF(width);
    pen.setStyle(dashStyle);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
}

void SetPenColor(TColor color, Qt::PenStyle dashStyle, double width)
{
    SetPen(ToArgbColor(color), dashStyle, width);
}

void SetBrushColor(TArgb color)
{
    SharedBrush().setColor(ArgbToQColor(color));
    // Forces the style back to solid in case a caller changed it through SharedBrush.
    SharedBrush().setStyle(Qt::SolidPattern);
}

void DrawLine(TGraphics &g, double x1, double y1, double x2, double y2)
{
    g.setPen(SharedPen());
    g.drawLine(QLineF(x1, y1, x2, y2));
}

void DrawRectangle(TGraphics &g, const QRectF &r)
{
    g.setPen(SharedPen());
    // Draws outlines only, and the painter keeps no brush afterwards.
    g.setBrush(Qt::NoBrush);
    g.drawRect(r);
}
