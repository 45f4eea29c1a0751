// The status window (work in progress).
#include "Status.h"

#include <QCloseEvent>

TFrmStatus *FrmStatus = nullptr;

TFrmStatus::TFrmStatus(QWidget *parent) : QDialog(parent), PnStatus(new TKvlPanel(this))
{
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
    PnStatus->SetCaption(msg);
}
void TFrmStatus::HideStatus() {}
void TFrmStatus::setVisible(bool visible)
{
    QDialog::setVisible(visible);
}
void TFrmStatus::closeEvent(QCloseEvent *e)
{
    e->ignore();
}
void TFrmStatus::keyPressEvent(QKeyEvent *) {}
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
