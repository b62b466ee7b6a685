#pragma once
#include <string>

// UTF-8 to and from wide text, the one conversion every file name, data
// file and message goes through.
namespace pebble {

// Decodes UTF-8; each byte that does not belong to a valid sequence becomes
// one U+FFFD and takes nothing after it along.
std::wstring wideFromUtf8(const std::string& text);

// Encodes every code point; a lone surrogate or a value beyond U+10FFFF
// becomes U+FFFD.
std::string utf8FromWide(const std::wstring& text);

// Columns the text takes in a terminal: East Asian wide and fullwidth
// characters (Chinese, fullwidth punctuation, most emoji) take two, combining
// marks, joiners and variation selectors none, everything else one.
int displayWidth(const std::wstring& text);

// The text followed by spaces up to width columns (never cut).
std::wstring padToWidth(const std::wstring& text, int width);

} // namespace pebble
