#include "ArtSink.h"
#include "ArtStyle.h"

// Command buttons that several modules share, all on mask 1061.
PEBBLE_ART(drawSharedModuleButtons)
{
    using namespace art;
    sink.bitmap(1061, drawButtonMask(kModuleButtonSize, kModuleButtonRadius));
    const int iconSide = 18;
    addButtonSkins(sink, moduleButton(QStringLiteral("返回"), hues::sky, iconArrowBack(iconSide)), 1073, 1074,
                   1075);
    // New game in one game, restart in the others: the same "start afresh".
    addButtonSkins(sink, moduleButton(QStringLiteral("重新开始"), hues::orange, iconRestart(iconSide)), 1076,
                   1077, 1078);
    // Hint in some games, demonstration in others: both show the way.
    const ButtonSpec hint = moduleButton(QStringLiteral("提示"), hues::grass, iconBulb(iconSide));
    addButtonSkins(sink, hint, 1233, 1234, 1235);
    sink.bitmap(1255, drawButton(hint, ButtonState::Disabled));
    // The restart button's look once a puzzle or board is done: on to the next.
    addButtonSkins(sink, moduleButton(QStringLiteral("下一关"), hues::orange, iconStar(iconSide)), 1256, 1257,
                   1258);
}
