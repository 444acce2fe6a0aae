#include <QGuiApplication>
#include <gtest/gtest.h>

// Images and fonts need a GUI application; without a platform chosen (test discovery runs the
// binary bare) the offscreen one stands in for a display.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
