// SPDX-License-Identifier: GPL-3.0-or-later
// The printer object: list, default, selection, settings, page rectangle and
// document states with their German messages. System printers are faked;
// "PDF-Datei" is real and writes files.
#include "KvlPrinters.h"
#include "PrintTestSupport.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{

// Two fake printers with 4 mm unprintable margins; "Fremd" has no settings.
TPrinterSystem FakeSystem(const std::string &defaultName)
{
    // Only "Laser" and "Tinte" have settings; any other name, such as "Fremd" or "Weg", gets none.
    TPrinterSystem system;
    system.Printers = [] { return std::vector<std::string>{"Laser", "Tinte"}; };
    // defaultName is captured by value, so the function still works after the argument is gone.
    system.DefaultPrinter = [defaultName] { return defaultName; };
    system.DefaultSettings = [](const std::string &device) -> std::optional<TPrinterSettings> {
        if (device != "Laser" && device != "Tinte")
            return std::nullopt;
        TPrinterSettings s;
        s.Margins = QMarginsF(4, 4, 4, 4);
        s.Resolution = 600;
        return s;
    };
    return system;
}

// Returns what() of an EPrinter; any other exception passes through. When nothing throws, "(kein
// Fehler)" makes a missing error show up readably in the comparison.
std::string MessageOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const EPrinter &e) {
        return e.what();
    }
    return "(kein Fehler)";
}

} // namespace

TEST(Printer, WithoutSystemPrintersOnlyThePdfPrinter)
{
    TPrinter printer(NoSystemPrinters());
    ASSERT_EQ(printer.DeviceList().size(), 1u);
    EXPECT_EQ(printer.DeviceList()[0].first, "PDF-Datei");
    EXPECT_EQ(printer.CurrentIndex(), 0);
    EXPECT_TRUE(printer.CurrentIsPdf());
    // Page rectangles are in tenths of a millimetre. A4 (210 x 297 mm) gives 2100 x 2970, with no
    // margins when there are no settings.
    EXPECT_EQ(printer.PageRect(), (TPageRect{0, 0, 2100, 2970}));
    EXPECT_FALSE(printer.IsLandscape());
}

TEST(Printer, TheQtListEndsWithThePdfPrinter)
{
    TPrinter printer;
    const TPrinterList &list = printer.DeviceList();
    ASSERT_FALSE(list.empty());
    EXPECT_EQ(list.back().first, "PDF-Datei");
    // The default is the system's, or the PDF printer when it names none.
    EXPECT_NO_THROW(printer.CurrentIndex());
}

TEST(Printer, DefaultSelectionAndPageRect)
{
    TPrinter printer(FakeSystem("Tinte"));
    ASSERT_EQ(printer.DeviceList().size(), 3u);
    EXPECT_EQ(printer.DeviceList()[0].first, "Laser");
    EXPECT_EQ(printer.DeviceList()[2].first, "PDF-Datei");
    EXPECT_EQ(printer.CurrentIndex(), 1);
    EXPECT_FALSE(printer.CurrentIsPdf());
    // A4 with 4 mm unprintable on every side.
    EXPECT_EQ(printer.PageRect(), (TPageRect{40, 40, 2060, 2930}));
    printer.SetPageOrientation(QPageLayout::Landscape);
    EXPECT_TRUE(printer.IsLandscape());
    // Landscape swaps the sides: the right edge is 2970 - 40 = 2930 and the bottom edge is 2100 -
    // 40 = 2060.
    EXPECT_EQ(printer.PageRect(), (TPageRect{40, 40, 2930, 2060}));
    printer.SetPageOrientation(QPageLayout::Portrait);
    EXPECT_EQ(printer.PageRect(), (TPageRect{40, 40, 2060, 2930}));

    printer.SelectIndex(0);
    EXPECT_EQ(printer.CurrentIndex(), 0);
    // Index -1 goes back to the system default "Tinte" at 1.
    printer.SelectIndex(-1);
    EXPECT_EQ(printer.CurrentIndex(), 1);
}

TEST(Printer, ErrorsOfSelection)
{
    {
        // A default name that is not in the list makes both reading and selecting fail with the
        // same message.
        TPrinter printer(FakeSystem("Weg"));
        EXPECT_EQ(MessageOf([&] { printer.CurrentIndex(); }),
                  "Zur Zeit ist kein Standard-Drucker gewählt");
        EXPECT_EQ(MessageOf([&] { printer.SelectIndex(0); }),
                  "Zur Zeit ist kein Standard-Drucker gewählt");
    }
    TPrinter printer(FakeSystem(""));
    EXPECT_EQ(printer.CurrentIndex(), 2); // no system default: the PDF printer
    // 3 is one past the PDF entry at 2, and -2 is below the -1 that means the default. After each
    // failure the selection stays at 2.
    for (int bad : {3, -2, 100})
        EXPECT_EQ(MessageOf([&] { printer.SelectIndex(bad); }),
                  "Druckerindex außerhalb des zulässigen Bereichs");
    EXPECT_EQ(printer.CurrentIndex(), 2);
}

TEST(Printer, SelectingTheSamePrinterRestoresItsDefaults)
{
    TPrinter printer(FakeSystem("Laser"));
    ASSERT_EQ(printer.CurrentIndex(), 0);
    TPrinterSettings s = *printer.Settings();
    s.Copies = 3;
    s.PaperSize = QPageSize(QPageSize::A5);
    printer.SetSettings(s);
    EXPECT_EQ(printer.Settings()->Copies, 3);
    // A5 (148 x 210 mm) with 4 mm margins: 1480 - 40 = 1440 and 2100 - 40 = 2060.
    EXPECT_EQ(printer.PageRect(), (TPageRect{40, 40, 1440, 2060}));
    // Selecting the current index again discards the changes: 1 copy and A4.
    printer.SelectIndex(printer.CurrentIndex());
    EXPECT_EQ(printer.Settings()->Copies, 1);
    EXPECT_EQ(printer.PageRect(), (TPageRect{40, 40, 2060, 2930}));
}

