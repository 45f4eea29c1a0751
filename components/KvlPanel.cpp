// SPDX-License-Identifier: GPL-3.0-or-later
// Panels and group box with their own enabled state.
#include "KvlPanel.h"

#include <QFrame>
#include <QPainter>

namespace
{
// Plain containers are entered by the enabling walk; every other widget
// (buttons, lists, labels, composite controls) is a single control.
bool IsPlainContainer(const QWidget *w)
{
    // Compares the exact class, so subclasses such as QScrollArea (a QFrame) or any custom widget
    // count as single controls and are not entered.
    const QMetaObject *mo = w->metaObject();
    return mo == &QWidget::staticMetaObject || mo == &QFrame::staticMetaObject ||
           mo == &QGroupBox::staticMetaObject;
}

// Lines of one bevel on the chosen edges, Width pixels deep, shrinking R.
void DrawBevelEdges(QPainter &p, QRect &r, TPanelBevel bevel, int width, TBevelEdges edges,
                    const QPalette &pal)
{
    // Each of Width passes draws a 1-pixel line on each chosen edge and shrinks R by 1 there, e.g.
    // width 2 on all edges shrinks R by 2 on every side. Lowered swaps the light and dark colours;
    // Space draws nothing but still shrinks R, keeping the gap.
    if (bevel == bvNone || width <= 0)
        return;
    QColor topLeft = pal.color(QPalette::Light);
    QColor bottomRight = pal.color(QPalette::Dark);
    if (bevel == bvLowered)
        std::swap(topLeft, bottomRight);
    const bool space = bevel == bvSpace;
    for (int i = 0; i < width; ++i) {
        if (!space) {
            if (edges & beTop)
                p.fillRect(QRect(r.left(), r.top(), r.width(), 1), topLeft);
            if (edges & beLeft)
                p.fillRect(QRect(r.left(), r.top(), 1, r.height()), topLeft);
            if (edges & beBottom)
                p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottomRight);
            if (edges & beRight)
                p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
        }
        r.adjust(edges & beLeft ? 1 : 0, edges & beTop ? 1 : 0, edges & beRight ? -1 : 0,
                 edges & beBottom ? -1 : 0);
    }
}
} // namespace

// Walks only direct children and skips child windows. Nested panels and group boxes go through
// their own SetEnabled so their flag and OnChange stay in step; other plain containers are entered
// recursively, before or after their own setEnabled according to childrenFirst.
void SetChildControlsEnabled(QWidget *container, bool value, bool childrenFirst)
{
    if (!container)
        return;
    const auto children = container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (QWidget *child : children) {
        if (child->isWindow())
            continue;
        if (auto *panel = qobject_cast<TKvlPanel *>(child)) {
            panel->SetEnabled(value);
            continue;
        }
        if (auto *box = qobject_cast<TKvlGroupBox *>(child)) {
            box->SetEnabled(value);
            continue;
        }
        // This local container refers to the child being visited, not to the function's parameter.
        const bool container = IsPlainContainer(child);
        if (container && childrenFirst)
            SetChildControlsEnabled(child, value, childrenFirst);
        child->setEnabled(value);
        if (container && !childrenFirst)
            SetChildControlsEnabled(child, value, childrenFirst);
    }
}

// A disabled caption is drawn twice, once in the light colour offset by (1, 1) and then in the
// dark colour in place, giving an engraved look; save and restore keep the caller's pen.
void DrawCaptionText(QPainter &p, const QRect &rect, int flags, const QString &text, bool enabled,
                     const QPalette &pal)
{
    p.save();
    if (enabled) {
        p.setPen(pal.color(QPalette::Active, QPalette::WindowText));
        p.drawText(rect, flags, text);
    } else {
        p.setPen(pal.color(QPalette::Light));
        p.drawText(rect.translated(1, 1), flags, text);
        p.setPen(pal.color(QPalette::Dark));
        p.drawText(rect, flags, text);
    }
    p.restore();
}

// ---------------------------------------------------------------- panel

TKvlPanel::TKvlPanel(QWidget *parent) : QWidget(parent)
{
    // Sets the contents margins from the default bevels at once, so a layout placed on the panel
    // starts inside the edge.
    UpdateMargins();
}

