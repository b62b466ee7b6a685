#pragma once
#include <QString>

// A child's name is stored as given (quotes, emoji, up to 200 characters);
// these shape it for the places that cannot take it whole.
namespace childname {

constexpr int kLongest = 200; // UTF-16 units, as the record keeps it

// What the add and rename dialogs keep of what was typed: one line without
// the blanks around it, cut to kLongest at a whole character (never half an emoji).
// Empty when nothing but blanks was typed.
QString fromTyped(const QString& typed);

// The name on one line, cut after `characters` whole characters with "…":
// for menus, titles and questions that must not grow past the screen.
QString shortened(const QString& name, int characters = 16);

// The name shortened for a menu entry, its "&" shown as typed rather than
// taken for a keyboard accelerator.
QString forMenu(const QString& name);

// The name as part of a file name: no folder separators or control
// characters, not hidden, at most 40 characters.
QString forFileName(const QString& name);

} // namespace childname
