// SPDX-License-Identifier: GPL-3.0-or-later
// The program's printer object on Qt PrintSupport.
#include "KvlPrinters.h"

#include "FileAccess.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDialogButtonBox>
#include <QFile>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

namespace PrinterMessages
{
std::string PdfNotWritable(const QString &fileName)
{
    // The file name goes between German low and high quotation marks.
    return ("Die PDF-Datei \u201e" + fileName + "\u201c kann nicht geschrieben werden")
        .toStdString();
}

std::string PdfIncomplete(const QString &fileName)
{
    // Used by EndDocument when the temporary PDF fails the commit.
    return ("Die PDF-Datei \u201e" + fileName +
            "\u201c konnte nicht vollst\u00e4ndig geschrieben werden (ist der Datentr\u00e4ger "
            "voll?). Die unvollst\u00e4ndige Datei wurde entfernt.")
        .toStdString();
}

std::string EndFailed()
{
    return "Der Druckauftrag konnte nicht abgeschlossen werden";
}
} // namespace PrinterMessages

namespace
{

// Whole 0.1 mm, halves to the even neighbour.
int ToTenths(double mm)
{
    // A4's 210 mm gives 2100; 0.25 mm gives 2, because 2.5 rounds to even.
    return static_cast<int>(std::nearbyint(mm * 10.0));
}

// The printer's unprintable margins are kept for portrait; a landscape sheet
// is the portrait sheet turned a quarter to the left.
QMarginsF OrientedMargins(const TPrinterSettings &s)
{
    const QMarginsF &m = s.Margins;
    if (s.Orientation == QPageLayout::Portrait)
        return m;
    // Portrait margins (5, 6, 7, 8) as left, top, right, bottom become (6, 7, 8, 5) in landscape.
    return QMarginsF(m.top(), m.right(), m.bottom(), m.left());
}

// The inverse: margins of a sheet in Orientation, for portrait.
QMarginsF PortraitMargins(const QMarginsF &m, QPageLayout::Orientation orientation)
{
    if (orientation == QPageLayout::Portrait)
        return m;
    // Landscape (6, 7, 8, 5) gives back the portrait (5, 6, 7, 8).
    return QMarginsF(m.bottom(), m.left(), m.top(), m.right());
}

// A PDF that Qt wrote to its end: the header, the cross-reference table
// where the trailer says, and the end mark. A file cut short by a full disk
// lacks its end; one with a hole has its table elsewhere.
bool IsCompletePdf(const std::string &pdf)
{
    if (pdf.compare(0, 5, "%PDF-") != 0)
        return false;
    std::size_t end = pdf.size();
    // Line ends and blanks after %%EOF are allowed.
    while (end > 0 && (pdf[end - 1] == '\n' || pdf[end - 1] == '\r' || pdf[end - 1] == ' '))
        --end;
    const std::string_view body(pdf.data(), end);
    if (!body.ends_with("%%EOF"))
        return false;
    // Takes the last startxref, the one nearest the end mark.
    const std::size_t mark = body.rfind("startxref");
    if (mark == std::string_view::npos)
        return false;
    // 9 is the length of "startxref"; white space may come before the number.
    std::size_t at = mark + 9;
    while (at < body.size() && (body[at] == '\n' || body[at] == '\r' || body[at] == ' '))
        ++at;
    std::size_t offset = 0;
    bool digits = false;
    for (; at < body.size() && body[at] >= '0' && body[at] <= '9'; ++at) {
        offset = offset * 10 + std::size_t(body[at] - '0');
        digits = true;
        // Stops as soon as the number exceeds the length, which also keeps the accumulation from
        // overflowing.
        if (offset > body.size())
            return false;
    }
    // With the number 1234, the bytes at offset 1234 must read xref; an offset equal to the length
    // gives an empty substring and fails.
    return digits && body.substr(offset, 4) == "xref";
}

// A name beside File for its temporary twin, of the form the checked writer
// clears away ("<file>.~<digits>-<digits>.tmp").
QString TemporaryBeside(const QString &file)
{
    // The counter makes names differ within one millisecond: process 4321's third call yields
    // 4321003.
    static int counter = 0;
    return file + QStringLiteral(".~%1-%2.tmp")
                      .arg(QDateTime::currentMSecsSinceEpoch())
                      .arg(QCoreApplication::applicationPid() * 1000 + (++counter % 1000));
}

// Moves the finished temporary PDF Temp to File through the checked writer;
// the temporary file is gone afterwards either way.
bool CommitPdf(const QString &temp, const QString &file)
{
    const std::string tempName = QFile::encodeName(temp).toStdString();
    std::string pdf;
    // The checks short-circuit, so a failed read or an incomplete PDF never reaches the write, and
    // File stays as it was.
    const bool ok =
        ReadRegularFile(tempName, std::size_t(256) * 1024 * 1024, pdf) == TFileRead::Ok &&
        IsCompletePdf(pdf) && WriteFileReplacing(QFile::encodeName(file).toStdString(), pdf);
    // Runs on every path, so no temporary file is left behind.
    QFile::remove(temp);
    return ok;
}

} // namespace

