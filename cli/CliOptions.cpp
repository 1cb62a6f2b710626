/*
 * Parses the client's argument list into CliOptions and reports the first error as a kind and the
 * offending word. One pass separates options from plain words: option values are checked and
 * stored at once, while the words are held back. Only when the command is known are the options
 * checked against it and the words read as card paths or a setting. An error can therefore leave
 * the options partly filled, and the caller has to look at the returned kind before using them.
 */
#include "cli/CliOptions.h"

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <initializer_list>

#include "cli/CardPathText.h"
#include "pictures/PictureState.h"
#include "serial/SerialState.h"

namespace {

using C = CliCommand;

// Read in both directions: the parser goes from word to command, CliCommandName from command to
// word.
struct CommandName {
    const char* name;
    CliCommand command;
};
const CommandName COMMANDS[] = {
    {"detect", C::Detect}, {"info", C::Info},   {"ls", C::Ls},       {"get", C::Get},
    {"import", C::Import}, {"capture", C::Capture}, {"rm", C::Rm},   {"clock", C::Clock},
    {"set", C::Set},       {"restore-defaults", C::RestoreDefaults},
};

struct SettingName {
    const char* name;
    CliSetting setting;
};
const SettingName SETTINGS[] = {
    {"alias", CliSetting::Alias},       {"speed", CliSetting::Speed},
    {"brightness", CliSetting::Brightness}, {"contrast", CliSetting::Contrast},
    {"colour", CliSetting::Colour},     {"flags", CliSetting::Flags},
    {"flag", CliSetting::Flag},
};

// The position in this list is the number stored in rawForm, so the order carries meaning.
const char* const RAW_FORMS[RAW_IMPORT_CHOICES] = {"mini-jpg", "jpg", "bmp", "raw"};

// The option table: name, whether it takes a value, and the commands it
// belongs to (none: a global option).
struct OptionRule {
    const char* name;
    bool takesValue;
    std::initializer_list<CliCommand> commands;
};
// Each entry also needs its branch in TakeOption; a name listed only here would be accepted and
// have no effect.
const OptionRule OPTIONS[] = {
    {"--port", true, {}},       {"--speed", true, {}},   {"--dev-dir", true, {}},
    {"--lock-dir", true, {}},
    {"--retries", true, {}},    {"--json", false, {}},   {"--quiet", false, {}},
    {"--verbose", false, {}},   {"--log-file", true, {}}, {"--help", false, {}},
    {"--version", false, {}},
    {"-o", true, {C::Get, C::Import, C::Capture}},
    {"--raw-as", true, {C::Get, C::Import}},
    {"--force", false, {C::Get}},
    {"--no-recurse", false, {C::Import}},
    {"--delete-after", false, {C::Import}},
    {"-R", false, {C::Ls}},
    {"--mode", true, {C::Capture}},
    {"--yes", false, {C::Rm, C::RestoreDefaults}},
    {"--sync", false, {C::Clock}},
    {"--set", true, {C::Clock}},
};

// Names must match in full, so "--verb" is not taken for "--verbose". The pointer leads into the
// static table and stays valid while the parser collects it.
const OptionRule* FindOption(const std::string& name)
{
    for (const OptionRule& rule : OPTIONS)
        if (name == rule.name)
            return &rule;
    return nullptr;
}

// A whole decimal number in [min, max].
bool ReadNumber(const std::string& text, int64_t min, int64_t max, int64_t& value)
{
    // strtoll would skip leading blanks and accept a plus sign; this refuses " 5" and "+5". A lone
    // "-" gets past here but fails below, where the end pointer has not moved.
    if (text.empty() || (text[0] != '-' && (text[0] < '0' || text[0] > '9')))
        return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it, so an older error would otherwise look
    // like one of its own.
    errno = 0;
    const long long read = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || read < min || read > max)
        return false;
    value = read;
    return true;
}

