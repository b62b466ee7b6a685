#pragma once
#include <cstddef>
#include <exception>
#include <string>
#include <string_view>

enum class CalcErrorCode {
    BadExpression,
    DivideByZero,
    OutOfRange
};

// A failure of the calculator. message() is the text shown or stored for it
// (Calculator::kBadExpression, kDivideByZero or kOutOfRange); what() is the
// same text as a narrow string (the messages are ASCII).
class CalcError : public std::exception {
public:
    explicit CalcError(CalcErrorCode code) noexcept : m_code(code) {}

    CalcErrorCode code() const noexcept { return m_code; }
    const wchar_t* message() const noexcept;
    const char* what() const noexcept override;

private:
    CalcErrorCode m_code;
};

// Validates and evaluates the arithmetic expressions the modules build.
//
// Expressions use the digits, "+", "-", "×" (or "*"), "÷" (or "/"), ".",
// brackets and blanks. A "+" or "-" may open an expression (at the start or
// right after "("); there is no implied multiplication and no exponent form.
//
// Two results are offered: the exact value text, an integer ("11", "-6", "0")
// or a reduced fraction ("8/3", "-1/6") with its sign on the numerator, so that
// equal values give equal texts; and the value as a double.
//
// The exact form holds whole numbers below 10^14: an expression whose value,
// or the value of any part of it, needs a numerator or denominator of 10^14
// or more fails with OutOfRange rather than giving a rounded text, so two
// different values never compare equal.
//
// Texts longer than kMaxLength characters (after Normalize) or with brackets
// nested deeper than kMaxDepth are not valid expressions.
//
// Failures are thrown as CalcError, whose message() is exactly
// kBadExpression, kDivideByZero or kOutOfRange. The calculator keeps no state:
// every member is static and may be called through an object or the class.
class Calculator {
public:
    static constexpr const wchar_t* kBadExpression = L"Bad expression.";
    static constexpr const wchar_t* kDivideByZero = L"Error: Divide by 0.";
    static constexpr const wchar_t* kOutOfRange = L"Error: Out of range.";

    static constexpr std::size_t kMaxLength = 1000;
    static constexpr int kMaxDepth = 300;

    // Exact value text of an expression as typed (blanks, "×" and "÷" allowed).
    static std::wstring calculate(const std::wstring& expression);
    // Value of an expression as typed, as a double. A zero value is +0.0.
    static double calculateValue(const std::wstring& expression);

    // Removes blanks (U+0020 only) and writes "×" as "*" and "÷" as "/".
    static void normalize(std::wstring& text);
    // Whether the text is a well-formed expression within kMaxLength and
    // kMaxDepth; the empty text is.
    static bool isValid(std::wstring_view text);

    // Value of a valid, normalised text. Throws DivideByZero, and
    // BadExpression for a text beyond kMaxLength or kMaxDepth.
    static double evaluateValue(std::wstring_view text);
    // IsValid and EvaluateValue in one step, without throwing: false when the
    // normalised text is not valid or divides by zero. For the solver's loop,
    // which tries thousands of texts and skips the failing ones.
    static bool tryEvaluateValue(std::wstring_view text, double& value) noexcept;
    // Exact value text of a valid, normalised text. Throws DivideByZero,
    // OutOfRange, and BadExpression for a text that is not valid.
    static std::wstring evaluateExact(std::wstring_view text);

    // Drops brackets that enclose the whole text: "((2))" becomes "2",
    // "(1)+(2)" stays.
    static void stripBrackets(std::wstring& text);
    // True for a plain number with an optional leading sign ("-3", "4.5").
    static bool isNumber(std::wstring_view text);
    // Brings numerator/denominator (decimal texts) to lowest terms over whole
    // numbers; the denominator comes out positive. Throws DivideByZero, and
    // OutOfRange when the reduced fraction needs 10^14 or more.
    static void reduceFraction(std::wstring& numerator, std::wstring& denominator);
    // Remainder of |a| / |b| rounded to a whole number, with the sign of b.
    // Throws DivideByZero when b is 0.
    static double remainder(double a, double b);
    // Expression over whole numbers for left op right, op "+" or "-", where
    // both sides are value texts: 1/2 + 1/3 gives "(1*3+(1*2))/6".
    static std::wstring addFractions(std::wstring_view left, std::wstring_view right, wchar_t op);
    // The same for op "*" or "/": 1/3 * 3 gives "1*(3)/(3*1)". Any other
    // operator gives an empty text.
    static std::wstring multiplyFractions(std::wstring_view left, std::wstring_view right, wchar_t op);
};