TPrinterSettings PdfPrinterSettings()
{
    // A4 at 1200 dpi without margins; fields not set here keep their TPrinterSettings defaults.
    TPrinterSettings s;
    s.PaperSize = QPageSize(QPageSize::A4);
    s.Resolution = 1200;
    s.Margins = QMarginsF(0, 0, 0, 0);
    return s;
}

TPrinterSystem QtPrinterSystem()
{
    TPrinterSystem system;
    system.Printers = [] {
        std::vector<std::string> names;
        for (const QString &name : QPrinterInfo::availablePrinterNames())
            names.push_back(name.toStdString());
        return names;
    };
    system.DefaultPrinter = [] { return QPrinterInfo::defaultPrinterName().toStdString(); };
    system.DefaultSettings = [](const std::string &device) -> std::optional<TPrinterSettings> {
        const QPrinterInfo info = QPrinterInfo::printerInfo(QString::fromStdString(device));
        if (info.isNull())
            return std::nullopt;
        // A Qt printer is made only to read the resolution and the margins for the default paper
        // in portrait, the orientation that margins are stored for.
        QPrinter printer(info, QPrinter::HighResolution);
        TPrinterSettings s;
        const QPageSize size = info.defaultPageSize();
        s.PaperSize = size.isValid() ? size : QPageSize(QPageSize::A4);
        printer.setPageSize(s.PaperSize);
        printer.setPageOrientation(QPageLayout::Portrait);
        s.Resolution = printer.resolution();
        s.ColorMode = info.defaultColorMode();
        s.Duplex = info.defaultDuplexMode();
        s.Margins = printer.pageLayout().margins(QPageLayout::Millimeter);
        return s;
    };
    return system;
}

TPrinter::TPrinter(TPrinterSystem system) : FSystem(std::move(system)) {}

TPrinter::~TPrinter()
{
    // A destructor must not throw, so errors are swallowed, but an open document is still ended.
    if (FInDocument) {
        try {
            EndDocument();
        } catch (...) {
        }
    }
}

const TPrinterList &TPrinter::DeviceList()
{
    // Built once and cached: the system printers in order, then the PDF pseudo-printer last. Every
    // entry has empty driver and port, and AssignDevice may append more.
    if (!FDeviceList) {
        TPrinterList list;
        if (FSystem.Printers)
            for (const std::string &name : FSystem.Printers())
                list.push_back({name, TPrinterDevice{{}, name, {}}});
        list.push_back({PdfPrinterName, TPrinterDevice{{}, PdfPrinterName, {}}});
        FDeviceList = std::move(list);
    }
    return *FDeviceList;
}

int TPrinter::CurrentIndex()
{
    // -1 means nothing has been chosen; the first query selects the default and can therefore
    // throw.
    if (FCurrentIndex == -1)
        SelectDefault();
    return FCurrentIndex;
}

void TPrinter::RequireIdle() const
{
    if (FInDocument)
        throw EPrinter(PrinterMessages::Printing);
}

void TPrinter::SelectDefault()
{
    // With no system default, or an empty name, the PDF pseudo-printer is chosen.
    std::string name = FSystem.DefaultPrinter ? FSystem.DefaultPrinter() : std::string();
    if (name.empty())
        name = PdfPrinterName;
    const TPrinterList &list = DeviceList();
    // Matches by device name only, and the first hit wins.
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].second.FDeviceName == name) {
            const TPrinterDevice device = list[i].second;
            // AssignDevice reloads the device's default settings and metrics.
            AssignDevice(device.FDeviceName, device.FDriverName, device.FPortName, std::nullopt);
            FCurrentIndex = static_cast<int>(i);
            return;
        }
    }
    throw EPrinter(PrinterMessages::NoDefault);
}

void TPrinter::SelectIndex(int i)
{
    RequireIdle();
    if (i == -1) {
        SelectDefault();
    } else {
        // Makes sure a selection and the device list exist before the range check.
        CurrentIndex();
        if (i < 0 || i >= static_cast<int>(DeviceList().size()))
            throw EPrinter(PrinterMessages::IndexOutOfRange);
        FCurrentIndex = i;
    }
    // Reassigning discards the current settings and loads the new device's defaults.
    const TPrinterDevice device = DeviceList()[FCurrentIndex].second;
    AssignDevice(device.FDeviceName, device.FDriverName, device.FPortName, std::nullopt);
}

