// SPDX-License-Identifier: GPL-3.0-or-later
// TStatusPanels: the main window's status bar, a row of panels with fixed
// widths, each with its own text, alignment and bevel. It takes no clicks.
// A panel may add a detail to its text, shown after it ("text – detail").
//
// Screen readers find the panels as labels: a caption that ends with ":"
// and the panel after it make one ("Lösungszeit 00:04:12"), every other
// panel with a text is one of its own; empty panels are left out. A changed
// text is announced (a name change), except that of a quiet panel, such as
// the clock that changes every second: a screen reader reads it when it
// asks for it, and is not interrupted.
#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

#include <vector>

class TSpokenPanel;

class TStatusPanels : public QWidget
{
    Q_OBJECT
  public:
    enum class TBevel { None, Lowered };
    struct TPanel {
        QString Text;
        Qt::Alignment Alignment = Qt::AlignLeft;
        TBevel Bevel = TBevel::None;
        int Width = 50;
        QString Detail;
    };

    explicit TStatusPanels(QWidget *parent = nullptr);

    void AddPanel(const QString &text, Qt::Alignment alignment, TBevel bevel, int width);
    int Count() const { return static_cast<int>(FPanels.size()); }
    const TPanel &Panel(int i) const { return FPanels[static_cast<std::size_t>(i)]; }
    void SetText(int i, const QString &text);
    void SetWidth(int i, int width);
    QString Text(int i) const { return Panel(i).Text; }
    void SetDetail(int i, const QString &detail);
    QString Detail(int i) const { return Panel(i).Detail; }
    // What panel I shows: its text, and its detail after a dash.
    QString ShownText(int i) const;
    // Whether panel I has room for Text in the bar's font.
    bool Fits(int i, const QString &text) const;
    // Left edge of panel I.
    int PanelLeft(int i) const;
    // The names screen readers read, left to right.
    QStringList SpokenTexts() const;
    // Changes of panel I are not announced.
    void SetQuiet(int i, bool quiet);

  protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

  private:
    void UpdateSpoken();

    std::vector<TPanel> FPanels;
    std::vector<bool> FQuiet;
    std::vector<TSpokenPanel *> FSpoken; // one per panel, used by the first of a pair
};
