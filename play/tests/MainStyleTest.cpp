// SPDX-License-Identifier: GPL-3.0-or-later
// The window under other desktop styles: the popup of a cell keeps the
// board's colours under a dark style that ignores palettes, and no caption
// of the control panel is cut, whatever the style's indicators and spacing.
#include "MainTestSupport.h"

#include "CellPopup.h"

#include <QAbstractButton>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>

namespace
{
constexpr int Verwerfen = 2;

// A dark style with large check marks, as some desktop styles are: it
// paints button faces dark whatever the widget's palette says.
class TDarkWideStyle : public QProxyStyle
{
  public:
    TDarkWideStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int pixelMetric(PixelMetric metric, const QStyleOption *option,
                    const QWidget *widget) const override
    {
        switch (metric) {
        case PM_IndicatorWidth:
        case PM_IndicatorHeight:
        case PM_ExclusiveIndicatorWidth:
        case PM_ExclusiveIndicatorHeight:
            return 22;
        case PM_CheckBoxLabelSpacing:
        case PM_RadioButtonLabelSpacing:
            return 10;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override
    {
        switch (element) {
        case PE_PanelButtonTool:
        case PE_PanelButtonCommand:
        case PE_PanelButtonBevel:
            painter->fillRect(option->rect, QColor(40, 40, 44));
            return;
        default:
            QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
    }
};

double Lightness(QRgb c)
{
    return (0.299 * qRed(c) + 0.587 * qGreen(c) + 0.114 * qBlue(c)) / 255.0;
}

// The face of a button (a pixel inside its border) and its darkest pixel
// (the caption).
struct TLook {
    double Face;
    double Darkest;
};
TLook LookOf(QWidget *button)
{
    const QImage image = button->grab().toImage();
    TLook look{Lightness(image.pixel(4, 4)), 1.0};
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            look.Darkest = std::min(look.Darkest, Lightness(image.pixel(x, y)));
    return look;
}

// Every caption of the panel is whole: each check box, radio button, label
// and list is as wide as its caption needs, and stays inside its parent.
void ExpectWholeCaptions(TFrmMain &f, const QString &style)
{
    for (QWidget *w : f.PnSudoku->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(f.PnSudoku))
            continue;
        int needed = -1;
        if (auto *label = qobject_cast<QLabel *>(w))
            needed = label->fontMetrics()
                         .boundingRect(QRect(0, 0, 10000, 10000), 0, label->text())
                         .width();
        else if (qobject_cast<QCheckBox *>(w) || qobject_cast<QRadioButton *>(w))
            needed = w->sizeHint().width();
        if (needed < 0)
            continue;
        const QString name = qobject_cast<QAbstractButton *>(w)
                                 ? qobject_cast<QAbstractButton *>(w)->text()
                                 : qobject_cast<QLabel *>(w)->text();
        EXPECT_GE(w->width(), needed) << style.toStdString() << ": " << name.toStdString();
        EXPECT_LE(w->geometry().right(), w->parentWidget()->width() - 1)
            << style.toStdString() << ": " << name.toStdString();
    }
    // The two choices of "Werte als:" do not overlap their captions.
    EXPECT_GE(f.RBChars->x(), f.RBDigits->x() + f.RBDigits->sizeHint().width())
        << style.toStdString();
}

class MainStyleTest : public MainWindowFixture
{
  protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        FStyle = QApplication::style()->name();
        FPalette = QApplication::palette();
    }
    void TearDown() override
    {
        MainWindowFixture::TearDown();
        QApplication::setStyle(QStyleFactory::create(FStyle));
        QApplication::setPalette(FPalette);
    }
    QString FStyle;
    QPalette FPalette;
};
} // namespace

TEST_F(MainStyleTest, ThePopupKeepsTheBoardsColoursUnderADarkStyle)
{
    QApplication::setStyle(new TDarkWideStyle);
    QPalette dark(QColor(220, 220, 220), QColor(45, 45, 48));
    QApplication::setPalette(dark);
    auto &f = Make();
    f.CBShowRemarks->click();
    const auto [x, y] = FirstEmpty();
    Select(x, y);
    f.SGFieldCellPopup(x, y);
    TCellPopup *p = f.CellPopup();
    ASSERT_NE(p, nullptr);
    const int note = AllowedValue(x, y);
    QTest::mouseClick(p->NoteButton(note), Qt::LeftButton);
    ASSERT_TRUE(p->NoteButton(note)->isChecked());
    struct TCase {
        const char *What;
        QWidget *Button;
    };
    const TCase cases[] = {{"value", p->ValueButton(1)},
                           {"note", p->NoteButton(note == 1 ? 2 : 1)},
                           {"checked note", p->NoteButton(note)},
                           {"clear", p->ClearButton()},
                           {"command", p->CommandButton(TCellPopup::TCommand::Hint)}};
    for (const TCase &c : cases) {
        ASSERT_NE(c.Button, nullptr) << c.What;
        const TLook look = LookOf(c.Button);
        EXPECT_GT(look.Face, 0.6) << c.What;
        EXPECT_LT(look.Darkest, 0.35) << c.What;
    }
    p->close();
}

TEST_F(MainStyleTest, CaptionsAreWholeInEveryStyle)
{
    QStringList styles = QStyleFactory::keys();
    styles << QStringLiteral("dark and wide");
    for (const QString &style : styles) {
        if (style == QStringLiteral("dark and wide"))
            QApplication::setStyle(new TDarkWideStyle);
        else
            QApplication::setStyle(QStyleFactory::create(style));
        auto &f = Make();
        ExpectWholeCaptions(f, style);
        // "Eindeutig lösbar" gives the levels other captions.
        f.CBEindeutig->click();
        ExpectWholeCaptions(f, style + " (Eindeutig lösbar)");
        f.CBEindeutig->click();
        Answers = {Verwerfen};
        Form.reset();
    }
}
