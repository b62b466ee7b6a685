#pragma once
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

class QTranslator;

// The values the whole program shares, held by the single application object.
class PebblecountApp {
public:
    bool m_bHostReady = false;
    int m_nDisplayMode = 2;                    // 2 full screen, 1 window, -2/-1 minimised from them
    QRect m_rcMenuPicture{229, 187, 719, 475}; // left 229, top 187, right 948, bottom 662
    QString m_strConfigDir;                    // configuration folder, ends with '/'
    int m_nModule = 0;                         // module last launched from the menu, 1..7

    // Runs the program: checks, set-up, main window, tear-down. Returns the exit code.
    int InitInstance();

    // Start-up pieces, each undone by the matching tear-down.
    void loadTranslations();
    void registerFonts();
    void removeFonts();
    void prepareConfigDir();

private:
    QList<int> m_fontIds;
    QTranslator* m_pTranslator = nullptr;
};

extern PebblecountApp theApp;

// The screen must be at least 1024 x 768.
bool screenLargeEnough(QSize screen);

// The configuration folder: the all-users profile folder when it is set, else
// the user's configuration folder, followed by Pebblecount/Config/.
QString configDirFor(const QString& allUsersProfile, const QString& userConfigDir);

// Installed faces (and the two registered families, when there are) that stand
// in for the face names the screens ask for.
void substituteFaces(const QString& digitFamily, const QString& cartoonFamily);
