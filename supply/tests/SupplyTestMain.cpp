// SPDX-License-Identifier: GPL-3.0-or-later
// main() of the supply tests: a QCoreApplication, so that queued calls (the
// generator's end handler) can be delivered.
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QCoreApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
