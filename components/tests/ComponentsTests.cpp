// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the component library on the offscreen platform.
#include "DataComboBox.h"
#include "ExtDlg.h"
#include "ImageButtons.h"
#include "KvlPanel.h"
#include "Placement.h"
#include "Status.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

// ------------------------------------------------------------- panels

struct PanelFixture : ::testing::Test {
    // Every widget below is parented into this form, so destroying the form at the end of each
    // test deletes them all. The raw pointer members need no cleanup of their own. Members
    // initialise in declaration order, so the form exists before the first child takes its
    // address.
    QWidget form;
    TKvlPanel *panel = new TKvlPanel(&form);
    QCheckBox *a = new QCheckBox("a", panel);
    QCheckBox *b = new QCheckBox("b", panel);
    // A non-panel container sits between the panel and the label below it. This checks that the
    // disable walk reaches grandchildren through ordinary widgets, not only direct children.
    QWidget *plain = new QWidget(panel); // a plain container inside
    QLabel *deep = new QLabel("deep", plain);
    // A nested container of the panel's own family. The expectations show that containers keep
    // Qt's isEnabled true and track their state in Enabled() instead.
    TKvlGroupBox *box = new TKvlGroupBox("Vorgaben:", panel);
    QCheckBox *inBox = new QCheckBox("c", box);
};

// Disabling the panel clears Enabled() on both containers but leaves them usable for Qt. Every
// leaf control, at any depth, is really disabled. Each container emits OnChange exactly once for
// the real change.
TEST_F(PanelFixture, DisablingWalksAllControlsAndKeepsContainersUsable)
{
    // Separate spies show that the nested box raises its own OnChange during the panel's walk, not
    // only the panel.
    QSignalSpy panelChanged(panel, &TKvlPanel::OnChange);
    QSignalSpy boxChanged(box, &TKvlGroupBox::OnChange);
    panel->SetEnabled(false);
    EXPECT_FALSE(panel->Enabled());
    EXPECT_TRUE(panel->isEnabled()); // still usable for Qt
    EXPECT_FALSE(a->isEnabled());
    EXPECT_FALSE(b->isEnabled());
    EXPECT_FALSE(deep->isEnabled());
    EXPECT_FALSE(box->Enabled());
    EXPECT_TRUE(box->isEnabled());
    EXPECT_FALSE(inBox->isEnabled());
    EXPECT_EQ(panelChanged.count(), 1);
    EXPECT_EQ(boxChanged.count(), 1);

    // A repeated SetEnabled with the current value is a no-op, so the count stays at 1.
    panel->SetEnabled(false); // same value: nothing
    EXPECT_EQ(panelChanged.count(), 1);

    // b is disabled directly before the panel is re-enabled. SetEnabled(true) still enables b, so
    // the panel does not remember which children were off before.
    b->setEnabled(false); // disabled for another reason
    panel->SetEnabled(true);
    EXPECT_TRUE(a->isEnabled());
    EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(deep->isEnabled());
    EXPECT_TRUE(inBox->isEnabled());
    // Two emissions for the box: one for the disable walk, one for the enable walk.
    EXPECT_EQ(boxChanged.count(), 2);
}

// OnChange is emitted only after the children have been switched. A handler can therefore
// re-enable a single control and keep it enabled, while its siblings and the nested box's child
// stay disabled.
TEST_F(PanelFixture, OnChangeHandlerCanReEnableOneChild)
{
    QObject::connect(panel, &TKvlPanel::OnChange, [this] {
        if (!panel->Enabled())
            b->setEnabled(true);
    });
    panel->SetEnabled(false);
    EXPECT_FALSE(a->isEnabled());
    EXPECT_TRUE(b->isEnabled());
    EXPECT_FALSE(inBox->isEnabled());
}

// The nested box emits OnChange only after its own child has been disabled, so a handler sees the
// finished state.
TEST_F(PanelFixture, NestedContainerFiresChangeAfterItsChildren)
{
    bool childDisabledAtSignal = false;
    QObject::connect(box, &TKvlGroupBox::OnChange,
                     [&] { childDisabledAtSignal = !inBox->isEnabled(); });
    panel->SetEnabled(false);
    EXPECT_TRUE(childDisabledAtSignal);
}

// Worked numbers for 185 x 73. The default single raised outer bevel insets each side by 1, giving
// 183 x 71. Top-only edges with two bevels inset only the top, by 2, giving (0, 2, 185, 71). An
// indent of 3 then shrinks every side: x 3, y 2 + 3 = 5, width 185 - 6 = 179, height 71 - 6 = 65.
TEST(KvlPanel, BevelEdgesAndClientIndentSetTheClientArea)
{
    TKvlPanel p;
    p.resize(185, 73);
    EXPECT_EQ(p.ClientArea(), QRect(1, 1, 183, 71)); // one raised outer bevel
    p.SetBevelEdges(beTop);
    p.SetBevelInner(bvRaised);
    p.SetBevelOuter(bvLowered);
    EXPECT_EQ(p.ClientArea(), QRect(0, 2, 185, 71)); // top only, two deep
    p.SetClientIndent(3);
    EXPECT_EQ(p.ClientArea(), QRect(3, 5, 179, 65));

    // Only the top edge is drawn: the bottom row keeps the panel colour.
    p.SetClientIndent(0);
    // The rendered image is sampled at single pixels. Row 72 (the bottom) and column 0 (the left
    // edge) keep the face colour. Rows 0 and 1 at the top are the two bevel lines, and row 2 is
    // face again.
    const QImage img = p.grab().toImage();
    const QColor face = p.Color();
    EXPECT_EQ(img.pixelColor(90, 72), face);
    EXPECT_EQ(img.pixelColor(0, 40), face);
    EXPECT_NE(img.pixelColor(90, 0), face);
    EXPECT_NE(img.pixelColor(90, 1), face);
    EXPECT_EQ(img.pixelColor(90, 2), face);
}

// -------------------------------------------------------- combo boxes

