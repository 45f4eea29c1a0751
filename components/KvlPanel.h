// SPDX-License-Identifier: GPL-3.0-or-later
// Containers with their own enabled state: a panel with bevels on chosen
// edges and an inset client area, and a group box.
//
// Qt cannot enable a child of a disabled widget, so these containers never
// disable themselves for Qt. Their Enabled state is their own: setting it
// walks the controls inside and sets theirs, paints the caption greyed and
// embossed while disabled, and emits OnChange afterwards, so that a handler
// can enable single controls again.
#pragma once

#include <QGroupBox>
#include <QWidget>

enum TAlignment { taLeftJustify, taRightJustify, taCenter };
enum TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };
enum TBevelEdge { beLeft = 1, beTop = 2, beRight = 4, beBottom = 8 };
using TBevelEdges = int; // or-ed TBevelEdge values
constexpr TBevelEdges beAllEdges = beLeft | beTop | beRight | beBottom;

// Sets the enabled state of every control inside Container: direct
// children in turn, entering plain containers (QWidget, QFrame, QGroupBox)
// down to any depth, before (ChildrenFirst) or after their own state.
// A nested TKvlPanel or TKvlGroupBox is not entered; it receives
// SetEnabled(Value) and carries the state on itself.
void SetChildControlsEnabled(QWidget *container, bool value, bool childrenFirst);

class TKvlPanel : public QWidget
{
    Q_OBJECT
  public:
    explicit TKvlPanel(QWidget *parent = nullptr);

    // The panel's own enabled state (the widget itself stays enabled for Qt).
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);

    QString Caption() const { return FCaption; }
    void SetCaption(const QString &caption);
    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment alignment);

    TPanelBevel BevelInner() const { return FBevelInner; }
    void SetBevelInner(TPanelBevel bevel);
    TPanelBevel BevelOuter() const { return FBevelOuter; } // default bvRaised
    void SetBevelOuter(TPanelBevel bevel);
    int BevelWidth() const { return FBevelWidth; } // default 1
    void SetBevelWidth(int width);
    int BorderWidth() const { return FBorderWidth; } // default 0
    void SetBorderWidth(int width);
    TBevelEdges BevelEdges() const { return FBevelEdges; } // default all four
    void SetBevelEdges(TBevelEdges edges);
    // The client area is inset by this many pixels on every side when > 0.
    int ClientIndent() const { return FClientIndent; }
    void SetClientIndent(int indent);

    // Panel colour; an invalid colour means the palette's window colour.
    QColor Color() const;
    void SetColor(const QColor &color);
    // Parent background shows through (no fill).
    bool ParentBackground() const { return FParentBackground; }
    void SetParentBackground(bool value);

    // The rectangle of the last painting (client rectangle less the bevels).
    QRect PaintRect() const { return FPaintRect; }
    // The client area for children: the widget less bevels, border and
    // ClientIndent (also set as the contents margins, so layouts follow it).
    QRect ClientArea() const;

  signals:
    void OnChange();
    void OnPaint();

  protected:
    void paintEvent(QPaintEvent *event) override;
    // Draws the caption into Rect with Qt alignment flags; may be replaced.
    virtual void DrawCaption(QPainter &p, const QRect &rect, int flags);

  private:
    void UpdateMargins();
    int EdgeDepth() const;

    bool FEnabled = true;
    QString FCaption;
    TAlignment FAlignment = taCenter;
    TPanelBevel FBevelInner = bvNone;
    TPanelBevel FBevelOuter = bvRaised;
    int FBevelWidth = 1;
    int FBorderWidth = 0;
    TBevelEdges FBevelEdges = beAllEdges;
    int FClientIndent = 0;
    QColor FColor;
    bool FParentBackground = false;
    QRect FPaintRect;
};

class TKvlGroupBox : public QGroupBox
{
    Q_OBJECT
  public:
    explicit TKvlGroupBox(QWidget *parent = nullptr);
    explicit TKvlGroupBox(const QString &caption, QWidget *parent = nullptr);

    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    QString Caption() const { return title(); }
    void SetCaption(const QString &caption) { setTitle(caption); }
    bool Ctl3D() const { return FCtl3D; }
    void SetCtl3D(bool value);

  signals:
    void OnChange();

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    bool FEnabled = true;
    bool FCtl3D = true;
};

// Draws Text in Rect: normally in the palette's text colour, or when
// disabled first in the highlight colour moved by (1, 1), then in the
// shadow colour in place.
void DrawCaptionText(QPainter &p, const QRect &rect, int flags, const QString &text, bool enabled,
                     const QPalette &pal);
