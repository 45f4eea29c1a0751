// SPDX-License-Identifier: GPL-3.0-or-later
// The print dialog "Drucken ...": printer, whether the puzzle on the board is
// printed too, size and level of the further puzzles, digits or letters,
// one, two or four puzzles per page and an optional solution page. OK runs
// the whole print job (PrintJob.h) at once.
//
// The dialog is made once and shown again for every print command, so the
// controls Execute does not set keep their state between uses.
#pragma once

#include "KvlPrinters.h"
#include "PrintJob.h"

#include "DataComboBox.h"
#include "ImageButtons.h"
#include "KvlPanel.h"

#include "SudokuFeld.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QStyledItemDelegate>

#include <functional>
#include <map>
#include <optional>

// The level list: items "0" ... "4" whose shown texts depend on the size.
class TLevelComboBox : public TDataComboBox
{
    Q_OBJECT
  public:
    using TItemText = std::function<QString(int index)>;
    // Paints one item: index, rectangle, background, text colour, enabled.
    using TDrawItem =
        std::function<void(QPainter &painter, int index, const QRect &rect,
                           const QBrush &background, const QColor &textColor, bool enabled)>;
    explicit TLevelComboBox(QWidget *parent = nullptr);
    void SetItemText(TItemText itemText) { FItemText = std::move(itemText); }
    QString ItemText(int index) const { return FItemText ? FItemText(index) : QString(); }
    void SetDrawItem(TDrawItem drawItem) { FDrawItem = std::move(drawItem); }
    const TDrawItem &DrawItem() const { return FDrawItem; }

  protected:
    void paintEvent(QPaintEvent *event) override;

  private:
    TItemText FItemText;
    TDrawItem FDrawItem;
};

class TDlgDrucken : public QDialog
{
    Q_OBJECT
  public:
    // Printer: the printer object to use; the program's own when none.
    explicit TDlgDrucken(QWidget *parent = nullptr, TPrinter *printer = nullptr);

    // The main window's print command: the board's size index, the main
    // window's level and letters mode and the board's puzzle (only read;
    // none when there is no puzzle). Shows the dialog modally; true when it
    // was closed with OK. When no printer can be made current the error is
    // shown and the dialog is not opened.
    bool Execute(TSizeIndex sizeIndex, int level, bool letters, const TSudokuFeld *feld);

    // Steps 1 to 6 of Execute without showing the dialog (raises EPrinter).
    void Prepare(TSizeIndex sizeIndex, int level, bool letters, const TSudokuFeld *feld);

    // Hooks the program (or a test) fills in.
    using THelpHook = std::function<void(int topic)>;
    using TErrorHook = std::function<void(const QString &message)>;
    // Names the PDF files of a job; none when the user cancelled.
    using TPdfFileChooser = std::function<std::optional<TPdfFiles>(bool solutions)>;
    void SetHelpHook(THelpHook hook) { FHelpHook = std::move(hook); }
    void SetErrorHook(TErrorHook hook) { FErrorHook = std::move(hook); }
    void SetPdfFileChooser(TPdfFileChooser chooser) { FPdfFileChooser = std::move(chooser); }
    // Where the pool puzzles come from; the program's pool when not set.
    void SetTakeForPrint(TTakeForPrint take) { FTakeForPrint = std::move(take); }
    // Where puzzles with exactly one solution come from ("Eindeutig lösbar"
    // checked); the program's pool of such puzzles when not set.
    void SetTakeUniqueForPrint(TTakeForPrint take) { FTakeUniqueForPrint = std::move(take); }
    // Checks or unchecks "Eindeutig lösbar" (the main window's choice when
    // the dialog is opened); the level list follows.
    void SetUnique(bool unique);
    // Where variant puzzles come from (the kind list not on "Klassisch"); the
    // program's pools of them when not set.
    using TTakeVariantForPrint =
        std::function<std::unique_ptr<TSudokuFeld>(TVariant variant, TSizeIndex size, int level)>;
    void SetTakeVariantForPrint(TTakeVariantForPrint take)
    {
        FTakeVariantForPrint = std::move(take);
    }
    // Chooses the kind in the kind list (the main window's choice when the
    // dialog is opened); the level list follows.
    void SetVariant(TVariant variant);
    TVariant Variant() const;

    // The standard PDF file choice: a save dialog in the Sudokus folder that
    // asks before replacing a file, and a question for an existing solutions
    // file beside it.
    std::optional<TPdfFiles> ChoosePdfFiles(bool solutions);
    // Asks whether the named existing files may be replaced; false = choose
    // another name.
    bool ConfirmReplace(const QStringList &fileNames);