TEST(DataComboBox, SelectByDataSelectsWithoutChangeSignal)
{
    // Each item carries an integer beside its caption, and selection can be driven through that
    // integer.
    TDataComboBox cb;
    cb.Items().Add("9 x 9", 0);
    cb.Items().Add("12 x 12", 1);
    cb.Items().Add("16 x 16", 2);
    QSignalSpy changed(&cb, &QComboBox::currentIndexChanged);
    QSignalSpy onChange(&cb, &TMyComboBox::OnChange);
    // Selecting by data is programmatic. The spies at the end expect neither QComboBox's
    // currentIndexChanged nor OnChange to fire, for a hit or for a miss.
    cb.SelectByData(2);
    EXPECT_EQ(cb.currentIndex(), 2);
    EXPECT_EQ(cb.SelectedData(), 2);
    EXPECT_EQ(cb.Text(), "16 x 16");
    // Data that no item carries clears the selection: index -1, SelectedData 0 and empty Text.
    cb.SelectByData(7);
    EXPECT_EQ(cb.currentIndex(), -1);
    EXPECT_EQ(cb.SelectedData(), 0);
    EXPECT_EQ(cb.Text(), "");
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(onChange.count(), 0);
}

TEST(DataComboBox, ItemDataAndListErrors)
{
    TDataComboBox cb;
    cb.Items().Add("a", -1);
    // Inserting at 0 shifts "a" to index 1, and each item's data moves with it.
    cb.Items().Insert(0, "b", 42);
    EXPECT_EQ(cb.Items().Objects(1), -1);
    EXPECT_EQ(cb.Items().Objects(0), 42);
    // With two items, index 2 is one past the end and throws EListError. Its message carries the
    // offending index.
    try {
        cb.Items().Objects(2);
        FAIL() << "no error";
    } catch (const EListError &e) {
        EXPECT_EQ(e.Message(), "Listenindex überschreitet das Maximum (2)");
    }
    EXPECT_THROW(cb.Items().Objects(-1), EListError);
    try {
        // An insert position past Count (5 with two items) throws EOutOfResources, not EListError.
        cb.Items().Insert(5, "c");
        FAIL() << "no error";
    } catch (const EOutOfResources &e) {
        EXPECT_EQ(e.Message(), "Zeile kann nicht eingefügt werden");
    }
    // Once the Qt item limit equals the current count, Add throws EOutOfResources and the list is
    // left unchanged at 2 items.
    cb.setMaxCount(2);
    EXPECT_THROW(cb.Items().Add("d"), EOutOfResources);
    EXPECT_EQ(cb.Items().Count(), 2);
}

// The combo itself is 80 wide. DropDownWidth starts at 0, and a value of 250 makes the popup list
// at least 250 wide.
TEST(MyComboBox, DropDownWidthKeepsTheValueAndWidensTheList)
{
    TMyComboBox cb;
    cb.resize(80, 22);
    cb.Items().Add("eins", 1);
    EXPECT_EQ(cb.DropDownWidth(), 0);
    // A negative width is stored as given. When the popup opens it acts like 0, so the view gets
    // no minimum width.
    cb.SetDropDownWidth(-5); // kept as set; counts as 0 when dropping down
    EXPECT_EQ(cb.DropDownWidth(), -5);
    // The widget is shown first so that showPopup opens a real popup whose view has a size.
    cb.show();
    cb.showPopup();
    EXPECT_EQ(cb.view()->minimumWidth(), 0);
    cb.hidePopup();
    cb.SetDropDownWidth(250);
    cb.showPopup();
    EXPECT_GE(cb.view()->width(), 250);
    cb.hidePopup();
}

TEST(MyComboBox, TextWriteSelectsOrEdits)
{
    // With the default editable style, SetText selects the item whose caption matches ("zwei"
    // gives index 1). Any other text clears the selection but stays as the edit text, and
    // SelectedData then reads 0.
    TMyComboBox cb; // csDropDown
    cb.Items().Add("eins", 1);
    cb.Items().Add("zwei", 2);
    cb.SetText("zwei");
    EXPECT_EQ(cb.currentIndex(), 1);
    cb.SetText("drei");
    EXPECT_EQ(cb.currentIndex(), -1);
    EXPECT_EQ(cb.Text(), "drei");
    EXPECT_EQ(cb.SelectedData(), 0);

    // In the data combo's list style there is no edit text. A caption that matches no item leaves
    // index -1 and an empty Text.
    TDataComboBox list; // csDropDownList: unknown text selects nothing
    list.Items().Add("eins", 1);
    list.SetText("eins");
    EXPECT_EQ(list.SelectedData(), 1);
    list.SetText("drei");
    EXPECT_EQ(list.currentIndex(), -1);
    EXPECT_EQ(list.Text(), "");
}

// ------------------------------------------------------- image buttons

TEST(ImgButton, KindPresetsAndReadingBackCustom)
{
    // One row per preset: expected caption, modal result, and whether the preset makes the button
    // the default or the cancel button.
    struct Case {
        TImgButtonKind kind;
        const char *caption;
        int result;
        bool def, cancel;
    };
    const Case cases[] = {
        {bkOK, "OK", 1, true, false},
        {bkCancel, "Abbrechen", 2, false, true},
        {bkYes, "&Ja", 6, true, false},
        {bkNo, "&Nein", 7, false, true},
        {bkAbort, "Abbrechen", 3, false, false},
        {bkClose, "S&chließen", 12, false, false},
        {bkErase, "&Löschen", 15, false, false},
        {bkFileOpen, "Ö&ffnen... ", 36, false, false},
        {bkPaste, "E&infügen", 42, false, false},
    };
    // A fresh button per row, so no state from an earlier preset leaks into the next.
    for (const Case &c : cases) {
        TImgButton b;
        b.SetKind(c.kind);
        EXPECT_EQ(b.text(), QString::fromUtf8(c.caption)) << c.kind;
        EXPECT_EQ(b.ModalResult(), c.result) << c.kind;
        EXPECT_EQ(b.Default(), c.def) << c.kind;
        EXPECT_EQ(b.Cancel(), c.cancel) << c.kind;
        EXPECT_EQ(b.Kind(), c.kind);
        // Every preset uses the 18 x 18 built-in pictures.
        EXPECT_EQ(b.GlyphSize(), QSize(18, 18));
    }
    // Changing the modal result of a preset button turns Kind into bkCustom, but the preset's
    // picture stays.
    TImgButton b(bkYes);
    b.SetModalResult(mrNo);
    EXPECT_EQ(b.Kind(), bkCustom);
    EXPECT_FALSE(b.CurrentPicture().IsEmpty()); // keeps its picture

    TImgButton c(bkCancel);
    // Choosing an own picture index also ends the preset, as changing the modal result does.
    c.SetEnabledIndex(3); // own picture: no preset any more
    EXPECT_EQ(c.Kind(), bkCustom);
}

