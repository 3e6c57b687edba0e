#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QCoreApplication>

// The data layer's tests run without any window system.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
