// SPDX-License-Identifier: GPL-3.0-or-later
// The print dialog "Drucken ...".
#include "DruckenDlg.h"

#include "ExtDlg.h"
#include "OffThread.h"
#include "Placement.h"
#include "QtDialogs.h"
#include "SudokuPool.h"
#include "Supply.h"

#include "AppInfo.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontInfo>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <utility>

// Help topic of the print dialog.
static constexpr int DruckenHelpContext = 20;

// Each row of the open list is painted by a TLevelItemDelegate that asks this combo for the row's
// text and for its drawing callback.
TLevelComboBox::TLevelComboBox(QWidget *parent) : TDataComboBox(parent)
{
    setItemDelegate(new TLevelItemDelegate(this));
}

void TLevelComboBox::paintEvent(QPaintEvent *)
{
    // The closed box shows the level text too, never the stored item string.
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The items are stored as the numbers "0" to LevelCount - 1 (see FormCreate). Without this
    // line the closed box would show that number instead of the text from ItemText.
    option.currentText = ItemText(currentIndex());
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void TLevelItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    const QPalette &pal = option.palette;
    const bool selected = option.state & QStyle::State_Selected;
    // The combo's own enabled state counts as well as the row's state, so disabling the combo (for
    // example through PnTypeLevel) greys every row.
    const bool enabled = FCombo->isEnabled() && (option.state & QStyle::State_Enabled);
    // The list's current colours, as the platform sets them for the item.
    const QBrush background = selected ? pal.brush(QPalette::Highlight) : pal.brush(QPalette::Base);
    const QColor text = selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text);
    painter->save();
    painter->setFont(FCombo->font());
    // If a DrawItem callback is set, as the dialog does with CBArtDrawItem, it paints the whole
    // row. Otherwise the row is filled and its text is drawn 2 pixels in from either side.
    if (FCombo->DrawItem()) {
        FCombo->DrawItem()(*painter, index.row(), option.rect, background, text, enabled);
    } else {
        painter->fillRect(option.rect, background);
        painter->setPen(enabled ? text : pal.color(QPalette::Disabled, QPalette::Text));
        painter->drawText(option.rect.adjusted(2, 0, -2, 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          FCombo->ItemText(index.row()));
    }
    painter->restore();
}

QSize TLevelItemDelegate::sizeHint(const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    // Every row is 15 pixels high, whatever the font. The width comes from the base delegate.
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), 15);
}