// Every preset: caption character by character and dialog result.
TEST(ImgButton, AllFortyTwoKindsCarryTheirCaptionAndResult)
{
    // Row k - 1 describes kind k, for kinds 1 to 42. Rows with an empty caption expect SetKind to
    // clear the text.
    const struct {
        const char *caption;
        int result;
    } table[] = {
        {"OK", 1},
        {"Abbrechen", 2},
        {"&Hilfe", 11},
        {"&Ja", 6},
        {"&Nein", 7},
        {"S&chließen", 12},
        {"Abbrechen", 3},
        {"&Wiederholen", 4},
        {"&Ignorieren", 5},
        {"&Alle", 8},
        {"&Zurück", 13},
        {"&Beenden", 14},
        {"&Entfernen", 15},
        {"&Löschen", 15},
        {"&Neu", 16},
        {"&Bearbeiten", 17},
        {"&Infos", 18},
        {"&Hilfe", 11},
        {"&Farbe", 19},
        {"&Infos", 20},
        {"", 21},
        {"", 22},
        {"", 23},
        {"", 24},
        {"", 25},
        {"", 26},
        {"&Drucken", 27},
        {"Drucker &auswählen", 28},
        {"Drucker &einrichten", 29},
        {"Druck &starten", 30},
        {"&Optionen", 31},
        {"&Schrift auswählen", 32},
        {"", 33},
        {"", 34},
        {"&Neu", 35},
        {"Ö&ffnen... ", 36},
        {"&Speichern", 37},
        {"Speichern &unter...", 38},
        {"&Rückgängig", 39},
        {"&Ausschneiden", 40},
        {"&Kopieren", 41},
        {"E&infügen", 42},
    };
    // Ties the table length to the loop bound below at compile time.
    static_assert(std::size(table) == 42);
    for (int k = 1; k <= 42; ++k) {
        const auto kind = TImgButtonKind(k);
        TImgButton b;
        // A caption set beforehand shows that SetKind overwrites existing text, even with an empty
        // caption.
        b.setText("alt");
        b.SetKind(kind);
        EXPECT_EQ(b.text(), QString::fromUtf8(table[k - 1].caption)) << k;
        EXPECT_EQ(b.ModalResult(), table[k - 1].result) << k;
        // Among all 42 kinds, only bkOK and bkYes make the button the default. Only bkCancel and
        // bkNo make it the cancel button.
        EXPECT_EQ(b.Default(), kind == bkOK || kind == bkYes) << k;
        EXPECT_EQ(b.Cancel(), kind == bkCancel || kind == bkNo) << k;
        EXPECT_EQ(b.Kind(), kind) << k;
        // Kind k shows picture k - 1 of the built-in strip.
        EXPECT_EQ(b.CurrentPicture().Index, k - 1) << k;
    }
}

// With the built-in lists, setting the enabled index also sets the disabled index (37 here). The
// enabled state takes the picture from the enabled strip, the disabled state from the disabled
// strip at the same index, without embossing.
TEST(ImgButton, PictureChoiceFollowsEnabledState)
{
    TImgButton b;
    b.SetDefaultImages(true);
    b.SetEnabledIndex(37);
    EXPECT_EQ(b.DisabledIndex(), 37);
    TPictureChoice pic = b.CurrentPicture();
    EXPECT_EQ(pic.List, &DefaultEnabledImages());
    EXPECT_EQ(pic.Index, 37);
    b.setEnabled(false);
    pic = b.CurrentPicture();
    EXPECT_EQ(pic.List, &DefaultDisabledImages());
    EXPECT_EQ(pic.Index, 37);
    EXPECT_FALSE(pic.Embossed);

    // Own list without a disabled list: the enabled picture, embossed.
    TImageList own(QSize(16, 16));
    QPixmap px(16, 16);
    px.fill(Qt::red);
    own.Add(px);
    TImgButton c;
    // Without a disabled list, the disabled state reuses the enabled picture and marks it
    // embossed. GlyphSize follows the own list's 16 x 16 size.
    c.SetEnabledImages(&own);
    c.SetEnabledIndex(0);
    c.setEnabled(false);
    pic = c.CurrentPicture();
    EXPECT_EQ(pic.List, &own);
    EXPECT_TRUE(pic.Embossed);
    EXPECT_EQ(c.GlyphSize(), QSize(16, 16));

    // A button with no list reports an empty picture and a glyph size of 0 x 0.
    TImgButton none;
    EXPECT_TRUE(none.CurrentPicture().IsEmpty());
    EXPECT_EQ(none.GlyphSize(), QSize(0, 0));
}

// Both built-in strips must hold 42 pictures of 18 x 18 each. Every enabled picture must have more
// than 15 mostly opaque pixels out of 324, so none is blank.
TEST(ImgButton, BuiltInStripsHoldFortyTwoVisiblePictures)
{
    ASSERT_EQ(DefaultEnabledImages().Count(), 42);
    ASSERT_EQ(DefaultDisabledImages().Count(), 42);
    for (int i = 0; i < 42; ++i) {
        const QImage img = DefaultEnabledImages().Picture(i).toImage();
        ASSERT_EQ(img.size(), QSize(18, 18));
        // Counts pixels with alpha above 128; the comparison adds 0 or 1 per pixel.
        int opaque = 0;
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 18; ++x)
                opaque += qAlpha(img.pixel(x, y)) > 128;
        EXPECT_GT(opaque, 15) << "picture " << i;
    }
}

