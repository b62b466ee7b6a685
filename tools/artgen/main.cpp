#include "ArtSink.h"

#include <QGuiApplication>
#include <cstdio>
#include <utility>
#include <vector>

namespace {
std::vector<std::pair<const char*, ArtDrawer>>& drawers()
{
    static std::vector<std::pair<const char*, ArtDrawer>> list;
    return list;
}
}

ArtRegistration::ArtRegistration(const char* name, ArtDrawer drawer)
{
    drawers().emplace_back(name, drawer);
}

// Draws every picture of the program into the folder given as argument; the
// desktop icon takes the name given after it (the application id).
int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2 && argc != 3) {
        std::fprintf(stderr, "usage: pebble_artgen OUTPUT_FOLDER [ICON_NAME]\n");
        return 2;
    }
    ArtSink sink = argc == 3 ? ArtSink(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]))
                             : ArtSink(QString::fromLocal8Bit(argv[1]));
    for (const auto& [name, draw] : drawers())
        draw(sink);
    return sink.finish() ? 0 : 1;
}
