#pragma once
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

// How large the program's 1024 x 768 design is drawn. Qt scales every
// widget, picture, click and dialog by one factor chosen before the
// application object exists; the screens keep thinking in design units.

// The factor for a screen of the given size in device pixels: the largest
// at which the design fits, so that it fills the screen's height (or width).
// `setting` is the `display/scale` key of pebblecount.ini: "auto" (or empty,
// or anything that is not a number from 1 to 4) keeps that factor; a number
// from 1 to 4 is taken as it is, but never beyond what fits. A screen too
// small for the design, or of unknown size, gets 1.
double displayScale(QSize screenPixels, const QString& setting);

// The pebblecount.ini files the program reads, the first that has a key
// giving it: the settings folder's, then the computer's own (systemIni,
// /etc/pebblecount/pebblecount.ini when installed), then the one that comes
// with the program (its full path).
QStringList settingsFiles(const QString& configDir, const QString& systemIni, const QString& programIni);
// Where the computer's own settings file is for this installation.
QString systemSettingsFile();

// Those of the files that may be read: regular files of at most 1 MB. A
// pipe, a folder or a huge file of that name is passed over with a one-line
// warning (once per file), so it never blocks or slows the start.
QStringList readableSettingsFiles(const QStringList& files);

// Once the application exists: the readable settings files of the settings
// folder and of the program, in the order they are asked.
QStringList readableSettingsFiles(const QString& configDir);

// The first `display/scale` value found in the readable settings files, or empty.
QString displayScaleSetting(const QStringList& files);

// The monitor the window opens on: the primary one, else the first, else
// (no monitor list) the whole screen.
QSize primaryMonitor(const std::vector<QRect>& monitors, int primaryIndex, QSize wholeScreen);

// Size of the X monitor the program starts on, read without any Qt
// application object; invalid when there is no X display.
QSize xScreenPixels();

// Chooses the factor and hands it to Qt. Call before QApplication is made.
// QT_SCALE_FACTOR already set in the environment is left as it is.
void prepareDisplayScale();
