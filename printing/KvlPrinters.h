// SPDX-License-Identifier: GPL-3.0-or-later
// The program's printer object: the list of printers, the current printer
// with its settings, its printable area in 0.1 mm, and single-page print
// documents with a title.
//
// The list is the system's printers (CUPS, through Qt PrintSupport) followed
// by the built-in printer "PDF-Datei", which writes each print document to a
// PDF file named before the document begins. "PDF-Datei" is always listed
// and is the default printer when the system names none.
//
// A print document is one QPrinter job drawn by one QPainter on a full page:
// the painter's origin is the sheet's top-left corner. Every failure is an
// EPrinter with a German message. All of it runs on the user-interface
// thread.
#pragma once

#include "GdiPStuff.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

class QWidget;

class EPrinter : public std::runtime_error
{
  public:
    explicit EPrinter(const std::string &message) : std::runtime_error(message) {}
};

namespace PrinterMessages
{
inline const std::string Printing = "Druckvorgang l\u00e4uft";
inline const std::string NotPrinting = "Der Drucker druckt aktuell nicht";
inline const std::string IndexOutOfRange =
    "Druckerindex au\u00dferhalb des zul\u00e4ssigen Bereichs";
inline const std::string InvalidPrinter = "Ausgew\u00e4hlter Drucker ist ung\u00fcltig";
inline const std::string NotAvailable =
    "Operation auf ausgew\u00e4hltem Drucker nicht verf\u00fcgbar";
inline const std::string NoDefault = "Zur Zeit ist kein Standard-Drucker gew\u00e4hlt";
inline const std::string NoPdfFile = "F\u00fcr den PDF-Drucker ist keine Ausgabedatei gew\u00e4hlt";
std::string PdfNotWritable(const QString &fileName);
// The PDF file could not be written completely (a full disk): nothing of it
// is left.
std::string PdfIncomplete(const QString &fileName);
std::string EndFailed();
} // namespace PrinterMessages

// Name and display text of the built-in PDF printer.
inline const std::string PdfPrinterName = "PDF-Datei";

struct TPrinterDevice {
    std::string FDriverName;
    std::string FDeviceName;
    std::string FPortName;
};

using TPrinterEntry = std::pair<std::string, TPrinterDevice>; // display text, record
using TPrinterList = std::vector<TPrinterEntry>;

// The settings the program keeps for the current printer: the nearest QPrinter
// properties of the eleven classic fields (orientation, paper size with custom
// sizes, scale, copies, paper source, resolution, colour, duplex, collate),
// plus the unprintable margins of the printer for the paper.
struct TPrinterSettings {
    QPageLayout::Orientation Orientation = QPageLayout::Portrait;
    QPageSize PaperSize = QPageSize(QPageSize::A4);
    int Scale = 100; // percent; Qt prints at 100 % and keeps it only for the record
    int Copies = 1;
    QPrinter::PaperSource PaperSource = QPrinter::Auto;
    int Resolution = 0; // dots per inch; 0 = the printer's own
    QPrinter::ColorMode ColorMode = QPrinter::Color;
    QPrinter::DuplexMode Duplex = QPrinter::DuplexNone;
    bool Collate = true;
    QMarginsF Margins; // millimetres, for the orientation above
};

// What the wrapper asks of the platform. Tests hand in a list of their own.
struct TPrinterSystem {
    // Names of the installed printers.
    std::function<std::vector<std::string>()> Printers;
    // The system's default printer, or empty when it names none.
    std::function<std::string()> DefaultPrinter;
    // Default settings of an installed printer; none when it has none.
    std::function<std::optional<TPrinterSettings>(const std::string &device)> DefaultSettings;
};
// The system's printers as Qt PrintSupport sees them.
TPrinterSystem QtPrinterSystem();
// Default settings of the PDF printer: A4 portrait, printable to the edges.
TPrinterSettings PdfPrinterSettings();

enum TDeviceState { dsNone, dsInfo, dsDrawing };

class TPrinter
{
  public:
    explicit TPrinter(TPrinterSystem system = QtPrinterSystem());
    // An open document is ended first; an error in doing so is dropped.
    ~TPrinter();
    TPrinter(const TPrinter &) = delete;
    TPrinter &operator=(const TPrinter &) = delete;