    TKvlGroupBox *KvlGroupBox1;
    QLabel *Label1;
    TDataComboBox *CBDrucker;
    TImgSpeedBtn *ImgSpeedBtn1;
    TKvlGroupBox *KvlGroupBox2;
    QCheckBox *CBAktSudoku;
    TKvlPanel *PnTypeLevel;
    QLabel *Label2;
    TDataComboBox *CBGroesse;
    QLabel *Label3;
    TLevelComboBox *CBArt;
    TKvlPanel *PnWerte;
    QLabel *Label4;
    QRadioButton *RBDigits;
    QRadioButton *RBChars;
    QRadioButton *RBSudoku1;
    QRadioButton *RBSudoku2;
    QRadioButton *RBSudoku4;
    QCheckBox *CBLoesungen;
    // The pool puzzles have exactly one solution; the level list then shows
    // the given counts of such puzzles.
    QCheckBox *CBEindeutig;
    // The kind of the further puzzles: "Klassisch", "X-Sudoku",
    // "Puzzle-Sudoku"; a variant always has one solution, so its levels are
    // those of "Eindeutig lösbar".
    QLabel *LbVariante;
    TDataComboBox *CBVariante;
    TImgButton *BtnOK;
    TImgButton *BtnCancel;
    TImgButton *BtnHelp;

    TSizeIndex FSizeIndex = 0;
    int FLevel = 0;
    bool FLetters = false;
    int FPerPage = 1;
    const TSudokuFeld *FFeld = nullptr;

    // Event handlers.
    void ImgSpeedBtn1Click();
    void CBAktSudokuClick();
    void CBGroesseChange();
    void CBEindeutigClick();
    void CBVarianteChange();
    void BtnHelpClick();
    void BtnOKClick();
    // Text of level item I for the present size: "27 Felder (Mittel)"; with
    // "Eindeutig lösbar" checked the count of a puzzle with one solution.
    QString CBArtItemText(int index) const;
    // Paints level item Index into Rect: the background given, the text 2
    // pixels in from left and right, left-aligned and vertically centred on
    // one line, grey while the list is disabled.
    void CBArtDrawItem(QPainter &painter, int index, const QRect &rect, const QBrush &background,
                       const QColor &textColor, bool enabled) const;

    // The page layouts, with the values as FLetters says. Sudokus holds the
    // puzzles of the job in page order.
    void PuzzlePage1(TGraphics &g, const QRectF &cr, const TSudokus &sudokus) const;
    void PuzzlePage2(TGraphics &g, const QRectF &cr, const TSudokus &sudokus) const;
    void PuzzlePage4(TGraphics &g, const QRectF &cr, const TSudokus &sudokus) const;
    void SolutionPage1(TGraphics &g, const QRectF &cr, const TSudokus &sudokus) const;
    void SolutionPage2(TGraphics &g, const QRectF &cr, const TSudokus &sudokus) const;
    void SolutionPage4(TGraphics &g, const QRectF &cr, const TSudokus &sudokus) const;

    // Controls whose text needs more room in the style in use than its
    // place has get it: the control widens, the ones after it on its line
    // move right, and the dialog grows as wide as that line. In a style
    // whose texts fit, every control keeps its described place.
    void FitTexts();

  protected:
    // F1 opens the dialog's help topic, as "Hilfe" does.
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

  private:
    void FormCreate();
    // The take function of puzzles with one solution.
    TTakeForPrint UniqueTake() const;
    void ShowError(const QString &message);
    TPrinter &Printer() { return FPrinter ? *FPrinter : GlobalPrinter(); }

    TPrinter *FPrinter;
    THelpHook FHelpHook;
    TErrorHook FErrorHook;
    TPdfFileChooser FPdfFileChooser;
    TTakeForPrint FTakeForPrint;
    TTakeForPrint FTakeUniqueForPrint;
    TTakeVariantForPrint FTakeVariantForPrint;
    // The PDF file named in the printer setup, suggested once by the file
    // dialog of the next job.
    QString FPdfSuggestion;
    // The described places of the controls, before FitTexts.
    std::map<QWidget *, QRect> FDescribed;
    bool FFitting = false;
    bool FBuilt = false; // every control is there
};

// Paints the items of the level list (CBArtDrawItem): the item's background,
// the text 2 pixels in from left and right, left-aligned and vertically
// centred on one line, grey while the list is disabled.
class TLevelItemDelegate : public QStyledItemDelegate
{
  public:
    explicit TLevelItemDelegate(TLevelComboBox *combo) : QStyledItemDelegate(combo), FCombo(combo)
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

  private:
    TLevelComboBox *FCombo;
};