void TPrinter::AssignDevice(const std::string &device, const std::string &driver,
                            const std::string &port, std::optional<TPrinterSettings> settings)
{
    RequireIdle();
    // Given settings are kept as they are; nullopt asks for the device's defaults further down.
    FSettings = std::move(settings);
    SetDeviceState(dsNone);

    DeviceList();
    TPrinterList &list = *FDeviceList;
    int found = -1;
    for (size_t i = 0; i < list.size(); ++i) {
        const TPrinterDevice &d = list[i].second;
        // An entry without a port matches any port; an entry with a port needs the same port.
        if (d.FDeviceName == device && (d.FPortName.empty() || d.FPortName == port)) {
            found = static_cast<int>(i);
            break;
        }
    }
    if (found < 0) {
        // An unknown device and port pair is appended under the display name "device an port".
        list.push_back({device + " an " + port, TPrinterDevice{driver, device, port}});
        found = static_cast<int>(list.size()) - 1;
    }
    FCurrentIndex = found;

    // A non-PDF device may have no system defaults, which leaves FSettings empty, and then
    // UpdateMetrics keeps the old values.
    if (!FSettings) {
        if (IsPdfDevice(found))
            FSettings = PdfPrinterSettings();
        else if (FSystem.DefaultSettings)
            FSettings = FSystem.DefaultSettings(device);
    }
    UpdateMetrics();
}

void TPrinter::QueryDevice(std::string &device, std::string &driver, std::string &port,
                           std::optional<TPrinterSettings> &settings)
{
    // Can select the default first, and so can throw.
    const TPrinterDevice &d = DeviceList()[CurrentIndex()].second;
    device = d.FDeviceName;
    driver = d.FDriverName;
    port = d.FPortName;
    settings = FSettings;
}

QString TPrinter::DocumentName() const
{
    // Cut to 31 UTF-16 units, then used as both document name and creator.
    return QString::fromStdString(FDocTitle).left(31);
}

void TPrinter::SetPageOrientation(QPageLayout::Orientation orientation)
{
    RequireIdle();
    CurrentIndex();
    if (!FSettings)
        throw EPrinter(PrinterMessages::NotAvailable);
    // The Qt printer is dropped so that the next one gets the new orientation.
    SetDeviceState(dsNone);
    FSettings->Orientation = orientation;
    UpdateMetrics();
}

bool TPrinter::IsLandscape()
{
    CurrentIndex();
    if (!FSettings)
        throw EPrinter(PrinterMessages::NotAvailable);
    return FSettings->Orientation != QPageLayout::Portrait;
}

void TPrinter::SetSettings(const TPrinterSettings &settings)
{
    RequireIdle();
    CurrentIndex();
    SetDeviceState(dsNone);
    // Replaces everything, including the margins, which are stored for portrait.
    FSettings = settings;
    UpdateMetrics();
}

bool TPrinter::IsPdfDevice(int index)
{
    const TPrinterDevice &d = DeviceList()[index].second;
    // An entry that AssignDevice added with a port counts as a real printer, even under the PDF
    // name.
    return d.FDeviceName == PdfPrinterName && d.FPortName.empty();
}

bool TPrinter::CurrentIsPdf()
{
    return IsPdfDevice(CurrentIndex());
}

void TPrinter::UpdateMetrics()
{
    if (FCurrentIndex < 0 || !FSettings)
        return;
    // Measured without margins, so width and height follow the orientation: A4 is 2100 x 2970 in
    // portrait and 2970 x 2100 in landscape.
    const QPageLayout layout(FSettings->PaperSize, FSettings->Orientation, QMarginsF());
    const QRectF sheet = layout.fullRect(QPageLayout::Millimeter);
    const QMarginsF m = OrientedMargins(*FSettings);
    FSheetWidth = ToTenths(sheet.width());
    FSheetHeight = ToTenths(sheet.height());
    // Right and bottom are edges: A4 portrait with 5 mm margins gives (50, 50, 2050, 2920).
    FPageRect = TPageRect{ToTenths(m.left()), ToTenths(m.top()), FSheetWidth - ToTenths(m.right()),
                          FSheetHeight - ToTenths(m.bottom())};
}

