// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's status bar.
#include "StatusBar.h"

#include "BoardAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPainter>

#include <algorithm>

// A panel for screen readers only, as a label; the bar paints the panels.
// Its name is read from it when a screen reader asks; the bar announces a
// change itself, or not at all for a quiet panel.
class TSpokenPanel : public QWidget
{
  public:
    using QWidget::QWidget;
    // The name a screen reader gets for this panel; UpdateSpoken sets it (trimmed) and sends a
    // name change only when the new value differs.
    QString Name;
};

namespace
{
// Presents a TSpokenPanel as static text whose name comes from its Name field, not from any widget
// text.
class TSpokenAccessible : public QAccessibleWidget
{
  public:
    explicit TSpokenAccessible(TSpokenPanel *panel)
        : QAccessibleWidget(panel, QAccessible::StaticText)
    {
    }
    QString text(QAccessible::Text t) const override
    {
        // Only the name is replaced; every other text kind falls back to QAccessibleWidget.
        if (t == QAccessible::Name)
            return static_cast<TSpokenPanel *>(widget())->Name;
        return QAccessibleWidget::text(t);
    }
};

// Qt asks installed factories for an interface per object; returning nullptr for anything that is
// not a TSpokenPanel leaves those objects to other factories or Qt's defaults.
QAccessibleInterface *SpokenFactory(const QString &, QObject *object)
{
    if (auto *panel = dynamic_cast<TSpokenPanel *>(object))
        return new TSpokenAccessible(panel);
    return nullptr;
}
} // namespace

TStatusPanels::TStatusPanels(QWidget *parent) : QWidget(parent)
{
    // A function-local static is initialised once per process, so the factory is installed by the
    // first bar built and never again.
    static const bool installed = [] {
        QAccessible::installFactory(SpokenFactory);
        return true;
    }();
    (void)installed;
}

// Out-of-range indices are ignored; the flag takes effect at the next UpdateSpoken and announces
// nothing by itself.
void TStatusPanels::SetQuiet(int i, bool quiet)
{
    if (i >= 0 && i < Count())
        FQuiet[static_cast<std::size_t>(i)] = quiet;
}

// Each panel adds one entry to FPanels, FQuiet and FSpoken, so the three vectors keep the same
// length; UpdateSpoken indexes them together.
void TStatusPanels::AddPanel(const QString &text, Qt::Alignment alignment, TBevel bevel, int width)
{
    FPanels.push_back(TPanel{text, alignment, bevel, width, QString()});
    FQuiet.push_back(false);
    auto *label = new TSpokenPanel(this);
    // The label gets neither mouse events nor focus; it only gives the panel's area a name for
    // screen readers.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setFocusPolicy(Qt::NoFocus);
    FSpoken.push_back(label);
    UpdateSpoken();
    update();
}

void TStatusPanels::SetText(int i, const QString &text)
{
    // An unchanged text returns early, so there is no repaint and no name-change announcement.
    if (i < 0 || i >= Count() || FPanels[static_cast<std::size_t>(i)].Text == text)
        return;
    FPanels[static_cast<std::size_t>(i)].Text = text;
    UpdateSpoken();
    update();
}

void TStatusPanels::SetWidth(int i, int width)
{
    if (i < 0 || i >= Count())
        return;
    // There is no early return for an equal width; the label geometry and every later panel's
    // PanelLeft depend on it.
    FPanels[static_cast<std::size_t>(i)].Width = width;
    UpdateSpoken();
    update();
}

void TStatusPanels::SetDetail(int i, const QString &detail)
{
    if (i < 0 || i >= Count() || FPanels[static_cast<std::size_t>(i)].Detail == detail)
        return;
    FPanels[static_cast<std::size_t>(i)].Detail = detail;
    UpdateSpoken();
    update();
}

namespace
{
// Example: Text "Zeit" and Detail "2 Fehler" give "Zeit – 2 Fehler"; an empty detail gives the
// text alone.
QString Shown(const TStatusPanels::TPanel &panel)
{
    if (panel.Detail.isEmpty())
        return panel.Text;
    return panel.Text + QStringLiteral(" – ") + panel.Detail;
}

// The text area of a panel of width W, as the painting below uses it.
int TextWidth(int w)
{
    // Painting gives a panel Width - 2 and then insets the text by 2 on the left and 1 on the
    // right, so a panel of width 80 has 75 pixels for text.
    return w - 2 - 3;
}
} // namespace

QString TStatusPanels::ShownText(int i) const
{
    return i < 0 || i >= Count() ? QString() : Shown(Panel(i));
}

