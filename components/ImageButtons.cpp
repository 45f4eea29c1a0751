// SPDX-License-Identifier: GPL-3.0-or-later
// Image buttons: the kind presets, picture choice and placement, the push
// button TImgButton and the speed button TImgSpeedBtn.
#include "ImageButtons.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShortcut>
#include <QStyleOptionButton>

// ------------------------------------------------------------ kind table

const TImgButtonKindInfo &ImgButtonKindInfo(TImgButtonKind kind)
{
    // Rows follow the kind order given by the trailing comments, and row 0 is bkCustom with an
    // empty caption, picture 0 and neither default nor cancel set; each row holds a caption (with
    // "&" accelerator marks), an int, and the Default and Cancel flags.
    static const TImgButtonKindInfo table[ImgButtonKindCount] = {
        {QString(), 0, false, false},                              // bkCustom
        {QStringLiteral("OK"), 1, true, false},                    // bkOK
        {QStringLiteral("Abbrechen"), 2, false, true},             // bkCancel
        {QStringLiteral("&Hilfe"), 11, false, false},              // bkHelp
        {QStringLiteral("&Ja"), 6, true, false},                   // bkYes
        {QStringLiteral("&Nein"), 7, false, true},                 // bkNo
        {QStringLiteral("S&chließen"), 12, false, false},          // bkClose
        {QStringLiteral("Abbrechen"), 3, false, false},            // bkAbort
        {QStringLiteral("&Wiederholen"), 4, false, false},         // bkRetry
        {QStringLiteral("&Ignorieren"), 5, false, false},          // bkIgnore
        {QStringLiteral("&Alle"), 8, false, false},                // bkAll
        {QStringLiteral("&Zurück"), 13, false, false},             // bkBack
        {QStringLiteral("&Beenden"), 14, false, false},            // bkExit
        {QStringLiteral("&Entfernen"), 15, false, false},          // bkDelete
        {QStringLiteral("&Löschen"), 15, false, false},            // bkErase
        {QStringLiteral("&Neu"), 16, false, false},                // bkNew
        {QStringLiteral("&Bearbeiten"), 17, false, false},         // bkEdit
        {QStringLiteral("&Infos"), 18, false, false},              // bkInfo
        {QStringLiteral("&Hilfe"), 11, false, false},              // bkHelpNew
        {QStringLiteral("&Farbe"), 19, false, false},              // bkColor
        {QStringLiteral("&Infos"), 20, false, false},              // bkQuestion
        {QString(), 21, false, false},                             // bkChkMarkGreen
        {QString(), 22, false, false},                             // bkChkMarkYellow
        {QString(), 23, false, false},                             // bkArrowUp
        {QString(), 24, false, false},                             // bkArrowDown
        {QString(), 25, false, false},                             // bkArrowLeft
        {QString(), 26, false, false},                             // bkArrowRight
        {QStringLiteral("&Drucken"), 27, false, false},            // bkPrinter
        {QStringLiteral("Drucker &auswählen"), 28, false, false},  // bkPrntChoise
        {QStringLiteral("Drucker &einrichten"), 29, false, false}, // bkPrntProp
        {QStringLiteral("Druck &starten"), 30, false, false},      // bkStartPrint
        {QStringLiteral("&Optionen"), 31, false, false},           // bkOptions
        {QStringLiteral("&Schrift auswählen"), 32, false, false},  // bkFont
        {QString(), 33, false, false},                             // bkArrowTop
        {QString(), 34, false, false},                             // bkArrowBottom
        {QStringLiteral("&Neu"), 35, false, false},                // bkFileNew
        {QStringLiteral("Ö&ffnen... "), 36, false, false},         // bkFileOpen
        {QStringLiteral("&Speichern"), 37, false, false},          // bkFileSave
        {QStringLiteral("Speichern &unter..."), 38, false, false}, // bkFileAs
        {QStringLiteral("&Rückgängig"), 39, false, false},         // bkUndo
        {QStringLiteral("&Ausschneiden"), 40, false, false},       // bkCut
        {QStringLiteral("&Kopieren"), 41, false, false},           // bkCopy
        {QStringLiteral("E&infügen"), 42, false, false},           // bkPaste
    };
    // A kind outside 0..ImgButtonKindCount-1 falls back to row 0, so a bad value behaves as
    // bkCustom instead of reading past the table.
    const int k = kind >= 0 && kind < ImgButtonKindCount ? kind : 0;
    return table[k];
}

// ------------------------------------------------------------ image list