// Arguments are content size, picture size, caption size, layout, margin and spacing; -1 for
// margin or spacing means computed. Vertical worked numbers for the left and right rows: the
// picture's top is (25 - 18 + 1) / 2 = 4, and the caption's top is (25 - 13) / 2 = 6.
TEST(ImgButton, PlacementOfPictureAndCaption)
{
    struct Case {
        TButtonLayout layout;
        int margin, spacing;
        QPoint glyph;
        QPoint text;
    };
    // Content 85 x 25, picture 18 x 18, caption 40 x 13.
    const Case cases[] = {
        {blGlyphLeft, -1, 4, {12, 4}, {34, 6}},  // (85-18-4-40+1)/2 = 12
        {blGlyphRight, -1, 4, {55, 4}, {11, 6}}, // 85-12-18, 55-4-40
        {blGlyphLeft, 2, 4, {2, 4}, {24, 6}},
        {blGlyphLeft, -1, -1, {9, 4}, {36, 6}}, // (85-58)/3 = 9 each
        {blGlyphLeft, 5, -1, {5, 4}, {34, 6}},  // (85-5-18-40)/2 = 11
        {blGlyphTop, 0, 2, {34, 0}, {23, 20}},
        {blGlyphBottom, 0, 2, {34, 7}, {23, -8}},
    };
    // Top layout, margin 0, spacing 2: picture at x (85 - 18 + 1) / 2 = 34, y 0; caption at y 18 +
    // 2 = 20. Bottom layout: picture at y 25 - 18 = 7, caption at y 7 - 2 - 13 = -8, so the
    // caption rectangle may start above the content.
    for (const Case &c : cases) {
        // With margin 2 and spacing 4, the caption starts at 2 + 18 + 4 = 24. With both computed
        // (-1), the 27 spare pixels split into three gaps of 9, so the caption sits at 9 + 18 + 9
        // = 36.
        const TGlyphPlacement p = PlaceGlyphAndCaption(QSize(85, 25), QSize(18, 18), QSize(40, 13),
                                                       c.layout, c.margin, c.spacing);
        EXPECT_EQ(p.GlyphPos, c.glyph) << c.layout << " " << c.margin << " " << c.spacing;
        EXPECT_EQ(p.TextRect.topLeft(), c.text) << c.layout << " " << c.margin << " " << c.spacing;
    }
    // Without a caption the spacing counts as 0: the picture is centred.
    EXPECT_EQ(PlaceGlyphAndCaption(QSize(25, 25), QSize(18, 18), QSize(0, 0), blGlyphLeft, -1, 4)
                  .GlyphPos,
              QPoint(4, 4));
}

// A modal result ends the dialog only after the clicked handlers have run. The handler still sees
// the dialog visible, and exec returns mrOk.
TEST(ImgButton, ModalResultEndsDialogAfterClickHandlers)
{
    QDialog dlg;
    auto *ok = new TImgButton(bkOK, &dlg);
    bool handlerSawOpenDialog = false;
    QObject::connect(ok, &QPushButton::clicked, [&] { handlerSawOpenDialog = dlg.isVisible(); });
    // The click is posted with a zero timeout so it runs inside exec's event loop. A click before
    // exec would have no running dialog to end.
    QTimer::singleShot(0, ok, [ok] { ok->click(); });
    EXPECT_EQ(dlg.exec(), mrOk);
    EXPECT_TRUE(handlerSawOpenDialog);
}

// ------------------------------------------------------- speed buttons

// bkHelp shows the help of the nearest help context instead of answering;
// without a context, or once Kind reads bkCustom, it is an ordinary click.
// bkClose closes its window.
TEST(ImgButton, HelpAndCloseKindsActOnTheirWindow)
{
    // Records every topic passed to the global help handler.
    QList<int> topics;
    QDialog *current = nullptr;
    // The help handler ends the dialog itself, so a help button that
    // answered with its own result would be seen.
    SetImgButtonHelpHandler([&](int topic) {
        topics.append(topic);
        if (current)
            QTimer::singleShot(0, current, [dlg = current] { dlg->done(mrOk); });
    });
    // Posts the click, then a 5-second fallback that ends the dialog with -1 so a failing
    // expectation cannot hang the run. Returns exec's result.
    auto run = [](QDialog &dlg, TImgButton *button) {
        QTimer::singleShot(0, button, [button] { button->click(); });
        QTimer::singleShot(5000, &dlg, [&dlg] { dlg.done(-1); }); // never needed
        return dlg.exec();
    };
    {
        QDialog dlg;
        current = &dlg;
        // The help context is read from a "HelpContext" property on the dialog; the value 20
        // reaches the handler unchanged.
        dlg.setProperty("HelpContext", 20);
        auto *help = new TImgButton(bkHelp, &dlg);
        EXPECT_EQ(run(dlg, help), mrOk); // the help button did not answer
        EXPECT_EQ(topics, QList<int>{20});

        // Setting a modal result makes Kind bkCustom, so the click simply answers 99 and the
        // handler is not called again.
        help->SetModalResult(99); // no longer the preset: an ordinary click
        EXPECT_EQ(run(dlg, help), 99);
        EXPECT_EQ(topics, QList<int>{20});
    }
    {
        QDialog dlg; // no help context anywhere: an ordinary click
        current = &dlg;
        auto *help = new TImgButton(bkHelp, &dlg);
        // Without any help context the bkHelp button answers its preset result 11, as in the
        // preset table.
        EXPECT_EQ(run(dlg, help), 11);
    }
    // The global handler captures these locals by reference. The pointer is cleared and the
    // handler removed before they go out of scope, and before later tests run.
    current = nullptr;
    SetImgButtonHelpHandler({});
    {
        QWidget form;
        auto *close = new TImgButton(bkClose, &form);
        form.show();
        // A bkClose button closes its window. processEvents lets a close that is deferred through
        // the event loop take effect before the check.
        close->click();
        QCoreApplication::processEvents();
        EXPECT_FALSE(form.isVisible());
    }
}

// The button starts at 25 x 25. In a group with AllowAllUp, two clicks latch and then release it.
// Each click emits OnClick, and OnBtnDown and OnBtnUp each fire once.
TEST(ImgSpeedBtn, EingabeTogglesOnEachClickAndProgramDownFiresNoClick)
{
    QWidget form;
    TImgSpeedBtn btn(&form);
    btn.SetCaption("Eingabe");
    btn.SetGroupIndex(1);
    btn.SetAllowAllUp(true);
    EXPECT_EQ(btn.size(), QSize(25, 25));
    QSignalSpy clicks(&btn, &TImgSpeedBtn::OnClick);
    QSignalSpy downs(&btn, &TImgSpeedBtn::OnBtnDown);
    QSignalSpy ups(&btn, &TImgSpeedBtn::OnBtnUp);
    QTest::mouseClick(&btn, Qt::LeftButton);
    EXPECT_TRUE(btn.Down());
    EXPECT_EQ(btn.State(), sbsLatched);
    QTest::mouseClick(&btn, Qt::LeftButton);
    EXPECT_FALSE(btn.Down());
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(downs.count(), 1);
    EXPECT_EQ(ups.count(), 1);

    // Setting Down from code emits OnBtnDown and OnBtnUp just as clicks do, but never OnClick, so
    // the click count stays 2.
    btn.SetDown(true);
    EXPECT_TRUE(btn.Down());
    EXPECT_EQ(downs.count(), 2);
    btn.SetDown(false);
    EXPECT_FALSE(btn.Down());
    EXPECT_EQ(ups.count(), 2);
    EXPECT_EQ(clicks.count(), 2);
}

