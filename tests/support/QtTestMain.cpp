// SPDX-License-Identifier: GPL-3.0-or-later
// main() for GoogleTest binaries that need a QApplication.
// Without a display the tests run on Qt's offscreen platform; this must be
// decided here, because test discovery runs the binary without the test
// environment. Qt's own dialogs are prepared as in the program: German
// texts, no settings file of Qt's.
#include "QtDialogs.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    PrepareQtDialogs();
    return RUN_ALL_TESTS();
}
