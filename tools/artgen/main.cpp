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
} // namespace

ArtRegistration::ArtRegistration(const char* name, ArtDrawer drawer) { drawers().emplace_back(name, drawer); }

// Draws every picture of the program into the folder given as argument; the
// desktop icon takes the name given after it (the application id). With
// --scale 2 or 3 it draws the @2x or @3x copies instead of the pictures at scale 1.
int main(int argc, char* argv[])
{
    QGuiApplication app(argc, argv);
    int scale = 1;
    if (argc >= 4 && std::strcmp(argv[argc - 2], "--scale") == 0) {
        scale = std::atoi(argv[argc - 1]);
        argc -= 2;
    }
    if ((argc != 2 && argc != 3) || scale < 1 || scale > 3) {
        std::fprintf(stderr, "usage: pebble_artgen OUTPUT_FOLDER [ICON_NAME] [--scale 1|2|3]\n");
        return 2;
    }
    art::setDrawingScale(scale);
    ArtSink sink(QString::fromLocal8Bit(argv[1]),
                 argc == 3 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("pebblecount"), scale);
    for (const auto& [name, draw] : drawers())
        draw(sink);
    // A picture missing from the table would have no name for the screens, a
    // listed one nobody draws would leave a screen with a null picture.
    const bool listed = sink.matchesTable();
    const bool saved = sink.finish();
    return listed && saved ? 0 : 1;
}