bool TStatusPanels::Fits(int i, const QString &text) const
{
    // Out-of-range indices give false.
    return i >= 0 && i < Count() &&
           fontMetrics().horizontalAdvance(text) <= TextWidth(Panel(i).Width);
}

int TStatusPanels::PanelLeft(int i) const
{
    int x = 0;
    for (int k = 0; k < i && k < Count(); ++k)
        x += FPanels[static_cast<std::size_t>(k)].Width;
    return x;
}

void TStatusPanels::UpdateSpoken()
{
    for (int i = 0; i < Count(); ++i) {
        TSpokenPanel *label = FSpoken[static_cast<std::size_t>(i)];
        const TPanel &panel = Panel(i);
        QString name = Shown(panel);
        int width = panel.Width;
        bool quiet = FQuiet[static_cast<std::size_t>(i)];
        // Example: "Lösungszeit:" followed by "00:04:12" becomes one label "Lösungszeit 00:04:12".
        // A last panel ending in ":" has no partner and keeps its colon.
        const bool caption = name.endsWith(QLatin1Char(':')) && i + 1 < Count();
        if (caption) {
            name.chop(1);
            name += QLatin1Char(' ') + Shown(Panel(i + 1));
            width += Panel(i + 1).Width;
            // The pair is quiet if either panel is, so a clock in the second panel is never
            // announced through its caption's label.
            quiet = quiet || FQuiet[static_cast<std::size_t>(i + 1)];
        }
        // The label covers the panel (both panels for a pair), and a negative width is clamped to
        // 0.
        label->setGeometry(PanelLeft(i), 0, std::max(width, 0), height());
        // Trimming happens before the comparison, so changes in surrounding spaces alone announce
        // nothing, and a blank panel ends up hidden.
        name = name.trimmed();
        if (label->Name != name) {
            label->Name = name;
            if (!quiet) {
                QAccessibleEvent changed(label, QAccessible::NameChanged);
                SendBoardAccessibleEvent(changed);
            }
        }
        label->setVisible(!name.isEmpty());
        if (caption) {
            // Skips the pair's second panel and hides its own label, so its text is not read
            // twice.
            ++i;
            FSpoken[static_cast<std::size_t>(i)]->hide();
        }
    }
}

QStringList TStatusPanels::SpokenTexts() const
{
    QStringList texts;
    // isHidden reflects only setVisible, whereas isVisible would be false for every label while
    // the bar itself is not shown.
    for (const TSpokenPanel *label : FSpoken)
        if (!label->isHidden())
            texts << label->Name;
    return texts;
}

void TStatusPanels::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The label geometry uses height(), so a resize lays the labels out again.
    UpdateSpoken();
}

void TStatusPanels::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QPalette &pal = palette();
    painter.fillRect(rect(), pal.color(QPalette::Window));
    // A thin line separates the bar from the window above it.
    painter.setPen(pal.color(QPalette::Mid));
    painter.drawLine(0, 0, width() - 1, 0);
    int x = 0;
    for (const auto &panel : FPanels) {
        // Each panel leaves 2 pixels to its right neighbour, as the bevels of
        // a status bar do.
        QRect r(x, 2, panel.Width - 2, height() - 2);
        // A lowered bevel has dark top and left edges and light bottom and right edges.
        if (panel.Bevel == TBevel::Lowered) {
            painter.setPen(pal.color(QPalette::Dark));
            painter.drawLine(r.left(), r.top(), r.right(), r.top());
            painter.drawLine(r.left(), r.top(), r.left(), r.bottom());
            painter.setPen(pal.color(QPalette::Light));
            painter.drawLine(r.left(), r.bottom(), r.right(), r.bottom());
            painter.drawLine(r.right(), r.top(), r.right(), r.bottom());
        }
        const QRect textRect = r.adjusted(2, 1, -1, -1);
        painter.setPen(pal.color(QPalette::WindowText));
        painter.setClipRect(textRect);
        // A text longer than its panel is cut at its end, never on both
        // sides; screen readers still get it whole.
        const QString shown = Shown(panel);
        const QFontMetrics metrics = painter.fontMetrics();
        if (metrics.horizontalAdvance(shown) > textRect.width())
            painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
                             metrics.elidedText(shown, Qt::ElideRight, textRect.width()));
        else
            painter.drawText(textRect, static_cast<int>(panel.Alignment | Qt::AlignVCenter), shown);
        // Clipping is switched off so that the next panel's bevel is not clipped to this panel's
        // text area.
        painter.setClipping(false);
        x += panel.Width;
    }
}
