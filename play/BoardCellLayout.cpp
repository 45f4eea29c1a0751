// SPDX-License-Identifier: GPL-3.0-or-later
// The layout of one board cell: cage outline, sum, value and note places.
#include "BoardCellLayout.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace
{

constexpr int DescribedCell = 40;

// The box a text's glyphs cover, its origin at (0, 0): across from the
// glyphs' outlines, which are drawn unhinted across; up and down as the
// vertically hinted glyphs stand, in whole pixels.
// Measured once per font and text: a board paints the same few texts in
// the same few fonts in every cell, and measuring an outline costs the
// glyphs' rendering each time.
QRectF InkOf(const QFont &font, const QString &text)
{
    thread_local QHash<QString, QRectF> measured;
    const QString key = font.key() + QLatin1Char('\x1f') + text;
    const auto known = measured.constFind(key);
    if (known != measured.constEnd())
        return *known;
    QPainterPath path;
    path.addText(0, 0, font, text);
    const QRectF outline = path.boundingRect();
    const QRectF hinted = QFontMetricsF(font).tightBoundingRect(text);
    const QRectF ink(outline.left(), hinted.top(), outline.width(), hinted.height());
    if (measured.size() > 4096)
        measured.clear();
    measured.insert(key, ink);
    return ink;
}

QString AllValues(bool letters)
{
    return letters ? QStringLiteral("ABCDEFGHIJKLMNOP") : QStringLiteral("0123456789");
}

// The room of a font's glyphs for a set of texts at a pixel size: the
// widest ink and the height of the digits or capitals.
struct TInk {
    double Width = 0;
    double Height = 0;
};

TInk MeasureInk(const QFont &font, int n, bool letters)
{
    TInk ink;
    for (int v = 1; v <= n; ++v)
        ink.Width = std::max(ink.Width, InkOf(font, NoteText(v, letters)).width());
    ink.Height = InkOf(font, AllValues(letters)).height();
    return ink;
}

// The largest pixel size (at most Cap) at which every note text of the
// size fits into Place.
QFont FitNoteFont(const QSizeF &place, int n, bool letters, int cap)
{
    QFont font(letters || n <= 9 ? QStringLiteral("Arial") : QStringLiteral("Arial Narrow"));
    font.setHintingPreference(QFont::PreferVerticalHinting);
    font.setPixelSize(100);
    const TInk big = MeasureInk(font, n, letters);
    int size = cap;
    if (big.Width > 0 && big.Height > 0)
        size = std::min(
            cap, static_cast<int>(std::floor(
                     std::min(place.width() / big.Width, place.height() / big.Height) * 100)));
    size = std::max(size, 4);
    // Glyph metrics do not scale exactly: down until it fits.
    for (; size > 4; --size) {
        font.setPixelSize(size);
        const TInk ink = MeasureInk(font, n, letters);
        if (ink.Width <= place.width() && ink.Height <= place.height())
            break;
    }
    font.setPixelSize(size);
    return font;
}

// The same, fitted once for each place size.
QFont FittedNoteFont(const QSizeF &place, int n, bool letters, int cap)
{
    thread_local std::map<std::tuple<qint64, qint64, int, bool, int>, QFont> fitted;
    const auto key = std::make_tuple(std::llround(place.width() * 64),
                                     std::llround(place.height() * 64), n, letters, cap);
    const auto known = fitted.find(key);
    if (known != fitted.end())
        return known->second;
    if (fitted.size() > 256)
        fitted.clear();
    return fitted.emplace(key, FitNoteFont(place, n, letters, cap)).first->second;
}

} // namespace

int ScaledPixels(int pixels, int cell)
{
    return cell <= DescribedCell ? pixels : (pixels * cell + DescribedCell / 2) / DescribedCell;
}

TCageStyle CageStyle(int cell, bool strong, int n)
{
    const int inset = ScaledPixels(n <= 9 ? 3 : 2, cell);
    const int plain = ScaledPixels(1, cell);
    const int width = strong ? ScaledPixels(2, cell) : plain;
    return {inset + plain - width, width, ScaledPixels(5, cell), ScaledPixels(2, cell)};
}

QFont CageSumFont(int cell, int n)
{
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    QFont least(font);
    least.setPointSizeF(7);
    const int minimum = QFontInfo(least).pixelSize();
    const double share = n <= 9 ? 1.0 / 3 : 0.23;
    font.setPixelSize(std::max(minimum, static_cast<int>(std::lround(cell * share))));
    return font;
}

