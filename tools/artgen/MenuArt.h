#pragma once
#include "ArtStyle.h"

class ArtSink;

// The menu's pictures, shared between its background and buttons
// (art_menu.cpp) and the hover pictures (art_menu_pictures.cpp).
enum class MenuPicture {
    Mixed,
    Cards,
    Elimination,
    Web,
    Column,
    MulBlocks,
    Memory,
    Matchstick
};

// The colour family of a module: its menu button and its picture's caption.
const art::Hue& menuHue(MenuPicture picture);

// Adds the eight 719 x 475 pictures shown beside the button under the mouse.
void drawMenuPictures(ArtSink& sink);
