#include "app/PebblecountApp.h"
#include "modules/elimination/ui/EliminationScreen.h"
#include "platform/Resources.h"
#include "platform/core/PlayArea.h"

#include <QApplication>
#include <QFile>
#include <QTimer>

// The elimination screen full size on its own, for looking at it by hand:
//   xvfb-run -a -s "-screen 0 1280x800x24" build/bin/elimination_ui_preview
// With PEBBLE_PREVIEW_BOARD set it writes the board there twice a second
// (ten rows, "." for an empty cell, then the digit blocks left), so a script
// can find equations and play them with real clicks.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    pebble::loadResourceLibrary(pebble::programFile(QStringLiteral("pictures.rcc")));
    loadTranslations();
    registerFonts();

    QWidget host;
    host.setWindowTitle(QStringLiteral("卵石算盘"));
    host.setFixedSize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight);
    host.move(0, 0);
    host.show();
    auto* dlg = new EliminationScreen(&host);
    dlg->move(0, 0);
    dlg->setUp();

    const QString boardFile = qEnvironmentVariable("PEBBLE_PREVIEW_BOARD");
    QTimer dump;
    QObject::connect(&dump, &QTimer::timeout, [&] {
        QFile file(boardFile);
        if (boardFile.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        QByteArray text;
        for (int r = 0; r < elimination::kRows; ++r) {
            for (int c = 0; c < elimination::kColumns; ++c) {
                const char block = dlg->game().block(c, r);
                text += block ? block : '.';
            }
            text += '\n';
        }
        text += QByteArray::number(dlg->game().digitBlocksLeft()) + '\n';
        file.write(text);
    });
    dump.start(500);
    return app.exec();
}
