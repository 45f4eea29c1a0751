// SPDX-License-Identifier: GPL-3.0-or-later
// The message dialog behind every message and question of the program.
//
// A TExtDialog is configured once (title, message lines, type, buttons) and
// shown modally by Execute: each showing builds a fresh window, sizes it to
// its text and buttons, beeps and returns the modal result (TModalResult)
// of the button that closed it.
//
// Test seam: SetExtDialogAnswerHook installs a process-wide answer function.
// While one is installed, Execute and ExecuteFmt show no window: they beep as
// usual, call the function with the dialog's Title and the prepared message
// (the lines joined with "\n", formatted for ExecuteFmt, without the closing
// line break) and return its result. Pass an empty function to remove it.
#pragma once

#include "ImageButtons.h"
#include "KvlPanel.h"
#include "Placement.h"

#include <QDialog>
#include <QFont>
#include <QObject>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll };

// A set over TMsgDlgBtn.
class TBtnSystemSet
{
  public:
    TBtnSystemSet() = default;
    TBtnSystemSet(std::initializer_list<TMsgDlgBtn> buttons)
    {
        for (auto b : buttons)
            FBits |= 1u << b;
    }
    bool Contains(TMsgDlgBtn b) const { return (FBits >> b) & 1u; }
    bool IsEmpty() const { return FBits == 0; }
    int Count() const { return __builtin_popcount(FBits); }
    void Include(TMsgDlgBtn b) { FBits |= 1u << b; }
    void Exclude(TMsgDlgBtn b) { FBits &= ~(1u << b); }
    bool operator==(const TBtnSystemSet &) const = default;

  private:
    unsigned FBits = 0;
};

enum TBevelSize { bsNone, bsTextOnly, bsAll };
enum TBevelShape { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle { bsLowered, bsRaised };
enum TBtnSize { bsNeededSize, bsDefaultSize, bsSameSize };

// One button of the dialog's own collection.
struct TExtDlgButton {
    QString Caption;
    bool DefaultImages = true;
    int DisabledIndex = -1;
    int EnabledIndex = -1;
    TImgButtonKind Kind = bkCustom;
    // Escape (and a close request) clicks this button: the answer that
    // changes nothing.
    bool Cancel = false;
};
using TExtDlgButtons = std::vector<TExtDlgButton>;

// The computed geometry of one showing (client coordinates, pixels).
struct TExtDlgLayout {
    QSize ClientSize;
    QRect TextRect;         // where the message is painted
    QRect IconRect;         // empty without icon
    QRect BevelRect;        // empty without bevel
    QVector<QRect> Buttons; // in creation order
    int ButtonBase = 0;
    int CharWidth = 0, CharHeight = 0; // average character size of Font
};

class TExtDialog : public QObject
{
    Q_OBJECT
  public:
    // Owner: the window the dialog belongs to (fonts, poParentCenter).
    explicit TExtDialog(QWidget *owner = nullptr);
    ~TExtDialog() override;

    TAlignment Alignment() const { return FAlignment; }
    void SetAlignment(TAlignment value) { FAlignment = value; }
    TBevelSize Bevel() const { return FBevel; }
    void SetBevel(TBevelSize value) { FBevel = value; }
    TBevelShape BevelShape() const { return FBevelShape; }
    void SetBevelShape(TBevelShape value) { FBevelShape = value; }
    TBevelStyle BevelStyle() const { return FBevelStyle; }
    void SetBevelStyle(TBevelStyle value) { FBevelStyle = value; }

    const TExtDlgButtons &DlgButtons() const { return FDlgButtons; }
    void SetDlgButtons(const TExtDlgButtons &buttons);
    // Appends one custom button and returns it.
    TExtDlgButton &AddDlgButton(const QString &caption, TImgButtonKind kind = bkCustom);