// Only the children are switched; the panel widget itself keeps its Qt enabled state and shows the
// change through its caption colours. Setting the same value again does nothing and emits no
// OnChange.
void TKvlPanel::SetEnabled(bool value)
{
    if (value == FEnabled)
        return;
    FEnabled = value;
    // Children first, then the direct child itself.
    SetChildControlsEnabled(this, value, true);
    update();
    emit OnChange();
}

void TKvlPanel::SetCaption(const QString &caption)
{
    if (caption == FCaption)
        return;
    FCaption = caption;
    update();
}

void TKvlPanel::SetAlignment(TAlignment alignment)
{
    FAlignment = alignment;
    update();
}

void TKvlPanel::SetBevelInner(TPanelBevel bevel)
{
    FBevelInner = bevel;
    UpdateMargins();
}

void TKvlPanel::SetBevelOuter(TPanelBevel bevel)
{
    FBevelOuter = bevel;
    UpdateMargins();
}

void TKvlPanel::SetBevelWidth(int width)
{
    // The bevel width is at least 1 and the border width at least 0, so UpdateMargins and the
    // paint loops never see negative counts.
    FBevelWidth = std::max(1, width);
    UpdateMargins();
}

void TKvlPanel::SetBorderWidth(int width)
{
    FBorderWidth = std::max(0, width);
    UpdateMargins();
}

void TKvlPanel::SetBevelEdges(TBevelEdges edges)
{
    // Masking drops bits outside beAllEdges, so a comparison with beAllEdges works reliably.
    FBevelEdges = edges & beAllEdges;
    UpdateMargins();
}

void TKvlPanel::SetClientIndent(int indent)
{
    // A negative indent is stored as given but counts as 0 in the margins.
    FClientIndent = indent;
    UpdateMargins();
}

QColor TKvlPanel::Color() const
{
    // An invalid colour means none was set, and the panel follows its palette's window colour.
    return FColor.isValid() ? FColor : palette().color(QPalette::Window);
}

void TKvlPanel::SetColor(const QColor &color)
{
    FColor = color;
    update();
}

void TKvlPanel::SetParentBackground(bool value)
{
    FParentBackground = value;
    update();
}

int TKvlPanel::EdgeDepth() const
{
    // Only bevels that are not bvNone add depth, e.g. a raised outer and a lowered inner bevel of
    // width 2 give 4.
    return (FBevelOuter != bvNone ? FBevelWidth : 0) + (FBevelInner != bvNone ? FBevelWidth : 0);
}

void TKvlPanel::UpdateMargins()
{
    const int indent = FClientIndent > 0 ? FClientIndent : 0;
    int m[4]; // left, top, right, bottom
    const int edgeBits[4] = {beLeft, beTop, beRight, beBottom};
    for (int i = 0; i < 4; ++i) {
        // Example: all edges, one raised bevel of width 1, border 2, indent 3 gives 1 + 2 + 3 = 6
        // on every side; an edge that is not chosen gets only border plus indent.
        const bool edge = FBevelEdges == beAllEdges || (FBevelEdges & edgeBits[i]);
        m[i] = (edge ? EdgeDepth() : 0) + FBorderWidth + indent;
    }
    setContentsMargins(m[0], m[1], m[2], m[3]);
    update();
}

QRect TKvlPanel::ClientArea() const
{
    return rect().marginsRemoved(contentsMargins());
}

