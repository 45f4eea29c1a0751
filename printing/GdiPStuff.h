// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing operations for printed pages on a QPainter.
//
// Every surface used here has a world transform of 0.1 mm per unit with the
// origin in the top-left corner of the sheet (see SetupSurface). Coordinates
// and lengths are reals in those units; rectangles are (X, Y, width, height).
// Fonts are sized in drawing units too: a point size set on a font would be
// scaled a second time by the transform.
//
// The shared pen, brush and string format are program-wide state and are
// used from the user-interface thread only.
#pragma once

#include <QFont>
#include <QPainter>
#include <QPen>
#include <QRectF>
#include <QString>

#include <cstdint>

using TGraphics = QPainter;

// A system colour value: 0x00BBGGRR, or 0x80000000 + a system colour index.
using TColor = std::uint32_t;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clNone = 0x1FFFFFFF;      // "no background"
inline constexpr TColor clInvisible = 0x10FFFFFF; // becomes fully transparent
inline constexpr TColor clSystemColor = 0x80000000;
inline constexpr TColor clWindow = clSystemColor + 5;
inline constexpr TColor clWindowText = clSystemColor + 8;
inline constexpr TColor clGrayText = clSystemColor + 17;

// 32-bit ARGB: alpha in the top byte, then red, green, blue.
using TArgb = std::uint32_t;

// A rectangle of whole 0.1 mm given by its edges, as the printer reports the
// printable area of a sheet.
struct TPageRect {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const TPageRect &) const = default;
};

// Alignment of text against its layout rectangle or point.
enum TStringAlignment : int { saNear = 0, saCenter = 1, saFar = 2 };

enum class TFontStyle { Regular, Bold };
enum class TFontUnit { Point, Millimeter };

// The string format shared by the text operations: no clipping (0x4000) and
// no fitting of the black box (0x0004); the alignments are set before use.
struct TStringFormat {
    int Flags = 0x4004;
    TStringAlignment Alignment = saNear;
    TStringAlignment LineAlignment = saNear;
};

QPen &SharedPen();
QBrush &SharedBrush();
TStringFormat &SharedFormat();

// Opaque ARGB of a system colour; 0x10FFFFFF gives 0 (transparent).
TArgb ToArgbColor(TColor color);
QColor ArgbToQColor(TArgb argb);

// Gives a painter 0.1 mm units from the top-left corner of its device and
// turns anti-aliasing on for text and shapes. The painter must be active.
void SetupSurface(TGraphics &g);

// A font of Family at EmSize (points or millimetres) for drawing on G. A
// family that is not installed falls back to a sans-serif family.
QFont CreateFont(const TGraphics &g, const QString &family, double emSize, TFontStyle style,
                 TFontUnit unit);
// Em size of Font in drawing units of G.
double FontEmSize(const TGraphics &g, const QFont &font);
// Line spacing of Font on G, in drawing units.
double FontLineHeight(const TGraphics &g, const QFont &font);

QRectF DrawTextInRect(TGraphics &g, const QString &text, const QFont &font, TColor color,
                      const QRectF &layout, TStringAlignment hAlign, TStringAlignment vAlign);
QRectF DrawTextAtPoint(TGraphics &g, const QString &text, const QFont &font, TColor color, double x,
                       double y, TStringAlignment hAlign, TStringAlignment vAlign);
QRectF DrawTextAtPointFilled(TGraphics &g, const QString &text, const QFont &font, TColor color,
                             TColor background, double x, double y, TStringAlignment hAlign,
                             TStringAlignment vAlign);
// Bounds of the whole text laid out from (0, 0) without any limit.
QRectF MeasureTextBounds(const TGraphics &g, const QString &text, const QFont &font);
// Centres the line box of Text on (Cx, Cy), lowered by half the difference
// between the font's line height and the measured text height.
QRectF DrawTextCentred(TGraphics &g, const QString &text, const QFont &font, TColor color,
                       double cx, double cy, TColor background);
QRectF DrawTextCentredInRect(TGraphics &g, const QString &text, const QFont &font, TColor color,
                             const QRectF &rect, TColor background);

// (X - dx, Y - dy, width + 2 dx, height + 2 dy); negative values shrink.
QRectF InflateRectF(const QRectF &r, int dx, int dy);
QRectF OffsetRectF(const QRectF &r, double dx, double dy);

// Sets colour, width and dash style of the shared pen; caps are flat.
void SetPen(TArgb color, Qt::PenStyle dashStyle, double width);
void SetPenColor(TColor color, Qt::PenStyle dashStyle, double width);
void SetBrushColor(TArgb color);

// Lines and outlines with the shared pen.
void DrawLine(TGraphics &g, double x1, double y1, double x2, double y2);
void DrawRectangle(TGraphics &g, const QRectF &r);
