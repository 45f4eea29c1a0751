// SPDX-License-Identifier: GPL-3.0-or-later
// Push buttons and speed buttons with a picture beside the caption.
//
// TImgButton is a QPushButton that paints itself: picture and caption are
// placed by Layout, Margin and Spacing, and one of 42 preset kinds gives the
// German caption, the modal result and the picture. TImgSpeedBtn is a
// tool button without keyboard focus that can latch down in a group.
//
// Pictures come from image lists: the form's own lists or the two built-in
// strips (42 pictures of 18 x 18 pixels, one for the enabled and one for
// the disabled look; picture k - 1 belongs to kind k).
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QTimer>
#include <QVector>
#include <QWidget>

#include <functional>

// Results a modal window returns; the buttons' ModalResult and the message
// dialog speak in these numbers.
enum TModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrAbort = 3,
    mrRetry = 4,
    mrIgnore = 5,
    mrYes = 6,
    mrNo = 7,
    mrAll = 8,
    mrNoToAll = 9,
    mrYesToAll = 10,
};

// The 42 preset kinds; the ordinal is the row of the kind table and
// picture number ordinal - 1 of the built-in strips.
enum TImgButtonKind : int {
    bkCustom = 0,
    bkOK,
    bkCancel,
    bkHelp,
    bkYes,
    bkNo,
    bkClose,
    bkAbort,
    bkRetry,
    bkIgnore,
    bkAll,
    bkBack,
    bkExit,
    bkDelete,
    bkErase,
    bkNew,
    bkEdit,
    bkInfo,
    bkHelpNew,
    bkColor,
    bkQuestion,
    bkChkMarkGreen,
    bkChkMarkYellow,
    bkArrowUp,
    bkArrowDown,
    bkArrowLeft,
    bkArrowRight,
    bkPrinter,
    bkPrntChoise,
    bkPrntProp,
    bkStartPrint,
    bkOptions,
    bkFont,
    bkArrowTop,
    bkArrowBottom,
    bkFileNew,
    bkFileOpen,
    bkFileSave,
    bkFileAs,
    bkUndo,
    bkCut,
    bkCopy,
    bkPaste,
};
constexpr int ImgButtonKindCount = 43; // bkCustom .. bkPaste

// Caption (with '&' for the accelerator), modal result and the Enter/Escape
// role of a kind.
struct TImgButtonKindInfo {
    QString Caption;
    int ModalResult;
    bool Default; // reacts to Enter
    bool Cancel;  // reacts to Escape
};
const TImgButtonKindInfo &ImgButtonKindInfo(TImgButtonKind kind);

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };

// A list of pictures of one size (the counterpart of an image list).
class TImageList
{
  public:
    TImageList() = default;
    explicit TImageList(QSize pictureSize) : FSize(pictureSize) {}
    // Cuts a horizontal strip into pictures of the given size.
    TImageList(const QPixmap &strip, QSize pictureSize);

    QSize Size() const { return FSize; }
    int Width() const { return FSize.width(); }
    int Height() const { return FSize.height(); }
    int Count() const { return FPictures.size(); }
    // The picture at Index; a null pixmap outside 0 .. Count - 1.
    QPixmap Picture(int index) const;
    int Add(const QPixmap &picture);

  private:
    QSize FSize;
    QVector<QPixmap> FPictures;
};

// The two built-in strips, made on first use and shared by all buttons.
const TImageList &DefaultEnabledImages();
const TImageList &DefaultDisabledImages();

// Which picture a button shows now (see ChoosePicture).
struct TPictureChoice {
    const TImageList *List = nullptr; // nullptr: no picture
    int Index = -1;
    bool Embossed = false; // drawn as a grey relief (disabled, no disabled list)
    QPixmap Pixmap() const { return List ? List->Picture(Index) : QPixmap(); }
    bool IsEmpty() const;
};

// Picture choice shared by both button classes.
TPictureChoice ChoosePicture(TImgButtonKind kind, bool defaultImages, bool enabled,
                             const TImageList *enabledImages, const TImageList *disabledImages,
                             int enabledIndex, int disabledIndex);

