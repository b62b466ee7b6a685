// The main window among several monitors: besides the offscreen 1024 x 768
// screen at (0, 0), monitors are plugged in, changed and taken away while it
// runs. It opens on the primary one, fills it at that screen's factor, and
// follows the monitors as they change.
#include "app/DisplayScale.h"
#include "app/MainWindow.h"
#include "app/MenuScreen.h"
#include "app/ModuleRegistry.h"

#include "tests/support/WaitFor.h"
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>
#include <gtest/gtest.h>
#include <qpa/qplatformscreen.h>
#include <qpa/qwindowsysteminterface.h>

#include <functional>
#include <memory>

namespace {

using pebble::test::waitFor;

// A monitor as the window system reports it: its geometry in the platform's
// units and the platform's own ratio (Wayland's output scale).
class Monitor : public QPlatformScreen {
public:
    Monitor(QString name, QRect geometry, qreal ratio = 1.0)
        : m_name(std::move(name)), m_geometry(geometry), m_ratio(ratio)
    {}
    QRect geometry() const override { return m_geometry; }
    int depth() const override { return 32; }
    QImage::Format format() const override { return QImage::Format_RGB32; }
    QString name() const override { return m_name; }
    // The platform's part only: Qt multiplies it by its own scale factor for the screen, so
    // QScreen::devicePixelRatio() gives the product. With 2.0 here and 1.40625 from Qt a screen
    // reports 2.8125.
    qreal devicePixelRatio() const override { return m_ratio; }

    void changeGeometry(QRect geometry)
    {
        // Stored before the notice goes out, so geometry() and the notice agree for whoever
        // handles the change. The same rectangle is passed as the available area, so nothing is
        // held back for panels.
        m_geometry = geometry;
        QWindowSystemInterface::handleScreenGeometryChange(screen(), geometry, geometry);
    }

private:
    QString m_name;
    QRect m_geometry;
    qreal m_ratio;
};

// Null when no screen has that name; of two with the same name the first in Qt's list is taken.
QScreen* screenNamed(const QString& name)
{
    for (QScreen* screen : QGuiApplication::screens())
        if (screen->name() == name)
            return screen;
    return nullptr;
}

class ScreensTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        registerAllModules();
        startDisplayScale();
    }
    void SetUp() override
    {
        // Right of the screen at (0, 0), and primary.
        m_wide = plugIn("wide", {1024, 0, 1920, 1080}, true);
        m_host = std::make_unique<MainWindow>();
        m_host->setUp();
    }
    void TearDown() override
    {
        // The window goes before its monitors, so it does not follow them about as they vanish.
        // Removing a screen also deletes the Monitor, which is why the pointers are cleared and
        // nothing is deleted here.
        m_host.reset();
        for (Monitor* monitor : {m_wide, m_other})
            if (monitor)
                QWindowSystemInterface::handleScreenRemoved(monitor);
        m_wide = m_other = nullptr;
    }

    // Qt owns the monitor once it is added, until handleScreenRemoved deletes it. A primary one
    // goes to the front of Qt's screen list, ahead of the earlier primary.
    static Monitor* plugIn(const char* name, QRect geometry, bool primary, qreal ratio = 1.0)
    {
        auto* monitor = new Monitor(QLatin1String(name), geometry, ratio);
        QWindowSystemInterface::handleScreenAdded(monitor, primary);
        return monitor;
    }

    // The window fills the named screen at the factor that fits it, the
    // whole design inside.
    bool fills(const char* name, double factor) const
    {
        const QScreen* screen = screenNamed(QLatin1String(name));
        // A missing screen or a window without a handle gives false before anything is read from
        // it, so expectFills can ask again. Both geometries are in scaled units.
        return screen && m_host->windowHandle() && m_host->windowHandle()->screen() == screen
            && qFuzzyCompare(screen->devicePixelRatio(), factor) && m_host->geometry() == screen->geometry()
            && m_host->rect().contains(m_host->contentRect()) && m_host->rect().contains(m_host->menu()->geometry());
    }
    void expectFills(const char* name, double factor) const
    {
        EXPECT_TRUE(waitFor([&] { return fills(name, factor); }))
            << name << ": window " << m_host->geometry().width() << " x " << m_host->geometry().height() << " at "
            << m_host->geometry().x() << " on " << qPrintable(m_host->windowHandle()->screen()->name()) << ", factor "
            << m_host->windowHandle()->devicePixelRatio();
    }

    Monitor* m_wide = nullptr;
    Monitor* m_other = nullptr;
    std::unique_ptr<MainWindow> m_host;
};

TEST_F(ScreensTest, OpensOnThePrimaryMonitorAtItsFactor)
{
    ASSERT_EQ(QGuiApplication::primaryScreen()->name(), QStringLiteral("wide"));
    // The height decides: 1080 / 768 = 1.40625. The width is then 1920 / 1.40625 = 1365.33, hence
    // the 1365 below.
    expectFills("wide", 1.40625);
    EXPECT_EQ(m_host->screenSize(), QSize(1365, 768));
}