TImageList::TImageList(const QPixmap &strip, QSize pictureSize) : FSize(pictureSize)
{
    // A zero or negative picture size would make the loop below never advance, so the list is left
    // empty.
    if (pictureSize.width() <= 0 || pictureSize.height() <= 0)
        return;
    // The strip is cut left to right into pictures of equal size, and leftover columns are
    // dropped: a 100-pixel strip of 16-pixel pictures gives six pictures at x = 0, 16, 32, 48, 64
    // and 80, and the last 4 columns are not used.
    for (int x = 0; x + pictureSize.width() <= strip.width(); x += pictureSize.width())
        FPictures.append(strip.copy(QRect(QPoint(x, 0), pictureSize)));
}

QPixmap TImageList::Picture(int index) const
{
    // An index out of range gives a null pixmap instead of failing, which the callers treat as "no
    // picture".
    return index >= 0 && index < FPictures.size() ? FPictures[index] : QPixmap();
}

int TImageList::Add(const QPixmap &picture)
{
    // Returns the new picture's index, which is always the last position.
    FPictures.append(picture);
    return FPictures.size() - 1;
}

bool TPictureChoice::IsEmpty() const
{
    // A choice counts as empty with no list, a negative index, a list whose picture size is zero
    // in either direction, or a null pixmap. ChoosePicture relies on this to turn every unusable
    // choice into a single empty state.
    return !List || Index < 0 || List->Width() <= 0 || List->Height() <= 0 || Pixmap().isNull();
}

TPictureChoice ChoosePicture(TImgButtonKind kind, bool defaultImages, bool enabled,
                             const TImageList *enabledImages, const TImageList *disabledImages,
                             int enabledIndex, int disabledIndex)
{
    // The branches are tried in order: a preset kind, then custom kinds on the default lists, then
    // the caller's enabled list, then its disabled list, and last an embossed copy of the enabled
    // picture.
    TPictureChoice c;
    if (kind != bkCustom) {
        // For a preset kind the default lists are indexed by the kind's table position minus one,
        // so the first kind after bkCustom uses picture 0 and the custom index fields are ignored.
        c.List = enabled ? &DefaultEnabledImages() : &DefaultDisabledImages();
        c.Index = kind - 1;
    } else if (defaultImages) {
        // A custom kind with default images still uses the built-in lists, but with the caller's
        // own indices.
        c.List = enabled ? &DefaultEnabledImages() : &DefaultDisabledImages();
        c.Index = enabled ? enabledIndex : disabledIndex;
    } else if (enabled) {
        // Enabled custom buttons use their own list, even if it is null; emptiness is handled
        // below.
        c.List = enabledImages;
        c.Index = enabledIndex;
    } else if (disabledImages) {
        // A disabled button uses its own disabled list when one is set.
        c.List = disabledImages;
        c.Index = disabledIndex;
    } else {
        // With no disabled list, the enabled picture is drawn embossed so that it still looks
        // disabled.
        c.List = enabledImages;
        c.Index = enabledIndex;
        c.Embossed = true;
    }
    // Any unusable choice is reset to the same empty state (no list, index -1, not embossed), so
    // the drawing code only has to check for a null pixmap.
    if (c.IsEmpty()) {
        c.List = nullptr;
        c.Index = -1;
        c.Embossed = false;
    }
    return c;
}

// ------------------------------------------------------------- placement

TGlyphPlacement PlaceGlyphAndCaption(QSize content, QSize glyph, QSize caption,
                                     TButtonLayout layout, int margin, int spacing)
{
    // Positions come back relative to the content's top-left corner. Margin -1 means centre the
    // pair along the layout direction, and a negative spacing means share out the free space.
    const int W = content.width(), H = content.height();
    const int w = glyph.width(), h = glyph.height();
    const int tw = caption.width(), th = caption.height();
    const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
    QPoint g, t;
    if (horizontal) {
        // Across the layout direction each part is centred on its own, and the +1 rounds an odd
        // remainder toward the far side: in a 25-pixel height a 16-pixel glyph goes to y =
        // (25-16+1)/2 = 5.
        g.setY((H - h + 1) / 2);
        t.setY((H - th + 1) / 2);
    } else {
        g.setX((W - w + 1) / 2);
        t.setX((W - tw + 1) / 2);
    }
    // With no caption or no glyph there is nothing to separate, so any spacing, including a
    // negative "automatic" one, becomes 0.
    if (tw == 0 || w == 0)
        spacing = 0;
    // Lengths along the layout direction.
    const int free = horizontal ? W : H;
    const int gl = horizontal ? w : h;
    const int tl = horizontal ? tw : th;
    // Example: width 75, glyph 16, caption 30, margin -1 and spacing 4 give margin
    // (75-16-4-30+1)/2 = 13, so for blGlyphLeft the glyph sits at x = 13 and the caption at
    // 13+16+4 = 33.
    if (margin == -1) {
        if (spacing < 0) {
            // With margin and spacing both automatic, the free space is split in three:
            // (75-16-30)/3 = 9 for each of margin and spacing, and the rest goes to the far side.
            margin = (free - gl - tl) / 3;
            spacing = margin;
        } else {
            margin = (free - gl - spacing - tl + 1) / 2;
        }
    } else if (spacing < 0) {
        // With a fixed margin and automatic spacing, half of what remains goes between glyph and
        // caption.
        spacing = (free - margin - gl - tl) / 2;
    }
    // For the right and bottom layouts the margin is measured from the far edge and the caption is
    // placed before the glyph. Any other layout value leaves the coordinates along the layout
    // direction at 0.
    switch (layout) {
    case blGlyphLeft:
        g.setX(margin);
        t.setX(g.x() + w + spacing);
        break;
    case blGlyphRight:
        g.setX(W - margin - w);
        t.setX(g.x() - spacing - tw);
        break;
    case blGlyphTop:
        g.setY(margin);
        t.setY(g.y() + h + spacing);
        break;
    case blGlyphBottom:
        g.setY(H - margin - h);
        t.setY(g.y() - spacing - th);
        break;
    }
    return {g, QRect(t, caption)};
}

