// SPDX-License-Identifier: GPL-3.0-or-later
// The extended message dialog: layout of a showing, the dialog window,
// beeps and the answer hook for tests.
#include "ExtDlg.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QStyle>

namespace
{
// Read by every dialog whose ModulSound is on. Run consults it at each showing, so a change takes
// effect on the next Execute.
bool ModuleSound = true;
// While set, Run returns this function's answer and builds no window.
TExtDialogAnswer AnswerHook;
// While set, replaces QApplication::beep and receives the value from BeepTypeOf.
TExtDialogBeep BeepHook;

struct TSystemButton {
    TMsgDlgBtn Button;
    TImgButtonKind Kind;
};
// Creation order of the standard buttons.
constexpr TSystemButton SystemButtons[] = {
    {mbYes, bkYes},     {mbNo, bkNo},       {mbOK, bkOK},         {mbCancel, bkCancel},
    {mbAbort, bkAbort}, {mbRetry, bkRetry}, {mbIgnore, bkIgnore}, {mbAll, bkAll},
};

// mtCustom falls through to -1, the simple beep.
int BeepTypeOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return 0x30;
    case mtError:
        return 0x10;
    case mtInformation:
        return 0x40;
    case mtConfirmation:
        return 0x20;
    case mtCustom:
        break;
    }
    return -1;
}

// mtConfirmation and mtCustom share the question icon here, but CreateDialogWindow loads no icon
// at all for mtCustom.
QStyle::StandardPixmap IconOf(TMsgDlgType type)
{
    switch (type) {
    case mtWarning:
        return QStyle::SP_MessageBoxWarning;
    case mtError:
        return QStyle::SP_MessageBoxCritical;
    case mtInformation:
        return QStyle::SP_MessageBoxInformation;
    case mtConfirmation:
    case mtCustom:
        break;
    }
    return QStyle::SP_MessageBoxQuestion;
}

// Qt breaks lines at "\n" only.
QString QtLines(const QString &text)
{
    // "\r\n" is replaced before a lone "\r", so a Windows break becomes one "\n", not two:
    // "a\r\nb" gives "a\nb".
    QString s = text;
    s.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return s;
}

// The message for screen readers: a label that carries the text but leaves
// its painting to the dialog window.
class TSpokenText : public QLabel
{
  public:
    using QLabel::QLabel;

  protected:
    // Paints nothing; the window draws the text itself, and the label only carries it for screen
    // readers.
    void paintEvent(QPaintEvent *) override {}
};

// The window of one showing: paints icon, bevel and message; Escape clicks
// the cancel button (without one it closes the window with 0 when the
// dialog says so, else it does nothing). The window has no close
// box; a close request from the window manager (Alt+F4) acts like Escape,
// or like the only button when there is just one, and is refused otherwise:
// answering it with a result of its own could pick a button the user never
// chose (a closed window reading as "Verwerfen").
class TExtDlgWindow : public QDialog
{
  public:
    TExtDlgWindow()
        : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                               Qt::WindowStaysOnTopHint)
    {
    }

    QString Text;
    QRect TextRect, IconRect, BevelRect;
    QPixmap Icon;
    int TextFlags = 0;
    QFont TextFont;
    TBevelShape Shape = bsBox;
    TBevelStyle Style = bsLowered;
    bool HasBevel = false;

    bool EscapeCloses = false;

    // The first enabled button marked Cancel is clicked, so its modal result ends the dialog.
    // Disabled cancel buttons are skipped.
    void reject() override
    {
        for (auto *b : findChildren<TImgButton *>())
            if (b->Cancel() && b->isEnabled()) {
                b->click();
                return;
            }
        if (EscapeCloses)
            done(0);
    }

  protected:
    void closeEvent(QCloseEvent *event) override
    {
        // Ignoring the event first means the window never closes by itself; it ends only through
        // done() or a button click. Hidden windows take no action.
        event->ignore();
        if (!isVisible())
            return;
        const auto buttons = findChildren<TImgButton *>();
        for (auto *b : buttons)
            if (b->Cancel() && b->isEnabled()) {
                b->click();
                return;
            }
        if (EscapeCloses)
            done(0);
        else if (buttons.size() == 1 && buttons.front()->isEnabled())
            buttons.front()->click();
    }

    // The bevel is painted first, then the icon, then the text, so the text stays on top of the
    // bevel lines.
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QPalette pal = palette();
        if (HasBevel)
            PaintBevel(p, pal);
        if (!Icon.isNull())
            p.drawPixmap(IconRect.topLeft(), Icon);
        p.setFont(TextFont);
        p.setPen(pal.color(QPalette::WindowText));
        p.drawText(TextRect, TextFlags, Text);
    }

  private:
    void PaintBevel(QPainter &p, const QPalette &pal)
    {
        QColor c1 = pal.color(QPalette::Dark), c2 = pal.color(QPalette::Light);
        // Lowered draws dark on top and left and light on bottom and right; raised swaps the two
        // colours.
        if (Style == bsRaised)
            std::swap(c1, c2);
        const QRect r = BevelRect;
        auto hline = [&](int y, const QColor &c) { p.fillRect(r.left(), y, r.width(), 1, c); };
        auto vline = [&](int x, const QColor &c) { p.fillRect(x, r.top(), 1, r.height(), c); };
        switch (Shape) {
        case bsBox:
            hline(r.top(), c1);
            vline(r.left(), c1);
            hline(r.bottom(), c2);
            vline(r.right(), c2);
            break;
        case bsFrame:
            p.setPen(c1);
            // Two rectangles offset by one pixel, dark then light, give the frame its doubled
            // edge.
            p.drawRect(r.adjusted(0, 0, -2, -2));
            p.setPen(c2);
            p.drawRect(r.adjusted(1, 1, -1, -1));
            break;
        case bsTopLine:
            hline(r.top(), c1);
            hline(r.top() + 1, c2);
            break;
        case bsBottomLine:
            hline(r.bottom() - 1, c1);
            hline(r.bottom(), c2);
            break;
        case bsLeftLine:
            vline(r.left(), c1);
            vline(r.left() + 1, c2);
            break;
        case bsRightLine:
            vline(r.right() - 1, c1);
            vline(r.right(), c2);
            break;
        case bsSpacer:
            break;
        }
    }
};
} // namespace

