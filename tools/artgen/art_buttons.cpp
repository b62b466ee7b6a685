#include "ArtSink.h"
#include "ArtStyle.h"

// Command buttons that several modules share, all on ModuleButtonMask.
PEBBLE_ART(drawSharedModuleButtons)
{
    using namespace art;
    sink.bitmap(pics::ModuleButtonMask, drawButtonMask(kModuleButtonSize, kModuleButtonRadius));
    const int iconSide = 18;
    addButtonSkins(sink, moduleButton(QStringLiteral("返回"), hues::sky, iconArrowBack(iconSide)),
                   pics::ModuleBackNormal, pics::ModuleBackDown, pics::ModuleBackOver);
    // New game in one game, restart in the others: the same "start afresh".
    addButtonSkins(sink, moduleButton(QStringLiteral("重新开始"), hues::orange, iconRestart(iconSide)),
                   pics::ModuleRestartNormal, pics::ModuleRestartDown, pics::ModuleRestartOver);
    // Hint in some games, demonstration in others: both show the way.
    const ButtonSpec hint = moduleButton(QStringLiteral("提示"), hues::grass, iconBulb(iconSide));
    addButtonSkins(sink, hint, pics::ModuleHintNormal, pics::ModuleHintDown, pics::ModuleHintOver);
    sink.bitmap(pics::ModuleHintDisabled, drawButton(hint, ButtonState::Disabled));
    // The restart button's look once a puzzle or board is done: on to the next.
    addButtonSkins(sink, moduleButton(QStringLiteral("下一关"), hues::orange, iconStar(iconSide)),
                   pics::ModuleNextLevelNormal, pics::ModuleNextLevelDown, pics::ModuleNextLevelOver);
}