// The picture's shape (every pixel not fully transparent) in one colour.
static QPixmap Silhouette(const QPixmap &picture, const QColor &color)
{
    // The result keeps the source's device pixel ratio, so it is drawn at the same logical size as
    // the picture.
    QPixmap out(picture.size());
    out.setDevicePixelRatio(picture.devicePixelRatio());
    out.fill(Qt::transparent);
    QPainter p(&out);
    p.drawPixmap(0, 0, picture);
    // SourceIn keeps the fill colour only where the drawn picture left alpha, so the result is the
    // shape filled with one colour.
    p.setCompositionMode(QPainter::CompositionMode_SourceIn);
    p.fillRect(out.rect(), color);
    return out;
}

void DrawEmbossed(QPainter &p, QPoint pos, const QPixmap &picture, const QPalette &pal)
{
    if (picture.isNull())
        return;
    // A light copy offset by one pixel down and right goes under a dark copy, which gives the
    // engraved look used for disabled pictures.
    p.drawPixmap(pos + QPoint(1, 1), Silhouette(picture, pal.color(QPalette::Light)));
    p.drawPixmap(pos, Silhouette(picture, pal.color(QPalette::Dark)));
}

namespace
{
// Empty until SetImgButtonHelpHandler is called; AfterClick tests it before use.
TImgButtonHelpHandler HelpHandler;

QSize CaptionSize(const QFontMetrics &fm, const QString &caption)
{
    // An empty caption measures as 0 x 0, so PlaceGlyphAndCaption drops the spacing and sizeHint
    // adds no room for text.
    if (caption.isEmpty())
        return QSize(0, 0);
    return fm.size(Qt::TextShowMnemonic | Qt::TextSingleLine, caption);
}

// Picture and caption into Content (the button's drawing rectangle).
void DrawGlyphAndCaption(QPainter &p, const QRect &content, const TPictureChoice &pic,
                         const QString &caption, TButtonLayout layout, int margin, int spacing,
                         bool enabled, const QPalette &pal, const QFont &font)
{
    const QPixmap pixmap = pic.Pixmap();
    // The glyph size is the list's picture size, not the pixmap's own size, so every picture of a
    // list is placed the same way.
    const QSize glyph = pixmap.isNull() ? QSize(0, 0) : pic.List->Size();
    const QFontMetrics fm(font);
    const QSize text = CaptionSize(fm, caption);
    const TGlyphPlacement place =
        PlaceGlyphAndCaption(content.size(), glyph, text, layout, margin, spacing);
    const QPoint gpos = content.topLeft() + place.GlyphPos;
    if (!pixmap.isNull()) {
        if (pic.Embossed)
            DrawEmbossed(p, gpos, pixmap, pal);
        else
            p.drawPixmap(gpos, pixmap);
    }
    if (!caption.isEmpty()) {
        p.setFont(font);
        const int flags = Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine;
        const QRect r = place.TextRect.translated(content.topLeft());
        // Enabled text uses the active button text colour even when the window is inactive.
        if (enabled) {
            p.setPen(pal.color(QPalette::Active, QPalette::ButtonText));
            p.drawText(r, flags, caption);
        } else {
            // Disabled text is drawn twice, light offset by one pixel and dark on top, to match
            // the embossed pictures.
            p.setPen(pal.color(QPalette::Light));
            p.drawText(r.translated(1, 1), flags, caption);
            p.setPen(pal.color(QPalette::Dark));
            p.drawText(r, flags, caption);
        }
    }
}

int HelpContextOf(QWidget *w)
{
    // The walk goes from the widget up through its parents and returns the first nonzero
    // "HelpContext" property; an unset property reads as 0 and does not stop the search.
    for (; w; w = w->parentWidget()) {
        const int context = w->property("HelpContext").toInt();
        if (context != 0)
            return context;
    }
    return 0;
}
} // namespace

