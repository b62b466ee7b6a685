#include "ColumnModule.h"

#include "ColumnPracticeScreen.h"
#include "PictureIds.h"
#include "app/ModuleRegistry.h"
#include "modules/column/model/ColumnText.h"
#include "record/RecordStore.h"

void registerColumnModule()
{
    // Records written before the working was stored as text are rewritten
    // when the record is next opened, which is after this.
    record::registerStoredTextConverter(QString::fromLatin1(record::kColumn),
                                        record::PlainTextConverter(column::convertCodedTexts));
    registerModule({
        .id = ColumnPracticeScreen::kInfo.id,
        .factory = [](QWidget* host) -> ModuleScreen* { return new ColumnPracticeScreen(host); },
        .menuButton = MenuButton{.top = 186,
                                 .skin = {.normal = pics::MenuButtonColumnNormal,
                                          .down = pics::MenuButtonColumnDown,
                                          .over = pics::MenuButtonColumnOver,
                                          .caption = "列竖式计算"},
                                 .picture = pics::MenuPictureColumn},
    });
}
