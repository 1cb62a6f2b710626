/*
 * Interprets one AT line at a time and builds the text to send back. Handle strips the prefix,
 * recognises the name and passes the operator and value to the handler of that setting; whatever
 * matches nothing ends as ERR_UNKNOWN, while a bad value gives ERR_BAD_PARAMETER and changes no
 * register, flag or alias. Accepted writes take effect before the answer is returned. The line
 * speed is the exception: the new index only travels with the answer, and speedIndex_ stays as it
 * is until SetSpeedIndex is called.
 */
#include "sim/ServiceRegisters.h"

#include <cctype>
#include <cstring>

namespace tevo3sim {

namespace {

// The numbers shown to the user start at 1, whereas speedIndex_ starts at 0, so HandleSpeed shifts
// by one in both directions.
const char kSpeedList[] =
    "(1)1200 (2)2400 (3)4800 (4)9600 (5)19200 (6)38400 (7)57600 (8)115200";
const char kPhotoModes[] = "(1)Normal (2)Sport (3)Night";
const char kAliasForbidden[] = ".,;: $@%#^&=[]()";

// Shared by the constructor and Restore so that both give the same state. The keys also define
// which flags exist: there is no 4, so a write to flag 4 is refused.
std::map<int, bool> StandardFlags()
{
    return {{1, true}, {2, false}, {3, true}, {5, false}};
}

std::string Line(const std::string& text)
{
    return text + "\r";
}

Answers Reply(const std::string& text)
{
    return OneAnswer(Line(text));
}

Answers Error(int code)
{
    return OneAnswer(ErrorLine(code));
}

// A whole decimal number (optional sign, at least one digit, nothing else).
bool ParseInt(const std::string& s, int& value)
{
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+'))
        negative = s[i++] == '-';
    // Nine digits at most, so the largest value, 999999999, fits an int and neither the sum nor
    // the cast can overflow. A lone sign is refused here too.
    if (i == s.size() || s.size() - i > 9)
        return false;
    long v = 0;
    for (; i < s.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(s[i])))
            return false;
        v = v * 10 + (s[i] - '0');
    }
    value = static_cast<int>(negative ? -v : v);
    return true;
}

}  // namespace

std::string ErrorLine(int code)
{
    return "ERROR " + std::to_string(code) + "\r";
}

ServiceRegisters::ServiceRegisters(const Options& options)
    : options_(options), speedIndex_(options.speedIndex), alias_(options.alias),
      clock_(options.stoppedClock)
{
    // The fields are min, max, value, standard; the last two are equal, so each level starts at
    // the value that Restore brings back.
    levels_[400] = Level{0, 255, 128, 128};
    levels_[401] = Level{0, 63, 32, 32};
    levels_[402] = Level{0, 15, 8, 8};
    flagLabels_ = {{1, "Auto_AE"}, {2, "Flash"}, {3, "Mirror"}, {5, "Night_mode"}};
    flags_ = StandardFlags();
}