// a and b share group 3, other is in group 4. Clicking b latches it, releases a with one OnBtnUp,
// and leaves the other group's button down.
TEST(ImgSpeedBtn, GroupLatchesOneAndAllowAllUpDecidesRelease)
{
    QWidget form;
    TImgSpeedBtn a(&form), b(&form), other(&form);
    a.SetGroupIndex(3);
    b.SetGroupIndex(3);
    other.SetGroupIndex(4);
    other.SetDown(true);
    a.SetDown(true);
    QSignalSpy aUp(&a, &TImgSpeedBtn::OnBtnUp);
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_TRUE(b.Down());
    EXPECT_FALSE(a.Down());
    EXPECT_EQ(aUp.count(), 1);
    EXPECT_TRUE(other.Down()); // another group

    // Without AllowAllUp the latched button stays down.
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_TRUE(b.Down());
    b.SetDown(false);
    EXPECT_TRUE(b.Down());
    // AllowAllUp set on one member reaches the whole group.
    a.SetAllowAllUp(true);
    EXPECT_TRUE(b.AllowAllUp());
    QTest::mouseClick(&b, Qt::LeftButton);
    EXPECT_FALSE(b.Down());

    // A button left in the default group cannot stay down, even when set from code.
    TImgSpeedBtn plain(&form); // no group: never down
    plain.SetDown(true);
    EXPECT_FALSE(plain.Down());
}

TEST(ImgSpeedBtn, ReleaseOutsideGivesNoClick)
{
    QWidget form;
    TImgSpeedBtn btn(&form);
    QSignalSpy clicks(&btn, &TImgSpeedBtn::OnClick);
    // Pressing inside the 25 x 25 button gives the pressed state.
    QTest::mousePress(&btn, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(btn.State(), sbsPressed);
    // A move to (40, 40) with the left button still held leaves the button's area. The state drops
    // back to up, so the later release there produces no click.
    QMouseEvent move(QEvent::MouseMove, QPointF(40, 40), btn.mapToGlobal(QPointF(40, 40)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&btn, &move);
    EXPECT_EQ(btn.State(), sbsUp);
    QTest::mouseRelease(&btn, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_EQ(clicks.count(), 0);
}

// A speed button given the focus: the space bar and a screen reader's press
// do what a mouse click does; it is a named, checkable button for them.
TEST(ImgSpeedBtn, SpaceBarAndAccessiblePressActAsAClick)
{
    // The focus policy stays NoFocus by default, so the keyboard checks below first set TabFocus
    // explicitly.
    QWidget form;
    TImgSpeedBtn btn(&form);
    EXPECT_EQ(btn.focusPolicy(), Qt::NoFocus); // unchanged unless a window asks
    btn.SetCaption("&Eingabe");
    btn.SetGroupIndex(1);
    btn.SetAllowAllUp(true);
    btn.setFocusPolicy(Qt::TabFocus);
    QSignalSpy clicks(&btn, &TImgSpeedBtn::OnClick);
    QSignalSpy downs(&btn, &TImgSpeedBtn::OnBtnDown);
    QSignalSpy ups(&btn, &TImgSpeedBtn::OnBtnUp);
    // Space toggles exactly as a mouse click does: two presses latch and release, with two clicks
    // and one down and one up signal. Return is ignored.
    QTest::keyClick(&btn, Qt::Key_Space);
    EXPECT_TRUE(btn.Down());
    QTest::keyClick(&btn, Qt::Key_Space);
    EXPECT_FALSE(btn.Down());
    EXPECT_EQ(clicks.count(), 2);
    EXPECT_EQ(downs.count(), 1);
    EXPECT_EQ(ups.count(), 1);
    QTest::keyClick(&btn, Qt::Key_Return); // not a button key here
    EXPECT_EQ(clicks.count(), 2);

    // For accessibility the button reports the Button role and is checkable. Its name is the
    // caption with the '&' mnemonic marker removed. The press action toggles it like a click, as
    // the third click shows.
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&btn);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->role(), QAccessible::Button);
    EXPECT_EQ(iface->text(QAccessible::Name), "Eingabe");
    EXPECT_TRUE(iface->state().checkable);
    EXPECT_FALSE(iface->state().checked);
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(btn.Down());
    EXPECT_TRUE(iface->state().checked);
    EXPECT_EQ(clicks.count(), 3);

    // A disabled button offers no accessible actions and ignores Space, so the click count stays
    // at 3.
    btn.setEnabled(false);
    QTest::keyClick(&btn, Qt::Key_Space);
    EXPECT_TRUE(iface->actionInterface()->actionNames().isEmpty());
    EXPECT_EQ(clicks.count(), 3);

    // A button with a picture only is named by its accessible name or hint.
    TImgSpeedBtn picture(&form);
    // With no caption, the name comes from the tooltip's first line only.
    picture.setToolTip("Drucker\nwählen");
    EXPECT_EQ(QAccessible::queryAccessibleInterface(&picture)->text(QAccessible::Name), "Drucker");
}

// ------------------------------------------------------ message dialog

namespace
{
// Runs the dialog and lets Act work on the shown window.
int RunShown(TExtDialog &dlg, std::function<void(QDialog *)> act)
{
    // Acts once the dialog is up; polls, since the window may only become the
    // active modal widget some events after its loop has started.
    QTimer timer;
    // Polls every 5 milliseconds until the condition below holds.
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Waits until a visible modal dialog is active; earlier ticks do nothing.
        if (!w || !w->isVisible())
            return;
        // Stopped before act runs, so act runs once even if it spins the event loop or opens
        // further windows.
        timer.stop();
        act(w);
    });
    timer.start();
    // Execute blocks in the dialog's own loop, and the timer ticks inside that loop.
    const int result = dlg.Execute();
    // Stopped again in case the dialog ended before act ever ran.
    timer.stop();
    return result;
}