// A 32-bit hexadecimal value, with or without "0x".
bool ReadHex(const std::string& text, int64_t& value)
{
    // A bare "0x" is too short to lose its prefix and is then refused for its x.
    std::string digits = text;
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X'))
        digits = digits.substr(2);
    // At most eight digits keep the value within 32 bits, and in int64_t it stays positive:
    // "FFFFFFFF" gives 4294967295.
    if (digits.empty() || digits.size() > 8 ||
        digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    value = int64_t(std::strtoull(digits.c_str(), nullptr, 16));
    return true;
}

// "YYYY-MM-DD HH:MM:SS", a real date within the years the camera's clock
// counts (1980..2107), into `when` (tm_wday is left as it is).
bool ReadDateTime(const std::string& text, std::tm& when)
{
    static const char FORM[] = "dddd-dd-dd dd:dd:dd";
    if (text.size() != sizeof FORM - 1)
        return false;
    // Each 'd' stands for a digit and the other characters for themselves, so atoi below sees
    // digits only.
    for (size_t i = 0; i < text.size(); ++i)
        if (FORM[i] == 'd' ? (text[i] < '0' || text[i] > '9') : text[i] != FORM[i])
            return false;
    auto number = [&](size_t at, size_t length) { return std::atoi(text.substr(at, length).c_str()); };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const int hour = number(11, 2), minute = number(14, 2), second = number(17, 2);
    static const int DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The century rule matters within the accepted years: 2000 is a leap year, 2100 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    // The month is checked before it indexes DAYS; the order of these tests must stay. In a leap
    // year February gains a day from the added bool.
    if (year < 1980 || year > 2107 || month < 1 || month > 12 || day < 1 ||
        day > DAYS[month - 1] + (month == 2 && leap) || hour > 23 || minute > 59 || second > 59)
        return false;
    // Written only after all checks, so a refused text leaves `when` unchanged. tm counts years
    // from 1900 and months from 0: 2024-02-29 becomes 124, 1, 29.
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    when.tm_sec = second;
    return true;
}

// Only an exact rate from BAUD_RATES is accepted, not the nearest one; the result is its position
// there, or -1.
int SpeedIndexOf(const std::string& text)
{
    int64_t bps;
    if (!ReadNumber(text, 1, 10000000, bps))
        return -1;
    for (int i = 0; i < BAUD_RATE_COUNT; ++i)
        if (BAUD_RATES[i] == bps)
            return i;
    return -1;
}

CliUsageError Error(CliUsageError::Kind kind, const std::string& word) { return {kind, word}; }

// Takes the value of one option; the option belongs to the command (checked later).
CliUsageError TakeOption(const std::string& name, const std::string& value, CliOptions& o)
{
    using E = CliUsageError;
    // Every branch simply overwrites its field, so when an option is repeated the last value
    // stands.
    int64_t number = 0;
    if (name == "--port") {
        o.port = value;
    } else if (name == "--speed") {
        o.speedIndex = SpeedIndexOf(value);
        if (o.speedIndex < 0)
            return Error(E::BadValue, name + " " + value);
    } else if (name == "--dev-dir") {
        o.devDir = value;
    } else if (name == "--lock-dir") {
        o.lockDir = value;
    } else if (name == "--retries") {
        if (!ReadNumber(value, 0, 1000, number))
            return Error(E::BadValue, name + " " + value);
        o.retries = int(number);
    } else if (name == "--json") {
        o.json = true;
    } else if (name == "--quiet") {
        o.quiet = true;
    } else if (name == "--verbose") {
        o.verbose = true;
    } else if (name == "--log-file") {
        o.logFile = value;
    } else if (name == "--help") {
        o.help = true;
    } else if (name == "--version") {
        o.version = true;
    } else if (name == "-o") {
        // An empty folder can come from "-o=" or from an empty argument.
        if (value.empty())
            return Error(E::BadValue, name + " " + value);
        o.outputDir = value;
    } else if (name == "--raw-as") {
        int form = -1;
        for (int i = 0; i < RAW_IMPORT_CHOICES; ++i)
            if (value == RAW_FORMS[i])
                form = i;
        if (form < 0)
            return Error(E::BadValue, name + " " + value);
        o.rawForm = form;
    } else if (name == "--force") {
        o.force = true;
    } else if (name == "--no-recurse") {
        o.subfolders = false;
    } else if (name == "--delete-after") {
        o.deleteAfter = true;
    } else if (name == "-R") {
        o.recursive = true;
    } else if (name == "--mode") {
        if (!ReadNumber(value, 1, 99, number))
            return Error(E::BadValue, name + " " + value);
        o.mode = int(number);
    } else if (name == "--yes") {
        o.yes = true;
    } else if (name == "--sync") {
        o.sync = true;
    } else if (name == "--set") {
        // The separate setClock flag records that a time was given, which the date fields alone do
        // not show.
        if (!ReadDateTime(value, o.clock))
            return Error(E::BadValue, name + " " + value);
        o.setClock = true;
    }
    return {};
}

bool Allowed(const OptionRule& rule, CliCommand command)
{
    // An empty list marks a global option, allowed with every command.
    if (rule.commands.size() == 0)
        return true;
    for (const CliCommand c : rule.commands)
        if (c == command)
            return true;
    return false;
}

// A card path argument: its bytes, absolute; a folder may be given without
// its closing '/' where `folder` says it is one.
CliUsageError TakeCardPath(const std::string& text, bool folder, std::string& bytes)
{
    // The path is unescaped first, so the checks apply to the real bytes. Emptiness is tested
    // before the first byte is read; "DCIM" is refused for its missing leading '/'.
    if (!UnescapeCardPath(text, bytes) || bytes.empty() || bytes[0] != '/')
        return Error(CliUsageError::BadCardPath, text);
    // "/DCIM" becomes "/DCIM/", while "/" already ends as it should.
    if (folder && bytes.back() != '/')
        bytes += '/';
    return {};
}

CliUsageError TakeSetArguments(const std::vector<std::string>& words, CliOptions& o)
{
    using E = CliUsageError;
    // The name is looked up before the words are counted, because the count depends on it. An
    // unknown name leaves the setting at None, which is reported once the count is right.
    for (const SettingName& s : SETTINGS)
        if (!words.empty() && words[0] == s.name)
            o.setting = s.setting;
    // `set flag LABEL on|off`; every other setting takes one value.
    const size_t count = o.setting == CliSetting::Flag ? 3 : 2;
    // An unknown setting without a value is thus reported as a missing argument, and as a bad
    // value only when it has one.
    if (words.size() < count)
        return Error(E::MissingArgument, "");
    // Names the first surplus word: for `set flag A on x` that is words[3], the x.
    if (words.size() > count)
        return Error(E::ExtraArgument, words[count]);
    const std::string& value = words[1];
    switch (o.setting) {
    case CliSetting::None:
        return Error(E::BadValue, words[0]);
    case CliSetting::Alias:
        o.settingText = value;
        return {};
    case CliSetting::Speed: {
        const int index = SpeedIndexOf(value);
        if (index < 0)
            return Error(E::BadValue, words[0] + " " + value);
        // Here the rate itself is stored, whereas --speed keeps its index in the table.
        o.settingValue = BAUD_RATES[index];
        return {};
    }
    case CliSetting::Flags:
        if (!ReadHex(value, o.settingValue))
            return Error(E::BadValue, words[0] + " " + value);
        return {};
    case CliSetting::Flag: {
        // The label is the camera's: it is looked up once its labels are read.
        std::string state = words[2];
        // Accepts "ON" or "Off" too. The cast is needed because tolower is undefined for negative
        // values other than EOF; the error message quotes the word as typed.
        for (char& c : state)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        if (state != "on" && state != "off")
            return Error(E::BadValue, words[0] + " " + value + " " + words[2]);
        o.settingText = value;
        // Stored as 1 for on and 0 for off.
        o.settingValue = state == "on";
        return {};
    }
    // Brightness, contrast and colour take any signed 32-bit number; "-5" gets this far because
    // the parser does not take a dash before a digit for an option.
    default:
        if (!ReadNumber(value, INT32_MIN, INT32_MAX, o.settingValue))
            return Error(E::BadValue, words[0] + " " + value);
        return {};
    }
}

// The command's arguments, once the command and its options are known.
CliUsageError TakeArguments(const std::vector<std::string>& words, CliOptions& o)
{
    using E = CliUsageError;
    switch (o.command) {
    case C::Ls:
        if (words.size() > 1)
            return Error(E::ExtraArgument, words[1]);
        // The root is the default, and a given path is written over it in place, so `ls` always
        // has one path.
        o.cardPaths = {"/"};
        return words.empty() ? CliUsageError() : TakeCardPath(words[0], true, o.cardPaths[0]);
    case C::Get:
    case C::Import:
    case C::Rm:
        if (words.empty())
            return Error(E::MissingArgument, "");
        // Paths keep the ending they were typed with: no '/' is added, since nothing here tells a
        // file from a folder.
        for (const std::string& word : words) {
            std::string bytes;
            const CliUsageError error = TakeCardPath(word, false, bytes);
            if (error.kind != E::None)
                return error;
            o.cardPaths.push_back(bytes);
        }
        return {};
    case C::Set:
        return TakeSetArguments(words, o);
    // The remaining commands take no plain words, so the first one is already too many.
    default:
        if (!words.empty())
            return Error(E::ExtraArgument, words[0]);
        return {};
    }
}

}  // namespace

