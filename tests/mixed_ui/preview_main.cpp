#include "app/PebblecountApp.h"
#include "modules/mixed/ui/MixedPracticeScreen.h"
#include "platform/Resources.h"
#include "platform/core/PlayArea.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

// The practice screen on a plain 981 x 699 host, opening its settings dialog
// as it does from the menu. Settings go to a throw-away folder.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    pebble::loadResourceLibrary(pebble::programFile(QStringLiteral("pictures.rcc")));
    loadTranslations();
    registerFonts();
    QTemporaryDir config;
    setConfigDir(config.path() + QLatin1Char('/'));

    QWidget host;
    host.setWindowTitle(QStringLiteral("卵石算盘"));
    host.setFixedSize(pebble::kPlayAreaWidth, pebble::kPlayAreaHeight);
    host.move(0, 0);
    host.show();
    auto* dlg = new MixedPracticeScreen(&host);
    dlg->move(0, 0);
    dlg->setUp();

    // For scripted looks: the answers of the set, one a line, once a set exists.
    const QString answersFile = qEnvironmentVariable("PEBBLE_PREVIEW_ANSWERS");
    QTimer dump;
    QObject::connect(&dump, &QTimer::timeout, [&] {
        if (answersFile.isEmpty() || dlg->rules().rowCount() == 0)
            return;
        QFile file(answersFile);
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            for (const mixed::ProblemRow& row : dlg->rules().rows())
                file.write((QString::fromStdWString(row.answer) + QLatin1Char('\n')).toUtf8());
    });
    dump.start(500);
    return app.exec();
}