void TPrinter::ConfigurePrinter(QPrinter &printer) const
{
    printer.setDocName(DocumentName());
    printer.setCreator(DocumentName());
    if (!FSettings)
        return;
    const TPrinterSettings &s = *FSettings;
    const QPageLayout layout(s.PaperSize, s.Orientation, OrientedMargins(s));
    // If Qt refuses the layout, only size and orientation are set, and the margins stay as Qt
    // chose them.
    if (!printer.setPageLayout(layout)) {
        printer.setPageSize(s.PaperSize);
        printer.setPageOrientation(s.Orientation);
    }
    // Draw in paper coordinates: the origin is the sheet's corner, not the
    // corner of the printable area (which Qt would round to whole points).
    printer.setFullPage(true);
    printer.setCopyCount(s.Copies);
    printer.setPaperSource(s.PaperSource);
    // A resolution of zero or less keeps the Qt printer's own.
    if (s.Resolution > 0)
        printer.setResolution(s.Resolution);
    printer.setColorMode(s.ColorMode);
    printer.setDuplex(s.Duplex);
    printer.setCollateCopies(s.Collate);
}

void TPrinter::SetDeviceState(TDeviceState state)
{
    // Refused while a document is open, because the painter draws on this printer.
    if (state == dsNone) {
        RequireIdle();
        FPrinter.reset();
        FState = dsNone;
        return;
    }
    // A request for information reuses any existing printer; dsDrawing always builds a new one.
    if (state == dsInfo && FState != dsNone)
        return;
    const int index = CurrentIndex();
    std::unique_ptr<QPrinter> printer;
    if (IsPdfDevice(index)) {
        printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        // While a PDF is drawn, output goes to the temporary twin.
        printer->setOutputFileName(state == dsDrawing && !FPdfTemp.isEmpty() ? FPdfTemp : FPdfFile);
    } else {
        const QPrinterInfo info = QPrinterInfo::printerInfo(
            QString::fromStdString(DeviceList()[index].second.FDeviceName));
        if (info.isNull())
            throw EPrinter(PrinterMessages::InvalidPrinter);
        printer = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
        if (!printer->isValid())
            throw EPrinter(PrinterMessages::InvalidPrinter);
    }
    // FPrinter and FState change only after configuration, so a throw above leaves the previous
    // printer in place.
    ConfigurePrinter(*printer);
    FPrinter = std::move(printer);
    FState = state;
}

QPrinter &TPrinter::DeviceHandle()
{
    // The returned object stays valid only until the next device or settings change.
    SetDeviceState(dsInfo);
    return *FPrinter;
}

QPainter &TPrinter::DrawCanvas()
{
    if (!FInDocument)
        throw EPrinter(PrinterMessages::NotPrinting);
    return *FPainter;
}

void TPrinter::BeginDocument()
{
    // Refreshes the metrics so that the page rectangle matches the settings this job starts with.
    UpdateMetrics();
    RequireIdle();
    const bool pdf = CurrentIsPdf();
    if (pdf && FPdfFile.isEmpty())
        throw EPrinter(PrinterMessages::NoPdfFile);
    // Drops any informational printer, so that the drawing printer is built fresh and aimed at the
    // temporary file.
    FPrinter.reset();
    FState = dsNone;
    // The target is replaced only when EndDocument finds the temporary PDF complete.
    FPdfTemp = pdf ? TemporaryBeside(FPdfFile) : QString();
    SetDeviceState(dsDrawing);
    auto painter = std::make_unique<QPainter>();
    // A failed begin leaves the object idle, with the printer dropped and the temporary file
    // removed.
    if (!painter->begin(FPrinter.get())) {
        FPrinter.reset();
        FState = dsNone;
        if (pdf)
            QFile::remove(std::exchange(FPdfTemp, QString()));
        throw EPrinter(pdf ? PrinterMessages::PdfNotWritable(FPdfFile)
                           : PrinterMessages::InvalidPrinter);
    }
    FPainter = std::move(painter);
    FInDocument = true;
    FAbortRequested = false;
    FPageNo = 1;
    ++FDocumentCount;
}

void TPrinter::EndDocument()
{
    if (!FInDocument)
        throw EPrinter(PrinterMessages::NotPrinting);
    // All state is reset before anything is thrown, so the object is idle again even when this
    // call fails.
    const bool ok = FPainter->end();
    FPainter.reset();
    FInDocument = false;
    FAbortRequested = false;
    FPageNo = 0;
    FPrinter.reset();
    FState = dsNone;
    const QString temp = std::exchange(FPdfTemp, QString());
    // A failed commit is reported before a failed painter end.
    if (!temp.isEmpty() && !CommitPdf(temp, FPdfFile)) {
        throw EPrinter(PrinterMessages::PdfIncomplete(FPdfFile));
    }
    if (!ok)
        throw EPrinter(PrinterMessages::EndFailed());
}

