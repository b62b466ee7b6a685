// Measures what scaling the program to the screen costs, on the X display
// it is started on (see tools/budget/scale-budget.sh, which runs it):
//   scale_probe first-frame   milliseconds from start to the menu's first complete frame
//   scale_probe modules       opens the seven modules one after another; for each the
//                             slide's designed and measured duration, then the
//                             resident memory once all have been open
// It starts like the program: the scale factor is chosen before the
// application object is made, from the screen and pebblecount.ini.
#include "app/DisplayScale.h"
#include "app/MainWindow.h"
#include "app/MenuScreen.h"
#include "app/ModuleHost.h"
#include "app/ModuleRegistry.h"
#include "app/PebblecountApp.h"
#include "platform/Animation.h"
#include "platform/Resources.h"
#include "platform/SkinButton.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <cstring>
#include <functional>
#include <sys/resource.h>

namespace {
QElapsedTimer g_sinceStart;

bool waitFor(const std::function<bool()>& done, int ms = 10000)
{
    for (int waited = 0; waited < ms; waited += 5) {
        QCoreApplication::processEvents();
        if (done())
            return true;
        QThread::msleep(5);
    }
    return done();
}

// Processor time used so far: on a busy machine a steadier figure than the clock's.
long cpuMs()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1000L
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1000L;
}

// A line of /proc/self/status in kB, e.g. "VmRSS" (all), "RssAnon", "RssFile".
long statusKb(const QByteArray& key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').first().toLong();
    return -1;
}

// Tells when the menu has been painted for the first time.
class FirstPaint : public QObject {
public:
    bool painted = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, this, [this] { painted = true; });
        return false;
    }
};

QRect globalRect(const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

// The module's own slide, again: it goes out as it does when it closes,
// pushing the menu back in. Returns the measured milliseconds.
qint64 timeSlideOut(MainWindow& host, ModuleScreen& module, int* designedMs)
{
    QWidget* menu = host.menuWidget();
    const ModuleInfo& slide = module.moduleInfo();
    const int distance = slideOutDistance(slide.from, globalRect(&module), globalRect(&host));
    menu->move(module.pos() - towardsSide(slide.from) * distance);
    menu->show();
    *designedMs = int(slideSteps(slide.slideOut, distance).size()) * kSlideStepMs;
    pebble::Animation animation(&host);
    QElapsedTimer clock;
    qint64 took = -1;
    QObject::connect(&animation, &pebble::Animation::finished, [&] { took = clock.elapsed(); });
    clock.start();
    queueSlide(animation, {&host, &module, menu, towardsSide(slide.from), slide.slideOut, distance});
    waitFor([&] { return took >= 0; });
    // Back as it stood, so that the module closes the ordinary way.
    module.move(host.contentRect().topLeft());
    menu->move(host.contentRect().topLeft() - towardsSide(slide.from) * distance);
    menu->hide();
    return took;
}

int openEveryModule(MainWindow& host)
{
    // Settings dialogs that some modules open first are closed at once.
    QTimer dismiss;
    QObject::connect(&dismiss, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget())
            modal->close();
    });
    dismiss.start(50);
    std::printf("module designed_ms measured_ms\n");
    for (const auto& [id, registration] : registeredModules()) {
        if (!registration.menuButton)
            continue;
        const int number = moduleNumber(id);
        host.menu()->button(id)->click();
        if (!waitFor([&] { return host.openModule() && host.openModule()->isInPlace(); })) {
            std::fprintf(stderr, "module %d did not open\n", number);
            return 1;
        }
        ModuleScreen* module = host.openModule();
        waitFor([] { return false; }, 300); // its first timers
        int designed = 0;
        const qint64 measured = timeSlideOut(host, *module, &designed);
        std::printf("%d %d %lld\n", number, designed, static_cast<long long>(measured));
        module->returnToMenu();
        if (!waitFor([&] { return !host.openModule() && host.menu()->isEnabled(); })) {
            std::fprintf(stderr, "module %d did not close\n", number);
            return 1;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The whole resident memory, then its parts: the program's own and mapped files.
    std::printf("resident_kb %ld anon_kb %ld file_kb %ld\n", statusKb("VmRSS"), statusKb("RssAnon"),
                statusKb("RssFile"));
    return 0;
}
} // namespace

int main(int argc, char* argv[])
{
    g_sinceStart.start();
    const bool modules = argc == 2 && std::strcmp(argv[1], "modules") == 0;
    if (argc != 2 || (!modules && std::strcmp(argv[1], "first-frame") != 0)) {
        std::fprintf(stderr, "usage: scale_probe first-frame|modules\n");
        return 2;
    }
    prepareDisplayScale();
    QApplication application(argc, argv);
    startDisplayScale();
    registerAllModules();
    QApplication::setQuitOnLastWindowClosed(false);
    loadTranslations();
    if (!pebble::loadResourceLibrary(pebble::programFile(QStringLiteral("pictures.rcc")))) {
        std::fprintf(stderr, "pictures.rcc not found beside the probe\n");
        return 1;
    }
    prepareConfigDir();
    registerFonts();

    MainWindow host;
    FirstPaint firstPaint;
    host.setUp();
    host.menu()->installEventFilter(&firstPaint);
    if (!waitFor([&] { return firstPaint.painted; }))
        return 1;
    const qint64 firstFrameMs = g_sinceStart.elapsed();
    const long firstFrameCpuMs = cpuMs();
    host.menu()->removeEventFilter(&firstPaint);
    const QSize screen = QApplication::primaryScreen()->geometry().size();
    std::fprintf(stderr, "screen %dx%d units at scale %g\n", screen.width(), screen.height(),
                 host.windowHandle()->devicePixelRatio());
    if (!modules) {
        std::printf("first_frame_ms %lld cpu_ms %ld\n", static_cast<long long>(firstFrameMs), firstFrameCpuMs);
        return 0;
    }
    const int result = openEveryModule(host);
    host.endProgram();
    removeFonts();
    pebble::unloadResourceLibrary();
    return result;
}