TEST(Printer, UnknownDeviceIsAppendedWithoutSettings)
{
    TPrinter printer(FakeSystem("Laser"));
    ASSERT_EQ(printer.CurrentIndex(), 0);
    // An unknown device is appended as "device an port" and becomes current at index 3.
    printer.AssignDevice("Fremd", "", "LPT1", std::nullopt);
    ASSERT_EQ(printer.DeviceList().size(), 4u);
    EXPECT_EQ(printer.DeviceList()[3].first, "Fremd an LPT1");
    EXPECT_EQ(printer.CurrentIndex(), 3);
    std::string device, driver, port;
    std::optional<TPrinterSettings> settings;
    printer.QueryDevice(device, driver, port, settings);
    EXPECT_EQ(device, "Fremd");
    EXPECT_EQ(port, "LPT1");
    EXPECT_FALSE(settings.has_value());
    // Without settings the page rectangle stays as it was.
    EXPECT_EQ(printer.PageRect(), (TPageRect{40, 40, 2060, 2930}));
    // Orientation needs settings, which this device lacks.
    EXPECT_EQ(MessageOf([&] { printer.SetPageOrientation(QPageLayout::Portrait); }),
              "Operation auf ausgewähltem Drucker nicht verfügbar");
    EXPECT_EQ(MessageOf([&] { printer.IsLandscape(); }),
              "Operation auf ausgewähltem Drucker nicht verfügbar");
    // Fake printers are not installed: no Qt printer can be made for them.
    EXPECT_EQ(MessageOf([&] { printer.DeviceHandle(); }), "Ausgewählter Drucker ist ungültig");
    EXPECT_EQ(MessageOf([&] { printer.BeginDocument(); }), "Ausgewählter Drucker ist ungültig");
    EXPECT_FALSE(printer.Printing());
}

TEST(Printer, DocumentStatesOfThePdfPrinter)
{
    QTemporaryDir dir;
    TPrinter printer(NoSystemPrinters());
    // Before a document is begun, ending it or drawing fails. The PDF printer also refuses to
    // begin without an output file, and the state stays dsNone.
    EXPECT_EQ(MessageOf([&] { printer.EndDocument(); }), "Der Drucker druckt aktuell nicht");
    EXPECT_EQ(MessageOf([&] { printer.DrawCanvas(); }), "Der Drucker druckt aktuell nicht");
    EXPECT_EQ(MessageOf([&] { printer.BeginDocument(); }),
              "Für den PDF-Drucker ist keine Ausgabedatei gewählt");
    EXPECT_EQ(printer.State(), dsNone);

    printer.SetDocTitle("Kvell`s Sudoku-Generator und ein sehr langer Rest");
    // The document name is cut to its first 31 characters.
    EXPECT_EQ(printer.DocumentName(), QString("Kvell`s Sudoku-Generator und ei"));
    EXPECT_EQ(printer.DocumentName().size(), 31);

    printer.SetPdfOutputFile(dir.filePath("a.pdf"));
    printer.BeginDocument();
    EXPECT_TRUE(printer.Printing());
    // The page number is 1 while a document is open and 0 afterwards.
    EXPECT_EQ(printer.PageNo(), 1);
    EXPECT_EQ(printer.State(), dsDrawing);
    EXPECT_TRUE(printer.DrawCanvas().isActive());
    const std::string busy = "Druckvorgang läuft";
    // While printing, beginning again, selecting, changing orientation and assigning a device are
    // all refused with the same message.
    EXPECT_EQ(MessageOf([&] { printer.BeginDocument(); }), busy);
    EXPECT_EQ(MessageOf([&] { printer.SelectIndex(0); }), busy);
    EXPECT_EQ(MessageOf([&] { printer.SetPageOrientation(QPageLayout::Portrait); }), busy);
    EXPECT_EQ(MessageOf([&] { printer.AssignDevice("PDF-Datei", "", "", std::nullopt); }), busy);
    printer.EndDocument();
    EXPECT_FALSE(printer.Printing());
    EXPECT_EQ(printer.PageNo(), 0);
    EXPECT_EQ(MessageOf([&] { printer.EndDocument(); }), "Der Drucker druckt aktuell nicht");
    QFile pdf(dir.filePath("a.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    // A finished file starts with the PDF header.
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_EQ(printer.DocumentCount(), 1);
}

TEST(Printer, UnwritablePdfFileIsAnErrorAndLeavesThePrinterIdle)
{
    QTemporaryDir dir;
    TPrinter printer(NoSystemPrinters());
    // The subfolders do not exist in the fresh temporary folder, so the file cannot be created.
    // The message quotes the path with typographic quotes.
    const QString bad = dir.filePath("fehlt/ordner/a.pdf");
    printer.SetPdfOutputFile(bad);
    EXPECT_EQ(
        MessageOf([&] { printer.BeginDocument(); }),
        ("Die PDF-Datei \u201e" + bad + "\u201c kann nicht geschrieben werden").toStdString());
    EXPECT_FALSE(printer.Printing());
    // After the failure a writable path prints normally.
    printer.SetPdfOutputFile(dir.filePath("b.pdf"));
    printer.BeginDocument();
    printer.EndDocument();
    EXPECT_TRUE(QFile::exists(dir.filePath("b.pdf")));
}
