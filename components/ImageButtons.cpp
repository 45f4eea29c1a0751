// Image buttons (work in progress).
#include "ImageButtons.h"

#include <QPainter>

const TImgButtonKindInfo &ImgButtonKindInfo(TImgButtonKind kind)
{
    static const TImgButtonKindInfo none{QString(), 0, false, false};
    (void)kind;
    return none;
}
TImageList::TImageList(const QPixmap &, QSize pictureSize) : FSize(pictureSize) {}
QPixmap TImageList::Picture(int index) const
{
    return index >= 0 && index < FPictures.size() ? FPictures[index] : QPixmap();
}
int TImageList::Add(const QPixmap &picture)
{
    FPictures.append(picture);
    return FPictures.size() - 1;
}
bool TPictureChoice::IsEmpty() const
{
    return Pixmap().isNull();
}
TPictureChoice ChoosePicture(TImgButtonKind, bool, bool, const TImageList *, const TImageList *,
                             int, int)
{
    return {};
}
TGlyphPlacement PlaceGlyphAndCaption(QSize, QSize, QSize, TButtonLayout, int, int)
{
    return {};
}
void DrawEmbossed(QPainter &, QPoint, const QPixmap &, const QPalette &) {}
void SetImgButtonHelpHandler(TImgButtonHelpHandler) {}

TImgButton::TImgButton(QWidget *parent) : QPushButton(parent) {}
TImgButton::TImgButton(TImgButtonKind kind, QWidget *parent) : QPushButton(parent)
{
    SetKind(kind);
}
TImgButton::~TImgButton() = default;
TImgButtonKind TImgButton::Kind() const
{
    return FKind;
}
void TImgButton::SetKind(TImgButtonKind kind)
{
    FKind = kind;
}
void TImgButton::SetCancel(bool value)
{
    FCancel = value;
}
void TImgButton::SetDefaultImages(bool value)
{
    FDefaultImages = value;
}
void TImgButton::SetEnabledImages(const TImageList *list)
{
    FEnabledImages = list;
}
void TImgButton::SetDisabledImages(const TImageList *list)
{
    FDisabledImages = list;
}
void TImgButton::SetEnabledIndex(int index)
{
    FEnabledIndex = index;
}
void TImgButton::SetDisabledIndex(int index)
{
    FDisabledIndex = index;
}
void TImgButton::SetLayout(TButtonLayout layout)
{
    FLayout = layout;
}
void TImgButton::SetMargin(int margin)
{
    FMargin = margin;
}
void TImgButton::SetSpacing(int spacing)
{
    FSpacing = spacing;
}
QSize TImgButton::GlyphSize() const
{
    return {};
}
TPictureChoice TImgButton::CurrentPicture() const
{
    return {};
}
QSize TImgButton::sizeHint() const
{
    return QPushButton::sizeHint();
}
QSize TImgButton::minimumSizeHint() const
{
    return QPushButton::minimumSizeHint();
}
void TImgButton::paintEvent(QPaintEvent *e)
{
    QPushButton::paintEvent(e);
}
void TImgButton::mouseDoubleClickEvent(QMouseEvent *e)
{
    QPushButton::mouseDoubleClickEvent(e);
}

TImgSpeedBtn::TImgSpeedBtn(QWidget *parent) : QWidget(parent)
{
    resize(25, 25);
}
TImgSpeedBtn::~TImgSpeedBtn() = default;
void TImgSpeedBtn::SetKind(TImgButtonKind kind)
{
    FKind = kind;
}
void TImgSpeedBtn::SetCaption(const QString &caption)
{
    FCaption = caption;
}
void TImgSpeedBtn::SetDefaultImages(bool value)
{
    FDefaultImages = value;
}
void TImgSpeedBtn::SetEnabledImages(const TImageList *list)
{
    FEnabledImages = list;
}
void TImgSpeedBtn::SetDisabledImages(const TImageList *list)
{
    FDisabledImages = list;
}
void TImgSpeedBtn::SetEnabledIndex(int index)
{
    FEnabledIndex = index;
}
void TImgSpeedBtn::SetDisabledIndex(int index)
{
    FDisabledIndex = index;
}
void TImgSpeedBtn::SetLayout(TButtonLayout layout)
{
    FLayout = layout;
}
void TImgSpeedBtn::SetMargin(int margin)
{
    FMargin = margin;
}
void TImgSpeedBtn::SetSpacing(int spacing)
{
    FSpacing = spacing;
}
void TImgSpeedBtn::SetGroupIndex(int value)
{
    FGroupIndex = value;
}
void TImgSpeedBtn::SetAllowAllUp(bool value)
{
    FAllowAllUp = value;
}
void TImgSpeedBtn::SetDown(bool value)
{
    FDown = value;
}
void TImgSpeedBtn::SetFlat(bool value)
{
    FFlat = value;
}
void TImgSpeedBtn::SetAutoRepeat(bool value)
{
    FAutoRepeat = value;
}
TSpeedBtnState TImgSpeedBtn::State() const
{
    return sbsUp;
}
TPictureChoice TImgSpeedBtn::CurrentPicture() const
{
    return {};
}
void TImgSpeedBtn::Click()
{
    emit OnClick();
}
void TImgSpeedBtn::paintEvent(QPaintEvent *) {}
void TImgSpeedBtn::mousePressEvent(QMouseEvent *) {}
void TImgSpeedBtn::mouseMoveEvent(QMouseEvent *) {}
void TImgSpeedBtn::mouseReleaseEvent(QMouseEvent *) {}
void TImgSpeedBtn::mouseDoubleClickEvent(QMouseEvent *) {}
void TImgSpeedBtn::enterEvent(QEnterEvent *) {}
void TImgSpeedBtn::leaveEvent(QEvent *) {}
void TImgSpeedBtn::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
}
void TImgSpeedBtn::UpdateExclusive() {}
void TImgSpeedBtn::GroupNotified(TImgSpeedBtn *) {}
void TImgSpeedBtn::RepeatTick() {}