    // Built on first use: the system's printers, then "PDF-Datei".
    const TPrinterList &DeviceList();
    // Index of the current printer; selects the default printer when none is
    // current yet.
    int CurrentIndex();
    // Entry I becomes current with its default settings; -1 = the default.
    void SelectIndex(int i);
    void SelectDefault();
    // Makes the named printer current with Settings (or its defaults when
    // none). A name not in the list is appended as "%s an %s".
    void AssignDevice(const std::string &device, const std::string &driver, const std::string &port,
                      std::optional<TPrinterSettings> settings);
    void QueryDevice(std::string &device, std::string &driver, std::string &port,
                     std::optional<TPrinterSettings> &settings);

    const std::string &DocTitle() const { return FDocTitle; }
    void SetDocTitle(const std::string &title) { FDocTitle = title; }
    // The document name the next document gets: DocTitle cut to 31 characters.
    QString DocumentName() const;

    void SetPageOrientation(QPageLayout::Orientation orientation);
    bool IsLandscape();

    // Printable area of the sheet in 0.1 mm from its top-left corner.
    TPageRect PageRect() const { return FPageRect; }
    int SheetWidth() const { return FSheetWidth; }
    int SheetHeight() const { return FSheetHeight; }
    const std::optional<TPrinterSettings> &Settings() const { return FSettings; }
    // Replaces the settings of the current printer (the setup dialog).
    void SetSettings(const TPrinterSettings &settings);

    // The current printer is the built-in PDF printer.
    bool CurrentIsPdf();
    // File of the next PDF print document.
    void SetPdfOutputFile(const QString &fileName) { FPdfFile = fileName; }
    const QString &PdfOutputFile() const { return FPdfFile; }

    // The Qt printer of the current printer with its settings (at least the
    // information state). Raises "Ausgewählter Drucker ist ungültig" when the
    // printer is not installed.
    QPrinter &DeviceHandle();
    // The painter of the open document.
    QPainter &DrawCanvas();

    // A PDF document is drawn into a temporary file beside the PDF file;
    // EndDocument checks that it is complete, puts it on the disk and gives
    // it its name (the checked writer of FileAccess.h). When that fails, an
    // existing file of that name stays as it was, the temporary file is
    // removed and EPrinter (PdfIncomplete) is raised.
    void BeginDocument();
    void EndDocument();

    bool Printing() const { return FInDocument; }
    int PageNo() const { return FPageNo; }
    TDeviceState State() const { return FState; }
    // Documents begun so far (each one page).
    int DocumentCount() const { return FDocumentCount; }

  private:
    void SetDeviceState(TDeviceState state);
    void UpdateMetrics();
    void RequireIdle() const;
    void ConfigurePrinter(QPrinter &printer) const;
    bool IsPdfDevice(int index);

    TPrinterSystem FSystem;
    std::optional<TPrinterList> FDeviceList;
    int FCurrentIndex = -1;
    std::optional<TPrinterSettings> FSettings;
    std::unique_ptr<QPrinter> FPrinter;
    std::unique_ptr<QPainter> FPainter;
    TDeviceState FState = dsNone;
    std::string FDocTitle;
    QString FPdfFile;
    QString FPdfTemp; // what the open PDF document is drawn into
    bool FInDocument = false;
    bool FAbortRequested = false;
    int FPageNo = 0;
    int FDocumentCount = 0;
    int FSheetWidth = 0;
    int FSheetHeight = 0;
    TPageRect FPageRect;
};

// The program's one printer object, made on first use.
TPrinter &GlobalPrinter();

// The printer setup: Qt's print dialog on the current printer, where the
// user chooses the printer (the system's printers and the PDF printer, there
// called "In Datei drucken (PDF)") and its paper, margins, copies, colour and
// duplex. On confirmation the chosen printer is current with these settings
// and the result is true; margins given there narrow the printable area.
class TKvlPrinterSetup
{
  public:
    explicit TKvlPrinterSetup(QWidget *parent = nullptr) : FParent(parent) {}
    // The PDF file the dialog's file field shows when it has none yet.
    void SetPdfSuggestion(const QString &fileName) { FPdfSuggestion = fileName; }
    bool Execute(TPrinter &printer);
    // The PDF file named in the confirmed dialog; empty for another printer.
    const QString &PdfFile() const { return FPdfFile; }

  private:
    QWidget *FParent;
    QString FPdfSuggestion;
    QString FPdfFile;
};
