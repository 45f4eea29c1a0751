// SPDX-License-Identifier: GPL-3.0-or-later
// The window "Statistik".
#include "StatisticsWindow.h"

#include "ExtDlg.h"
#include "SudokuBasics.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace
{

// Refresh fills the cells in this column order. Columns from "Begonnen" on (index 4) hold counts
// and times, and Refresh right-aligns them.
const QStringList Columns{
    QStringLiteral("Größe"),           QStringLiteral("Variante"), QStringLiteral("Stufe"),
    QStringLiteral("Eindeutig"),       QStringLiteral("Begonnen"), QStringLiteral("Gelöst"),
    QStringLiteral("davon mit Hilfe"), QStringLiteral("Bestzeit"), QStringLiteral("am"),
    QStringLiteral("Durchschnitt"),
};

// Any level outside 0 to LevelCount - 1 reads "ohne Stufe".
QString LevelText(int level)
{
    if (level < 0 || level >= LevelCount)
        return QStringLiteral("ohne Stufe");
    return QString::fromStdString(LevelNames[static_cast<std::size_t>(level)]);
}

// Turns an ISO date into dd.MM.yyyy. An empty or unreadable string gives an empty text.
QString DateText(const std::string &iso)
{
    const QDate date = QDate::fromString(QString::fromStdString(iso), Qt::ISODate);
    return date.isValid() ? date.toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

} // namespace

QString StatKindText(const TStatKind &kind)
{
    // The size index is clamped into the name table. A negative level marks a puzzle the player
    // made or loaded.
    const int size = std::clamp(kind.SizeIndex, 0, SizeCount - 1);
    QString text =
        QString::fromStdString(SizeNames[static_cast<std::size_t>(size)]) + QLatin1Char(' ') +
        QString::fromStdString(kind.Variant) + QStringLiteral(", ") +
        (kind.Level < 0 ? QStringLiteral("eigenes oder geladenes Sudoku") : LevelText(kind.Level));
    if (kind.Unique)
        text += QStringLiteral(", eindeutig lösbar");
    return text;
}

QString StatTimeText(std::int64_t ms)
{
    // Negative times count as 0, and milliseconds are cut to whole seconds. Hours are not wrapped.
    // For example, 3 725 000 ms gives 3725 s, shown as "1:02:05", and 65 000 ms gives "1:05".
    const std::int64_t secs = std::max<std::int64_t>(ms, 0) / 1000;
    const std::int64_t h = secs / 3600;
    const int m = static_cast<int>((secs / 60) % 60);
    const int s = static_cast<int>(secs % 60);
    if (h > 0)
        return QStringLiteral("%1:%2:%3")
            .arg(h)
            .arg(m, 2, 10, QLatin1Char('0'))
            .arg(s, 2, 10, QLatin1Char('0'));
    return QStringLiteral("%1:%2").arg(m).arg(s, 2, 10, QLatin1Char('0'));
}

TStatisticsWindow::TStatisticsWindow(QWidget *parent)
    : QWidget(parent, Qt::Window), FTable(new QTableWidget(this)), FEmpty(new QLabel(this)),
      FReset(new QPushButton(QStringLiteral("&Zurücksetzen ..."), this))
{
    setWindowTitle(QStringLiteral("Statistik"));
    setAccessibleName(QStringLiteral("Statistik"));
    // Load and Reset are replaceable function members. By default they read and clear the stored
    // statistics.
    Load = [] { return LoadStatistics(); };
    Reset = [] { return ResetStatistics(); };

    FTable->setColumnCount(int(Columns.size()));
    FTable->setHorizontalHeaderLabels(Columns);
    FTable->verticalHeader()->hide();
    FTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTable->setAlternatingRowColors(true);
    FTable->setAccessibleName(QStringLiteral("Spiele nach Art des Sudokus"));

    FEmpty->setText(QStringLiteral("Noch kein Spiel gezählt."));
    auto *note = new QLabel(
        QStringLiteral("Gezählt wird jedes Sudoku, in das Sie etwas eingetragen haben, "
                       "sobald ein neues kommt oder das Programm endet. „davon mit Hilfe“: "
                       "gelöst mit „Lösen“, „Spingsen“ oder „Tipp“. Bestzeit und Durchschnitt "
                       "zählen nur Sudokus, die Sie ohne diese Hilfe gelöst haben."),
        this);
    note->setWordWrap(true);

    auto *close = new QPushButton(QStringLiteral("&Schließen"), this);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    connect(FReset, &QPushButton::clicked, this, [this] { ResetClick(); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(FReset);
    buttons->addStretch(1);
    buttons->addWidget(close);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FTable, 1);
    layout->addWidget(FEmpty);
    layout->addWidget(note);
    layout->addLayout(buttons);

    auto *escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &QWidget::close);

    DlgZuruecksetzen = new TExtDialog(this);
    DlgZuruecksetzen->SetDialogType(mtConfirmation);
    DlgZuruecksetzen->SetTitle(QStringLiteral("Statistik zurücksetzen?"));
    DlgZuruecksetzen->SetInfo({QStringLiteral("Sollen alle Zahlen der Statistik gelöscht werden?"),
                               QStringLiteral("Das lässt sich nicht rückgängig machen.")});
    DlgZuruecksetzen->SetBtnSystem({mbYes, mbNo});
    DlgZuruecksetzen->SetBtnDefault(2);
    MsgResetError = new TExtDialog(this);
    MsgResetError->SetDialogType(mtError);
    MsgResetError->SetTitle(QStringLiteral("Fehler!"));
    MsgResetError->SetInfo({QStringLiteral("Die Statistik konnte nicht gelöscht werden.")});

    // About a hundred characters wide and twenty lines high in the font in
    // use; Refresh widens it to the table's columns.
    const QFontMetrics metrics(font());
    // Only the starting size; FitTable may widen it once the columns are known.
    resize(metrics.averageCharWidth() * 100, metrics.height() * 22);
}

void TStatisticsWindow::FitTable()
{
    // Every column whole: the window as wide as the table needs, within
    // the free area of its screen; no horizontal scroll bar where it fits.
    int need = 2 * FTable->frameWidth();
    for (int c = 0; c < FTable->columnCount(); ++c)
        need += FTable->columnWidth(c);
    // Room for the scroll bar is kept whenever there are rows, so a bar that appears later does
    // not squeeze the columns.
    if (FTable->rowCount() > 0 || FTable->verticalScrollBar()->isVisible())
        need += FTable->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, FTable);
    const QMargins m = layout() ? layout()->contentsMargins() : QMargins();
    int width = need + m.left() + m.right();
    if (const QScreen *s = screen())
        width = std::min(width, s->availableGeometry().width() - 8);
    // The window only grows here; it never shrinks to fit a narrower table.
    if (width > this->width())
        resize(width, height());
}

