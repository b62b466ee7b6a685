/*
 * Turns the id of a button's normal picture into the words it shows, through one fixed table that
 * is searched by id. SkinButton::setSkin asks here only when the skin brings no caption of its
 * own, and an empty answer makes it leave the button's accessible name as it was.
 */
#include "PictureIds.h"
#include "SkinButton.h"

#include <QHash>

namespace pebble {

// The command pictures are shared by several screens: named once here, every
// button wearing one is named alike. A screen's own buttons carry their
// caption in their ButtonSkin.
QString skinCaption(int normalPicture)
{
    // Built on the first call and kept for the rest of the run; the values point at string
    // literals, so they stay valid as long as the table. Only a skin's normal id is looked up, so
    // a picture that takes that place in another state, such as EliminationSideUpperChosen, needs
    // its own row.
    static const QHash<int, const char*> captions = {
        {pics::ModuleBackNormal, "返回"},
        {pics::ModuleRestartNormal, "重新开始"},
        {pics::ModuleHintNormal, "提示"},
        {pics::ModuleNextLevelNormal, "下一关"},
        {pics::CardsBackNormal, "返回"},
        {pics::CardsNewGameNormal, "新游戏"},
        {pics::CardsNoSolutionNormal, "无解"},
        {pics::EliminationAddBlocksNormal, "加方块"},
        {pics::CardsRestoreNormal, "还原"},
        {pics::MatchstickPeekNormal, "看开头"},
        {pics::EliminationSideUpperNormal, "上侧表达式"},
        {pics::EliminationSideUpperChosen, "上侧表达式"},
        {pics::EliminationSideLowerNormal, "下侧表达式"},
        {pics::EliminationSideLowerChosen, "下侧表达式"},
        {pics::MixedBackNormal, "返回"},
        {pics::MixedStartNormal, "开始"},
        {pics::MixedSettingsNormal, "出题"},
        {pics::MixedShowAnswersNormal, "看答案"},
        {pics::MixedStopNormal, "结束"},
        {pics::MixedAgainNormal, "再做一遍"},
        {pics::MixedExportNormal, "导出"},
        {pics::MixedSubmitNormal, "提交答案"},
        {pics::MixedKey0Normal, "0"},
        {pics::MixedKey1Normal, "1"},
        {pics::MixedKey2Normal, "2"},
        {pics::MixedKey3Normal, "3"},
        {pics::MixedKey4Normal, "4"},
        {pics::MixedKey5Normal, "5"},
        {pics::MixedKey6Normal, "6"},
        {pics::MixedKey7Normal, "7"},
        {pics::MixedKey8Normal, "8"},
        {pics::MixedKey9Normal, "9"},
        {pics::MixedKeyDeleteNormal, "删除"},
        {pics::MixedKeyClearNormal, "清除"},
        {pics::MixedKeyPointNormal, "小数点"},
        {pics::ColumnKey0Normal, "0"},
        {pics::ColumnKey1Normal, "1"},
        {pics::ColumnKey2Normal, "2"},
        {pics::ColumnKey3Normal, "3"},
        {pics::ColumnKey4Normal, "4"},
        {pics::ColumnKey5Normal, "5"},
        {pics::ColumnKey6Normal, "6"},
        {pics::ColumnKey7Normal, "7"},
        {pics::ColumnKey8Normal, "8"},
        {pics::ColumnKey9Normal, "9"},
        {pics::ColumnArrowUpNormal, "上"},
        {pics::ColumnArrowDownNormal, "下"},
        {pics::ColumnArrowLeftNormal, "左"},
        {pics::ColumnArrowRightNormal, "右"},
        {pics::MatchstickUndoNormal, "撤销"},
        {pics::MatchstickRedoNormal, "重做"},
        {pics::WindowMinimiseNormal, "最小化"},
        {pics::WindowToggleNormal, "切换全屏"},
        {pics::WindowCloseNormal, "关闭"},
    };
    // An id without a row, 0 included, gives the null default here, and the lookup adds nothing to
    // the table.
    const char* caption = captions.value(normalPicture, nullptr);
    // The literals must be stored as UTF-8, or the Chinese captions would come out garbled.
    return caption ? QString::fromUtf8(caption) : QString();
}

} // namespace pebble