void SetImgButtonHelpHandler(TImgButtonHelpHandler handler)
{
    // Replaces the handler shared by all TImgButton instances; an empty handler turns help lookup
    // off.
    HelpHandler = std::move(handler);
}

// ------------------------------------------------------------ TImgButton

TImgButton::TImgButton(QWidget *parent) : QPushButton(parent)
{
    Init();
}

TImgButton::TImgButton(TImgButtonKind kind, QWidget *parent) : QPushButton(parent)
{
    Init();
    SetKind(kind);
}

TImgButton::~TImgButton() = default;

void TImgButton::Init()
{
    // Runs before the form's own click handlers; the effect is queued, so
    // a modal result ends the dialog after those handlers have run.
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Queued so that AfterClick runs after every handler connected to clicked, including ones
        // connected after this one; ending the dialog directly would hide it before they run.
        QMetaObject::invokeMethod(this, &TImgButton::AfterClick, Qt::QueuedConnection);
    });
}

void TImgButton::AfterClick()
{
    // A help button with a context and a handler only shows help and skips the modal result.
    // Without either it falls through to the modal result of its own kind.
    if (Kind() == bkHelp) {
        const int context = HelpContextOf(this);
        if (context != 0 && HelpHandler) {
            HelpHandler(context);
            return;
        }
    }
    // Close ends the button's top-level window whatever its modal result.
    if (Kind() == bkClose) {
        window()->close();
        return;
    }
    // Only a nonzero modal result does anything, and only in a QDialog that is still visible, so a
    // dialog already closed by a click handler is not ended twice.
    if (FModalResult != 0)
        if (auto *dialog = qobject_cast<QDialog *>(window()); dialog && dialog->isVisible())
            dialog->done(FModalResult);
}

TImgButtonKind TImgButton::Kind() const
{
    // Kind() stays a preset only while the Default, Cancel and modal result values still match its
    // table row. Changing any of them makes it bkCustom for good, while FGlyphKind keeps the
    // preset picture.
    if (FKind != bkCustom) {
        const TImgButtonKindInfo &info = ImgButtonKindInfo(FKind);
        if (info.Default != FDefault || info.Cancel != FCancel || info.ModalResult != FModalResult)
            FKind = bkCustom;
    }
    return FKind;
}

void TImgButton::SetKind(TImgButtonKind kind)
{
    // FGlyphKind is set as well, so the preset picture stays after Kind() later drops to bkCustom.
    FKind = kind;
    FGlyphKind = kind;
    // bkCustom keeps the current caption, default, cancel and modal result; only the kinds that
    // select a row apply its values.
    if (kind != bkCustom) {
        const TImgButtonKindInfo &info = ImgButtonKindInfo(kind);
        SetDefault(info.Default);
        SetCancel(info.Cancel);
        FModalResult = info.ModalResult;
        setText(info.Caption);
    }
    // The caption and glyph can change the size hint, so the layout is asked to recompute it.
    updateGeometry();
    update();
}

void TImgButton::SetCancel(bool value)
{
    FCancel = value;
    UpdateCancelShortcut();
}

void TImgButton::UpdateCancelShortcut()
{
    // Turning cancel off deletes the Escape shortcut, so only cancel buttons react to Escape.
    if (!FCancel) {
        delete FCancelShortcut;
        FCancelShortcut = nullptr;
        return;
    }
    // Repeated calls with true keep the one shortcut, and no second one is created.
    if (FCancelShortcut)
        return;
    // Escape anywhere in the button's window clicks it.
    auto *shortcut = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    // WindowShortcut makes Escape work while focus is on any widget of the button's window, not
    // only on the button.
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [this] {
        if (isEnabled() && isVisible())
            click();
    });
    FCancelShortcut = shortcut;
}

void TImgButton::SetDefaultImages(bool value)
{
    FDefaultImages = value;
    updateGeometry();
    update();
}

void TImgButton::SetEnabledImages(const TImageList *list)
{
    FEnabledImages = list;
    FKind = FGlyphKind = bkCustom;
    updateGeometry();
    update();
}

void TImgButton::SetDisabledImages(const TImageList *list)
{
    FDisabledImages = list;
    FKind = FGlyphKind = bkCustom;
    update();
}

void TImgButton::SetEnabledIndex(int index)
{
    // The disabled index follows the enabled index while the two are equal, so one picture serves
    // both states until a separate disabled index is set.
    if (FDisabledIndex == FEnabledIndex)
        FDisabledIndex = index;
    FEnabledIndex = index;
    // Choosing your own picture turns a preset into bkCustom for both the kind and the glyph.
    FKind = FGlyphKind = bkCustom;
    updateGeometry();
    update();
}

void TImgButton::SetDisabledIndex(int index)
{
    FDisabledIndex = index;
    update();
}

void TImgButton::SetLayout(TButtonLayout layout)
{
    FLayout = layout;
    update();
}