// Command forms: "AT" [ "$" ] name [ op value ]; names "/V", "/N", "/K", "O",
// "D", "C", "S<number>"; ops "?" (describe), ">" (read), "=" (write).
Answers ServiceRegisters::Handle(const std::string& line, bool overlong, bool& leave)
{
    leave = false;
    if (overlong)
        return Error(ERR_TOO_LONG);
    // Also catches lines shorter than two characters, which makes the substr(2) below valid.
    if (line.compare(0, 2, "AT") != 0)
        return Error(ERR_UNKNOWN);
    std::string rest = line.substr(2);
    // The "$" is optional on input, so "AT$S210>" and "ATS210>" mean the same.
    if (!rest.empty() && rest[0] == '$')
        rest.erase(0, 1);
    if (rest == "/V")
        return Reply("AT/V<" + options_.firmwareVersion);
    if (rest == "/N")
        return Reply("AT/N<" + options_.deviceNumber);
    if (rest == "/K")
        return Reply(std::string("AT$K=") + kPhotoModes);
    if (rest == "O") {
        leave = true;
        return Reply("OK");
    }
    if (rest == "D=")
        return Restore();
    if (rest.size() >= 2 && rest[0] == 'C')
        return HandleAlias(rest[1], rest.substr(2));
    if (rest.size() >= 2 && rest[0] == 'S' && std::isdigit(static_cast<unsigned char>(rest[1]))) {
        size_t pos = 1;
        int number = 0;
        // Reads at most five digits, which keeps number small. For "S210=5" this gives 210,
        // operator '=' and value "5". With a sixth digit, that digit is taken as the operator,
        // which no handler accepts.
        while (pos < rest.size() && std::isdigit(static_cast<unsigned char>(rest[pos])) && pos < 6)
            number = number * 10 + (rest[pos++] - '0');
        if (pos < rest.size())
            return HandleRegister(number, rest[pos], rest.substr(pos + 1));
    }
    return Error(ERR_UNKNOWN);
}

Answers ServiceRegisters::HandleRegister(int number, char op, const std::string& value)
{
    // Describe and read take no value, so trailing text makes the command unknown for every
    // register.
    if ((op == '?' || op == '>') && !value.empty())
        return Error(ERR_UNKNOWN);
    switch (number) {
    case 210:
        return HandleSpeed(op, value);
    case 230:
        if (op == '>')
            return Reply("AT$S230<" + clock_.TimeText());
        if (op == '=')
            return clock_.SetTime(value) ? Reply("OK") : Error(ERR_BAD_PARAMETER);
        break;
    case 231:
        if (op == '>')
            return Reply("AT$S231<" + clock_.DateText());
        if (op == '=')
            return clock_.SetDate(value) ? Reply("OK") : Error(ERR_BAD_PARAMETER);
        break;
    case 400:
    case 401:
    case 402:
        // Only the three keys made by the constructor get here, so the lookup never adds a level.
        // The handler receives a reference and its write lands in levels_.
        return HandleLevel(number, levels_[number], op, value);
    case 404:
        return HandleFlags(op, value);
    default:
        break;
    }
    return Error(ERR_UNKNOWN);
}

Answers ServiceRegisters::HandleSpeed(char op, const std::string& value)
{
    if (op == '?')
        return Reply(std::string("AT$S210=") + kSpeedList);
    if (op == '>')
        return Reply("ATS210<" + std::to_string(speedIndex_ + 1));
    if (op != '=')
        return Error(ERR_UNKNOWN);
    int n = 0;
    // n is 1-based: "8" is the highest choice and becomes index 7 below.
    if (!ParseInt(value, n) || n < 1 || n > 8)
        return Error(ERR_BAD_PARAMETER);
    Answers answers = Reply("OK");
    answers[0].speedAfter = n - 1;   // the OK still goes out at the old speed
    return answers;
}

Answers ServiceRegisters::HandleAlias(char op, const std::string& value)
{
    if (op == '?' && value.empty())
        return Reply("ATC=" + std::to_string(options_.aliasLimit));
    if (op == '>' && value.empty())
        return Reply("AT$C<" + alias_);
    if (op != '=')
        return Error(ERR_UNKNOWN);
    // With the default limit of 17, 16 characters pass and 17 are refused. An empty value passes
    // both checks and clears the alias. The signed comparison keeps a limit of 0 from wrapping
    // round to a huge number.
    if (static_cast<int>(value.size()) > options_.aliasLimit - 1)
        return Error(ERR_BAD_PARAMETER);
    for (char c : value) {
        const unsigned char u = static_cast<unsigned char>(c);
        // The range test comes first and excludes NUL, which strchr would otherwise find as the
        // end of the list.
        if (u < 0x21 || u > 0x7E || std::strchr(kAliasForbidden, c) != nullptr)
            return Error(ERR_BAD_PARAMETER);
    }
    alias_ = value;
    return Reply("OK");
}

