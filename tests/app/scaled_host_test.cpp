// The real menu and the column practice on a screen scaled by QT_SCALE_FACTOR
// (1.5 and 2, see CMakeLists.txt): a press where the child sees a button, in
// the screen's own pixels, reaches that button.
#include "app/MainWindow.h"
#include "app/MenuScreen.h"
#include "app/ModuleRegistry.h"
#include "app/PebblecountApp.h"
#include "app/ShellGeometry.h"
#include "modules/column/ui/ColumnPracticeScreen.h"
#include "platform/SkinButton.h"
#include "platform/Units.h"

#include "tests/support/WaitFor.h"
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <gtest/gtest.h>

#include <QTimer>
#include <functional>
#include <memory>

namespace {

using pebble::test::waitFor;

class ScaledHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerAllModules();
        m_host = std::make_unique<MainWindow>();
        m_host->setUp();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_host->windowHandle()));
    }
    void TearDown() override { m_host.reset(); }

    qreal factor() const { return m_host->windowHandle()->devicePixelRatio(); }

    // Where a design point of the main window is on the screen, in its pixels.
    QPointF screenPixel(QPointF designPoint) const { return designPoint * factor(); }

    // Presses the left button at a pixel of the screen, as the window system would.
    void pressAtPixel(QPointF pixel)
    {
        QTest::mousePress(m_host->windowHandle(), Qt::LeftButton, {}, (pixel / factor()).toPoint());
    }
    void releaseAtPixel(QPointF pixel)
    {
        QTest::mouseRelease(m_host->windowHandle(), Qt::LeftButton, {}, (pixel / factor()).toPoint());
    }

    QPointF designCentre(const QWidget* widget) const
    {
        return QRectF(widget->mapTo(m_host.get(), QPoint(0, 0)), widget->size()).center();
    }

    std::unique_ptr<MainWindow> m_host;
};

TEST_F(ScaledHostTest, DesignFillsTheScreenAndButtonsKeepTheirDesignSize)
{
    EXPECT_GT(factor(), 1.0);
    EXPECT_EQ(m_host->geometry(), QRect(QPoint(0, 0), m_host->screen()->geometry().size()));
    // Pictures come at the screen's scale but buttons measure in design units.
    SkinButton* column = m_host->menu()->button(ModuleId::Column);
    ASSERT_NE(column, nullptr);
    EXPECT_EQ(column->size(), QSize(186, 50));
    EXPECT_EQ(m_host->menu()->geometry().topLeft(),
              contentRectFor(DisplayMode::FullScreen, m_host->screen()->geometry().size()).topLeft());
}

TEST_F(ScaledHostTest, PressesWhereTheChildSeesTheButtonsReachThem)
{
    // The practice asks for its settings shortly after it opens; the dialog
    // is closed at once, whenever it comes, so the presses below reach the screen.
    QTimer dismiss;
    bool dismissed = false;
    QObject::connect(&dismiss, &QTimer::timeout, [&dismissed] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            modal->close();
            dismissed = true;
        }
    });
    dismiss.start(20);
    SkinButton* column = m_host->menu()->button(ModuleId::Column);
    ASSERT_NE(column, nullptr);
    const QPointF menuPixel = screenPixel(designCentre(column));
    pressAtPixel(menuPixel);
    EXPECT_TRUE(column->isDown());
    releaseAtPixel(menuPixel);
    ASSERT_TRUE(waitFor([this] { return m_host->openModule() && m_host->openModule()->isInPlace(); }))
        << "the column practice did not open";

    auto* practice = qobject_cast<ColumnPracticeScreen*>(m_host->openModule());
    ASSERT_NE(practice, nullptr);
    ASSERT_TRUE(waitFor([practice] { return practice->isEnabled(); }));
    // A dialog coming between a press and its release would take the release.
    ASSERT_TRUE(waitFor([&dismissed] { return dismissed; })) << "the practice's settings dialog did not come";

    // Every command button of the practice goes down under a press at its
    // centre (released away from it, so nothing runs).
    int pressed = 0;
    for (SkinButton* button : practice->findChildren<SkinButton*>()) {
        if (!button->isVisible() || !button->isEnabled())
            continue;
        pressAtPixel(screenPixel(designCentre(button)));
        EXPECT_TRUE(button->isDown()) << "button at " << button->x() << ", " << button->y();
        releaseAtPixel(QPointF(1, 1));
        EXPECT_FALSE(button->isDown());
        ++pressed;
    }
    EXPECT_GT(pressed, 0);

    // The answer box takes the keyboard where it is seen, and typing reaches it.
    QLineEdit* edit = practice->editBox();
    ASSERT_NE(edit, nullptr);
    if (edit->isVisible() && edit->isEnabled()) {
        edit->clearFocus();
        const QPointF editPixel = screenPixel(designCentre(edit));
        pressAtPixel(editPixel);
        releaseAtPixel(editPixel);
        EXPECT_TRUE(edit->hasFocus());
    }
}

} // namespace