const char* CliCommandName(CliCommand command)
{
    for (const CommandName& c : COMMANDS)
        if (c.command == command)
            return c.name;
    return "";
}

// Expects `options` with no command set; otherwise the first word would be read as an argument
// instead of the command.
CliUsageError ParseCliArguments(const std::vector<std::string>& args, CliOptions& options)
{
    using E = CliUsageError;
    std::vector<std::string> words;          // the command's arguments
    // Options may come before the command, so whether they belong to it can be checked only after
    // the whole list has been read.
    std::vector<const OptionRule*> given;    // options seen, checked against the command
    bool optionsEnded = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // "-5" is a value (a register level), not an option.
        const bool looksLikeOption = arg.size() > 1 && arg[0] == '-' && !optionsEnded &&
                                     !(arg[1] >= '0' && arg[1] <= '9');
        // Works once: later words are plain even if they start with a dash, a second "--"
        // included. `set alias -- -x` sets the alias "-x".
        if (looksLikeOption && arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (!looksLikeOption) {
            // The first plain word names the command, and the words after it are its arguments.
            if (options.command == C::None) {
                for (const CommandName& c : COMMANDS)
                    if (arg == c.name)
                        options.command = c.command;
                if (options.command == C::None)
                    return Error(E::UnknownCommand, arg);
            } else {
                words.push_back(arg);
            }
            continue;
        }
        // Splits at the first '=' only, so "--port=a=b" has the value "a=b". Without one, substr
        // takes the whole argument as the name.
        const size_t equals = arg.find('=');
        const std::string name = arg.substr(0, equals);
        const OptionRule* rule = FindOption(name);
        if (!rule)
            return Error(E::UnknownOption, name);
        std::string value;
        if (equals != std::string::npos) {
            // "--json=1" is refused instead of having its value dropped.
            if (!rule->takesValue)
                return Error(E::BadValue, arg);
            value = arg.substr(equals + 1);
        } else if (rule->takesValue) {
            // The next argument is taken as the value whatever it looks like, and the increment
            // keeps the loop from reading it again.
            if (i + 1 >= args.size())
                return Error(E::MissingValue, name);
            value = args[++i];
        }
        const CliUsageError error = TakeOption(name, value, options);
        if (error.kind != E::None)
            return error;
        given.push_back(rule);
    }
    // Placed before the command checks so that "--help" works alone, with no command or with
    // incomplete arguments. Errors found during the pass above have already been returned.
    if (options.help || options.version)
        return {};
    if (options.command == C::None)
        return Error(E::NoCommand, "");
    // An option of another command is reported just like one that does not exist: `ls --force`
    // gives an unknown option.
    for (const OptionRule* rule : given)
        if (!Allowed(*rule, options.command))
            return Error(E::UnknownOption, rule->name);
    // Both would give the clock a time, so neither is preferred over the other.
    if (options.sync && options.setClock)
        return Error(E::Conflict, "--sync --set");
    return TakeArguments(words, options);
}