void TImgButton::SetMargin(int margin)
{
    // Values below -1 are ignored; -1 means centred and 0 or more is a fixed distance from the
    // edge.
    if (margin < -1)
        return;
    FMargin = margin;
    update();
}

void TImgButton::SetSpacing(int spacing)
{
    FSpacing = spacing;
    update();
}

QSize TImgButton::GlyphSize() const
{
    // Preset glyphs and default-image custom glyphs are measured from the default enabled list,
    // regardless of the enabled state.
    if (FGlyphKind != bkCustom || FDefaultImages) {
        // A custom button without a picture index has no glyph, even with default images on.
        if (FGlyphKind == bkCustom && FEnabledIndex < 0)
            return QSize(0, 0);
        return DefaultEnabledImages().Size();
    }
    if (!FEnabledImages || FEnabledIndex < 0)
        return QSize(0, 0);
    return FEnabledImages->Size();
}

TPictureChoice TImgButton::CurrentPicture() const
{
    return ChoosePicture(FGlyphKind, FDefaultImages, isEnabled(), FEnabledImages, FDisabledImages,
                         FEnabledIndex, FDisabledIndex);
}

QSize TImgButton::sizeHint() const
{
    const QFontMetrics fm(font());
    const QSize cap = CaptionSize(fm, text());
    const QSize glyph = GlyphSize();
    // The hint uses at least 4 pixels between glyph and caption even when FSpacing is smaller or
    // automatic.
    const int spacing = cap.width() > 0 && glyph.width() > 0 ? std::max(FSpacing, 4) : 0;
    const int w = glyph.width() + spacing + cap.width() + 16;
    const int h = std::max(glyph.height(), cap.height()) + 8;
    // Example: glyph 16 x 16, caption 30 x 13 and spacing 4 give 16+4+30+16 = 66 by 13+...
    // max(16,13)+8 = 24, which is raised to the 75 x 25 minimum.
    return QSize(std::max(w, 75), std::max(h, 25));
}

QSize TImgButton::minimumSizeHint() const
{
    // A zero minimum lets layouts shrink the button below its hint.
    return QSize(0, 0);
}

bool TImgButton::EnterPressesMe() const
{
    // A focused button answers to Enter when it is the default or auto-default.
    if (hasFocus())
        return isDefault() || autoDefault();
    // An unfocused button can only answer to Enter when it is the default.
    if (!isDefault())
        return false;
    // Enter goes to the focused push button when there is one.
    auto *focused = qobject_cast<QPushButton *>(QApplication::focusWidget());
    // The default button gives way when another auto-default push button in the same window has
    // focus.
    return !(focused && focused != this && focused->window() == window() && focused->autoDefault());
}

void TImgButton::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette pal = palette();
    QRect r = rect();
    const bool pressed = isDown();
    const bool enterPresses = EnterPressesMe();
    // The dark outer frame shows which button Enter would press, and the face is drawn one pixel
    // inside it.
    if (hasFocus() || enterPresses) {
        p.setPen(pal.color(QPalette::Shadow));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        r.adjust(1, 1, -1, -1);
    }
    QRect content = r;
    // A pressed button is drawn flat with a dark border, and its content moves one pixel down and
    // right.
    if (pressed) {
        p.setPen(pal.color(QPalette::Dark));
        p.setBrush(pal.color(QPalette::Button));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        p.setBrush(Qt::NoBrush);
        content.translate(1, 1);
    } else {
        // Features are cleared so that the style draws a plain raised panel, since the frame above
        // already shows the default state.
        QStyleOptionButton opt;
        opt.initFrom(this);
        opt.rect = r;
        opt.state |= QStyle::State_Raised;
        opt.features = QStyleOptionButton::None;
        style()->drawPrimitive(QStyle::PE_PanelButtonCommand, &opt, &p, this);
    }
    DrawGlyphAndCaption(p, content, CurrentPicture(), text(), FLayout, FMargin, FSpacing,
                        isEnabled(), pal, font());
    // The focus rectangle, inset 4 pixels, appears only when the button has focus and would also
    // take Enter.
    if (hasFocus() && enterPresses) {
        QStyleOptionFocusRect fr;
        fr.initFrom(this);
        fr.rect = rect().adjusted(4, 4, -4, -4);
        fr.backgroundColor = pal.color(QPalette::Button);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &fr, &p, this);
    }
}

void TImgButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click counts as a second click.
    mousePressEvent(event);
}

// ---------------------------------------------------------- TImgSpeedBtn

namespace
{
// A caption without its accelerator marks ("&&" stands for "&").
QString WithoutAccel(const QString &caption)
{
    QString out;
    // One pass copies every character except an "&" that starts a pair, so "&Neu" gives "Neu" and
    // "&&" gives a single "&".
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A lone "&" at the end is dropped.
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size())
            ++i;
        else if (caption[i] == QLatin1Char('&'))
            continue;
        out += caption[i];
    }
    return out;
}