// Both fonts start from the owner's font, or from the application font without an owner. The
// button font starts equal to the message font.
TExtDialog::TExtDialog(QWidget *owner) : QObject(owner), FOwner(owner)
{
    FFont = owner ? owner->font() : QApplication::font();
    FBtnFont = FFont;
}

TExtDialog::~TExtDialog() = default;

void TExtDialog::SetDlgButtons(const TExtDlgButtons &buttons)
{
    FDlgButtons = buttons;
}

TExtDlgButton &TExtDialog::AddDlgButton(const QString &caption, TImgButtonKind kind)
{
    TExtDlgButton b;
    b.Caption = caption;
    b.Kind = kind;
    FDlgButtons.push_back(b);
    return FDlgButtons.back();
}

int TExtDialog::ConfiguredButtonCount() const
{
    return int(FDlgButtons.size()) + FBtnSystem.Count();
}

void TExtDialog::SetBtnDefault(int value)
{
    // The upper clamp runs before the lower one, so with no configured buttons the result is still
    // 1. With 3 buttons, 5 gives 3 and 0 gives 1.
    value = std::min(value, ConfiguredButtonCount());
    FBtnDefault = std::max(value, 1);
}

void TExtDialog::SetBtnSystem(const TBtnSystemSet &value)
{
    FBtnSystem = value;
    // Keeps at least one button when the dialog has no own buttons.
    if (FBtnSystem.IsEmpty() && FDlgButtons.empty())
        FBtnSystem = TBtnSystemSet{mbOK};
    // Re-clamps the default when the new set leaves fewer buttons than the current default
    // position.
    if (FBtnDefault > ConfiguredButtonCount())
        FBtnDefault = std::max(1, ConfiguredButtonCount());
}

void TExtDialog::SetFont(const QFont &font)
{
    FFont = font;
    FParentFont = false;
}

void TExtDialog::SetParentFont(bool value)
{
    FParentFont = value;
    // Copies the owner's font now; CreateDialogWindow reads the owner's font again at build time
    // while ParentFont stays on.
    if (value)
        FFont = FOwner ? FOwner->font() : QApplication::font();
}

void TExtDialog::SetBtnFont(const QFont &font)
{
    FBtnFont = font;
    FBtnParentFont = false;
}

void TExtDialog::SetBtnParentFont(bool value)
{
    FBtnParentFont = value;
    if (value)
        FBtnFont = FOwner ? FOwner->font() : QApplication::font();
}

QString TExtDialog::PreparedText() const
{
    // Every line gets "\r\n", the last one too. QtLines normalizes the breaks later, and the hook
    // path chops the final break.
    QString text;
    for (const QString &line : FInfo)
        text += line + QStringLiteral("\r\n");
    return text;
}

int TExtDialog::Execute()
{
    return Run(PreparedText());
}

