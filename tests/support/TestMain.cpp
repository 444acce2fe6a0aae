#include <QCoreApplication>
#include <gtest/gtest.h>

// Every test runs inside an application object, as the code under test expects one for its
// event loop, thread pool and network access.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