TEST_F(ScreensTest, FollowsTheMonitorsAsTheyChange)
{
    struct Step {
        const char* change;
        std::function<void()> make;
        const char* filled;
        double factor;
    };
    // The steps share one window and build on each other: each starts from the monitors the one
    // before left behind, so their order matters.
    const Step steps[] = {
        {"the primary set to 2560 x 1440",
         [&] {
             m_wide->changeGeometry({1024, 0, 2560, 1440});
         },
         "wide", 1.875},
        {"another made primary, with the output scale 2 of a Wayland desktop at 200 %",
         [&] {
             // Placed at 1024 + 2560 = 3584, just right of the enlarged screen. Its 1920 x 1080
             // units at ratio 2 are 2160 pixels high, and 2160 / 768 = 2.8125.
             m_other = plugIn("hidpi", {3584, 0, 1920, 1080}, true, 2.0);
         },
         "hidpi", 2.8125},
        {"that one taken away",
         [&] {
             QWindowSystemInterface::handleScreenRemoved(m_other);
             // The removal deleted the monitor, so TearDown must not find it here and remove it
             // again. The wide screen is next in Qt's list and becomes primary once more.
             m_other = nullptr;
         },
         "wide", 1.875},
        {"the primary set to 1024 x 768",
         [&] {
             m_wide->changeGeometry({1024, 0, 1024, 768});
         },
         "wide", 1.0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.change);
        step.make();
        expectFills(step.filled, step.factor);
    }
}

TEST_F(ScreensTest, AWindowStaysOnItsMonitorWhenAnotherBecomesPrimary)
{
    m_host->toggleFullScreen(); // to the window
    const QScreen* wide = screenNamed(QStringLiteral("wide"));
    ASSERT_TRUE(waitFor([&] { return wide->geometry().contains(m_host->geometry()); }));
    m_other = plugIn("hidpi", {3584, 0, 1920, 1080}, true, 2.0);
    // The condition never holds, so the wait runs to its limit; that gives a window that wrongly
    // follows the new primary the time to move before the checks.
    waitFor([] { return false; }, 200);
    EXPECT_EQ(m_host->windowHandle()->screen(), wide);
    EXPECT_TRUE(wide->geometry().contains(m_host->geometry()));
    m_host->toggleFullScreen(); // full screen where the window is
    expectFills("wide", 1.40625);
}

// A user's QT_SCALE_FACTOR is a wish, up to what fits; the desktop's scale
// variables are set aside while Qt starts and put back for the programs
// started from here.
TEST(DesktopScale, TheUsersFactorIsAWishAndTheDesktopsIsSetAside)
{
    qputenv("QT_SCALE_FACTOR", "1.25");
    qputenv("QT_SCREEN_SCALE_FACTORS", "screen=1.5;");
    qunsetenv("QT_ENABLE_HIGHDPI_SCALING");
    prepareDisplayScale();
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCALE_FACTOR"));
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_SCREEN_SCALE_FACTORS"));
    // Set by prepareDisplayScale itself, as it was unset above; startDisplayScale has to remove it
    // again, not leave it at 0.
    EXPECT_EQ(qgetenv("QT_ENABLE_HIGHDPI_SCALING"), "0");
    startDisplayScale();
    EXPECT_EQ(qgetenv("QT_SCALE_FACTOR"), "1.25");
    EXPECT_EQ(qgetenv("QT_SCREEN_SCALE_FACTORS"), "screen=1.5;");
    EXPECT_FALSE(qEnvironmentVariableIsSet("QT_ENABLE_HIGHDPI_SCALING"));

    struct Case {
        const char* name;
        QRect pixels;
        qreal platformRatio;
        double factor;
    };
    // The lesser of the wish and what fits wins: full-hd would fit 1.40625 and gets 1.25, laptop
    // fits only 768 / 768 = 1.0. For wayland-200 the 1.25 is the total, the platform's ratio of 2
    // included, so Qt's own share is 0.625.
    const Case cases[] = {
        {"full-hd", {0, 2000, 1920, 1080}, 1.0, 1.25},
        {"laptop", {0, 4000, 1366, 768}, 1.0, 1.0},
        {"wayland-200", {0, 6000, 1920, 1080}, 2.0, 1.25},
    };
    for (const Case& c : cases) {
        auto* monitor = new Monitor(QLatin1String(c.name), c.pixels, c.platformRatio);
        QWindowSystemInterface::handleScreenAdded(monitor, false);
        const QScreen* screen = screenNamed(QLatin1String(c.name));
        ASSERT_NE(screen, nullptr);
        // Read without waiting: the factor has to be in place as soon as handleScreenAdded
        // returns.
        EXPECT_DOUBLE_EQ(screen->devicePixelRatio(), c.factor) << c.name;
        QWindowSystemInterface::handleScreenRemoved(monitor);
    }
    // Runs the pair again with no user's factor, so the 1.25 does not stay in force for tests that
    // come after.
    qunsetenv("QT_SCALE_FACTOR");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    prepareDisplayScale();
    startDisplayScale();
}

} // namespace