void TStatisticsWindow::Refresh()
{
    // Without a Load function the table is empty. Rows follow the order of the statistics
    // container.
    const TStatistics stats = Load ? Load() : TStatistics{};
    FTable->setRowCount(int(stats.size()));
    int row = 0;
    for (const auto &[kind, e] : stats) {
        const int size = std::clamp(kind.SizeIndex, 0, SizeCount - 1);
        const QStringList cells{
            QString::fromStdString(SizeNames[static_cast<std::size_t>(size)]),
            QString::fromStdString(kind.Variant),
            LevelText(kind.Level),
            kind.Unique ? QStringLiteral("ja") : QStringLiteral("nein"),
            QString::number(e.Begun),
            QString::number(e.Solved),
            QString::number(e.Helped),
            e.Timed > 0 ? StatTimeText(e.BestMs) : QStringLiteral("–"),
            e.Timed > 0 ? DateText(e.BestDate) : QString(),
            e.Timed > 0 ? StatTimeText(e.TimedSumMs / e.Timed) : QStringLiteral("–"),
        };
        for (int c = 0; c < cells.size(); ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            if (c >= 4)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            FTable->setItem(row, c, item);
        }
        ++row;
    }
    // The columns are sized first, because FitTable sums their widths.
    FTable->resizeColumnsToContents();
    FitTable();
    FEmpty->setVisible(stats.empty());
    FReset->setEnabled(!stats.empty());
}

void TStatisticsWindow::ResetClick()
{
    // Only "Yes" goes on. If Reset fails, the error is shown, and the table is reloaded either
    // way, so it shows what is stored now.
    if (DlgZuruecksetzen->Execute() != mrYes)
        return;
    if (Reset && !Reset())
        MsgResetError->Execute();
    Refresh();
}
