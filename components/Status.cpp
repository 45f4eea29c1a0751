// SPDX-License-Identifier: GPL-3.0-or-later
// The status window.
#include "Status.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QScreen>

#include "Placement.h"

TFrmStatus *FrmStatus = nullptr;

namespace
{
constexpr int ClientWidth = 441;
// The message panel at 4, 4, 433 x 51, and 4 pixels below it.
constexpr int PanelLeft = 4, PanelTop = 4, PanelWidth = 433, PanelHeight = 51;
constexpr int ClientHeight = PanelTop + PanelHeight + 4;
} // namespace

TFrmStatus::TFrmStatus(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowStaysOnTopHint),
      PnStatus(new TKvlPanel(this))
{
    setObjectName(QStringLiteral("FrmStatus"));
    setWindowTitle(QStringLiteral("Status ..."));
    // "MS Sans Serif", 8 point: 11 pixels high at 96 dots per inch.
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    setFont(font);
    setModal(false);
    // Still on screen while the program ends: it must not keep it running.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFocusPolicy(Qt::NoFocus);
    PnStatus->setObjectName(QStringLiteral("PnStatus"));
    PnStatus->setGeometry(PanelLeft, PanelTop, PanelWidth, PanelHeight);
    PnStatus->SetBevelInner(bvLowered);
    PnStatus->SetBevelOuter(bvRaised);
    PnStatus->SetAlignment(taCenter);
    setFixedSize(ClientWidth, ClientHeight);
    if (!FrmStatus)
        FrmStatus = this;
}

TFrmStatus::~TFrmStatus()
{
    if (FrmStatus == this)
        FrmStatus = nullptr;
}

void TFrmStatus::ShowStatus(const QString &msg)
{
    // The window ends just below the message panel.
    setFixedSize(ClientWidth, ClientHeight);
    PnStatus->setGeometry(PanelLeft, PanelTop, PanelWidth, PanelHeight);
    const bool wasVisible = FLogicalVisible && isVisible();
    FLogicalVisible = true;
    PnStatus->SetCaption(msg);
    if (!wasVisible) {
        PositionDialog(this, poScreenCenter);
        show();
    }
    PnStatus->repaint();
    // Draw now, before the caller's long work; user input stays queued.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // Held-back input would otherwise wait for the next event to arrive.
    QMetaObject::invokeMethod(
        qApp, [] {}, Qt::QueuedConnection);
}

void TFrmStatus::HideStatus()
{
    FLogicalVisible = false;
    hide();
}

void TFrmStatus::setVisible(bool visible)
{
    // Nobody but ShowStatus may show the window.
    if (visible && !FLogicalVisible)
        return;
    QDialog::setVisible(visible);
}

void TFrmStatus::closeEvent(QCloseEvent *event)
{
    // The window has no close box and takes no input; it goes with the
    // program or with HideStatus.
    event->ignore();
}

void TFrmStatus::keyPressEvent(QKeyEvent *event)
{
    // Not even Escape: a QDialog would close itself.
    event->accept();
}

void ShowStatus(const QString &msg)
{
    if (FrmStatus)
        FrmStatus->ShowStatus(msg);
}

void HideStatus()
{
    if (FrmStatus)
        FrmStatus->HideStatus();
}
