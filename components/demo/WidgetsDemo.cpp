// SPDX-License-Identifier: GPL-3.0-or-later
// qrt1-widgets-demo: every component of the library in one window.
// "qrt1-widgets-demo --grab DIR" saves pictures of the window, a message
// dialog and the status window to DIR and ends.
#include "DataComboBox.h"
#include "ExtDlg.h"
#include "ImageButtons.h"
#include "KvlPanel.h"
#include "Status.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>

namespace
{
// Builds every demo widget as a child of Form, so deleting Form deletes all of them.
QWidget *MakeDemoWindow()
{
    auto *form = new QWidget;
    form->setWindowTitle(QStringLiteral("Komponenten"));
    QFont f(QStringLiteral("MS Sans Serif"));
    f.setPixelSize(11);
    form->setFont(f);
    form->resize(760, 560);

    // The main window's right panel: a panel with a group box inside.
    auto *pn = new TKvlPanel(form);
    // Without an outer bevel this panel draws nothing around its controls.
    pn->setGeometry(8, 8, 193, 300);
    pn->SetBevelOuter(bvNone);
    auto *lb = new QLabel(QStringLiteral("Größe des Sudoku: "), pn);
    lb->move(8, 12);
    auto *cb = new TDataComboBox(pn);
    cb->setGeometry(104, 8, 81, 21);
    cb->Items().Add(QStringLiteral("9 x 9"), 0);
    cb->Items().Add(QStringLiteral("12 x 12"), 1);
    cb->Items().Add(QStringLiteral("16 x 16"), 2);
    cb->SelectByData(1);
    auto *eingabe = new TImgSpeedBtn(pn);
    eingabe->setGeometry(8, 36, 85, 25);
    eingabe->SetCaption(QStringLiteral("Eingabe"));
    eingabe->SetDefaultImages(true);
    eingabe->SetEnabledIndex(15);
    eingabe->SetGroupIndex(1);
    eingabe->SetAllowAllUp(true);
    eingabe->SetDown(true);
    auto *loesen = new TImgButton(pn);
    loesen->setGeometry(100, 36, 85, 25);
    loesen->setText(QStringLiteral("Lösen"));
    loesen->SetDefaultImages(true);
    loesen->SetEnabledIndex(20);
    auto *gb = new TKvlGroupBox(QStringLiteral("Vorgaben:"), pn);
    gb->setGeometry(8, 72, 177, 121);
    // Five levels; the loop checks the second one.
    const char *levels[] = {"36 Felder (Sehr leicht)", "30 Felder (Leicht)", "27 Felder (Mittel)",
                            "24 Felder (Schwer)", "21 Felder (Sehr schwer)"};
    for (int i = 0; i < 5; ++i) {
        auto *rb = new QRadioButton(QString::fromUtf8(levels[i]), gb);
        // Radio buttons are 20 pixels apart from y = 16: 16, 36, 56, 76 and 96, and the last one
        // ends at 113, inside the box's 121 pixels.
        rb->setGeometry(8, 16 + 20 * i, 153, 17);
        rb->setChecked(i == 1);
    }
    // Two columns at x 8 and 100 and rows 32 pixels apart from y 200; the last row ends at 289,
    // inside the 300-pixel panel.
    const struct {
        const char *caption;
        int picture;
        int x, y;
    } buttons[] = {{"Erzeugen", 14, 8, 200},  {"Neustart", 38, 100, 200},
                   {"Rückgänig", 38, 8, 232}, {"Spingsen", 16, 100, 232},
                   {"Merken", 36, 8, 264},    {"Zurück", 10, 100, 264}};
    for (const auto &b : buttons) {
        auto *btn = new TImgButton(pn);
        btn->setGeometry(b.x, b.y, 85, 25);
        btn->setText(QString::fromUtf8(b.caption));
        btn->SetDefaultImages(true);
        btn->SetEnabledIndex(b.picture);
    }

    // The same panel logically disabled, with one button enabled again.
    auto *pn2 = new TKvlPanel(form);
    pn2->setGeometry(208, 8, 193, 300);
    pn2->SetCaption(QStringLiteral("Gesperrt"));
    pn2->SetBevelInner(bvLowered);
    auto *gb2 = new TKvlGroupBox(QStringLiteral("Vorgaben:"), pn2);
    gb2->setGeometry(8, 8, 177, 60);
    auto *rb2 = new QRadioButton(QStringLiteral("30 Felder (Leicht)"), gb2);
    rb2->setGeometry(8, 16, 153, 17);
    auto *cb2 = new TDataComboBox(pn2);
    cb2->setGeometry(8, 76, 81, 21);
    cb2->Items().Add(QStringLiteral("9 x 9"), 0);
    cb2->SelectByData(0);
    auto *d1 = new TImgButton(bkOK, pn2);
    d1->setGeometry(8, 104, 85, 25);
    auto *d2 = new TImgButton(pn2);
    d2->setGeometry(100, 104, 85, 25);
    d2->setText(QStringLiteral("Drucken ..."));
    d2->SetDefaultImages(true);
    d2->SetEnabledIndex(26);
    auto *d3 = new TImgSpeedBtn(pn2);
    d3->setGeometry(8, 136, 25, 25);
    d3->SetKind(bkPrntChoise);
    auto *again = new TImgButton(pn2);
    again->setGeometry(100, 136, 85, 25);
    again->setText(QStringLiteral("Aktiv"));
    again->SetDefaultImages(true);
    again->SetEnabledIndex(0);
    // The handler must be connected before SetEnabled(false): OnChange comes after the panel has
    // set its controls, so this setEnabled(true) is the last word and Aktiv stays usable.
    QObject::connect(pn2, &TKvlPanel::OnChange, [pn2, again] {
        if (!pn2->Enabled())
            again->setEnabled(true);
    });
    pn2->SetEnabled(false);

    // Notes legend: top edge only, two bevels deep.
    auto *legend = new TKvlPanel(form);
    legend->setGeometry(208, 316, 185, 73);
    // Only the top edge gets the two bevels, raised inside lowered.
    legend->SetBevelEdges(beTop);
    legend->SetBevelInner(bvRaised);
    legend->SetBevelOuter(bvLowered);
    auto *l3 = new QLabel(QStringLiteral("Bei Eingabe der Notizen:"), legend);
    l3->move(8, 8);
    auto *l4 = new QLabel(QStringLiteral("10 = 'J'   11 = 'K'   12 = 'L'"), legend);
    l4->move(8, 24);

    // Speed buttons: flat, latched, disabled.
    int x = 8;
    // Four consecutive kinds from bkArrowUp in group 2, 28 pixels apart (x = 8, 36, 64, 92); odd
    // ones are flat, the second is latched down and the fourth is disabled.
    for (int i = 0; i < 4; ++i) {
        auto *sb = new TImgSpeedBtn(form);
        sb->setGeometry(x, 316, 25, 25);
        sb->SetKind(static_cast<TImgButtonKind>(bkArrowUp + i));
        sb->SetGroupIndex(2);
        sb->SetFlat(i % 2 == 1);
        if (i == 1)
            sb->SetDown(true);
        if (i == 3)
            sb->setEnabled(false);
        x += 28;
    }

    // All 42 pictures, enabled and disabled, with their kind captions.
    auto *strips = new QLabel(form);
    const int cols = 6;
    // Six columns of 58 x 44 cells and seven rows give a 348 x 308 sheet, with room for 42 cells.
    QPixmap sheet(cols * 58, 7 * 44);
    sheet.fill(form->palette().color(QPalette::Window));
    {
        QPainter p(&sheet);
        p.setFont(f);
        for (int k = 1; k < ImgButtonKindCount; ++k) {
            // Kind k goes to cell k - 1: k = 8 lands in column 1, row 1, at (58, 44), with its
            // enabled picture at +4, its disabled one at +26 and its number on a 16-pixel strip
            // from +24.
            const int cx = ((k - 1) % cols) * 58, cy = ((k - 1) / cols) * 44;
            p.drawPixmap(cx + 4, cy + 4, DefaultEnabledImages().Picture(k - 1));
            p.drawPixmap(cx + 26, cy + 4, DefaultDisabledImages().Picture(k - 1));
            p.drawText(QRect(cx, cy + 24, 58, 16), Qt::AlignHCenter | Qt::TextShowMnemonic,
                       QString::number(k));
        }
    }
    strips->setPixmap(sheet);
    strips->setGeometry(408, 8, sheet.width(), sheet.height());

    // Kind buttons in the three layouts.
    const TImgButtonKind kinds[] = {bkOK,   bkCancel, bkYes,     bkNo,
                                    bkHelp, bkClose,  bkPrinter, bkFileOpen};
    for (int i = 0; i < 8; ++i) {
        auto *b = new TImgButton(kinds[i], form);
        // Three buttons per row, 110 pixels apart, rows 32 apart: i = 7 lands in column 1, row 2,
        // at (518, 384).
        b->setGeometry(408 + (i % 3) * 110, 320 + (i / 3) * 32, 105, 25);
    }
    auto *top = new TImgButton(bkFileSave, form);
    top->SetLayout(blGlyphTop);
    // The picture above the caption needs a 45-pixel height instead of 25.
    top->setGeometry(8, 400, 105, 45);
    auto *right = new TImgButton(bkUndo, form);
    right->SetLayout(blGlyphRight);
    right->setGeometry(120, 400, 105, 25);
    auto *off = new TImgButton(bkCancel, form);
    off->setEnabled(false);
    off->setGeometry(120, 432, 105, 25);
    return form;
}

// The dialog is only configured here; its window is built when it is grabbed or executed.
TExtDialog *MakeDemoDialog(QWidget *owner)
{
    auto *dlg = new TExtDialog(owner);
    dlg->SetTitle(QStringLiteral("Neues Sudoku?"));
    dlg->SetDialogType(mtConfirmation);
    dlg->SetInfo({QStringLiteral("Wollen Sie das aktuelle Sudoku verwerfen"),
                  QStringLiteral("oder soll es gespeichert werden?")});
    dlg->SetBtnSystem({});
    dlg->AddDlgButton(QStringLiteral("&Speichern")).EnabledIndex = 36;
    dlg->AddDlgButton(QStringLiteral("&Verwerfen")).EnabledIndex = 13;
    dlg->AddDlgButton(QStringLiteral("&Abbrechen")).EnabledIndex = 1;
    dlg->SetBtnSystem({});
    return dlg;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QWidget *form = MakeDemoWindow();
    TFrmStatus status;
    TExtDialog *question = MakeDemoDialog(form);
    const QStringList args = app.arguments();
    // --grab counts only when a directory follows it; otherwise the demo runs interactively.
    const int grab = args.indexOf(QStringLiteral("--grab"));
    if (grab >= 0 && grab + 1 < args.size()) {
        const QDir dir(args[grab + 1]);
        // The window is shown before grabbing so that it is laid out and painted.
        form->show();
        {
            form->grab().save(dir.filePath(QStringLiteral("components.png")));
            // The dialogs are built and grabbed, never executed, so the --grab run needs no input
            // from the user.
            question->CreateDialogWindow(question->PreparedText())
                ->grab()
                .save(dir.filePath(QStringLiteral("dialog-neues-sudoku.png")));
            TExtDialog msg(form);
            msg.SetTitle(QStringLiteral("Keine Lösung!"));
            msg.SetDialogType(mtWarning);
            msg.SetBtnSystem({mbYes, mbNo});
            msg.SetInfo({QStringLiteral("Mit den angegebenen Werten"),
                         QStringLiteral("ist keine Lösung des Sudokus möglich!"), QString(),
                         QStringLiteral("Soll die Eingabe dennoch beendet werden?")});
            msg.CreateDialogWindow(msg.PreparedText())
                ->grab()
                .save(dir.filePath(QStringLiteral("dialog-keine-loesung.png")));
            TExtDialog ok(form);
            ok.SetTitle(QStringLiteral("Fehler!"));
            ok.SetDialogType(mtError);
            ok.SetInfo({QStringLiteral("Das Sudoku ist leider falsch!")});
            ok.CreateDialogWindow(ok.PreparedText())
                ->grab()
                .save(dir.filePath(QStringLiteral("dialog-fehler.png")));
            // ShowStatus draws before returning, so the grab below already holds the message.
            status.ShowStatus(QStringLiteral("Gewünschtes Sudoku wird erzeugt ..."));
            status.grab().save(dir.filePath(QStringLiteral("status.png")));
        } // the dialogs above belong to Form
        // Deleting Form also takes its child dialogs; the status window is a local and goes at
        // return.
        delete form;
        return 0;
    }
    form->show();
    // The confirmation dialog runs once before the main event loop; its answer is not used.
    const int r = question->Execute();
    Q_UNUSED(r);
    const int code = app.exec();
    delete form;
    return code;
}
