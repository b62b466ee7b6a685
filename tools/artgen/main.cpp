#include "ArtSink.h"
#include "ArtStyle.h"

#include <QGuiApplication>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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

// Draws every picture of the program into the folder given as argument, at
// scale 1 or at the scale given (2 or 3: the @2x and @3x copies).
int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    const int scale = argc == 4 && std::strcmp(argv[2], "--scale") == 0 ? std::atoi(argv[3]) : 1;
    if ((argc != 2 && argc != 4) || scale < 1 || scale > 3) {
        std::fprintf(stderr, "usage: pebble_artgen OUTPUT_FOLDER [--scale 1|2|3]\n");
        return 2;
    }
    art::setDrawingScale(scale);
    ArtSink sink(QString::fromLocal8Bit(argv[1]), scale);
    for (const auto& [name, draw] : drawers())
        draw(sink);
    return sink.finish() ? 0 : 1;
}