    // 1-based creation position of the default button; clamped to 1 ..
    // number of configured buttons.
    int BtnDefault() const { return FBtnDefault; }
    void SetBtnDefault(int value);
    QFont BtnFont() const { return FBtnFont; }
    void SetBtnFont(const QFont &font); // BtnParentFont becomes false
    bool BtnParentFont() const { return FBtnParentFont; }
    void SetBtnParentFont(bool value);
    TBtnSize BtnSize() const { return FBtnSize; }
    void SetBtnSize(TBtnSize value) { FBtnSize = value; }
    TBtnSystemSet BtnSystem() const { return FBtnSystem; }
    // An empty set without own buttons becomes [mbOK].
    void SetBtnSystem(const TBtnSystemSet &value);
    TMsgDlgType DialogType() const { return FDialogType; }
    void SetDialogType(TMsgDlgType value) { FDialogType = value; }
    const TImageList *DisabledImages() const { return FDisabledImages; }
    void SetDisabledImages(const TImageList *list) { FDisabledImages = list; }
    const TImageList *EnabledImages() const { return FEnabledImages; }
    void SetEnabledImages(const TImageList *list) { FEnabledImages = list; }
    QFont Font() const { return FFont; }
    void SetFont(const QFont &font); // ParentFont becomes false
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool value);
    const QStringList &Info() const { return FInfo; }
    void SetInfo(const QStringList &lines) { FInfo = lines; }
    bool ModulSound() const { return FModulSound; }
    void SetModulSound(bool value) { FModulSound = value; }
    TDlgPos Position() const { return FPosition; }
    void SetPosition(TDlgPos value) { FPosition = value; }
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool value) { FShowAccelChar = value; }
    bool Sound() const { return FSound; }
    void SetSound(bool value) { FSound = value; }
    QString Title() const { return FTitle; }
    void SetTitle(const QString &value) { FTitle = value; }
    // Escape (and a close request) closes a dialog without a cancel button
    // with the answer 0: the question is left undecided. Off: Escape does
    // nothing there.
    bool EscapeCloses() const { return FEscapeCloses; }
    void SetEscapeCloses(bool value) { FEscapeCloses = value; }

    // Shows the dialog with the lines of Info; returns the modal result.
    int Execute();
    // The same with the text of Info as a format: each "%s" or "%d" takes
    // the next argument, "%%" gives "%".
    int ExecuteFmt(const QStringList &args);

    // Builds the window of one showing without showing it (for looking at
    // it; Execute uses the same). Text: the prepared message text.
    std::unique_ptr<QDialog> CreateDialogWindow(const QString &text) const;
    // The message text Execute would show: every line followed by a break.
    QString PreparedText() const;

  private:
    int Run(const QString &text);
    int ConfiguredButtonCount() const;

    QPointer<QWidget> FOwner;
    TAlignment FAlignment = taLeftJustify;
    TBevelSize FBevel = bsNone;
    TBevelShape FBevelShape = bsBox;
    TBevelStyle FBevelStyle = bsLowered;
    TExtDlgButtons FDlgButtons;
    int FBtnDefault = 1;
    QFont FBtnFont;
    bool FBtnParentFont = true;
    TBtnSize FBtnSize = bsSameSize;
    TBtnSystemSet FBtnSystem{mbOK};
    TMsgDlgType FDialogType = mtCustom;
    const TImageList *FDisabledImages = nullptr;
    const TImageList *FEnabledImages = nullptr;
    QFont FFont;
    bool FParentFont = true;
    QStringList FInfo;
    bool FModulSound = true;
    TDlgPos FPosition = poScreenCenter;
    bool FShowAccelChar = true;
    bool FSound = true;
    QString FTitle;
    bool FEscapeCloses = false;
};

// The geometry of a window made by CreateDialogWindow.
TExtDlgLayout ExtDlgLayoutOf(const QDialog *window);

// Fills a Delphi-style format: "%s"/"%d" take the next argument, "%%" is "%".
QString ExtDlgFormat(const QString &format, const QStringList &args);

// The module-wide sound switch (on from program start).
void SetExtDlgModuleSound(bool on);
bool ExtDlgModuleSound();

using TExtDialogAnswer = std::function<int(const QString &title, const QString &text)>;
void SetExtDialogAnswerHook(TExtDialogAnswer hook);

// Receives every beep of the dialogs instead of the system: the message-beep
// type (0x30 warning, 0x10 error, 0x40 information, 0x20 confirmation, -1
// simple beep). Empty function: QApplication::beep().
using TExtDialogBeep = std::function<void(int beepType)>;
void SetExtDialogBeepHook(TExtDialogBeep hook);