int TExtDialog::ExecuteFmt(const QStringList &args)
{
    return Run(ExtDlgFormat(PreparedText(), args));
}

int TExtDialog::Run(const QString &text)
{
    // With ModulSound on, the module switch decides and the dialog's own Sound is ignored; with it
    // off, Sound decides.
    const bool beep = FModulSound ? ModuleSound : FSound;
    if (beep) {
        if (BeepHook)
            BeepHook(BeepTypeOf(FDialogType));
        else
            QApplication::beep();
    }
    // The beep has already happened. The hook gets "\n" breaks without the trailing one, so Info
    // {"a","b"} reaches it as "a\nb".
    if (AnswerHook) {
        QString shown = QtLines(text);
        if (shown.endsWith(QLatin1Char('\n')))
            shown.chop(1);
        return AnswerHook(FTitle, shown);
    }
    // The window has no parent; unique_ptr deletes it once exec returns its result.
    const std::unique_ptr<QDialog> dlg = CreateDialogWindow(text);
    return dlg->exec();
}

std::unique_ptr<QDialog> TExtDialog::CreateDialogWindow(const QString &text) const
{
    auto dlg = std::make_unique<TExtDlgWindow>();
    // While the parent-font flags are on, the owner's current font is used rather than the copy
    // stored earlier.
    const QFont textFont = FParentFont && FOwner ? FOwner->font() : FFont;
    const QFont btnFont = FBtnParentFont && FOwner ? FOwner->font() : FBtnFont;
    dlg->setWindowTitle(FTitle);
    dlg->setFont(textFont);
    dlg->setObjectName(QStringLiteral("ExtDialog"));
    dlg->EscapeCloses = FEscapeCloses;

    // Average character size of the message font.
    const QFontMetrics fm(textFont);
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    // The average character width is the advance of the 52 letters divided by 52.
    const int charW = fm.horizontalAdvance(letters) / 52;
    const int charH = fm.height();
    // Minimum button height, 14/8 of a line rounded: a 16-pixel line gives (224 + 4) / 8 = 28.
    const int hmin = (14 * charH + 4) / 8;
    // Buttons are spaced one average character width apart.
    const int gap = charW;

    // Icon at its natural size.
    QRect icon;
    if (FDialogType != mtCustom) {
        dlg->Icon = dlg->style()->standardIcon(IconOf(FDialogType)).pixmap(32, 32);
        // The icon sits 10 pixels from the left edge; its top is set below.
        icon = QRect(10, 0, dlg->Icon.width(), dlg->Icon.height());
    }
    // False for mtCustom, or when the style supplies no pixmap.
    const bool hasIcon = !icon.isNull() && !dlg->Icon.isNull();

    // Message measured with word wrap in at most half the screen width.
    const int accel = FShowAccelChar ? int(Qt::TextShowMnemonic) : 0;
    const QString shown = QtLines(text);
    // Wrapping width is half the placement screen, at least 1 pixel. The 1 << 20 height leaves
    // boundingRect free to report the full wrapped height.
    const int maxW = std::max(1, PlacementScreenRect().width() / 2);
    const QRect measured = fm.boundingRect(QRect(0, 0, maxW, 1 << 20),
                                           Qt::TextWordWrap | Qt::AlignLeft | accel, shown);
    const int w = measured.width(), h = measured.height();
    QRect R(0, 0, w, h);

    // The content height includes the 10-pixel top margin and follows the taller of icon and text.
    const int H = hasIcon ? std::max(icon.height() + 10, h + 10) : h + 10;
    int base;
    // Text shorter than the icon is centred on it, and the buttons start below the icon. With a
    // 32-pixel icon and h 16, R moves down 16 + 10 - 8 = 18.
    if (hasIcon && h < icon.height()) {
        icon.moveTop(10);
        R.translate(0, icon.height() / 2 + 10 - h / 2);
        base = icon.top() + icon.height();
    } else {
        // The text starts 10 pixels down; the empty last line gives room.
        R.setTop(10);
        R.setBottom(h - 1);
        // The icon is centred on the text block: h 100 with a 32-pixel icon gives a top of 45 + 10
        // - 16 = 39.
        if (hasIcon)
            icon.moveTop((h - 10) / 2 + 10 - icon.height() / 2);
        base = h + 12;
    }
    // The text starts 10 pixels right of the icon, or 10 pixels from the left edge without one.
    R.translate(hasIcon ? icon.left() + icon.width() + 10 : 10, 0);

    // Buttons in creation order.
    QVector<TImgButton *> buttons;
    auto makeButton = [&](TImgButtonKind kind) {
        // Each button is a child of the window and is deleted with it.
        auto *b = new TImgButton(dlg.get());
        b->setFont(btnFont);
        b->setAutoDefault(true);
        // bkCustom skips SetKind, so caption and images come from the TExtDlgButton entry.
        if (kind != bkCustom)
            b->SetKind(kind);
        buttons.append(b);
        return b;
    };
    // System buttons come first in SystemButtons order, then own buttons. This order defines the
    // BtnDefault positions and the order of TExtDlgLayout.Buttons.
    for (const TSystemButton &sb : SystemButtons)
        if (FBtnSystem.Contains(sb.Button)) {
            TImgButton *b = makeButton(sb.Kind);
            // With Cancel present, Escape means Cancel, not No.
            if (sb.Button == mbNo && FBtnSystem.Contains(mbCancel))
                b->SetCancel(false);
        }
    for (size_t i = 0; i < FDlgButtons.size(); ++i) {
        const TExtDlgButton &e = FDlgButtons[i];
        TImgButton *b = makeButton(e.Kind);
        if (e.Kind == bkCustom) {
            b->setText(e.Caption);
            b->SetDefaultImages(e.DefaultImages);
            if (FEnabledImages)
                b->SetEnabledImages(FEnabledImages);
            if (FDisabledImages)
                b->SetDisabledImages(FDisabledImages);
            b->SetEnabledIndex(e.EnabledIndex);
            if (e.DisabledIndex >= 0)
                b->SetDisabledIndex(e.DisabledIndex);
            // A custom button returns its 1-based position in DlgButtons, so the second own button
            // answers 2. Other kinds get no modal result here.
            b->SetModalResult(int(i) + 1);
        }
        if (e.Cancel)
            b->SetCancel(true);
    }
    // Covers a dialog that would otherwise have no buttons.
    if (buttons.isEmpty())
        makeButton(bkOK);

    const QFontMetrics bfm(btnFont);
    int x = 15, maxWidth = 0, maxHeight = hmin;
    QVector<int> widths;
    for (int i = 0; i < buttons.size(); ++i) {
        TImgButton *b = buttons[i];
        // FBtnDefault counts from 1 in creation order.
        const bool isDefault = i + 1 == FBtnDefault;
        b->SetDefault(isDefault);
        if (isDefault)
            b->setFocus();
        const QSize glyph = b->GlyphSize();
        const int height = std::max(glyph.height(), maxHeight);
        // Glyph width plus 8 pixels, or 4 pixels without a glyph.
        int width = glyph.width() > 0 ? glyph.width() + 8 : 4;
        // Removes each "&" not followed by another, so "&OK" measures as "OK" and "A&&B" as "A&B".
        const QString caption = QString(b->text()).remove(QRegularExpression("&(?!&)"));
        width = bfm.horizontalAdvance(caption) + width + b->Spacing() + 4;
        // Outside bsNeededSize, no button is narrower than the widest one before it, so widths
        // never shrink from left to right.
        if (FBtnSize != bsNeededSize && width < maxWidth)
            width = maxWidth;
        maxWidth = std::max(maxWidth, width);
        maxHeight = std::max(maxHeight, height);
        b->setGeometry(x, base + 6, width, height);
        widths.append(width);
        x += width + gap;
    }
    // With bsSameSize every button takes the widest width.
    if (FBtnSize == bsSameSize) {
        x = 15;
        for (int i = 0; i < buttons.size(); ++i) {
            widths[i] = maxWidth;
            x += maxWidth + gap;
        }
    }
    // Button row width with 15-pixel margins: two 80-pixel buttons with a gap of 7 give 15 + 80 +
    // 7 + 80 + 15 = 197.
    int W = 15;
    for (int i = 0; i < widths.size(); ++i)
        W += widths[i] + (i + 1 < widths.size() ? gap : 0);
    W += 15;
    // QRect's right is inclusive; the rules speak of the exclusive edge.
    int right = R.left() + R.width();
    // The text rectangle widens so the button row fits beneath it.
    right = std::max(right, W - 10);
    R.setWidth(right - R.left());
    const int clientW = std::max(right + 10, W);
    // The client height never drops below 55 pixels.
    const int clientH = std::max(55, H + 41);
    // A text wider than the button row centres the row: clientW 300 with W 197 shifts it by 51.
    const int shift = right > W ? (clientW - W) / 2 : 0;
    x = 15 + shift;
    for (int i = 0; i < buttons.size(); ++i) {
        // Final placement; every button gets the common maximum height.
        buttons[i]->setGeometry(x, base + 6, widths[i], maxHeight);
        x += widths[i] + gap;
    }

    if (FBevel != bsNone) {
        dlg->HasBevel = true;
        dlg->Shape = FBevelShape;
        dlg->Style = FBevelStyle;
        // bsAll with an icon spans the whole client width from 5 pixels in; otherwise the bevel
        // frames the text 5 pixels out.
        if (hasIcon && FBevel == bsAll)
            dlg->BevelRect = QRect(5, 5, clientW - 10, R.height() + 10);
        else
            dlg->BevelRect = R.adjusted(-5, -5, 5, 5);
    }

    int align = Qt::AlignLeft;
    if (FAlignment == taRightJustify)
        align = Qt::AlignRight;
    else if (FAlignment == taCenter)
        align = Qt::AlignHCenter;
    dlg->Text = shown;
    dlg->TextRect = R;
    dlg->TextFlags = align | Qt::AlignTop | Qt::TextWordWrap | Qt::TextDontClip | accel;
    dlg->TextFont = textFont;
    dlg->IconRect = hasIcon ? icon : QRect();
    // Screen readers read the message: the dialog's description and a label
    // with the text (without the mnemonic marks).
    QString spoken = shown.trimmed();
    if (FShowAccelChar)
        spoken.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    dlg->setAccessibleDescription(spoken);
    auto *label = new TSpokenText(spoken, dlg.get());
    label->setObjectName(QStringLiteral("ExtDialogText"));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    label->setFocusPolicy(Qt::NoFocus);
    label->setGeometry(R);
    // lower keeps the label beneath the buttons in stacking order.
    label->lower();
    dlg->setFixedSize(clientW, clientH);

    // poParentCenter centres on the owner's top-level frame. Without an owner it falls back to
    // poAppCenter.
    if (FPosition == poParentCenter && FOwner)
        dlg->move(CenteredIn(FOwner->window()->frameGeometry(), dlg->frameGeometry().size()));
    else
        PositionDialog(dlg.get(), FPosition == poParentCenter ? poAppCenter : FPosition);
    return dlg;
}