// What a screen reader sees of a speed button: a button, checkable in a
// group, that can be pressed.
class TImgSpeedBtnAccessible : public QAccessibleWidget
{
  public:
    explicit TImgSpeedBtnAccessible(TImgSpeedBtn *button)
        : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    TImgSpeedBtn *Button() const { return static_cast<TImgSpeedBtn *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            // The accessible name comes from the accessible name, then the caption without
            // accelerator marks, then the first line of the tool tip.
            QString name = Button()->accessibleName();
            if (name.isEmpty())
                name = WithoutAccel(Button()->Caption());
            if (name.isEmpty())
                name = Button()->toolTip().section(QLatin1Char('\n'), 0, 0);
            return name;
        }
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Only grouped buttons report themselves as checkable, with the latch as the checked
        // state.
        if (Button()->GroupIndex() != 0) {
            s.checkable = true;
            s.checked = Button()->Down();
        }
        // Pressed means held down by the mouse right now, not latched.
        s.pressed = Button()->State() == sbsPressed;
        return s;
    }

    QStringList actionNames() const override
    {
        if (!Button()->isEnabled())
            return {};
        QStringList names{pressAction()};
        if (Button()->GroupIndex() != 0)
            names << toggleAction();
        return names;
    }

    void doAction(const QString &name) override
    {
        // Both press and toggle run Press, which latches or releases the button under the group
        // rules.
        if (Button()->isEnabled() && (name == pressAction() || name == toggleAction()))
            Button()->Press();
    }
};

QAccessibleInterface *SpeedBtnAccessibleFactory(const QString &className, QObject *object)
{
    // The factory answers only for TImgSpeedBtn widgets and leaves every other class to Qt by
    // returning null.
    if (className == QLatin1String("TImgSpeedBtn") && object && object->isWidgetType())
        return new TImgSpeedBtnAccessible(static_cast<TImgSpeedBtn *>(object));
    return nullptr;
}
} // namespace

TImgSpeedBtn::TImgSpeedBtn(QWidget *parent) : QWidget(parent)
{
    // The static makes the factory install happen once per process, on the first construction.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(SpeedBtnAccessibleFactory);
        return true;
    }();
    (void)factoryInstalled;
    // Speed buttons do not take focus from clicks or Tab by default.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover, true);
    resize(25, 25);
}

TImgSpeedBtn::~TImgSpeedBtn() = default;

void TImgSpeedBtn::SetKind(TImgButtonKind kind)
{
    FKind = kind;
    update();
}

void TImgSpeedBtn::SetCaption(const QString &caption)
{
    FCaption = caption;
    // Each caption change drops the old accelerator, so a caption without "&" leaves no shortcut
    // behind.
    delete FAccelShortcut;
    FAccelShortcut = nullptr;
    // QKeySequence::mnemonic returns the Alt+letter sequence for the caption's "&" letter, or an
    // empty sequence when there is none.
    const QKeySequence accel = QKeySequence::mnemonic(caption);
    if (!accel.isEmpty()) {
        auto *shortcut = new QShortcut(accel, this);
        shortcut->setContext(Qt::WindowShortcut);
        // The accelerator calls Click only, so it emits OnClick without changing the latched
        // state.
        connect(shortcut, &QShortcut::activated, this, [this] {
            if (isEnabled() && isVisible())
                Click();
        });
        FAccelShortcut = shortcut;
    }
    update();
}

void TImgSpeedBtn::SetDefaultImages(bool value)
{
    FDefaultImages = value;
    update();
}

void TImgSpeedBtn::SetEnabledImages(const TImageList *list)
{
    FEnabledImages = list;
    update();
}

void TImgSpeedBtn::SetDisabledImages(const TImageList *list)
{
    FDisabledImages = list;
    update();
}

void TImgSpeedBtn::SetEnabledIndex(int index)
{
    // As in TImgButton, the disabled index follows the enabled index while they are equal.
    if (FDisabledIndex == FEnabledIndex)
        FDisabledIndex = index;
    FEnabledIndex = index;
    update();
}

void TImgSpeedBtn::SetDisabledIndex(int index)
{
    FDisabledIndex = index;
    update();
}

void TImgSpeedBtn::SetLayout(TButtonLayout layout)
{
    FLayout = layout;
    update();
}

void TImgSpeedBtn::SetMargin(int margin)
{
    if (margin < -1)
        return;
    FMargin = margin;
    update();
}

void TImgSpeedBtn::SetSpacing(int spacing)
{
    FSpacing = spacing;
    update();
}

void TImgSpeedBtn::SetGroupIndex(int value)
{
    // Equal values return early, so siblings are not notified without a reason.
    if (value == FGroupIndex)
        return;
    FGroupIndex = value;
    UpdateExclusive();
}

