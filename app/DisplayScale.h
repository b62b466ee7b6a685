#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

class QScreen;

// How large the program's 1024 x 768 design is drawn. Qt scales every
// widget, picture, click and dialog by a factor per screen, the one at which
// the design fills that screen's pixels; the screens keep thinking in design
// units.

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

// The monitor the window opens on, as an index into monitors: the primary
// one, else the one under the pointer, else the first; -1 without monitors.
int monitorFor(const std::vector<QRect>& monitors, int primaryIndex, QPoint pointer);
// The same among the application's screens (null without any).
QScreen* screenToOpenOn();

// A screen's size in the pixels it really shows, whatever factor Qt uses.
QSize screenPixels(const QScreen* screen);

// Before QApplication is made: takes the user's own QT_SCALE_FACTOR as the
// wish (like display/scale, which it overrides) and clears the desktop's
// scale variables, so that Qt reports every screen in its own pixels.
void prepareDisplayScale();
// Once the application exists: gives every screen the factor at which the
// design fills it (X11 and Wayland alike, the output's own scale divided
// out), now and whenever a screen comes or changes. The variables cleared
// before are put back for the programs started from here.
void startDisplayScale();
// Gives one screen its factor again (startDisplayScale does it for changes).
void scaleScreen(QScreen* screen);
