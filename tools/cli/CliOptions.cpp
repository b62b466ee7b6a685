/*
 * Turns a command's arguments into calls of the handlers it has registered. Registration appends
 * to m_options; parse() then walks the arguments, and take() finds the option, notes it in m_given
 * and passes on its value. Both the parser and the handlers report through fail(), whose flag ends
 * the walk. Handlers run while arguments are being read, so earlier targets are already written
 * when a later argument is refused. Register every option before parsing: m_given holds addresses
 * inside m_options, which a growing vector would move.
 */
#include "CliOptions.h"

#include <cstdio>

CliOptions& CliOptions::value(Names names, ValueHandler handler)
{
    m_options.push_back({std::vector<std::string>(names.begin(), names.end()), true, std::move(handler)});
    return *this;
}

CliOptions& CliOptions::flag(Names names, std::function<void()> handler)
{
    // Wrapped to fit the handler type of options with a value; the text it receives is ignored.
    m_options.push_back({std::vector<std::string>(names.begin(), names.end()), false,
                         [handler = std::move(handler)](const std::string&) { handler(); }});
    return *this;
}

CliOptions& CliOptions::seed(std::optional<std::uint32_t>& target)
{
    // Captures this object and the target by address, so both must stay in place until parsing is
    // over. A refused number leaves the target as it was.
    return value({"--seed"}, [this, &target](const std::string& text) {
        if (const std::optional<long long> number = parseWholeNumber("--seed", text, 0, UINT32_MAX))
            target = static_cast<std::uint32_t>(*number);
    });
}

CliOptions& CliOptions::operands(ValueHandler handler)
{
    m_operands = std::move(handler);
    return *this;
}

void CliOptions::fail(const std::string& message)
{
    if (!m_failed)
        std::fprintf(stderr, "pebblecount-cli %s: %s\n", m_command.c_str(), message.c_str());
    m_failed = true;
}

std::optional<long long> CliOptions::parseWholeNumber(const std::string& name, const std::string& text, long long low,
                                                      long long high)
{
    long long number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, number);
    // from_chars skips no blanks and accepts no "+". For "12x" it stops at the x, so stop differs
    // from end and the text is refused; a number too big for long long sets error.
    if (text.empty() || error != std::errc() || stop != end || number < low || number > high) {
        fail(name + " must be a whole number from " + std::to_string(low) + " to " + std::to_string(high) + ", not '"
             + text + "'");
        return std::nullopt;
    }
    return number;
}

const CliOptions::Option* CliOptions::find(std::string_view name) const
{
    for (const Option& option : m_options)
        for (const std::string& known : option.names)
            if (known == name)
                return &option;
    return nullptr;
}

namespace {

// "-" alone and negative numbers ("-5") are values, not options.
bool looksLikeOption(const std::string& arg)
{
    return arg.size() > 1 && arg[0] == '-' && !(arg[1] >= '0' && arg[1] <= '9');
}

} // namespace

void CliOptions::take(const std::vector<std::string>& args, std::size_t& i)
{
    const std::string& arg = args[i];
    // Only long options take "=VALUE"; "-o=x" is no option.
    const std::size_t equals = arg.rfind("--", 0) == 0 ? arg.find('=') : std::string::npos;
    const std::string name = arg.substr(0, equals);
    const Option* option = find(name);
    if (!option) {
        fail("unknown option '" + name + "' (try --help)");
        return;
    }
    const std::string& canonical = option->names.front();
    if (!m_given.insert(option).second) {
        fail(canonical + " is given more than once");
        return;
    }
    if (!option->takesValue) {
        if (equals != std::string::npos)
            fail(canonical + " takes no value");
        else
            option->handler({});
        return;
    }
    // "--count=" hands over an empty text. Otherwise the next argument is used as it stands, even
    // if it starts with "-", and advancing i keeps parse() from reading it again.
    if (equals != std::string::npos)
        option->handler(arg.substr(equals + 1));
    else if (i + 1 < args.size())
        option->handler(args[++i]);
    else
        fail(canonical + " needs a value");
}

bool CliOptions::parse(const std::vector<std::string>& args)
{
    bool onlyOperands = false;
    for (std::size_t i = 0; i < args.size() && !m_failed; ++i) {
        const std::string& arg = args[i];
        // Without an operand handler "--" goes to take() and is refused as unknown. After the
        // first "--", another one is an ordinary operand.
        if (!onlyOperands && arg == "--" && m_operands) {
            onlyOperands = true;
        } else if (!onlyOperands && looksLikeOption(arg)) {
            take(args, i);
        } else if (m_operands) {
            m_operands(arg);
        } else {
            fail("unexpected argument '" + arg + "' (try --help)");
        }
    }
    return !m_failed;
}