void TImgSpeedBtn::SetAllowAllUp(bool value)
{
    if (value == FAllowAllUp)
        return;
    FAllowAllUp = value;
    UpdateExclusive();
}

void TImgSpeedBtn::SetDown(bool value)
{
    // Buttons outside a group (index 0) can never be latched down.
    if (FGroupIndex == 0)
        value = false;
    if (value == FDown)
        return;
    // A latched button comes up only when the group allows all up.
    if (FDown && !FAllowAllUp)
        return;
    // Any mouse press is cleared; when latching, the group's other buttons are released first,
    // then this one repaints and signals.
    FDown = value;
    FPressed = false;
    if (value)
        UpdateExclusive();
    update();
    if (value)
        emit OnBtnDown();
    else
        emit OnBtnUp();
}

void TImgSpeedBtn::SetFlat(bool value)
{
    FFlat = value;
    update();
}

void TImgSpeedBtn::SetAutoRepeat(bool value)
{
    FAutoRepeat = value;
}

TSpeedBtnState TImgSpeedBtn::State() const
{
    // Disabled wins over every other state, and pressed wins over latched.
    if (!isEnabled())
        return sbsDisabled;
    if (FPressed)
        return sbsPressed;
    if (FDown)
        return sbsLatched;
    return sbsUp;
}

TPictureChoice TImgSpeedBtn::CurrentPicture() const
{
    return ChoosePicture(FKind, FDefaultImages, isEnabled(), FEnabledImages, FDisabledImages,
                         FEnabledIndex, FDisabledIndex);
}

void TImgSpeedBtn::Click()
{
    emit OnClick();
}

void TImgSpeedBtn::Press()
{
    // Press runs a whole click without the mouse, for the Space key and for accessibility actions.
    if (!isEnabled())
        return;
    // The press.
    if (!FDown)
        emit OnBtnDown();
    // The release inside.
    FPressed = false;
    // Ungrouped buttons spring back at once; grouped ones latch, or unlatch only when all-up is
    // allowed, and otherwise stay down.
    if (FGroupIndex == 0) {
        emit OnBtnUp();
    } else if (!FDown) {
        FDown = true;
        UpdateExclusive();
    } else if (FAllowAllUp) {
        FDown = false;
        emit OnBtnUp();
    }
    update();
    Click();
}

void TImgSpeedBtn::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && event->modifiers() == Qt::NoModifier &&
        !event->isAutoRepeat() && isEnabled()) {
        event->accept();
        Press();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TImgSpeedBtn::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    update();
}

void TImgSpeedBtn::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    update();
}

void TImgSpeedBtn::UpdateExclusive()
{
    if (FGroupIndex == 0 || !parentWidget())
        return;
    // Only direct children of the same parent with the same nonzero group index form a group, so
    // buttons in other containers do not interact.
    const auto siblings = parentWidget()->findChildren<TImgSpeedBtn *>(Qt::FindDirectChildrenOnly);
    for (TImgSpeedBtn *b : siblings)
        if (b != this && b->FGroupIndex == FGroupIndex)
            b->GroupNotified(this);
}

void TImgSpeedBtn::GroupNotified(TImgSpeedBtn *sender)
{
    // A sibling that was down is released when the sender has just gone down.
    if (sender->FDown && FDown) {
        FDown = false;
        FPressed = false;
        update();
        emit OnBtnUp();
    }
    // Every notified sibling takes over the sender's all-up setting, so the whole group shares one
    // value.
    FAllowAllUp = sender->FAllowAllUp;
}

void TImgSpeedBtn::RepeatTick()
{
    // The first tick comes after the 400 ms start delay, and every later one comes after 100 ms.
    if (FRepeatTimer)
        FRepeatTimer->setInterval(100);
    // Repeats only fire while the left button is held and the pointer is still over the button.
    if (FPressed && FMouseHeld)
        Click();
}

void TImgSpeedBtn::mousePressEvent(QMouseEvent *event)
{
    if (!isEnabled())
        return;
    // Only the left button presses; an already latched button keeps its latched look and does not
    // signal again.
    if (event->button() == Qt::LeftButton) {
        FMouseHeld = true;
        if (!FDown) {
            FPressed = true;
            update();
            emit OnBtnDown();
        }
    }
    // The timer is created on first use and restarted with the 400 ms delay on each press.
    if (FAutoRepeat) {
        if (!FRepeatTimer) {
            FRepeatTimer = new QTimer(this);
            connect(FRepeatTimer, &QTimer::timeout, this, &TImgSpeedBtn::RepeatTick);
        }
        FRepeatTimer->start(400);
    }
}