namespace
{

// Returns the same pointer with its type unchanged, so a widget can be created, placed and
// assigned in one expression.
template <typename T> T *Place(T *widget, int x, int y, int w, int h)
{
    widget->setGeometry(x, y, w, h);
    return widget;
}

QLabel *MakeLabel(const QString &text, QWidget *parent, int x, int y, int w, int h)
{
    auto *label = Place(new QLabel(text, parent), x, y, w, h);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// The width a control needs for its whole text in its style and font.
int NeededWidth(const QWidget *w)
{
    // A combo box needs its width minus the edit field (frame and arrow), plus its widest item
    // text, plus 4. For example, a box 65 wide with a field of 45 and a longest text of 50 needs
    // 65 - 45 + 50 + 4 = 74. Other controls need the width of their size hint.
    if (const auto *combo = qobject_cast<const QComboBox *>(w)) {
        // The longest item beside the arrow, as the style draws it.
        QStyleOptionComboBox opt;
        opt.initFrom(combo);
        opt.rect = QRect(0, 0, combo->width(), combo->height());
        const QRect field = combo->style()->subControlRect(QStyle::CC_ComboBox, &opt,
                                                           QStyle::SC_ComboBoxEditField, combo);
        int longest = 0;
        for (int i = 0; i < combo->count(); ++i)
            longest = std::max(longest, combo->fontMetrics().horizontalAdvance(combo->itemText(i)));
        return combo->width() - field.width() + longest + 4;
    }
    return w->sizeHint().width();
}

// Shows the hourglass while the job runs.
struct TWaitCursor {
    // The cursor is restored when this object is destroyed, so a print job that throws gives the
    // normal cursor back before the error is shown.
    TWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TWaitCursor() { QApplication::restoreOverrideCursor(); }
};

} // namespace

TDlgDrucken::TDlgDrucken(QWidget *parent, TPrinter *printer) : QDialog(parent), FPrinter(printer)
{
    setWindowTitle(QStringLiteral("Drucken ..."));
    setProperty("HelpContext", DruckenHelpContext);
    // Modal to the main window only: the help window, opened by "Hilfe" or
    // F1 while the dialog is open, takes clicks, wheel and keys meanwhile.
    setWindowModality(Qt::WindowModal);
    // The places of the controls were made for "MS Sans Serif" of 11 pixels.
    // Linux has no such font and its usual substitute (DejaVu Sans) is much
    // wider, so the labels would be cut; "Arial" (Liberation Sans) keeps the
    // widths.
    QFont font(QFontInfo(QFont(QStringLiteral("MS Sans Serif"))).family() ==
                       QStringLiteral("MS Sans Serif")
                   ? QStringLiteral("MS Sans Serif")
                   : QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    setFont(font);
    // This is the described size. FitTexts may widen it later but never changes its height.
    setFixedSize(374, 295);

    KvlGroupBox1 = Place(new TKvlGroupBox(QStringLiteral("Drucker: "), this), 4, 8, 365, 49);
    Label1 = MakeLabel(QStringLiteral("&Ausgabe auf: "), KvlGroupBox1, 8, 20, 66, 13);
    CBDrucker = Place(new TDataComboBox(KvlGroupBox1), 77, 17, 245, 21);
    Label1->setBuddy(CBDrucker);
    ImgSpeedBtn1 = Place(new TImgSpeedBtn(KvlGroupBox1), 328, 14, 25, 25);
    ImgSpeedBtn1->SetDefaultImages(true);
    ImgSpeedBtn1->SetEnabledIndex(28);

    KvlGroupBox2 = Place(new TKvlGroupBox(QStringLiteral("Sudokus:"), this), 4, 64, 365, 193);
    CBAktSudoku =
        Place(new QCheckBox(QStringLiteral("A&ktuelles Sudoku mitausdrucken"), KvlGroupBox2), 8, 16,
              200, 17);
    PnTypeLevel = Place(new TKvlPanel(KvlGroupBox2), 4, 32, 357, 38);
    PnTypeLevel->SetBevelOuter(bvNone);
    PnTypeLevel->SetParentBackground(true);
    Label2 = MakeLabel(QStringLiteral("&Größe:"), PnTypeLevel, 4, 12, 42, 13);
    CBGroesse = Place(new TDataComboBox(PnTypeLevel), 48, 8, 65, 21);
    Label2->setBuddy(CBGroesse);
    Label3 = MakeLabel(QStringLiteral("&Vorgaben:"), PnTypeLevel, 124, 12, 49, 13);
    CBArt = Place(new TLevelComboBox(PnTypeLevel), 176, 8, 177, 21);
    Label3->setBuddy(CBArt);
    // The level texts are computed each time they are painted, so a change of size, of "Eindeutig
    // lösbar" or of the variant only needs CBArt->update().
    CBArt->SetItemText([this](int index) { return CBArtItemText(index); });
    CBArt->SetDrawItem([this](QPainter &painter, int index, const QRect &rect,
                              const QBrush &background, const QColor &textColor, bool enabled) {
        CBArtDrawItem(painter, index, rect, background, textColor, enabled);
    });

    PnWerte = Place(new TKvlPanel(KvlGroupBox2), 4, 67, 357, 22);
    PnWerte->SetBevelOuter(bvNone);
    PnWerte->SetParentBackground(true);
    Label4 = MakeLabel(QStringLiteral("Werte als:"), PnWerte, 4, 3, 48, 13);
    RBDigits = Place(new QRadioButton(QStringLiteral("&Zahlen"), PnWerte), 59, 3, 57, 17);
    RBChars = Place(new QRadioButton(QStringLiteral("&Buchstaben"), PnWerte), 124, 3, 77, 17);
    RBDigits->setChecked(true);

    RBSudoku1 = Place(new QRadioButton(QStringLiteral("&1 Sudoku pro Seite"), KvlGroupBox2), 4, 96,
                      150, 17);
    RBSudoku2 = Place(new QRadioButton(QStringLiteral("&2 Sudokus pro Seite"), KvlGroupBox2), 4,
                      120, 150, 17);
    RBSudoku4 = Place(new QRadioButton(QStringLiteral("&4 Sudokus pro Seite"), KvlGroupBox2), 4,
                      144, 150, 17);
    RBSudoku1->setChecked(true);
    // Qt's automatic exclusivity looks at every radio button below the
    // parent, the digits/letters pair inside PnWerte included, so each of
    // the two sets gets a group of its own.
    auto *valueGroup = new QButtonGroup(this);
    valueGroup->addButton(RBDigits);
    valueGroup->addButton(RBChars);
    auto *perPageGroup = new QButtonGroup(this);
    perPageGroup->addButton(RBSudoku1);
    perPageGroup->addButton(RBSudoku2);
    perPageGroup->addButton(RBSudoku4);
    CBLoesungen = Place(
        new QCheckBox(QStringLiteral("&L\u00f6sung(en) auf 2. Seite ausdrucken"), KvlGroupBox2), 4,
        168, 193, 17);
    // Beside "Aktuelles Sudoku mitausdrucken", above the level list it
    // changes; every described control keeps its place.
    CBEindeutig =
        Place(new QCheckBox(QStringLiteral("&Eindeutig lösbar"), KvlGroupBox2), 232, 16, 125, 17);
    // Right of the page layouts, where the described dialog has room.
    LbVariante = MakeLabel(QStringLiteral("Ar&t:"), KvlGroupBox2, 200, 99, 28, 13);
    CBVariante = Place(new TDataComboBox(KvlGroupBox2), 232, 96, 125, 21);
    LbVariante->setBuddy(CBVariante);
    // Reached by its accelerator (Alt+T) or the mouse; the described order
    // of Tab stays as it is.
    CBVariante->setFocusPolicy(Qt::ClickFocus);
    CBVariante->setAccessibleName(QStringLiteral("Art"));
    // Each variant is added with its index as data, so SetVariant can select by index and Variant
    // can read the data back.
    for (int v = 0; v < VariantCount; ++v)
        CBVariante->Items().Add(QString::fromStdString(VariantNames[std::size_t(v)]), v);
    CBVariante->SetItemIndex(0);

    BtnOK = Place(new TImgButton(bkOK, this), 17, 263, 105, 25);
    // The job closes the dialog itself when it has ended (see BtnOKClick):
    // a file dialog or a generation during the job must not close it early.
    BtnOK->SetModalResult(mrNone);
    BtnCancel = Place(new TImgButton(bkCancel, this), 134, 263, 105, 25);
    BtnHelp = Place(new TImgButton(bkCustom, this), 251, 263, 105, 25);
    BtnHelp->SetCaption(QStringLiteral("&Hilfe"));
    BtnHelp->SetDefaultImages(true);
    BtnHelp->SetEnabledIndex(2);

    // The printer setup button is reached by Tab after the printer list and
    // pressed with the space bar, so the dialog needs no mouse.
    ImgSpeedBtn1->setFocusPolicy(Qt::TabFocus);
    ImgSpeedBtn1->setAccessibleName(QStringLiteral("Drucker einrichten"));
    // CBVariante is left out of this chain on purpose, to match its ClickFocus policy.
    setTabOrder(CBDrucker, ImgSpeedBtn1);
    setTabOrder(ImgSpeedBtn1, CBAktSudoku);
    setTabOrder(CBAktSudoku, CBEindeutig);
    setTabOrder(CBEindeutig, CBGroesse);
    setTabOrder(CBGroesse, CBArt);
    setTabOrder(CBArt, RBDigits);
    setTabOrder(RBDigits, RBChars);
    setTabOrder(RBChars, RBSudoku1);
    setTabOrder(RBSudoku1, RBSudoku2);
    setTabOrder(RBSudoku2, RBSudoku4);
    setTabOrder(RBSudoku4, CBLoesungen);
    setTabOrder(CBLoesungen, BtnOK);
    setTabOrder(BtnOK, BtnCancel);
    setTabOrder(BtnCancel, BtnHelp);

    connect(ImgSpeedBtn1, &TImgSpeedBtn::OnClick, this, &TDlgDrucken::ImgSpeedBtn1Click);
    connect(CBAktSudoku, &QCheckBox::clicked, this, &TDlgDrucken::CBAktSudokuClick);
    connect(CBGroesse, &TDataComboBox::OnChange, this, &TDlgDrucken::CBGroesseChange);
    connect(CBEindeutig, &QCheckBox::clicked, this, &TDlgDrucken::CBEindeutigClick);
    connect(CBVariante, &TDataComboBox::OnChange, this, &TDlgDrucken::CBVarianteChange);
    connect(BtnHelp, &QPushButton::clicked, this, &TDlgDrucken::BtnHelpClick);
    connect(BtnOK, &QPushButton::clicked, this, &TDlgDrucken::BtnOKClick);

    // The lists are filled before FBuilt is set. FitTexts returns at once until then, so the
    // FontChange sent by setFont earlier in the constructor could not reach controls that did not
    // exist yet.
    FormCreate();
    FBuilt = true;
    FitTexts();
}

void TDlgDrucken::FitTexts()
{
    // FFitting blocks re-entry while controls and the dialog are being resized. FBuilt blocks
    // calls made before construction has finished.
    if (FFitting || !FBuilt)
        return;
    FFitting = true;
    // The first call records the built geometry of every control it places and the dialog's size.
    // Every later call starts again from these, so repeated font or style changes do not keep
    // widening the dialog.
    if (FDescribed.empty()) {
        // The controls this places, and their boxes.
        for (QWidget *w : std::initializer_list<QWidget *>{
                 KvlGroupBox1, Label1,      CBDrucker,   ImgSpeedBtn1, KvlGroupBox2,
                 CBAktSudoku,  CBEindeutig, PnTypeLevel, Label2,       CBGroesse,
                 Label3,       CBArt,       PnWerte,     Label4,       RBDigits,
                 RBChars,      RBSudoku1,   LbVariante,  CBVariante,   RBSudoku2,
                 RBSudoku4,    CBLoesungen, BtnOK,       BtnCancel,    BtnHelp})
            FDescribed[w] = w->geometry();
        FDescribed[this] = QRect(QPoint(0, 0), size());
    }
    // Every control first returns to its described place. Only then are the lines measured.
    for (const auto &[w, place] : FDescribed)
        if (w != this)
            w->setGeometry(place);
    // How far the widest line reaches beyond the right edge of its box.
    int overflow = 0;
    // Lays the controls out from left to right. Each starts at its described x or right after the
    // previous control, whichever is further, and gets at least its needed width. For example, if
    // Label1 at 8 needs 80 instead of 66 and the others keep their widths, CBDrucker moves from 77
    // to 88 and ends at 333, the button ends at 358, and the overflow is 358 + 4 - 365 = -3.
    auto line = [&](QWidget *box, std::initializer_list<QWidget *> controls) {
        int x = 0;
        for (QWidget *w : controls) {
            const QRect d = FDescribed[w];
            x = std::max(x, d.x());
            // A long printer name may be cut; the dialog does not follow it.
            const int width = w == CBDrucker ? d.width() : std::max(d.width(), NeededWidth(w));
            w->setGeometry(x, d.y(), width, d.height());
            x += width;
        }
        // The described lines keep 4 pixels to their box's edge.
        overflow = std::max(overflow, x + 4 - FDescribed[box].width());
    };
    line(KvlGroupBox1, {Label1, CBDrucker, ImgSpeedBtn1});
    line(KvlGroupBox2, {CBAktSudoku, CBEindeutig});
    line(PnTypeLevel, {Label2, CBGroesse, Label3, CBArt});
    line(PnWerte, {Label4, RBDigits, RBChars});
    line(KvlGroupBox2, {RBSudoku1, LbVariante, CBVariante});
    line(KvlGroupBox2, {RBSudoku2});
    line(KvlGroupBox2, {RBSudoku4});
    line(KvlGroupBox2, {CBLoesungen});
    line(this, {BtnOK, BtnCancel, BtnHelp});
    // A negative overflow becomes 0, so boxes and the dialog are never narrower than described.
    overflow = std::max(overflow, 0);
    // All four boxes grow by the same overflow, so the lines inside KvlGroupBox2 and its panels
    // stay aligned. Their heights stay as described.
    for (QWidget *box : {static_cast<QWidget *>(KvlGroupBox1), static_cast<QWidget *>(KvlGroupBox2),
                         static_cast<QWidget *>(PnTypeLevel), static_cast<QWidget *>(PnWerte)}) {
        const QRect d = FDescribed[box];
        box->resize(d.width() + overflow, d.height());
    }
    setFixedSize(FDescribed[this].width() + overflow, FDescribed[this].height());
    FFitting = false;
}

void TDlgDrucken::showEvent(QShowEvent *event)
{
    // The fit is done again at show time, because font and style may differ from the ones present
    // while building.
    FitTexts();
    QDialog::showEvent(event);
}

void TDlgDrucken::changeEvent(QEvent *event)
{
    // The base class handles the event first, so the new font or style is in effect when the texts
    // are measured.
    QDialog::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        FitTexts();
}

void TDlgDrucken::FormCreate()
{
    TSizeList sizes;
    FillSizeList(sizes);
    for (const auto &[name, data] : sizes)
        CBGroesse->Items().Add(QString::fromStdString(name), data);
    // Only level numbers are stored. The visible text comes from CBArtItemText, which depends on
    // the current size, on "Eindeutig lösbar" and on the variant.
    for (int i = 0; i < LevelCount; ++i)
        CBArt->Items().Add(QString::number(i), i);
}

QString TDlgDrucken::CBArtItemText(int index) const
{
    // Returns an empty text for an index outside the levels or a size index outside the list.
    if (index < 0 || index >= LevelCount || FSizeIndex >= SizeCount)
        return {};
    // With one solution a level is what solving takes, not a given count.
    if (CBEindeutig->isChecked() || Variant() != TVariant::Classic)
        return QString::fromStdString(TechniqueLevelCaption(index));
    // In the classic case without a unique solution, a level is shown as the count of givens for
    // the current size, followed by the level's name.
    return QStringLiteral("%1 Felder (%2)")
        .arg(GivenCounts[FSizeIndex][index])
        .arg(QString::fromStdString(LevelNames[index]));
}

void TDlgDrucken::CBArtDrawItem(QPainter &painter, int index, const QRect &rect,
                                const QBrush &background, const QColor &textColor,
                                bool enabled) const
{
    // Drawn like the delegate's fallback, except that the disabled colour comes from the
    // application palette.
    painter.fillRect(rect, background);
    painter.setPen(enabled ? textColor
                           : QApplication::palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(rect.adjusted(2, 0, -2, 0),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, CBArtItemText(index));
}

void TDlgDrucken::PuzzlePage1(TGraphics &g, const QRectF &cr, const TSudokus &sudokus) const
{
    // The six page painters differ only in puzzles or solutions and in the count per page.
    // FLetters is set in BtnOKClick before the job paints any page.
    DrawPuzzlePage(g, cr, sudokus, 1, FLetters);
}

void TDlgDrucken::PuzzlePage2(TGraphics &g, const QRectF &cr, const TSudokus &sudokus) const
{
    DrawPuzzlePage(g, cr, sudokus, 2, FLetters);
}

void TDlgDrucken::PuzzlePage4(TGraphics &g, const QRectF &cr, const TSudokus &sudokus) const
{
    DrawPuzzlePage(g, cr, sudokus, 4, FLetters);
}

void TDlgDrucken::SolutionPage1(TGraphics &g, const QRectF &cr, const TSudokus &sudokus) const
{
    DrawSolutionPage(g, cr, sudokus, 1, FLetters);
}

void TDlgDrucken::SolutionPage2(TGraphics &g, const QRectF &cr, const TSudokus &sudokus) const
{
    DrawSolutionPage(g, cr, sudokus, 2, FLetters);
}

void TDlgDrucken::SolutionPage4(TGraphics &g, const QRectF &cr, const TSudokus &sudokus) const
{
    DrawSolutionPage(g, cr, sudokus, 4, FLetters);
}

void TDlgDrucken::Prepare(TSizeIndex sizeIndex, int level, bool letters, const TSudokuFeld *feld)
{
    TPrinter &printer = Printer();
    // The printer list is rebuilt on every call from the device list, with each entry's index as
    // its data, and the current printer is selected.
    CBDrucker->Items().Clear();
    const TPrinterList &list = printer.DeviceList();
    for (size_t i = 0; i < list.size(); ++i)
        CBDrucker->Items().Add(QString::fromStdString(list[i].first), static_cast<int>(i));
    CBDrucker->SetItemIndex(printer.CurrentIndex());

    FFeld = feld;
    // An out-of-range size or level falls back to 0 instead of failing.
    FSizeIndex = sizeIndex < SizeCount ? sizeIndex : 0;
    FLevel = level >= 0 && level < LevelCount ? level : 0;
    FLetters = letters;
    CBGroesse->SelectByData(FSizeIndex);
    CBArt->SetItemIndex(FLevel);
    if (letters)
        RBChars->setChecked(true);
    else
        RBDigits->setChecked(true);
    // CBArt is repainted so its texts follow the new FSizeIndex.
    CBArt->update();
}

bool TDlgDrucken::Execute(TSizeIndex sizeIndex, int level, bool letters, const TSudokuFeld *feld)
{
    // An error while preparing, for example while reading the printer list, is shown, and the
    // dialog is not opened.
    try {
        Prepare(sizeIndex, level, letters, feld);
    } catch (const std::exception &e) {
        ShowError(QString::fromUtf8(e.what()));
        return false;
    }
    PositionDialog(this, poScreenCenter);
    // BtnOKClick ends with done(mrOk) on every path, so true also follows a failed job or a
    // cancelled PDF choice.
    return exec() == mrOk;
}

void TDlgDrucken::ImgSpeedBtn1Click()
{
    try {
        TPrinter &printer = Printer();
        // The setup works on the printer chosen in the list.
        const int index = CBDrucker->ItemIndex();
        // The printer is switched only when the list shows another one, so the current printer
        // keeps its settings.
        if (index >= 0 && index != printer.CurrentIndex())
            printer.SelectIndex(index);
        TKvlPrinterSetup setup(this);
        setup.SetPdfSuggestion(DefaultPdfFileName(
            QString::fromStdString(AppFolders().SudokusFolder), QDateTime::currentDateTime()));
        if (setup.Execute(printer)) {
            // A printer added by the setup is listed too.
            if (CBDrucker->Items().Count() != static_cast<int>(printer.DeviceList().size())) {
                CBDrucker->Items().Clear();
                const TPrinterList &list = printer.DeviceList();
                for (size_t i = 0; i < list.size(); ++i)
                    CBDrucker->Items().Add(QString::fromStdString(list[i].first),
                                           static_cast<int>(i));
            }
            CBDrucker->SetItemIndex(printer.CurrentIndex());
            // The PDF file named there is what the file dialog suggests.
            FPdfSuggestion = setup.PdfFile();
        }
    } catch (const std::exception &e) {
        ShowError(QString::fromUtf8(e.what()));
    }
}

void TDlgDrucken::CBAktSudokuClick()
{
    // When the current sudoku is printed, its own size and level are used (see BtnOKClick), so
    // size and level cannot be chosen.
    PnTypeLevel->SetEnabled(!CBAktSudoku->isChecked());
}

void TDlgDrucken::CBGroesseChange()
{
    FSizeIndex = static_cast<TSizeIndex>(CBGroesse->SelectedData());
    CBArt->update();
    // Size index 2 does not allow four puzzles per page. A checked "4" moves to "2", and choosing
    // another size enables "4" again without checking it.
    if (FSizeIndex == 2) {
        if (RBSudoku4->isChecked())
            RBSudoku2->setChecked(true);
        RBSudoku4->setEnabled(false);
    } else {
        RBSudoku4->setEnabled(true);
    }
}

void TDlgDrucken::CBEindeutigClick()
{
    // Only the level texts depend on this box, and they are computed at paint time.
    CBArt->update();
}

void TDlgDrucken::SetUnique(bool unique)
{
    CBEindeutig->setChecked(unique);
    CBArt->update();
}

void TDlgDrucken::CBVarianteChange()
{
    CBArt->update();
}

void TDlgDrucken::SetVariant(TVariant variant)
{
    // Selecting by index works because each variant's index equals its data.
    CBVariante->SetItemIndex(static_cast<int>(variant));
    CBArt->update();
}

TVariant TDlgDrucken::Variant() const
{
    const int v = CBVariante->SelectedData();
    // No selection, an out-of-range value or 0 all give Classic.
    return v > 0 && v < VariantCount ? static_cast<TVariant>(v) : TVariant::Classic;
}

void TDlgDrucken::BtnHelpClick()
{
    // Without a help hook, "Hilfe" and F1 do nothing.
    if (FHelpHook)
        FHelpHook(DruckenHelpContext);
}

void TDlgDrucken::keyPressEvent(QKeyEvent *event)
{
    // Only F1 without modifiers is taken here. Escape, Enter and the rest go to QDialog.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        BtnHelpClick();
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TDlgDrucken::ShowError(const QString &message)
{
    // A set error hook replaces the message box completely.
    if (FErrorHook) {
        FErrorHook(message);
        return;
    }
    // Before exec, during Execute, the dialog is not yet visible, so the message is shown over its
    // parent instead.
    QMessageBox::critical(isVisible() ? this : parentWidget(), QString::fromStdString(AppTitle),
                          message);
}

std::optional<TPdfFiles> TDlgDrucken::ChoosePdfFiles(bool solutions)
{
    const QString folder = QString::fromStdString(AppFolders().SudokusFolder);
    QFileDialog dialog(this, QStringLiteral("Sudokus als PDF-Datei speichern"));
    PrepareFileDialog(dialog, QStringLiteral("&Speichern"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("PDF-Dateien (*.pdf)"));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    // The question before replacing a file is ours: it also names the
    // solutions file beside it.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // A file named in the printer setup is suggested once. std::exchange empties it, so the next
    // job falls back to the default name.
    dialog.selectFile(FPdfSuggestion.isEmpty()
                          ? DefaultPdfFileName(folder, QDateTime::currentDateTime())
                          : std::exchange(FPdfSuggestion, QString()));
    // The file dialog reopens after the replacement question is declined. Cancel, or no file
    // chosen, ends the loop with nullopt.
    while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        TPdfFiles files;
        files.Puzzles = dialog.selectedFiles().first();
        files.Solutions = SolutionsFileName(files.Puzzles);
        QStringList existing;
        if (QFileInfo::exists(files.Puzzles))
            existing << QFileInfo(files.Puzzles).fileName();
        // The solutions file counts only when solutions are printed, so a file that would not be
        // written is never named in the question.
        if (solutions && QFileInfo::exists(files.Solutions))
            existing << QFileInfo(files.Solutions).fileName();
        if (existing.isEmpty() || ConfirmReplace(existing))
            return files;
    }
    return std::nullopt;
}

bool TDlgDrucken::ConfirmReplace(const QStringList &fileNames)
{
    TExtDialog question(this);
    question.SetTitle(QStringLiteral("Drucken ..."));
    question.SetDialogType(mtConfirmation);
    question.SetBtnSystem({mbYes, mbNo});
    // The second button, "No", is the default, so Enter keeps the existing files.
    question.SetBtnDefault(2);
    QStringList lines;
    for (const QString &name : fileNames)
        lines << QStringLiteral("Die Datei \u201e%1\u201c gibt es schon.").arg(name);
    // The question is singular or plural, depending on how many files already exist.
    lines << (fileNames.size() == 1 ? QStringLiteral("Soll sie ersetzt werden?")
                                    : QStringLiteral("Sollen sie ersetzt werden?"));
    question.SetInfo(lines);
    return question.Execute() == mrYes;
}

TTakeForPrint TDlgDrucken::UniqueTake() const
{
    // A set take is used as it is. Otherwise the take reads the unique pool at call time and
    // throws EPrinter if it is not loaded.
    if (FTakeUniqueForPrint)
        return FTakeUniqueForPrint;
    return [](TSizeIndex size, int level) -> std::unique_ptr<TSudokuFeld> {
        if (!UniquePool)
            throw EPrinter("Der Sudoku-Vorrat ist nicht geladen");
        return UniquePool->TakeForPrint(size, level);
    };
}

void TDlgDrucken::BtnOKClick()
{
    try {
        TPrinter &printer = Printer();
        // Another printer starts from its default settings; the same one
        // keeps what the setup dialog made of it.
        const int index = CBDrucker->ItemIndex();
        if (index != printer.CurrentIndex())
            printer.SelectIndex(index);

        // A job that could not store its puzzles asks for no file either.
        CheckPrintedFolder(AppFolders().PrintedFolder);
        std::optional<TPdfFiles> files;
        if (printer.CurrentIsPdf()) {
            files = FPdfFileChooser ? FPdfFileChooser(CBLoesungen->isChecked())
                                    : ChoosePdfFiles(CBLoesungen->isChecked());
            // No file chosen means the job is dropped. The dialog still closes with mrOk and
            // prints nothing.
            if (!files) {
                done(mrOk);
                return;
            }
        }

        // One, two or four puzzles per page. Four is the remaining case when neither of the first
        // two buttons is checked.
        FPerPage = RBSudoku1->isChecked() ? 1 : RBSudoku2->isChecked() ? 2 : 4;
        FLetters = !RBDigits->isChecked();
        TPrintOptions options;
        options.PerPage = FPerPage;
        options.Letters = FLetters;
        options.Solutions = CBLoesungen->isChecked();
        // The current sudoku is printed only if it is checked and a board was passed to Prepare.
        // Otherwise size and level come from the lists, with level 0 when nothing is selected.
        if (CBAktSudoku->isChecked() && FFeld) {
            options.Current = FFeld;
            options.Level = FLevel;
        } else {
            options.SizeIndex = FSizeIndex;
            options.Level = CBArt->ItemIndex() >= 0 ? CBArt->ItemIndex() : 0;
        }
        options.Unique = CBEindeutig->isChecked();
        // Order of choice: the unique take when checked, or FTakeForPrint; a variant replaces
        // either and forces Unique; if nothing is set, the general pool.
        TTakeForPrint take = options.Unique ? UniqueTake() : FTakeForPrint;
        if (const TVariant variant = Variant(); variant != TVariant::Classic) {
            // Variants have one solution: their squares say their level.
            options.Unique = true;
            take = [this, variant](TSizeIndex size, int level) -> std::unique_ptr<TSudokuFeld> {
                if (FTakeVariantForPrint)
                    return FTakeVariantForPrint(variant, size, level);
                TSudokuPool *pool = VariantPool(variant);
                if (!pool)
                    throw EPrinter("Der Sudoku-Vorrat ist nicht geladen");
                return pool->TakeForPrint(size, level);
            };
        }
        if (!take) {
            take = [](TSizeIndex size, int level) -> std::unique_ptr<TSudokuFeld> {
                if (!Pool)
                    throw EPrinter("Der Sudoku-Vorrat ist nicht geladen");
                return Pool->TakeForPrint(size, level);
            };
        }
        // A take may generate on the spot: away from the window thread,
        // which goes on painting.
        const TTakeForPrint direct = std::move(take);
        // The chosen take is moved into a closure held by value, so it lives as long as the
        // wrapper. Each call runs it through RunOffWindowThread and hands back the board it
        // produced.
        take = [direct](TSizeIndex size, int level) {
            std::unique_ptr<TSudokuFeld> taken;
            RunOffWindowThread([&] { taken = direct(size, level); });
            return taken;
        };
        // Lasts until the job returns or throws, and ends before any error is shown.
        TWaitCursor wait;
        RunPrintJob(printer, options, take, files ? &*files : nullptr);
    } catch (const std::exception &e) {
        ShowError(QString::fromUtf8(e.what()));
    }
    // Reached after success and after a shown error alike, so OK always closes the dialog with
    // mrOk.
    done(mrOk);
}
