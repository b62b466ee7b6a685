#pragma once
#include <charconv>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// How every command reads its arguments: "--name VALUE" or "--name=VALUE",
// flags without a value, each option at most once (aliases such as "-o" and
// "--output" are one option). An unknown option, a repeat, a missing value or
// a value the option refuses is told in one line on standard error,
// "pebblecount-cli COMMAND: ...", and the command ends with status 2.
//
//   CliOptions options("columns");
//   options.flag({"--blank"}, [&] { blank = true; })
//          .wholeNumber({"--count"}, 1, 100, count)
//          .value({"-o", "--output"}, [&](const std::string& file) { output = file; });
//   if (!options.parse(args)) return kCliBadInput;
class CliOptions {
public:
    using ValueHandler = std::function<void(const std::string& value)>;
    using Names = std::initializer_list<std::string_view>;

    explicit CliOptions(std::string command) : m_command(std::move(command)) {}

    // An option with a value. Messages use the first name.
    CliOptions& value(Names names, ValueHandler handler);
    // An option without a value.
    CliOptions& flag(Names names, std::function<void()> handler);
    // A whole number from low to high.
    template <typename Number> CliOptions& wholeNumber(Names names, long long low, long long high, Number& target)
    {
        const std::string name(*names.begin());
        return value(names, [this, name, low, high, &target](const std::string& text) {
            if (const std::optional<long long> number = parseWholeNumber(name, text, low, high))
                target = static_cast<Number>(*number);
        });
    }
    // "--seed N", the seed of the random source.
    CliOptions& seed(std::optional<std::uint32_t>& target);
    // Arguments that are no option: anything not starting with "-", a
    // negative number, and everything after "--". Without this they are
    // refused.
    CliOptions& operands(ValueHandler handler);

    // Reads args; false after the one line on standard error.
    bool parse(const std::vector<std::string>& args);

    // Tells bad input (only the first time) and makes parse() fail.
    void fail(const std::string& message);
    bool failed() const { return m_failed; }
    const std::string& command() const { return m_command; }

    // The number text stands for, or nothing after telling that it is not
    // a whole number from low to high.
    std::optional<long long> parseWholeNumber(const std::string& name, const std::string& text, long long low,
                                              long long high);

private:
    struct Option {
        std::vector<std::string> names;
        bool takesValue;
        ValueHandler handler;
    };
    const Option* find(std::string_view name) const;
    void take(const std::vector<std::string>& args, std::size_t& i);

    std::string m_command;
    std::vector<Option> m_options;
    std::set<const Option*> m_given;
    ValueHandler m_operands;
    bool m_failed = false;
};
