#pragma once
#include <QString>

// The product's web page: "web/homepage" of pebblecount.ini in the
// configuration folder, else beside the program, else the product's site.
// The menu's web page button and the worksheets' page header both use it.
QString homepageAddress();
