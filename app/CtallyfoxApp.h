#pragma once
#include <QRect>
#include <QString>

// The values the whole program shares, held by the single application object.
class CtallyfoxApp {
public:
    bool m_bHostReady = false;
    int m_nDisplayMode = 2;                    // 2 full screen, 1 window, -2/-1 minimised from them
    QRect m_rcMenuPicture{229, 187, 719, 475}; // left 229, top 187, right 948, bottom 662
    QString m_strConfigDir;                    // configuration folder, ends with '/'
    int m_nModule = 0;                         // module last launched from the menu, 1..7

    // Runs the program: checks, set-up, main window, tear-down. Returns the exit code.
    int InitInstance();
};

extern CtallyfoxApp theApp;