namespace
{
TPrinter *GGlobalPrinter = nullptr;

void ReleaseGlobalPrinter()
{
    delete GGlobalPrinter;
    GGlobalPrinter = nullptr;
}
} // namespace

TPrinter &GlobalPrinter()
{
    if (!GGlobalPrinter) {
        GGlobalPrinter = new TPrinter();
        // Released with the application object, while Qt is still there.
        if (QCoreApplication::instance())
            qAddPostRoutine(ReleaseGlobalPrinter);
    }
    return *GGlobalPrinter;
}

bool TKvlPrinterSetup::Execute(TPrinter &printer)
{
    printer.CurrentIndex();
    if (!printer.Settings())
        throw EPrinter(PrinterMessages::NotAvailable);
    const bool wasPdf = printer.CurrentIsPdf();
    // The dialog edits this live Qt printer of the current device.
    QPrinter &device = printer.DeviceHandle();
    // The dialog's file field belongs to the PDF printer; it needs a name.
    if (wasPdf && device.outputFileName().isEmpty())
        device.setOutputFileName(FPdfSuggestion);
    QPrintDialog dialog(&device, FParent);
    // Printer, paper, margins, copies, colour and duplex; no page ranges: a
    // print document of this program is always one page.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize |
                      QAbstractPrintDialog::PrintCollateCopies);
    dialog.setWindowTitle(QStringLiteral("Druckereinrichtung"));
    // Confirming the setup prints nothing: the job starts with OK in the
    // print dialog.
    if (auto *buttons = dialog.findChild<QDialogButtonBox *>())
        if (QPushButton *ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    if (dialog.exec() != QDialog::Accepted)
        return false;

    // Everything is read before the printer object changes: choosing
    // another printer discards this Qt printer.
    const bool pdf = device.outputFormat() == QPrinter::PdfFormat;
    // The PDF choice maps back to the pseudo-printer's name.
    const std::string name = pdf ? PdfPrinterName : device.printerName().toStdString();
    const QPageLayout layout = device.pageLayout();
    TPrinterSettings chosen;
    chosen.Orientation = layout.orientation();
    chosen.PaperSize = layout.pageSize();
    chosen.Copies = device.copyCount();
    chosen.PaperSource = device.paperSource();
    chosen.Resolution = device.resolution();
    chosen.ColorMode = device.colorMode();
    chosen.Duplex = device.duplex();
    chosen.Collate = device.collateCopies();
    // Never inside the border the printer cannot print on.
    const QMarginsF given = layout.margins(QPageLayout::Millimeter);
    QPageLayout border = layout;
    // Each side takes the larger of the given and the minimum margin: 3 mm given against 4.2 mm
    // minimum yields 4.2 mm.
    border.setMargins(layout.minimumMargins());
    const QMarginsF least = border.margins(QPageLayout::Millimeter);
    // Turned back to portrait, the form in which margins are stored.
    chosen.Margins = PortraitMargins(
        QMarginsF(std::max(given.left(), least.left()), std::max(given.top(), least.top()),
                  std::max(given.right(), least.right()), std::max(given.bottom(), least.bottom())),
        chosen.Orientation);
    // Kept on the setup object; empty for a real printer.
    FPdfFile = pdf ? device.outputFileName() : QString();

    // Another printer starts from its defaults; the fields set in the
    // dialog are then taken over, as with the printer kept.
    const TPrinterList &list = printer.DeviceList();
    int index = -1;
    // There is no break, so the last matching entry without a port wins.
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].second.FDeviceName == name && list[i].second.FPortName.empty())
            index = static_cast<int>(i);
    // An unlisted printer is added; a different listed one is selected, which loads its defaults.
    if (index < 0)
        printer.AssignDevice(name, {}, {}, std::nullopt);
    else if (index != printer.CurrentIndex())
        printer.SelectIndex(index);
    // Fields not copied below keep the device's current values; without settings, the dialog's
    // values are used as a whole.
    TPrinterSettings s = printer.Settings() ? *printer.Settings() : chosen;
    s.Orientation = chosen.Orientation;
    s.PaperSize = chosen.PaperSize;
    s.Copies = chosen.Copies;
    s.PaperSource = chosen.PaperSource;
    s.Resolution = chosen.Resolution;
    s.ColorMode = chosen.ColorMode;
    s.Duplex = chosen.Duplex;
    s.Collate = chosen.Collate;
    // The margins given in the dialog become the printable area of the
    // sheet, so the page is laid out inside them.
    s.Margins = chosen.Margins;
    // Drops the Qt printer and recomputes the sheet and the page rectangle.
    printer.SetSettings(s);
    return true;
}
