#pragma once
#include <QSize>
#include <QString>

// Start-up and tear-down of the program, and the one value the whole program
// shares: its configuration folder.

// Runs the program: checks, set-up, main window, tear-down. Returns the exit code.
int runProgram();

// Around making the QApplication: when no window system can be used, one
// line says so and the program ends with status 1 (Qt itself would abort).
void exitIfNoWindowSystem();
void windowSystemStarted();

// Start-up pieces, each undone by the matching tear-down.
// Standard buttons of message boxes and dialogs read in Chinese.
void loadTranslations();
// The fonts beside the program, and the faces the screens ask for.
void registerFonts();
void removeFonts();
// Chooses the configuration folder (configDirFor) and makes it.
void prepareConfigDir();

// The configuration folder of 001.cfg, pebblecount.ini and record.sqlite,
// ending with '/'; empty until it is chosen (settings are then not kept).
QString configDir();
void setConfigDir(const QString& folder);

// The screen must be at least 1024 x 768 of its own pixels.
bool screenLargeEnough(QSize screen);

// The configuration folder: the all-users profile folder when it is set, else
// the user's configuration folder, followed by Pebblecount/Config/.
QString configDirFor(const QString& allUsersProfile, const QString& userConfigDir);

// Installed faces (and the two registered families, when there are) that stand
// in for the program's own face names (pebble::faceFamily).
void substituteFaces(const QString& digitFamily, const QString& cartoonFamily);
