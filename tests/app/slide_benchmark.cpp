// What one step of a slide costs to draw: the main window with its menu and a
// module screen the size of the content, moved by one step as slides do.
// Offscreen on a 1280 x 800 screen by default; to include putting the frame
// on an X server:
//   QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x800x24" build/benchmarks/slide_benchmark
#include "PictureIds.h"
#include "app/MainWindow.h"
#include "app/ModuleHost.h"
#include "platform/Resources.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <memory>

namespace {
// Draws like the modules do: its off-screen picture, only where asked.
class PictureModule : public ModuleScreen {
public:
    explicit PictureModule(QWidget* host)
        : ModuleScreen({ModuleId::Mixed, SlideFrom::Above, SlideSchedule::Linear230, SlideSchedule::Linear210}, host)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        m_picture = pebble::loadBitmap(pics::MixedBackground);
        if (m_picture.isNull()) {
            m_picture = QImage(981, 699, QImage::Format_RGB32);
            m_picture.fill(Qt::darkGreen);
        }
    }
    void setUp() override {}

protected:
    void paintEvent(QPaintEvent* event) override { QPainter(this).drawImage(event->rect(), m_picture, event->rect()); }

private:
    QImage m_picture;
};

// The module half way in from the right, the menu half way out on the left.
struct Shell {
    Shell()
    {
        host = std::make_unique<MainWindow>();
        host->setUp();
        module = new PictureModule(host.get());
        const QRect content = host->contentRect();
        module->setGeometry(content.translated(content.width() / 2, 0));
        module->show();
        host->menuWidget()->move(content.topLeft() - QPoint(content.width() / 2, 0));
        QCoreApplication::processEvents();
    }
    std::unique_ptr<MainWindow> host;
    ModuleScreen* module = nullptr;
};

// Steps of 20 pixels, back and forth, so the picture stays where slides are.
struct Steps {
    int count = 0;
    QPoint next() { return QPoint(++count % 2 ? 20 : -20, 0); }
};

void SlideStep(benchmark::State& state)
{
    Shell shell;
    QWidget* menu = shell.host->menuWidget();
    Steps steps;
    for (auto _ : state) {
        const QPoint step = steps.next();
        showSlideFrame(shell.host.get(), shell.module, shell.module->pos() + step, menu, menu->pos() + step);
    }
}
BENCHMARK(SlideStep)->Unit(benchmark::kMillisecond);

// For comparison: the same step with the whole window painted again.
void SlideStepRepaintingTheWholeWindow(benchmark::State& state)
{
    Shell shell;
    QWidget* menu = shell.host->menuWidget();
    Steps steps;
    for (auto _ : state) {
        const QPoint step = steps.next();
        shell.module->move(shell.module->pos() + step);
        menu->move(menu->pos() + step);
        shell.host->repaint();
    }
}
BENCHMARK(SlideStepRepaintingTheWholeWindow)->Unit(benchmark::kMillisecond);

} // namespace

// The application lives in main, so it is gone before exit handling starts:
// a static one was destroyed after Qt's own statics and crashed.
int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" PEBBLE_SOURCE_DIR "/tests/app/screen-1280x800.json");
    QApplication app(argc, argv);
    pebble::loadResourceLibrary(PEBBLE_RUNTIME_DIR "/pictures.rcc");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    pebble::unloadResourceLibrary();
    return 0;
}
