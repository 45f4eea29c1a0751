// The extended message dialog (work in progress).
#include "ExtDlg.h"

TExtDialog::TExtDialog(QWidget *owner) : QObject(owner), FOwner(owner) {}
TExtDialog::~TExtDialog() = default;
void TExtDialog::SetDlgButtons(const TExtDlgButtons &b)
{
    FDlgButtons = b;
}
TExtDlgButton &TExtDialog::AddDlgButton(const QString &caption, TImgButtonKind kind)
{
    FDlgButtons.push_back(TExtDlgButton{caption, true, -1, -1, kind});
    return FDlgButtons.back();
}
void TExtDialog::SetBtnDefault(int v)
{
    FBtnDefault = v;
}
void TExtDialog::SetBtnFont(const QFont &f)
{
    FBtnFont = f;
}
void TExtDialog::SetBtnParentFont(bool v)
{
    FBtnParentFont = v;
}
void TExtDialog::SetBtnSystem(const TBtnSystemSet &v)
{
    FBtnSystem = v;
}
void TExtDialog::SetFont(const QFont &f)
{
    FFont = f;
}
void TExtDialog::SetParentFont(bool v)
{
    FParentFont = v;
}
int TExtDialog::Execute()
{
    return Run(PreparedText());
}
int TExtDialog::ExecuteFmt(const QStringList &args)
{
    return Run(ExtDlgFormat(PreparedText(), args));
}
std::unique_ptr<QDialog> TExtDialog::CreateDialogWindow(const QString &) const
{
    return std::make_unique<QDialog>();
}
QString TExtDialog::PreparedText() const
{
    return FInfo.join("\r\n") + "\r\n";
}
int TExtDialog::Run(const QString &)
{
    return mrOk;
}
int TExtDialog::ConfiguredButtonCount() const
{
    return 1;
}
QString ExtDlgFormat(const QString &format, const QStringList &)
{
    return format;
}
void SetExtDlgModuleSound(bool) {}
bool ExtDlgModuleSound()
{
    return true;
}
void SetExtDialogAnswerHook(TExtDialogAnswer) {}
void SetExtDialogBeepHook(TExtDialogBeep) {}