TExtDlgLayout ExtDlgLayoutOf(const QDialog *window)
{
    TExtDlgLayout l;
    // A window not made by CreateDialogWindow, or null, yields a default-constructed layout.
    const auto *w = dynamic_cast<const TExtDlgWindow *>(window);
    if (!w)
        return l;
    l.ClientSize = w->size();
    l.TextRect = w->TextRect;
    l.IconRect = w->IconRect;
    l.BevelRect = w->HasBevel ? w->BevelRect : QRect();
    for (auto *b : w->findChildren<TImgButton *>(Qt::FindDirectChildrenOnly))
        l.Buttons.append(b->geometry());
    const QFontMetrics fm(w->TextFont);
    l.CharWidth = fm.horizontalAdvance(
                      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) /
                  52;
    l.CharHeight = fm.height();
    // Undoes the 6-pixel offset the buttons were placed at below base.
    l.ButtonBase = l.Buttons.isEmpty() ? 0 : l.Buttons.first().top() - 6;
    return l;
}

QString ExtDlgFormat(const QString &format, const QStringList &args)
{
    // Matches "%%", or "%" with optional minus, digits and dots followed by s, d or u. The
    // argument replaces the whole match verbatim, so "%5d" with "7" gives "7".
    static const QRegularExpression placeholder(QStringLiteral("%(%|[-0-9.]*[sdu])"));
    QString out;
    int pos = 0, next = 0;
    auto it = placeholder.globalMatch(format);
    while (it.hasNext()) {
        const auto m = it.next();
        out += format.mid(pos, m.capturedStart() - pos);
        // "%s of %d%%" with {"3","10"} gives "3 of 10%".
        if (m.captured(1) == QStringLiteral("%"))
            out += QLatin1Char('%');
        else if (next < args.size())
            out += args[next++];
        else
            out += m.captured(0); // no argument left: keep the text as written
        pos = m.capturedEnd();
    }
    out += format.mid(pos);
    return out;
}

void SetExtDlgModuleSound(bool on)
{
    ModuleSound = on;
}

bool ExtDlgModuleSound()
{
    return ModuleSound;
}

void SetExtDialogAnswerHook(TExtDialogAnswer hook)
{
    // An empty function removes the hook, since Run tests it before use.
    AnswerHook = std::move(hook);
}

void SetExtDialogBeepHook(TExtDialogBeep hook)
{
    BeepHook = std::move(hook);
}
