// The start-up benchmark's floor: a process that shows an empty Qt Quick window as large as
// Kavo's, prints "first-frame" once the window's first frame is drawn, and exits.
#include <QGuiApplication>
#include <QQuickWindow>
#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    QQuickWindow window;
    window.resize(1280, 800);
    QObject::connect(&window, &QQuickWindow::frameSwapped, &application, [] {
        std::printf("first-frame\n");
        std::fflush(stdout);
        QGuiApplication::exit(0);
    });
    window.show();
    return QGuiApplication::exec();
}
