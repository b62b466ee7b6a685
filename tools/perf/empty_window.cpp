// The yardstick of start-up: an empty Qt window of the program's size (the
// whole screen), that quits after its first frame like the program does with
// PEBBLE_TIMING=first-frame. See start-up.sh.
#include "platform/Timing.h"

#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QWidget window(nullptr, Qt::Window | Qt::FramelessWindowHint);
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    window.setWindowState(Qt::WindowFullScreen);
    pebble::quitAfterFirstFrameIfAsked(&window);
    window.show();
    return QApplication::exec();
}