// Where picture and caption go inside the content rectangle.
struct TGlyphPlacement {
    QPoint GlyphPos;
    QRect TextRect;
};
// Content of W x H at (0, 0); glyph (w, h); caption measured in one line
// (tw, th), 0 x 0 without caption. Margin/Spacing -1 as for the buttons.
TGlyphPlacement PlaceGlyphAndCaption(QSize content, QSize glyph, QSize caption,
                                     TButtonLayout layout, int margin, int spacing);

// Paints a picture as a relief: its shape in the highlight colour shifted by
// (1, 1), then in the shadow colour in place.
void DrawEmbossed(QPainter &p, QPoint pos, const QPixmap &picture, const QPalette &pal);

// Help for kind bkHelp: the first widget from the button up through its
// parents with a dynamic property "HelpContext" (int, not 0) names the
// topic, and the handler installed here shows it. Without a handler or a
// context the click is an ordinary click.
using TImgButtonHelpHandler = std::function<void(int helpContext)>;
void SetImgButtonHelpHandler(TImgButtonHelpHandler handler);

// Push button with picture and preset kinds.
//
// Default maps to QPushButton's default button (Enter in a QDialog); Cancel
// makes Escape in the button's window click it. A click with ModalResult
// not 0 ends the button's QDialog with that result once the click handlers
// have run; bkClose closes the button's window, bkHelp shows help.
class TImgButton : public QPushButton
{
    Q_OBJECT
  public:
    explicit TImgButton(QWidget *parent = nullptr);
    TImgButton(TImgButtonKind kind, QWidget *parent = nullptr);
    ~TImgButton() override;

    // Reading Kind gives bkCustom (and keeps it) once Default, Cancel or
    // ModalResult no longer match the preset.
    TImgButtonKind Kind() const;
    // Sets Default, Cancel, ModalResult and the caption from the table.
    void SetKind(TImgButtonKind kind);

    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }
    // The configured Enter button. Qt makes a focused auto-default button
    // its dialog's default for a while; that does not change Default.
    bool Default() const { return FDefault; }
    void SetDefault(bool value)
    {
        FDefault = value;
        setDefault(value);
    }
    bool Cancel() const { return FCancel; }
    void SetCancel(bool value);
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int value) { FModalResult = value; }

    bool DefaultImages() const { return FDefaultImages; }
    void SetDefaultImages(bool value);
    // The lists are not owned; they must live as long as the button.
    const TImageList *EnabledImages() const { return FEnabledImages; }
    void SetEnabledImages(const TImageList *list);
    const TImageList *DisabledImages() const { return FDisabledImages; }
    void SetDisabledImages(const TImageList *list);
    int EnabledIndex() const { return FEnabledIndex; }
    // Also sets DisabledIndex when both were equal before.
    void SetEnabledIndex(int index);
    int DisabledIndex() const { return FDisabledIndex; }
    void SetDisabledIndex(int index);

    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout layout);
    int Margin() const { return FMargin; }
    void SetMargin(int margin); // values below -1 are ignored
    int Spacing() const { return FSpacing; }
    void SetSpacing(int spacing);

    // Picture size: 0 x 0 without a picture list or for bkCustom with
    // EnabledIndex < 0; else the size of the pictures of the list in use.
    QSize GlyphSize() const;
    int GlyphWidth() const { return GlyphSize().width(); }
    int GlyphHeight() const { return GlyphSize().height(); }
    // The picture shown in the present state.
    TPictureChoice CurrentPicture() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

  private:
    void Init();
    void AfterClick();
    void UpdateCancelShortcut();
    bool EnterPressesMe() const;

    // Kind as set; reading Kind() turns it into bkCustom on a mismatch.
    mutable TImgButtonKind FKind = bkCustom;
    // The preset whose picture is shown; only SetKind and the picture
    // setters change it.
    TImgButtonKind FGlyphKind = bkCustom;
    bool FDefault = false;
    bool FCancel = false;
    int FModalResult = 0;
    bool FDefaultImages = false;
    const TImageList *FEnabledImages = nullptr;
    const TImageList *FDisabledImages = nullptr;
    int FEnabledIndex = -1;
    int FDisabledIndex = -1;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
    QObject *FCancelShortcut = nullptr;
};

