#pragma once

class QWidget;

namespace pebble {

// Gives every slider, line edit and spin box of a form that has no
// accessible name the text of the label on its left in the same row, as a
// sighted child reads the form ("出题数量：" names the slider after it).
void nameControlsByTheirLabels(QWidget* form);

} // namespace pebble
