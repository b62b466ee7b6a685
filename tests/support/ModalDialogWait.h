#pragma once
#include "tests/support/WaitFor.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

// A practice asked to open its settings dialog while the main window is
// minimised keeps it back until the window is shown again, rather than leave
// the dialog standing alone on the desktop. open() asks for the dialog.
inline void ExpectModalDialogWaitsWhileMinimised(QWidget& host, const std::function<void()>& open)
{
    bool opened = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&opened] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            opened = true;
            dialog->reject();
        }
    });
    closer.start(10);
    const auto waitFor = [&opened](int ms) { pebble::test::waitFor([&opened] { return opened; }, ms); };
    host.showMinimized();
    open();
    waitFor(300);
    EXPECT_FALSE(opened);
    host.showNormal();
    waitFor(2000);
    EXPECT_TRUE(opened);
}
