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

// Draws every picture of the program into the folder given as argument.
int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: pebble_artgen OUTPUT_FOLDER\n");
        return 2;
    }
    ArtSink sink(QString::fromLocal8Bit(argv[1]));
    for (const auto& [name, draw] : drawers())
        draw(sink);
    return sink.finish() ? 0 : 1;
}
