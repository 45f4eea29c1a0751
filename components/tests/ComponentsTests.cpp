// Tests of the component library on the offscreen platform.
#include "DataComboBox.h"

#include <gtest/gtest.h>

TEST(DataComboBox, SelectByDataWithoutMatchLeavesNoSelection)
{
    TDataComboBox cb;
    cb.Items().Add("9 x 9", 0);
    cb.Items().Add("12 x 12", 1);
    cb.SelectByData(1);
    EXPECT_EQ(cb.SelectedData(), 1);
    cb.SelectByData(7);
    EXPECT_EQ(cb.currentIndex(), -1);
    EXPECT_EQ(cb.SelectedData(), 0);
}