Answers ServiceRegisters::HandleLevel(int number, Level& level, char op, const std::string& value)
{
    const std::string name = "S" + std::to_string(number);
    if (op == '?')
        return Reply("AT$" + name + "=" + std::to_string(level.min) + " " + std::to_string(level.max));
    if (op == '>')
        return Reply("AT" + name + "<" + std::to_string(level.value));
    if (op != '=')
        return Error(ERR_UNKNOWN);
    int v = 0;
    // Both ends of the range are allowed: for S402, 15 is stored, while 16 is refused and the old
    // value stays.
    if (!ParseInt(value, v) || v < level.min || v > level.max)
        return Error(ERR_BAD_PARAMETER);
    level.value = v;
    return Reply("OK");
}

std::string ServiceRegisters::FlagDescription() const
{
    std::string text;
    // The map is sorted by flag number, so the text always runs "Auto_AE<1> Flash<2> Mirror<3>
    // Night_mode<5>".
    for (const auto& item : flagLabels_) {
        if (!text.empty())
            text += ' ';
        text += item.second + "<" + std::to_string(item.first) + ">";
    }
    return text;
}

// Write form: blank-separated pairs "n=v"; flags not named keep their value.
// The whole write is refused when any pair is bad.
Answers ServiceRegisters::HandleFlags(char op, const std::string& value)
{
    if (op == '?')
        return Reply("AT$S404=" + FlagDescription());
    if (op == '>') {
        std::string text;
        for (const auto& flag : flags_) {
            if (!text.empty())
                text += ' ';
            text += std::to_string(flag.first) + "=" + (flag.second ? "1" : "0");
        }
        return Reply("AT$S404<" + text);
    }
    if (op != '=')
        return Error(ERR_UNKNOWN);
    // Works on a copy, so "1=0 9=1" fails on the unknown flag 9 and leaves flag 1 untouched. An
    // empty value changes nothing and still gets OK; if a flag is named twice, the last pair wins.
    std::map<int, bool> changed = flags_;
    size_t pos = 0;
    while (pos < value.size()) {
        if (value[pos] == ' ') {
            ++pos;
            continue;
        }
        const size_t end = value.find(' ', pos);
        const std::string pair = value.substr(pos, end == std::string::npos ? end : end - pos);
        pos = end == std::string::npos ? value.size() : end;
        const size_t eq = pair.find('=');
        int n = 0, v = 0;
        // The order counts: the "=" must be found before eq is used, and n and v must be parsed
        // before they are tested.
        if (eq == std::string::npos || !ParseInt(pair.substr(0, eq), n) ||
            !ParseInt(pair.substr(eq + 1), v) || changed.count(n) == 0 || (v != 0 && v != 1))
            return Error(ERR_BAD_PARAMETER);
        changed[n] = v == 1;
    }
    flags_ = changed;
    return Reply("OK");
}

// The restore takes a while: the camera reports progress with "OK" lines,
// each its own write, then "END".
Answers ServiceRegisters::Restore()
{
    // The settings are back at their standards before the first progress line is sent. Alias,
    // speed and clock are not touched.
    for (auto& level : levels_)
        level.second.value = level.second.standard;
    flags_ = StandardFlags();
    Answers answers;
    // The defaults, 3 steps of 300 ms, make four answers with 1200 ms of pauses in total; with 0
    // steps only "END" is sent.
    for (int i = 0; i < options_.restoreSteps; ++i) {
        Answer a;
        a.bytes = Line("OK");
        a.pauseBeforeMs = options_.restoreStepMs;
        answers.push_back(a);
    }
    Answer end;
    end.bytes = Line("END");
    end.pauseBeforeMs = options_.restoreStepMs;
    answers.push_back(end);
    return answers;
}

}  // namespace tevo3sim
