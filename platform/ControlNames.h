#pragma once

#include <initializer_list>

class QWidget;

namespace pebble {

// Gives every slider, line edit and spin box of a form that has no
// accessible name the text of the label on its left in the same row, as a
// sighted child reads the form ("出题数量：" names the slider after it).
void nameControlsByTheirLabels(QWidget* form);

// Sets the Tab order of screen's own children by their object names, in the
// order given; a name the screen has no child of is passed over.
void orderTabStopsByName(QWidget* screen, std::initializer_list<const char*> names);

} // namespace pebble
