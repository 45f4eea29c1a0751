// Panels and group box with their own enabled state (work in progress).
#include "KvlPanel.h"

#include <QPainter>

void SetChildControlsEnabled(QWidget *, bool, bool) {}
TKvlPanel::TKvlPanel(QWidget *parent) : QWidget(parent) {}
void TKvlPanel::SetEnabled(bool value)
{
    FEnabled = value;
}
void TKvlPanel::SetCaption(const QString &caption)
{
    FCaption = caption;
}
void TKvlPanel::SetAlignment(TAlignment a)
{
    FAlignment = a;
}
void TKvlPanel::SetBevelInner(TPanelBevel b)
{
    FBevelInner = b;
}
void TKvlPanel::SetBevelOuter(TPanelBevel b)
{
    FBevelOuter = b;
}
void TKvlPanel::SetBevelWidth(int w)
{
    FBevelWidth = w;
}
void TKvlPanel::SetBorderWidth(int w)
{
    FBorderWidth = w;
}
void TKvlPanel::SetBevelEdges(TBevelEdges e)
{
    FBevelEdges = e;
}
void TKvlPanel::SetClientIndent(int i)
{
    FClientIndent = i;
}
QColor TKvlPanel::Color() const
{
    return FColor;
}
void TKvlPanel::SetColor(const QColor &c)
{
    FColor = c;
}
void TKvlPanel::SetParentBackground(bool v)
{
    FParentBackground = v;
}
QRect TKvlPanel::ClientArea() const
{
    return rect();
}
void TKvlPanel::paintEvent(QPaintEvent *) {}
void TKvlPanel::DrawCaption(QPainter &, const QRect &, int) {}
void TKvlPanel::UpdateMargins() {}
int TKvlPanel::EdgeDepth() const
{
    return 0;
}
TKvlGroupBox::TKvlGroupBox(QWidget *parent) : QGroupBox(parent) {}
TKvlGroupBox::TKvlGroupBox(const QString &caption, QWidget *parent) : QGroupBox(caption, parent) {}
void TKvlGroupBox::SetEnabled(bool value)
{
    FEnabled = value;
}
void TKvlGroupBox::SetCtl3D(bool v)
{
    FCtl3D = v;
}
void TKvlGroupBox::paintEvent(QPaintEvent *e)
{
    QGroupBox::paintEvent(e);
}
void DrawCaptionText(QPainter &, const QRect &, int, const QString &, bool, const QPalette &) {}
