/*
 * Defines the shared application object; running it prints a notice and returns 0.
 */
#include "CtallyfoxApp.h"

#include <cstdio>

CtallyfoxApp theApp;

int CtallyfoxApp::InitInstance()
{
    std::fprintf(stderr, "Pebblecount: the main window is not built yet.\n");
    return 0;
}