void TKvlPanel::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette pal = palette();
    QRect r = rect();
    // With all edges the border ring is painted in the panel colour between the two bevels; with
    // some edges left out no border is painted, though the margins still reserve its width.
    if (FBevelEdges == beAllEdges) {
        DrawBevelEdges(p, r, FBevelOuter, FBevelWidth, beAllEdges, pal);
        for (int i = 0; i < FBorderWidth; ++i) {
            p.setPen(Color());
            p.drawRect(r.adjusted(0, 0, -1, -1));
            r.adjust(1, 1, -1, -1);
        }
        DrawBevelEdges(p, r, FBevelInner, FBevelWidth, beAllEdges, pal);
    } else {
        DrawBevelEdges(p, r, FBevelOuter, FBevelWidth, FBevelEdges, pal);
        DrawBevelEdges(p, r, FBevelInner, FBevelWidth, FBevelEdges, pal);
    }
    // Without the fill, whatever the parent painted shows through inside the bevels.
    if (!FParentBackground)
        p.fillRect(r, Color());
    // FPaintRect keeps the rectangle inside the bevels and border as painted last.
    FPaintRect = r;
    if (!FCaption.isEmpty()) {
        int flags = Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextExpandTabs;
        flags |= FAlignment == taLeftJustify    ? Qt::AlignLeft
                 : FAlignment == taRightJustify ? Qt::AlignRight
                                                : Qt::AlignHCenter;
        p.setFont(font());
        if (FEnabled) {
            p.setPen(pal.color(QPalette::Active, QPalette::WindowText));
            DrawCaption(p, r, flags);
        } else {
            p.setPen(pal.color(QPalette::Light));
            DrawCaption(p, r.translated(1, 1), flags);
            p.setPen(pal.color(QPalette::Dark));
            DrawCaption(p, r, flags);
        }
    }
    // The painter is ended before OnPaint so that handlers can open their own QPainter on the
    // panel; a widget takes only one active painter at a time.
    p.end();
    emit OnPaint();
}

void TKvlPanel::DrawCaption(QPainter &p, const QRect &rect, int flags)
{
    p.drawText(rect, flags, FCaption);
}

// ------------------------------------------------------------ group box

TKvlGroupBox::TKvlGroupBox(QWidget *parent) : QGroupBox(parent) {}

TKvlGroupBox::TKvlGroupBox(const QString &caption, QWidget *parent) : QGroupBox(caption, parent) {}

// Unlike the panel, each plain container is enabled before its own contents; the QGroupBox itself
// is not switched.
void TKvlGroupBox::SetEnabled(bool value)
{
    if (value == FEnabled)
        return;
    FEnabled = value;
    // The direct child first, then what it contains.
    SetChildControlsEnabled(this, value, false);
    update();
    emit OnChange();
}

void TKvlGroupBox::SetCtl3D(bool value)
{
    FCtl3D = value;
    update();
}

void TKvlGroupBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette pal = palette();
    const QFontMetrics fm(font());
    // h is the font's line height, or 0 when the font has no height for a sample digit; the frame
    // starts half a line down so the top line runs through the middle of the title, e.g. h = 16
    // gives top = 7.
    const int h = fm.boundingRect(QStringLiteral("0")).height() > 0 ? fm.height() : 0;
    const int top = h / 2 - 1;
    const int w = width(), hgt = height();
    // Two rectangles one pixel apart, light below right and dark above left, give the etched
    // double line; both are w - 2 wide so the offset light one still fits.
    if (FCtl3D) {
        p.setPen(pal.color(QPalette::Light));
        p.drawRect(1, top + 1, w - 2, hgt - top - 2);
        p.setPen(pal.color(QPalette::Dark));
        p.drawRect(0, top, w - 2, hgt - top - 2);
    } else {
        p.setPen(pal.color(QPalette::Shadow));
        p.drawRect(0, top, w - 1, hgt - top - 1);
    }
    const QString text = title();
    if (text.isEmpty())
        return;
    const int flags = Qt::TextSingleLine | Qt::TextShowMnemonic | Qt::AlignLeft | Qt::AlignTop;
    // Measured with mnemonic handling so an '&' takes no width, then placed 8 pixels from the left
    // edge, or from the right in right-to-left layouts.
    QRect r = fm.boundingRect(QRect(0, 0, w, h), flags, text);
    if (layoutDirection() == Qt::RightToLeft)
        r.moveRight(w - 8 - 1);
    else
        r.moveLeft(8);
    r.moveTop(0);
    // The background is filled 2 pixels wider on each side to cut the frame line out behind the
    // title before the text is drawn.
    p.fillRect(r.adjusted(-2, 0, 2, 0), pal.color(QPalette::Window));
    p.setFont(font());
    DrawCaptionText(p, r, flags, text, FEnabled, pal);
}