void TImgSpeedBtn::mouseMoveEvent(QMouseEvent *event)
{
    if (!FMouseHeld)
        return;
    const bool inside = rect().contains(event->position().toPoint());
    // Moving out of the button shows it raised, and moving back in shows it pressed again; a
    // latched button never shows pressed.
    const bool pressed = inside && !FDown;
    if (pressed != FPressed) {
        FPressed = pressed;
        update();
    }
}

void TImgSpeedBtn::mouseReleaseEvent(QMouseEvent *event)
{
    if (FRepeatTimer)
        FRepeatTimer->stop();
    // The timer stops before this test, so repeating ends on any button release.
    if (event->button() != Qt::LeftButton || !FMouseHeld)
        return;
    FMouseHeld = false;
    const bool inside = rect().contains(event->position().toPoint());
    // Saved before FDown can change, so a release outside the button still sends OnBtnUp for the
    // press that sent OnBtnDown.
    const bool wentDown = !FDown; // OnBtnDown fired at the press
    FPressed = false;
    // An ungrouped button sends OnBtnUp wherever it is released, but only clicks when released
    // inside.
    if (FGroupIndex == 0) {
        update();
        emit OnBtnUp();
    } else if (inside) {
        if (!FDown) {
            // OnBtnDown was announced at the press already.
            FDown = true;
            UpdateExclusive();
            update();
        } else if (FAllowAllUp) {
            FDown = false;
            update();
            emit OnBtnUp();
        }
    } else {
        // Releasing outside cancels the press without latching and without a click.
        update();
        if (wentDown)
            emit OnBtnUp();
    }
    // Clicks come after the latch state and signals are settled, so OnClick handlers see the final
    // Down().
    if (inside)
        Click();
}

void TImgSpeedBtn::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A double click repeats the press; OnDblClick fires only when the button was already latched
    // before it.
    const bool wasDown = FDown;
    mousePressEvent(event);
    if (wasDown && event->button() == Qt::LeftButton)
        emit OnDblClick();
}

void TImgSpeedBtn::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    FMouseInControl = true;
    // Only flat buttons change looks under the mouse, so others skip the repaint.
    if (FFlat && isEnabled())
        update();
}

void TImgSpeedBtn::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    FMouseInControl = false;
    if (FFlat && isEnabled())
        update();
}

void TImgSpeedBtn::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        // Disabling ends any press or held mouse state and stops repeating, so nothing fires while
        // the button is disabled.
        if (!isEnabled()) {
            FPressed = false;
            FMouseHeld = false;
            if (FRepeatTimer)
                FRepeatTimer->stop();
        }
        update();
    }
    QWidget::changeEvent(event);
}

void TImgSpeedBtn::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    const QPalette pal = palette();
    const TSpeedBtnState state = State();
    const bool sunken = state == sbsPressed || state == sbsLatched;
    QRect face = rect();
    if (FFlat) {
        // A flat button shows a one-pixel border only when sunken, or when enabled and hovered;
        // sunken swaps the light and dark edges.
        if (sunken || (FMouseInControl && isEnabled())) {
            const QColor tl = pal.color(sunken ? QPalette::Dark : QPalette::Light);
            const QColor br = pal.color(sunken ? QPalette::Light : QPalette::Dark);
            p.fillRect(QRect(0, 0, width(), 1), tl);
            p.fillRect(QRect(0, 0, 1, height()), tl);
            p.fillRect(QRect(0, height() - 1, width(), 1), br);
            p.fillRect(QRect(width() - 1, 0, 1, height()), br);
        }
        face.adjust(1, 1, -1, -1);
    } else {
        QStyleOptionButton opt;
        opt.initFrom(this);
        opt.rect = rect();
        opt.state |= sunken ? QStyle::State_Sunken : QStyle::State_Raised;
        if (sunken)
            opt.state |= QStyle::State_On;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &opt, &p, this);
        face.adjust(2, 2, -2, -2);
    }
    // A latched button fills its face with an 8 x 8 checker of light and button colour, except a
    // flat button under the mouse.
    if (state == sbsLatched && (!FFlat || !FMouseInControl)) {
        // 8 x 8 checker of button face and highlight.
        QImage pattern(8, 8, QImage::Format_RGB32);
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x)
                pattern.setPixel(
                    x, y,
                    (x % 2 == y % 2 ? pal.color(QPalette::Light) : pal.color(QPalette::Button))
                        .rgb());
        p.fillRect(face, QBrush(QPixmap::fromImage(pattern)));
    }
    // Content uses the full rectangle, not the face, and moves one pixel down and right when
    // sunken.
    QRect content = rect();
    if (sunken)
        content.translate(1, 1);
    DrawGlyphAndCaption(p, content, CurrentPicture(), FCaption, FLayout, FMargin, FSpacing,
                        isEnabled(), pal, font());
    // The speed button keeps NoFocus by default, so this focus frame only shows when the focus
    // policy is changed.
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(4, 4, -4, -4);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}