// The four looks of a speed button.
enum TSpeedBtnState { sbsUp, sbsDisabled, sbsPressed, sbsLatched };

// Tool button without keyboard focus (25 x 25 when created). With a
// GroupIndex it latches down; of the speed buttons with the same group
// number on the same parent at most one is down.
//
// A window may give a speed button the keyboard focus (setFocusPolicy): it
// then shows a focus rectangle and the space bar presses it as a click does.
// Screen readers see it as a button named by its caption (or its accessible
// name), checkable when it has a group number.
class TImgSpeedBtn : public QWidget
{
    Q_OBJECT
  public:
    explicit TImgSpeedBtn(QWidget *parent = nullptr);
    ~TImgSpeedBtn() override;

    // Only selects the picture; caption and result stay.
    TImgButtonKind Kind() const { return FKind; }
    void SetKind(TImgButtonKind kind);
    QString Caption() const { return FCaption; }
    void SetCaption(const QString &caption); // '&' marks the Alt accelerator

    bool DefaultImages() const { return FDefaultImages; }
    void SetDefaultImages(bool value);
    const TImageList *EnabledImages() const { return FEnabledImages; }
    void SetEnabledImages(const TImageList *list);
    const TImageList *DisabledImages() const { return FDisabledImages; }
    void SetDisabledImages(const TImageList *list);
    int EnabledIndex() const { return FEnabledIndex; }
    void SetEnabledIndex(int index); // also DisabledIndex when both were equal
    int DisabledIndex() const { return FDisabledIndex; }
    void SetDisabledIndex(int index);
    TButtonLayout Layout() const { return FLayout; }
    void SetLayout(TButtonLayout layout);
    int Margin() const { return FMargin; }
    void SetMargin(int margin);
    int Spacing() const { return FSpacing; }
    void SetSpacing(int spacing);

    int GroupIndex() const { return FGroupIndex; }
    void SetGroupIndex(int value);
    bool AllowAllUp() const { return FAllowAllUp; }
    void SetAllowAllUp(bool value); // passed on to the whole group
    bool Down() const { return FDown; }
    // Ignored without a group number; going down releases the group's other
    // button and fires OnBtnDown, coming up fires OnBtnUp; never a click.
    void SetDown(bool value);
    bool Flat() const { return FFlat; }
    void SetFlat(bool value);
    bool AutoRepeat() const { return FAutoRepeat; }
    void SetAutoRepeat(bool value);

    TSpeedBtnState State() const;
    bool MouseInControl() const { return FMouseInControl; }
    TPictureChoice CurrentPicture() const;
    // Emits OnClick, nothing else.
    void Click();
    // A whole press and release inside, as the space bar or a screen reader
    // gives it: OnBtnDown, the group rules of a release, then the click.
    void Press();

    QSize sizeHint() const override { return QSize(25, 25); }

  signals:
    void OnClick();
    void OnDblClick();
    void OnBtnDown();
    void OnBtnUp();

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

  private:
    void UpdateExclusive();
    void GroupNotified(TImgSpeedBtn *sender);
    void RepeatTick();

    TImgButtonKind FKind = bkCustom;
    QString FCaption;
    bool FDefaultImages = false;
    const TImageList *FEnabledImages = nullptr;
    const TImageList *FDisabledImages = nullptr;
    int FEnabledIndex = -1;
    int FDisabledIndex = -1;
    TButtonLayout FLayout = blGlyphLeft;
    int FMargin = -1;
    int FSpacing = 4;
    int FGroupIndex = 0;
    bool FAllowAllUp = false;
    bool FDown = false;
    bool FFlat = false;
    bool FAutoRepeat = false;
    bool FPressed = false;        // state "pressed": mouse held inside
    bool FMouseHeld = false;      // left button held since a press on us
    bool FMouseInControl = false; // for the flat look
    QTimer *FRepeatTimer = nullptr;
    QObject *FAccelShortcut = nullptr;
};
