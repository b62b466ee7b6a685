#pragma once

// The playing cards by code, as the game's rules and its pictures both count
// them: 0-51, the value code / 4 + 1 (1 ace ... 13 king), the suit code % 4.
// Plain C++: the rules include it too.
namespace cards {

constexpr int kCardCount = 52;

enum class Suit {
    Clubs = 0,
    Diamonds = 1,
    Hearts = 2,
    Spades = 3
};

constexpr int cardValue(int code) { return code / 4 + 1; }
constexpr Suit cardSuit(int code) { return static_cast<Suit>(code % 4); }
constexpr bool isRedSuit(Suit suit) { return suit == Suit::Diamonds || suit == Suit::Hearts; }

} // namespace cards
