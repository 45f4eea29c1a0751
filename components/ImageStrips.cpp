// The two built-in picture strips.
#include "ImageButtons.h"

const TImageList &DefaultEnabledImages()
{
    static TImageList list(QSize(18, 18));
    return list;
}

const TImageList &DefaultDisabledImages()
{
    static TImageList list(QSize(18, 18));
    return list;
}
