#pragma once
#include <string>

// Validates and evaluates the arithmetic expressions the modules build.
// Failures are thrown as the message text itself (const wchar_t*):
// L"Bad expression." or L"Error: Divide by 0.".
class CCalculator {
public:
    std::wstring Calculate(const std::wstring& expression) const;
    double CalculateValue(const std::wstring& expression) const;
};