// Only buttons that are direct children, in child order. The expectations index them as first,
// second and third button.
QList<TImgButton *> ButtonsOf(QDialog *w)
{
    return w->findChildren<TImgButton *>(Qt::FindDirectChildrenOnly);
}

// Replaces the dialog's beep with a recorder of each value passed, and removes the hook on
// destruction so later tests are not affected.
struct BeepRecorder {
    QList<int> beeps;
    BeepRecorder()
    {
        SetExtDialogBeepHook([this](int t) { beeps.append(t); });
    }
    ~BeepRecorder() { SetExtDialogBeepHook({}); }
};
} // namespace

// A dialog with only text gets one "OK" button, which is the default. Return answers mrOk, and one
// beep with the value -1 is recorded.
TEST(ExtDialog, DefaultConfigurationIsOneDefaultOkButton)
{
    BeepRecorder rec;
    TExtDialog dlg;
    dlg.SetInfo({"Das Sudoku ist leider falsch!"});
    QStringList captions;
    bool isDefault = false;
    const int r = RunShown(dlg, [&](QDialog *w) {
        for (auto *b : ButtonsOf(w))
            captions << b->text();
        isDefault = ButtonsOf(w).value(0)->isDefault();
        QTest::keyClick(w, Qt::Key_Return);
    });
    EXPECT_EQ(r, mrOk);
    EXPECT_EQ(captions, QStringList{"OK"});
    EXPECT_TRUE(isDefault);
    EXPECT_EQ(rec.beeps, QList<int>{-1});
}