QString NoteText(int v, bool letters)
{
    return letters ? QString(QLatin1Char(static_cast<char>('A' + v - 1))) : QString::number(v);
}

TCellLayout CellLayout(const TCellLayoutInput &in)
{
    TCellLayout out;
    const QRect &rect = in.Rect;
    const int cell = in.CellSize;
    const int gap = ScaledPixels(1, cell);
    if (!in.Cages) {
        out.ValueArea = rect;
        if (in.N <= 9) {
            // The sub-cells of a 9 x 9 cell, as they always were.
            out.Described = true;
            out.Inner = rect;
            out.Notes = rect;
            const int w = rect.width() / in.BoxWidth;
            const int h = rect.height() / in.BoxHeight;
            for (int v = 1; v <= in.N; ++v) {
                const int c = (v - 1) % in.BoxWidth;
                const int r = (v - 1) / in.BoxWidth;
                out.Places.emplace_back(rect.left() + c * w, rect.top() + r * h, w, h);
            }
            return out;
        }
        out.Inner = rect.adjusted(gap, gap, -gap, -gap);
    } else {
        const TCageStyle style = CageStyle(cell, false, in.N);
        const int edge = style.Inset + style.Width + gap;
        out.Inner = rect.adjusted(edge, edge, -edge, -edge);
        // The sum's patch: its height is the same in every cell, so that the
        // values stand in line below it.
        out.SumFont = CageSumFont(cell, in.N);
        const QFontMetricsF metrics(out.SumFont);
        const double height = metrics.tightBoundingRect(QStringLiteral("0123456789")).height();
        const int pad = ScaledPixels(in.N <= 9 ? 2 : 1, cell);
        const int patchHeight = static_cast<int>(std::ceil(height)) + 2 * pad;
        const int belowPatch = rect.top() + patchHeight + gap;
        out.ValueArea = QRect(out.Inner.left(), belowPatch, out.Inner.width(),
                              std::max(1, out.Inner.bottom() + 1 - belowPatch));
        if (in.Label) {
            out.SumText = QString::number(in.Sum);
            const QRectF ink = metrics.tightBoundingRect(out.SumText);
            out.SumPatch = QRect(rect.left(), rect.top(),
                                 static_cast<int>(std::ceil(ink.width())) + 2 * pad, patchHeight);
            out.SumOrigin = QPointF(rect.left() + pad - ink.left(), rect.top() + pad - ink.top());
            out.SumInk = ink.translated(out.SumOrigin);
        }
    }

    out.Notes = out.Inner;
    if (in.Label)
        out.Notes.setTop(std::max(out.Inner.top(), out.SumPatch.bottom() + 1 + gap));
    const int columns = in.BoxWidth;
    const int rows = (in.N + columns - 1) / columns;
    const double slotW = double(out.Notes.width()) / columns;
    const double slotH = double(out.Notes.height()) / rows;
    // Air between places and between rows; between two-digit values
    // clearly more than between the digits of one ("13 14", not "1314").
    const bool twoDigits = in.N > 9 && !in.Letters;
    const double gapX = twoDigits ? std::max(2.0, std::round(slotW * 0.22))
                                  : std::max(1.0, std::round(slotW * 0.12));
    const double gapY = std::max(1.0, std::round(slotH * 0.18));
    for (int v = 1; v <= in.N; ++v) {
        const int c = (v - 1) % columns;
        const int r = (v - 1) / columns;
        out.Places.emplace_back(out.Notes.left() + c * slotW + gapX / 2,
                                out.Notes.top() + r * slotH + gapY / 2, slotW - gapX, slotH - gapY);
    }
    const QSizeF place = out.Places.front().size();
    out.NoteFont = FittedNoteFont(place, in.N, in.Letters,
                                  static_cast<int>(std::lround(cell * (in.N <= 9 ? 0.27 : 0.3))));
    return out;
}

QPointF NoteOrigin(const TCellLayout &layout, int v, const QString &text, QRectF *ink)
{
    const QRectF &place = layout.Places[static_cast<std::size_t>(v - 1)];
    const QRectF glyphs = InkOf(layout.NoteFont, text);
    // Centred on the ink's width and on the height of all digits or all
    // capitals, so that every value of a row stands on one baseline.
    const QRectF set = InkOf(layout.NoteFont, AllValues(!text.at(0).isDigit()));
    const QPointF origin(place.center().x() - glyphs.width() / 2 - glyphs.left(),
                         place.center().y() - (set.top() + set.bottom()) / 2);
    if (ink)
        *ink = glyphs.translated(origin);
    return origin;
}
