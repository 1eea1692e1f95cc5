// Test main of the core's unit tests: a QCoreApplication and GoogleTest, nothing of the
// desktop, so that a test of core code links the core alone.
#include <gtest/gtest.h>
#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