// SetBtnDefault counts from 1, so 2 gives the No button the focus and Return answers mrNo. Escape
// also gives mrNo, clicking Yes gives mrYes, and each of the three runs beeps once.
TEST(ExtDialog, YesNoWithSecondDefault)
{
    BeepRecorder rec;
    TExtDialog dlg;
    dlg.SetDialogType(mtConfirmation);
    dlg.SetTitle("Neustart?");
    dlg.SetInfo({"Soll der derzeitige Stand des Sudokus verworfen",
                 "und noch einmal neu begonnen werden?"});
    dlg.SetBtnSystem({mbYes, mbNo});
    dlg.SetBtnDefault(2);
    QStringList captions;
    bool noFocused = false;
    int r = RunShown(dlg, [&](QDialog *w) {
        for (auto *b : ButtonsOf(w))
            captions << b->text();
        noFocused = w->focusWidget() == ButtonsOf(w).value(1);
        QTest::keyClick(w, Qt::Key_Return);
    });
    EXPECT_EQ(captions, (QStringList{"&Ja", "&Nein"}));
    EXPECT_TRUE(noFocused);
    EXPECT_EQ(r, mrNo);
    r = RunShown(dlg, [](QDialog *w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(r, mrNo);
    r = RunShown(dlg, [](QDialog *w) { ButtonsOf(w).value(0)->click(); });
    EXPECT_EQ(r, mrYes);
    EXPECT_EQ(rec.beeps, (QList<int>{0x20, 0x20, 0x20}));
}

// When both No and Cancel are present, Escape answers mrCancel.
TEST(ExtDialog, EscapeMeansCancelWhenNoAndCancelArePresent)
{
    TExtDialog dlg;
    dlg.SetBtnSystem({mbNo, mbCancel});
    int r = RunShown(dlg, [](QDialog *w) { QTest::keyClick(w, Qt::Key_Escape); });
    EXPECT_EQ(r, mrCancel);
    // Without any cancel button Escape does nothing; a close request acts
    // like the only button.
    dlg.SetBtnSystem({mbYes});
    // With Yes as the only button, Escape leaves the dialog open, and the close request then
    // answers mrYes.
    r = RunShown(dlg, [](QDialog *w) {
        QTest::keyClick(w, Qt::Key_Escape);
        if (w->isVisible())
            w->close();
    });
    EXPECT_EQ(r, mrYes);
    // A close request acts like Escape when there is a cancel button.
    dlg.SetBtnSystem({mbYes, mbNo, mbCancel});
    r = RunShown(dlg, [](QDialog *w) { w->close(); });
    EXPECT_EQ(r, mrCancel);
}

// A question that may stay undecided: Escape and a close request close it
// with 0, never with one of its buttons.
TEST(ExtDialog, EscapeClosesAnUndecidedQuestionWithZero)
{
    // Two own buttons, no system buttons, and Escape allowed to close. Escape and a close request
    // both answer 0. The second button answers its position, 2.
    TExtDialog dlg;
    dlg.AddDlgButton("&Fortsetzen");
    dlg.AddDlgButton("&Verwerfen");
    dlg.SetBtnSystem({});
    dlg.SetEscapeCloses(true);
    EXPECT_EQ(RunShown(dlg, [](QDialog *w) { QTest::keyClick(w, Qt::Key_Escape); }), 0);
    EXPECT_EQ(RunShown(dlg, [](QDialog *w) { w->close(); }), 0);
    EXPECT_EQ(RunShown(dlg, [](QDialog *w) { ButtonsOf(w).value(1)->click(); }), 2);
}

TEST(ExtDialog, CloseRequestNeverPicksAnUnchosenButton)
{
    // Three own buttons, the second "Verwerfen" (result 2 = mrCancel): a close
    // request from the window manager must not read as that button.
    TExtDialog dlg;
    dlg.AddDlgButton("&Speichern");
    dlg.AddDlgButton("&Verwerfen");
    dlg.AddDlgButton("&Abbrechen");
    dlg.SetBtnSystem({});
    bool stillOpen = false;
    const int r = RunShown(dlg, [&](QDialog *w) {
        // Neither the close request nor Escape ends this dialog, so it is still visible. Clicking
        // the third button then answers 3.
        w->close();
        QTest::keyClick(w, Qt::Key_Escape);
        stillOpen = w->isVisible();
        ButtonsOf(w).value(2)->click();
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(r, 3);
}

// An empty system set with no own buttons reads back as {mbOK}. Once own buttons exist, an empty
// set stays empty.
TEST(ExtDialog, CustomButtonsAnswerTheirPosition)
{
    TExtDialog dlg;
    dlg.SetBtnSystem({});
    EXPECT_EQ(dlg.BtnSystem(), TBtnSystemSet{mbOK}); // empty becomes OK
    dlg.AddDlgButton("&Speichern");
    dlg.AddDlgButton("&Verwerfen");
    dlg.AddDlgButton("&Abbrechen");
    dlg.SetBtnSystem({});
    EXPECT_TRUE(dlg.BtnSystem().IsEmpty());
    // The default index is clamped to the button count, 1 to 3: 9 reads back 3 and 0 reads back 1.
    dlg.SetBtnDefault(9);
    EXPECT_EQ(dlg.BtnDefault(), 3);
    dlg.SetBtnDefault(0);
    EXPECT_EQ(dlg.BtnDefault(), 1);
    // Own buttons answer their 1-based position.
    for (int i = 0; i < 3; ++i) {
        const int r = RunShown(dlg, [i](QDialog *w) { ButtonsOf(w).value(i)->click(); });
        EXPECT_EQ(r, i + 1);
    }
}

// An answer hook replaces showing the window. It receives the title and the finished text and
// returns the result.
TEST(ExtDialog, AnswerHookAndFormat)
{
    TExtDialog dlg;
    dlg.SetTitle("Herzlichen Glückwunsch!");
    dlg.SetInfo({"Sie haben das Sudoku in %s gelöst.", "100 %% sicher"});
    QString seenTitle, seenText;
    SetExtDialogAnswerHook([&](const QString &t, const QString &s) {
        seenTitle = t;
        seenText = s;
        return int(mrOk);
    });
    // ExecuteFmt fills %s from the arguments, joins the info lines with a newline and turns %%
    // into %.
    EXPECT_EQ(dlg.ExecuteFmt({"5 Minuten und 3 Sekunden"}), mrOk);
    SetExtDialogAnswerHook({});
    EXPECT_EQ(seenTitle, "Herzlichen Glückwunsch!");
    EXPECT_EQ(seenText, "Sie haben das Sudoku in 5 Minuten und 3 Sekunden gelöst.\n100 % sicher");
    // ExtDlgFormat also fills %d from a string argument. A placeholder with no argument left stays
    // as written.
    EXPECT_EQ(ExtDlgFormat("%d Felder", {"36"}), "36 Felder");
    EXPECT_EQ(ExtDlgFormat("%s und %s", {"a"}), "a und %s");
}

TEST(ExtDialog, LayoutOfOneLineAndMultiLineMessagesAgainstTheIcon)
{
    TExtDialog dlg;
    dlg.SetDialogType(mtConfirmation);
    dlg.SetBtnSystem({mbYes, mbNo});
    dlg.SetInfo({"Eine Zeile"});
    // The window is built but not shown, and ExtDlgLayoutOf reads back its geometry.
    auto w = dlg.CreateDialogWindow(dlg.PreparedText());
    TExtDlgLayout l = ExtDlgLayoutOf(w.get());
    const int h = l.TextRect.height(); // the line and the empty last line
    ASSERT_LT(h, 32);
    // The 32 x 32 icon sits at (10, 10), so the text starts at 10 + 32 + 10 = 52. The button row
    // starts at the icon's bottom, 42.
    EXPECT_EQ(l.IconRect, QRect(10, 10, 32, 32));
    EXPECT_EQ(l.TextRect.top(), 16 + 10 - h / 2); // centred on the icon
    EXPECT_EQ(l.TextRect.left(), 52);
    EXPECT_EQ(l.ButtonBase, 42);
    EXPECT_EQ(l.ClientSize.height(), 83);
    // Buttons are at least 18 high or 14/8 of a character height, rounded. For example, CharHeight
    // 13 gives (182 + 4) / 8 = 23.
    const int hmin = (14 * l.CharHeight + 4) / 8;
    ASSERT_EQ(l.Buttons.size(), 2);
    EXPECT_EQ(l.Buttons[0].height(), std::max(18, hmin));
    EXPECT_EQ(l.Buttons[0].width(), l.Buttons[1].width()); // bsSameSize
    // Buttons share one width and are one character width apart. The client area reaches at least
    // 15 pixels past the last button.
    EXPECT_EQ(l.Buttons[1].left() - l.Buttons[0].right() - 1, l.CharWidth);
    EXPECT_GE(l.ClientSize.width(), l.Buttons[1].right() + 1 + 15);

    // Four lines, one of them empty, plus the empty last line give 5 character heights. Here the
    // text starts at 10 and the icon is centred on it instead. With CharHeight 13: hm 65, icon top
    // 27 + 10 - 16 = 21, button row 77, height max(55, 116) = 116.
    dlg.SetInfo({"Mit den angegebenen Werten", "ist keine Lösung des Sudokus möglich!", "",
                 "Soll die Eingabe dennoch beendet werden?"});
    w = dlg.CreateDialogWindow(dlg.PreparedText());
    l = ExtDlgLayoutOf(w.get());
    const int hm = l.TextRect.bottom() + 1; // the bottom stays at h
    EXPECT_EQ(hm, 5 * l.CharHeight);
    EXPECT_EQ(l.TextRect.top(), 10);
    EXPECT_EQ(l.IconRect.top(), (hm - 10) / 2 + 10 - 16);
    EXPECT_EQ(l.ButtonBase, hm + 12);
    EXPECT_EQ(l.ClientSize.height(), std::max(55, hm + 10 + 41));

    // Without icon the text starts at 10, 10.
    dlg.SetDialogType(mtCustom);
    w = dlg.CreateDialogWindow(dlg.PreparedText());
    l = ExtDlgLayoutOf(w.get());
    EXPECT_TRUE(l.IconRect.isNull());
    EXPECT_EQ(l.TextRect.topLeft(), QPoint(10, 10));
}

TEST(ExtDialog, SoundFollowsModuleSwitchAndOwnFlags)
{
    BeepRecorder rec;
    // The hook answers at once, so each Execute below returns without showing a window.
    SetExtDialogAnswerHook([](const QString &, const QString &) { return int(mrOk); });
    TExtDialog dlg;
    dlg.SetDialogType(mtError);
    // Only the first run and the one after SetModulSound(false) beep. Turning the module switch
    // off silences the dialog while it follows the module setting. Once it no longer does, its own
    // Sound flag decides, and clearing that flag silences it again.
    dlg.Execute();
    SetExtDlgModuleSound(false);
    dlg.Execute(); // module switch off: silent
    dlg.SetModulSound(false);
    dlg.Execute(); // own Sound decides
    dlg.SetSound(false);
    dlg.Execute();
    // Restores both globals for later tests.
    SetExtDlgModuleSound(true);
    SetExtDialogAnswerHook({});
    EXPECT_EQ(rec.beeps, (QList<int>{0x10, 0x10}));
}

// ------------------------------------------------------ status window

TEST(StatusWindow, ShowReplaceHideAndRefusedShowRequests)
{
    // With no status window in existence, ShowStatus does nothing.
    ShowStatus("nichts"); // no window yet: nothing happens
    {
        // Constructing the window registers it in FrmStatus, and destroying it resets FrmStatus to
        // null.
        TFrmStatus status;
        EXPECT_EQ(FrmStatus, &status);
        EXPECT_FALSE(status.isVisible());
        // Showing the window directly is refused; only ShowStatus makes it visible.
        status.show(); // not through ShowStatus: stays hidden
        status.setVisible(true);
        EXPECT_FALSE(status.isVisible());

        // Worked geometry: width 441, panel at (4, 4) of size 441 - 8 = 433 by 51, window height 4
        // + 51 + 4 = 59. The window stays on top and has no close button.
        ShowStatus("Gewünschtes Sudoku wird erzeugt ...");
        EXPECT_TRUE(status.isVisible());
        EXPECT_EQ(status.windowTitle(), "Status ...");
        EXPECT_EQ(status.font().family(), "MS Sans Serif");
        EXPECT_EQ(status.font().pixelSize(), 11);
        EXPECT_EQ(status.Message(), "Gewünschtes Sudoku wird erzeugt ...");
        EXPECT_EQ(status.width(), 441);
        const QRect pn = status.PnStatus->geometry();
        EXPECT_EQ(pn, QRect(4, 4, 433, 51));
        EXPECT_EQ(status.height(), pn.bottom() + 1 + 4);
        EXPECT_TRUE(status.windowFlags() & Qt::WindowStaysOnTopHint);
        EXPECT_FALSE(status.windowFlags() & Qt::WindowCloseButtonHint);

        ShowStatus("Programm wird beendet ...");
        EXPECT_EQ(status.Message(), "Programm wird beendet ...");
        // A close request is refused while ShowStatus has the window shown.
        status.close(); // no close by request
        EXPECT_TRUE(status.isVisible());

        // HideStatus hides the window, and afterwards a direct show is refused again.
        HideStatus();
        EXPECT_FALSE(status.isVisible());
        status.show();
        EXPECT_FALSE(status.isVisible());
    }
    EXPECT_EQ(FrmStatus, nullptr);
}

TEST(StatusWindow, MessageIsCentredInThePanel)
{
    TFrmStatus status;
    status.ShowStatus("Mitte");
    const QImage img = status.PnStatus->grab().toImage();
    const QColor face = status.PnStatus->Color();
    // Bounding box of every pixel that differs from the panel colour. The 3-pixel border is
    // skipped so the bevel does not count.
    int minX = img.width(), maxX = -1, minY = img.height(), maxY = -1;
    for (int y = 3; y < img.height() - 3; ++y)
        for (int x = 3; x < img.width() - 3; ++x)
            if (img.pixelColor(x, y) != face) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    // At least one text pixel must be found.
    ASSERT_GE(maxX, 0);
    // The text centre lies within 3 pixels of the panel centre horizontally and within 4
    // vertically.
    EXPECT_NEAR((minX + maxX) / 2.0, img.width() / 2.0, 3);
    EXPECT_NEAR((minY + maxY) / 2.0, img.height() / 2.0, 4);
    status.HideStatus();
}

// ----------------------------------------------------------- placement

TEST(Placement, FallbacksEndOnTheScreen)
{
    // Fixes the screen geometry at 1000 x 800; nullopt at the end restores the real screen.
    SetPlacementScreenRect(QRect(0, 0, 1000, 800));
    QWidget dialog;
    dialog.resize(200, 100);
    // With no active window and no main window, the dialog is centred on the screen: (1000 - 200)
    // / 2 = 400 and (800 - 100) / 2 = 350.
    PositionDialog(&dialog, poActiveCenter); // no active, no main window
    EXPECT_EQ(dialog.pos(), QPoint(400, 350));
    dialog.move(7, 7);
    // poDefault leaves the position as it was.
    PositionDialog(&dialog, poDefault);
    EXPECT_EQ(dialog.pos(), QPoint(7, 7));

    QWidget main;
    main.setGeometry(100, 100, 600, 400);
    SetApplicationMainWindow(&main);
    // A dialog with no owner is centred over the main window: 100 + (600 - 200) / 2 = 300 and 100
    // + (400 - 100) / 2 = 250.
    PositionDialog(&dialog, poParentCenter); // no owner: over the main window
    EXPECT_EQ(dialog.pos(), QPoint(300, 250));
    // Both globals are reset so later tests see no main window and the real screen.
    SetApplicationMainWindow(nullptr);
    SetPlacementScreenRect(std::nullopt);
}

TEST(Placement, CenterMainWindowOnNarrowScreen)
{
    QWidget main;
    main.setGeometry(50, 60, 500, 400);
    SetApplicationMainWindow(&main);
    QWidget fixed;
    fixed.setFixedSize(300, 200);
    SetPlacementScreenRect(QRect(0, 0, 1000, 800));
    // On the large screen, a fixed-size window is centred over the main window: 50 + (500 - 300) /
    // 2 = 150 and 60 + (400 - 200) / 2 = 160.
    CenterMainWindow(&fixed);
    EXPECT_EQ(fixed.pos(), QPoint(150, 160));
    SetPlacementScreenRect(QRect(0, 0, 640, 480));
    // On the 640 x 480 screen the screen centre is used instead: (640 - 300) / 2 = 170 and (480 -
    // 200) / 2 = 140.
    CenterMainWindow(&fixed);
    EXPECT_EQ(fixed.pos(), QPoint(170, 140));
    QWidget sizeable;
    sizeable.resize(300, 200);
    // On the same small screen, a resizable window is instead made to fill the whole screen at (0,
    // 0).
    CenterMainWindow(&sizeable);
    EXPECT_EQ(sizeable.size(), QSize(640, 480));
    EXPECT_EQ(sizeable.pos(), QPoint(0, 0));
    SetApplicationMainWindow(nullptr);
    SetPlacementScreenRect(std::nullopt);
}
