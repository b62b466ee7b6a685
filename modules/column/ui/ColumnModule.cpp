#include "ColumnModule.h"

#include "ColumnPracticeScreen.h"
#include "PictureIds.h"
#include "app/ModuleRegistry.h"
#include "modules/column/model/ColumnText.h"
#include "record/RecordStore.h"

namespace {

// Records written before the working was stored as text are rewritten when
// the record is next opened; the program registers the module before that.
bool convertStoredTexts(record::StoredTexts& texts)
{
    std::wstring problem = texts.problem.toStdWString(), answer = texts.answer.toStdWString();
    std::vector<std::wstring> given;
    for (const QString& g : texts.given)
        given.push_back(g.toStdWString());
    if (!column::convertCodedTexts(problem, answer, given))
        return false;
    texts.problem = QString::fromStdWString(problem);
    texts.answer = QString::fromStdWString(answer);
    texts.given.clear();
    for (const std::wstring& g : given)
        texts.given << QString::fromStdWString(g);
    return true;
}

} // namespace

void registerColumnModule()
{
    record::registerStoredTextConverter(QString::fromLatin1(record::kColumn), convertStoredTexts);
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
