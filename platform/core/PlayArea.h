#pragma once

// The area a module plays in, in 1024 x 768 units: the main window's client
// area below its title strip. Screens, sheets drawn from their geometry and
// the art generator all lay out against it.
namespace pebble {

inline constexpr int kPlayAreaWidth = 981;
inline constexpr int kPlayAreaHeight = 699;
// The title strip above it, and the whole window as it stands when not full screen.
inline constexpr int kTitleHeight = 28;
inline constexpr int kWindowWidth = kPlayAreaWidth;
inline constexpr int kWindowHeight = kTitleHeight + kPlayAreaHeight;

} // namespace pebble
