// The command-line client as a script runs it: the built fototevo3-cli started
// as a process of its own with no display, no terminal on stdin and a home and
// config folder of the test's own, talking to the simulated camera (the
// tevo3-sim tool, another process) over its pseudo-terminal. Checks what the
// script gets: the lines and JSON on stdout against what the camera's card
// and registers hold, the files written against the card's bytes, the exit
// status, and what a signal or a camera pulled from the line leaves behind.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/SimProcess.h"
#include "support/TimeBounds.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

// One run of the client may take this long before the test calls it stuck.
constexpr int RUN_MS = Bound(60000);
const char* const SIM_ALIAS = "HEADLESS";
const int BAUD_RATES[8] = {1200, 2400, 4800, 9600, 19200, 38400, 57600, 115200};

// ---- Small text helpers --------------------------------------------------------

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + 1)
        parts.push_back(text.substr(start, at - start));
    parts.push_back(text.substr(start));
    return parts;
}

// The lines of `text`, without the empty one after the last line feed.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines = Split(text, '\n');
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

std::vector<std::string> Sorted(std::vector<std::string> lines)
{
    std::sort(lines.begin(), lines.end());
    return lines;
}

bool StartsWith(const std::string& text, const std::string& start)
{
    return text.rfind(start, 0) == 0;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// ---- JSON ----------------------------------------------------------------------

// Reads one JSON document (RFC 8259, UTF-8, nothing but white space after it)
// into flat keys: "entries.0.path" -> "\"/DCIM/\"" (a string with its quotes,
// its escapes decoded), "entries.0.size" -> "1234", "entries.#" -> the array's
// length; numbers, true, false and null as written.
class FlatJson {
public:
    static bool Parse(const std::string& text, std::map<std::string, std::string>& out,
                      std::string& error)
    {
        FlatJson reader(text, out);
        if (!WellFormedUtf8(text)) {
            error = "not UTF-8";
            return false;
        }
        reader.Blank();
        if (!reader.Value("")) {
            error = "bad JSON at byte " + std::to_string(reader.at_);
            return false;
        }
        reader.Blank();
        if (reader.at_ != text.size()) {
            error = "text after the JSON value at byte " + std::to_string(reader.at_);
            return false;
        }
        return true;
    }

private:
    FlatJson(const std::string& text, std::map<std::string, std::string>& out) : s_(text), out_(out) {}

    static bool WellFormedUtf8(const std::string& text)
    {
        for (size_t i = 0; i < text.size();) {
            const unsigned char c = static_cast<unsigned char>(text[i]);
            const int more = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
            if (more < 0 || (more == 1 && c < 0xC2) || i + more >= text.size() + (more == 0))
                return false;
            for (int k = 1; k <= more; ++k)
                if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80)
                    return false;
            i += more + 1;
        }
        return true;
    }

    void Blank()
    {
        while (at_ < s_.size() && std::strchr(" \t\r\n", s_[at_]) && s_[at_] != '\0')
            ++at_;
    }
    bool Take(char c)
    {
        Blank();
        if (at_ < s_.size() && s_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    static std::string Key(const std::string& prefix, const std::string& name)
    {
        return prefix.empty() ? name : prefix + "." + name;
    }

    bool Value(const std::string& key)
    {
        Blank();
        if (at_ >= s_.size())
            return false;
        const char c = s_[at_];
        if (c == '{')
            return Object(key);
        if (c == '[')
            return Array(key);
        if (c == '"') {
            std::string text;
            if (!String(text))
                return false;
            out_[key] = Quoted(text);
            return true;
        }
        for (const char* word : {"true", "false", "null"}) {
            if (s_.compare(at_, std::strlen(word), word) == 0) {
                at_ += std::strlen(word);
                out_[key] = word;
                return true;
            }
        }
        return Number(key);
    }

    bool Object(const std::string& key)
    {
        ++at_;
        if (Take('}'))
            return true;
        do {
            Blank();
            std::string name;
            if (!String(name) || !Take(':') || !Value(Key(key, name)))
                return false;
        } while (Take(','));
        return Take('}');
    }

    bool Array(const std::string& key)
    {
        ++at_;
        int count = 0;
        if (!Take(']')) {
            do {
                if (!Value(Key(key, std::to_string(count++))))
                    return false;
            } while (Take(','));
            if (!Take(']'))
                return false;
        }
        out_[Key(key, "#")] = std::to_string(count);
        return true;
    }

    bool Number(const std::string& key)
    {
        const size_t start = at_;
        auto digits = [&] {
            const size_t from = at_;
            while (at_ < s_.size() && s_[at_] >= '0' && s_[at_] <= '9')
                ++at_;
            return at_ > from;
        };
        if (at_ < s_.size() && s_[at_] == '-')
            ++at_;
        if (at_ < s_.size() && s_[at_] == '0')
            ++at_;
        else if (!digits())
            return false;
        if (at_ < s_.size() && s_[at_] == '.' && (++at_, !digits()))
            return false;
        if (at_ < s_.size() && (s_[at_] == 'e' || s_[at_] == 'E')) {
            ++at_;
            if (at_ < s_.size() && (s_[at_] == '+' || s_[at_] == '-'))
                ++at_;
            if (!digits())
                return false;
        }
        out_[key] = s_.substr(start, at_ - start);
        return true;
    }

    static void Utf8(unsigned code, std::string& out)
    {
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | code >> 6);
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += char(0xE0 | code >> 12);
            out += char(0x80 | (code >> 6 & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | code >> 18);
            out += char(0x80 | (code >> 12 & 0x3F));
            out += char(0x80 | (code >> 6 & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }

    bool Hex4(unsigned& code)
    {
        if (at_ + 4 > s_.size())
            return false;
        code = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = s_[at_++];
            const int v = h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10 : h >= 'A' && h <= 'F' ? h - 'A' + 10 : -1;
            if (v < 0)
                return false;
            code = code * 16 + unsigned(v);
        }
        return true;
    }

    bool String(std::string& out)
    {
        if (at_ >= s_.size() || s_[at_] != '"')
            return false;
        ++at_;
        while (at_ < s_.size()) {
            const char c = s_[at_++];
            if (c == '"')
                return true;
            if (static_cast<unsigned char>(c) < 0x20)
                return false;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= s_.size())
                return false;
            const char e = s_[at_++];
            const char* const plain = "\"\\/bfnrt";
            const char* const meant = "\"\\/\b\f\n\r\t";
            if (const char* p = std::strchr(plain, e); p && e != '\0') {
                out += meant[p - plain];
            } else if (e == 'u') {
                unsigned code;
                if (!Hex4(code))
                    return false;
                if (code >= 0xD800 && code < 0xDC00) {
                    unsigned low;
                    if (s_.compare(at_, 2, "\\u") != 0 || (at_ += 2, !Hex4(low)) || low < 0xDC00 || low > 0xDFFF)
                        return false;
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                } else if (code >= 0xDC00 && code < 0xE000) {
                    return false;
                }
                Utf8(code, out);
            } else {
                return false;
            }
        }
        return false;
    }

    const std::string& s_;
    std::map<std::string, std::string>& out_;
    size_t at_ = 0;
};

using Json = std::map<std::string, std::string>;

// The JSON keys of `json` as one text, for failure messages.
std::string Dump(const Json& json)
{
    std::string text;
    for (const auto& kv : json)
        text += "  " + kv.first + " = " + kv.second + "\n";
    return text;
}

// ---- The client's run --------------------------------------------------------

// What a run of the client left: its exit status as a shell's $? tells it
// (128 + the signal when a signal ended it), and its output.
struct Outcome {
    int status = -1;
    bool timedOut = false;
    std::string out, err;

    std::vector<std::string> OutLines() const { return Lines(out); }
    std::string Text() const
    {
        return "status " + std::to_string(status) + (timedOut ? " (stuck, killed)" : "") +
               "\n--- stdout:\n" + out + "--- stderr:\n" + err;
    }
    // stdout read as JSON (an empty map, with a failure, when it is none).
    Json JsonOut() const
    {
        Json json;
        std::string error;
        if (!FlatJson::Parse(out, json, error)) {
            ADD_FAILURE() << "stdout is no JSON document: " << error << "\n" << Text();
            json.clear();
        }
        return json;
    }
};

// How the client is started besides its arguments.
struct RunSettings {
    std::string workingFolder;         // empty: the test's own empty folder
    std::vector<std::string> env;      // "NAME=VALUE" added to (or replacing in) the environment
};

// The client running as a child process, its stdout and stderr going to files
// (a pipe could fill up while the test watches the camera instead), or its
// stdout into a pipe the test reads line by line as a script would.
class CliProcess {
public:
    CliProcess() = default;
    CliProcess(const CliProcess&) = delete;
    CliProcess& operator=(const CliProcess&) = delete;
    ~CliProcess()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (pipe_ >= 0)
            close(pipe_);
    }

    bool Start(const std::vector<std::string>& args, const std::string& workingFolder,
               const std::vector<std::string>& env, const std::string& outputPrefix, bool pipeOut = false)
    {
        outFile_ = outputPrefix + ".out";
        errFile_ = outputPrefix + ".err";
        int ends[2] = {-1, -1};
        if (pipeOut && pipe(ends) != 0)
            return false;
        std::vector<std::string> all = {FOTOTEVO3_CLI_TOOL};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv, envp;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> envCopy = env;
        for (std::string& e : envCopy)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        pid_ = fork();
        if (pid_ == 0) {
            const int in = open("/dev/null", O_RDONLY);
            const int out = pipeOut ? ends[1] : open(outFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int err = open(errFile_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (in < 0 || out < 0 || err < 0 || dup2(in, 0) < 0 || dup2(out, 1) < 0 ||
                dup2(err, 2) < 0 || chdir(workingFolder.c_str()) != 0)
                _exit(127);
            execve(argv[0], argv.data(), envp.data());
            _exit(127);
        }
        if (pipeOut) {
            close(ends[1]);
            pipe_ = ends[0];
        }
        return pid_ > 0;
    }

    // The next line of a piped stdout, without its line feed, as soon as it
    // has come; false at its end or when none came within `ms`.
    bool ReadLine(std::string& line, int ms = RUN_MS)
    {
        for (int waited = 0;; waited += 10) {
            const size_t end = piped_.find('\n', taken_);
            if (end != std::string::npos) {
                line = piped_.substr(taken_, end - taken_);
                taken_ = end + 1;
                return true;
            }
            if (pipe_ < 0 || waited > ms || !ReadPipe(10))
                return false;
        }
    }

    pid_t Pid() const { return pid_; }
    void Signal(int signal) const { kill(pid_, signal); }
    // Still running (not ended, or ended and not yet waited for: false).
    bool Running() const
    {
        siginfo_t info{};
        return pid_ > 0 && waitid(P_PID, id_t(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
               info.si_pid == 0;
    }

    // Waits for the end, up to `ms`; a client still running then is killed.
    Outcome Wait(int ms = RUN_MS)
    {
        Outcome run;
        int status = 0;
        pid_t done = 0;
        for (int waited = 0; waited <= ms && (done = waitpid(pid_, &status, WNOHANG)) == 0; waited += 10)
            usleep(10 * 1000);
        if (done == 0) {
            run.timedOut = true;
            kill(pid_, SIGKILL);
            waitpid(pid_, &status, 0);
        }
        pid_ = -1;
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        if (pipe_ >= 0) {
            while (ReadPipe(1000)) {
            }
            run.out = piped_;  // every line, those read already too
        } else {
            run.out = ReadFile(outFile_);
        }
        run.err = ReadFile(errFile_);
        return run;
    }

private:
    // Waits up to `ms` for the pipe and appends what it holds; false at its
    // end (closed and empty; it is closed then too).
    bool ReadPipe(int ms)
    {
        pollfd ready = {pipe_, POLLIN, 0};
        if (poll(&ready, 1, ms) <= 0)
            return true;
        char buffer[4096];
        const ssize_t n = read(pipe_, buffer, sizeof buffer);
        if (n <= 0) {
            close(pipe_);
            pipe_ = -1;
            return false;
        }
        piped_.append(buffer, size_t(n));
        return true;
    }

    pid_t pid_ = -1;
    std::string outFile_, errFile_;
    int pipe_ = -1;
    std::string piped_;
    size_t taken_ = 0;
};

// The local date and time of `t` as the card gives them (two-second steps).
std::string CardDateTime(std::time_t t)
{
    std::tm local{};
    localtime_r(&t, &local);
    local.tm_sec -= local.tm_sec % 2;
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// The local date now, "yyyy-mm-dd".
std::string Today()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[16];
    std::strftime(date, sizeof date, "%Y-%m-%d", &local);
    return date;
}

// The Polish name of the weekday of `date` ("yyyy-mm-dd"); empty for no date.
std::string PolishWeekday(const std::string& date)
{
    std::tm t{};
    if (std::sscanf(date.c_str(), "%d-%d-%d", &t.tm_year, &t.tm_mon, &t.tm_mday) != 3)
        return "";
    t.tm_year -= 1900;
    t.tm_mon -= 1;
    t.tm_hour = 12;
    t.tm_isdst = -1;
    std::mktime(&t);
    static const char* const names[7] = {"NIEDZIELA", "PONIEDZIAŁEK", "WTOREK", "ŚRODA",
                                         "CZWARTEK", "PIĄTEK", "SOBOTA"};
    return names[t.tm_wday];
}

// The frames of `letter` the camera received ("$3D/DCIM/…" is a 'D').
bool IsFrame(const std::string& request, char letter)
{
    return request.size() > 2 && request[0] == '$' && request[2] == letter;
}

// The payload of a frame request as the traffic log writes it: sequence,
// letter, length, carriage return, payload ("$3D18\\r/DCIM/A.JPG" -> "/DCIM/A.JPG",
// "$4D0\\r" -> "").
std::string Payload(const std::string& request)
{
    const size_t cr = request.find("\\r", 3);
    return cr == std::string::npos ? std::string() : request.substr(cr + 2);
}

int CountOf(const std::vector<std::string>& requests, const std::function<bool(const std::string&)>& is)
{
    return int(std::count_if(requests.begin(), requests.end(), is));
}

// ---- The fixture -----------------------------------------------------------------

class Cli : public ::testing::Test {
protected:
    void SetUp() override
    {
        char templ[] = "/tmp/fototevo3-cli-XXXXXX";
        ASSERT_NE(mkdtemp(templ), nullptr);
        folder = templ;
        for (const char* sub : {"/home", "/config", "/devices", "/lock", "/work"})
            fs::create_directory(folder + sub);
        home = folder + "/home";
        config = folder + "/config";
        devices = folder + "/devices";  // stays empty: no search reaches the machine's ports
        locks = folder + "/lock";       // port locks, never the machine's /run/lock
        work = folder + "/work";
        cardRoot = folder + "/card";
        const pid_t pid = fork();
        if (pid == 0) {
            const int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            execl(FOTOTEVO3_SIM_TOOL, FOTOTEVO3_SIM_TOOL, "--make-card", cardRoot.c_str(), (char*)nullptr);
            _exit(127);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        ASSERT_TRUE(fs::is_regular_file(cardRoot + "/DCIM/IMG00001.JPG"));
    }

    void TearDown() override
    {
        sim.Stop();
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Starts the camera on the card at speed `speedIndex` with `extra`
    // options (faults, --pace, --link-dir).
    void StartSim(const std::vector<std::string>& extra = {}, int speedIndex = 7,
                  const std::string& link = "")
    {
        std::vector<std::string> args = {"--card", cardRoot, "--speed", std::to_string(speedIndex),
                                         "--alias", SIM_ALIAS};
        args.insert(args.end(), extra.begin(), extra.end());
        simSpeed = BAUD_RATES[speedIndex];
        ASSERT_TRUE(sim.Start(args, folder + "/traffic.log", link));
    }

    // The options that reach the running camera with one probe.
    std::vector<std::string> Camera() const
    {
        return {"--port", sim.DevicePath(), "--speed", std::to_string(simSpeed)};
    }

    // The environment of every run: the test's own, with no display, a home
    // and config folder in the test's folder and the source texts' language.
    std::vector<std::string> Environment(const std::vector<std::string>& extra) const
    {
        static const char* const dropped[] = {"DISPLAY", "WAYLAND_DISPLAY", "HOME", "XDG_CONFIG_HOME",
                                              "LANGUAGE", "LANG", "LC_ALL", "LC_MESSAGES"};
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string entry = *e;
            const std::string name = entry.substr(0, entry.find('='));
            if (std::find(std::begin(dropped), std::end(dropped), name) == std::end(dropped))
                env.push_back(entry);
        }
        env.push_back("HOME=" + home);
        env.push_back("XDG_CONFIG_HOME=" + config);
        env.push_back("LANG=C.UTF-8");
        for (const std::string& e : extra) {
            const std::string name = e.substr(0, e.find('=') + 1);
            env.erase(std::remove_if(env.begin(), env.end(),
                                     [&](const std::string& x) { return StartsWith(x, name); }),
                      env.end());
            env.push_back(e);
        }
        return env;
    }

    // Starts the client with `args`; the device and lock folders are always
    // the test's own, so that nothing reaches the machine's ports or locks.
    void Start(CliProcess& cli, const std::vector<std::string>& args, const RunSettings& settings = {},
               bool pipeOut = false)
    {
        std::vector<std::string> all = {"--dev-dir", devices, "--lock-dir", locks};
        all.insert(all.end(), args.begin(), args.end());
        ASSERT_TRUE(cli.Start(all, settings.workingFolder.empty() ? work : settings.workingFolder,
                              Environment(settings.env), folder + "/run" + std::to_string(++runs_), pipeOut));
    }

    // Runs the client with `args` to its end.
    Outcome RunCli(const std::vector<std::string>& args, const RunSettings& settings = {})
    {
        CliProcess cli;
        Start(cli, args, settings);
        Outcome run = cli.Wait();
        EXPECT_FALSE(run.timedOut) << run.Text();
        return run;
    }

    // Runs the client on the running camera with `args`.
    Outcome OnCamera(const std::vector<std::string>& args, const RunSettings& settings = {})
    {
        std::vector<std::string> all = Camera();
        all.insert(all.end(), args.begin(), args.end());
        return RunCli(all, settings);
    }

    std::string Card(const std::string& cardPath) const { return ReadFile(cardRoot + cardPath); }
    bool OnCard(const std::string& cardPath) const { return fs::exists(cardRoot + cardPath); }

    // The ls lines of the card folder `cardFolder` ("/DCIM/") as the files on
    // disk say, sorted.
    std::vector<std::string> DiskListing(const std::string& cardFolder, bool recursive = false) const
    {
        std::vector<std::string> out;
        for (const fs::directory_entry& e : fs::directory_iterator(cardRoot + cardFolder)) {
            const std::string path = cardFolder + e.path().filename().string();
            if (e.is_directory()) {
                out.push_back("d\t-\t-\t" + path + "/");
                if (recursive) {
                    const std::vector<std::string> inner = DiskListing(path + "/", true);
                    out.insert(out.end(), inner.begin(), inner.end());
                }
            } else {
                struct stat st {};
                stat(e.path().c_str(), &st);
                out.push_back("f\t" + std::to_string(st.st_size) + "\t" + CardDateTime(st.st_mtime) + "\t" + path);
            }
        }
        return Sorted(out);
    }

    // The card's files, relative to its root ("DCIM/IMG00001.JPG").
    std::vector<std::string> CardFiles() const
    {
        std::vector<std::string> files;
        for (const std::string& p : TreeUnder(cardRoot))
            if (p.back() != '/')
                files.push_back(p);
        return files;
    }

    std::string folder, home, config, devices, locks, work, cardRoot;
    int simSpeed = 115200;
    SimProcess sim;

private:
    int runs_ = 0;
};

// The lines of `run`'s stdout that hold a TAB (the data lines of get, import,
// capture).
std::vector<std::string> DataLines(const Outcome& run)
{
    std::vector<std::string> lines;
    for (const std::string& line : run.OutLines())
        if (line.find('\t') != std::string::npos)
            lines.push_back(line);
    return lines;
}

// The ls lines that the JSON entries of `json` stand for ("-" for null).
std::vector<std::string> JsonListing(const Json& json)
{
    auto field = [&](const std::string& key) {
        const auto it = json.find(key);
        if (it == json.end())
            return std::string("<missing>");
        if (it->second == "null")
            return std::string("-");
        return it->second;
    };
    auto text = [&](const std::string& key) {
        const std::string v = field(key);
        return v.size() >= 2 && v.front() == '"' ? v.substr(1, v.size() - 2) : v;
    };
    std::vector<std::string> lines;
    const int count = std::atoi(field("entries.#").c_str());
    for (int i = 0; i < count; ++i) {
        const std::string e = "entries." + std::to_string(i) + ".";
        const std::string date = text(e + "date"), time = text(e + "time");
        lines.push_back(text(e + "kind") + "\t" + field(e + "size") + "\t" +
                        (date == "-" && time == "-" ? "-" : date + " " + time) + "\t" + text(e + "path"));
    }
    return Sorted(lines);
}

}  // namespace

// ---- Identity, settings, listing ------------------------------------------------

// detect names the port, the device behind it, the speed and the camera's
// identity, whether the port is named by a number with its ports/comN link
// or by the device's path.
TEST_F(Cli, DetectNamesThePortAndTheCamera)
{
    const std::string links = config + "/fototevo3";
    ASSERT_NO_FATAL_FAILURE(StartSim({"--link-dir", links, "--port", "1"}, 7, links + "/ports/com1"));
    struct Way {
        const char* name;
        std::vector<std::string> port;
        std::string portField, device;
    };
    const std::vector<Way> ways = {
        {"number", {"--port", "1"}, "1", "ports/com1 -> " + sim.DevicePath()},
        {"device path", {"--port", sim.DevicePath()}, "", sim.DevicePath()},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        std::vector<std::string> args = way.port;
        args.insert(args.end(), {"--speed", "115200", "detect"});
        const Outcome plain = RunCli(args);
        ASSERT_EQ(plain.status, 0) << plain.Text();
        const std::vector<std::string> lines = plain.OutLines();
        ASSERT_EQ(lines.size(), 6u) << plain.Text();
        EXPECT_TRUE(StartsWith(lines[0], "port\t" + way.portField)) << lines[0];
        // The link is named with its folder or relative to it ("ports/com1 -> …").
        EXPECT_TRUE(StartsWith(lines[1], "device\t")) << lines[1];
        EXPECT_TRUE(lines[1].size() >= way.device.size() &&
                    lines[1].compare(lines[1].size() - way.device.size(), std::string::npos, way.device) == 0)
            << lines[1];
        EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.end()),
                  (std::vector<std::string>{"speed\t115200", "firmware\tTEVO3 v2.14 (2009-05-11)",
                                            "alias\tHEADLESS", "device-number\t30415"}));

        args.push_back("--json");
        const Outcome json = RunCli(args);
        ASSERT_EQ(json.status, 0) << json.Text();
        const Json j = json.JsonOut();
        EXPECT_EQ(Quoted(lines[1].substr(7)), j.count("device") ? j.at("device") : "") << Dump(j);
        EXPECT_EQ(j.count("port"), 1u) << Dump(j);
        if (!way.portField.empty()) {
            EXPECT_EQ(j.count("port") ? j.at("port") : "", way.portField) << Dump(j);
        }
        EXPECT_EQ(j.count("speed") ? j.at("speed") : "", "115200") << Dump(j);
        EXPECT_EQ(j.count("firmware") ? j.at("firmware") : "", Quoted("TEVO3 v2.14 (2009-05-11)")) << Dump(j);
        EXPECT_EQ(j.count("alias") ? j.at("alias") : "", Quoted("HEADLESS")) << Dump(j);
        EXPECT_EQ(j.count("device_number") ? j.at("device_number") : "", Quoted("30415")) << Dump(j);
    }
}

namespace {

// The value of `key` in `json`, "<missing>" when it has none.
std::string At(const Json& json, const std::string& key)
{
    const auto it = json.find(key);
    return it == json.end() ? "<missing>" : it->second;
}

}  // namespace

// info: the identity, the clock, the speeds, the photo registers with their
// ranges, the flags with the camera's labels and the photo modes, as the
// camera holds them.
TEST_F(Cli, InfoTellsTheCamerasClockRegistersFlagsAndModes)
{
    ASSERT_NO_FATAL_FAILURE(StartSim());
    const std::string before = Today();
    const Outcome plain = OnCamera({"info"});
    ASSERT_EQ(plain.status, 0) << plain.Text();
    std::vector<std::string> lines = plain.OutLines();
    ASSERT_EQ(lines.size(), 19u) << plain.Text();
    EXPECT_EQ(lines[0].substr(0, 5), "port\t");
    EXPECT_EQ(lines[1], "device\t" + sim.DevicePath());
    // "clock", the date and time, the weekday as the camera names it.
    const std::vector<std::string> clock = Split(lines[6], '\t');
    EXPECT_EQ(clock.size(), 3u) << lines[6];
    if (clock.size() == 3) {
        EXPECT_EQ(clock[0], "clock");
        const std::string date = clock[1].substr(0, 10);
        EXPECT_TRUE(date == before || date == Today()) << lines[6];
        EXPECT_EQ(clock[1].size(), 19u) << lines[6];
        EXPECT_EQ(clock[2], PolishWeekday(date)) << lines[6];
    }
    lines.erase(lines.begin(), lines.begin() + 2);
    lines.erase(lines.begin() + 4);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "speed\t115200", "firmware\tTEVO3 v2.14 (2009-05-11)", "alias\tHEADLESS",
                         "device-number\t30415",
                         "uart-speeds\t1200 2400 4800 9600 19200 38400 57600 115200",
                         "brightness\t128\t0..255", "contrast\t32\t0..63", "colour\t8\t0..15",
                         "flags\t0x00000005", "flag\t1\ton\tAuto AE", "flag\t2\toff\tFlash",
                         "flag\t3\ton\tMirror", "flag\t5\toff\tNight mode", "mode\t1\t(1)Normal",
                         "mode\t2\t(2)Sport", "mode\t3\t(3)Night"}));

    const Outcome json = OnCamera({"info", "--json"});
    ASSERT_EQ(json.status, 0) << json.Text();
    const Json j = json.JsonOut();
    const std::map<std::string, std::string> expected = {
        {"speed", "115200"},
        {"alias", Quoted("HEADLESS")},
        {"device_number", Quoted("30415")},
        {"uart_speeds.#", "8"},
        {"uart_speeds.0", "1200"},
        {"uart_speeds.7", "115200"},
        {"brightness.level", "128"},
        {"brightness.min", "0"},
        {"brightness.max", "255"},
        {"contrast.level", "32"},
        {"contrast.max", "63"},
        {"colour.level", "8"},
        {"colour.max", "15"},
        {"flags", Quoted("0x00000005")},
        {"flag_labels.#", "4"},
        {"flag_labels.0.flag", "1"},
        {"flag_labels.0.label", Quoted("Auto AE")},
        {"flag_labels.0.on", "true"},
        {"flag_labels.3.flag", "5"},
        {"flag_labels.3.label", Quoted("Night mode")},
        {"flag_labels.3.on", "false"},
        {"modes.#", "3"},
        {"modes.1.index", "2"},
        {"modes.1.label", Quoted("(2)Sport")},
    };
    for (const auto& kv : expected)
        EXPECT_EQ(At(j, kv.first), kv.second) << kv.first << "\n" << Dump(j);
    const std::string date = At(j, "clock.date");
    EXPECT_TRUE(date == Quoted(before) || date == Quoted(Today())) << Dump(j);
    EXPECT_EQ(At(j, "clock.weekday"), Quoted(PolishWeekday(date.substr(1, 10)))) << Dump(j);
}

// ls gives a folder's entries with the sizes and dates the card holds; -R
// follows each sub-folder's line with its entries; --json the same entries.
TEST_F(Cli, LsListsWhatTheCardHolds)
{
    ASSERT_NO_FATAL_FAILURE(StartSim());
    fs::create_directory(cardRoot + "/DCIM/SUB");
    fs::copy_file(cardRoot + "/DCIM/IMG00002.JPG", cardRoot + "/DCIM/SUB/IMG00010.JPG");

    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"ls"}, {"ls", "/"}, {"ls", "/DCIM/"}}) {
        const std::string cardFolder = args.size() == 1 ? "/" : args[1];
        SCOPED_TRACE(args.size() == 1 ? "ls" : "ls " + cardFolder);
        const Outcome run = OnCamera(args);
        ASSERT_EQ(run.status, 0) << run.Text();
        EXPECT_EQ(Sorted(run.OutLines()), DiskListing(cardFolder)) << run.Text();
    }

    const Outcome all = OnCamera({"ls", "-R"});
    ASSERT_EQ(all.status, 0) << all.Text();
    const std::vector<std::string> lines = all.OutLines();
    EXPECT_EQ(Sorted(lines), DiskListing("/", true)) << all.Text();
    // Depth first: an entry of a sub-folder comes after the sub-folder's own
    // line with only entries of that sub-folder between them.
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string path = Split(lines[i], '\t').back();
        const std::string parent = path.substr(0, path.find_last_of('/', path.size() - 2) + 1);
        if (parent == "/")
            continue;
        bool found = false;
        for (size_t k = i; k-- > 0 && !found;) {
            const std::string other = Split(lines[k], '\t').back();
            if (other == parent)
                found = true;
            else if (!StartsWith(other, parent))
                break;
        }
        EXPECT_TRUE(found) << path << " does not follow " << parent << "\n" << all.Text();
    }

    for (const std::string cardFolder : {"/", "/DCIM/"}) {
        const Outcome json = OnCamera({"ls", cardFolder, "--json"});
        ASSERT_EQ(json.status, 0) << json.Text();
        const Json j = json.JsonOut();
        EXPECT_EQ(At(j, "folder"), Quoted(cardFolder)) << Dump(j);
        EXPECT_EQ(JsonListing(j), DiskListing(cardFolder)) << Dump(j);
    }
}

// ---- Files ------------------------------------------------------------------------

// get writes the card's bytes under the card's names; a file already there is
// refused (the others still come) unless --force; a folder is refused.
TEST_F(Cli, GetWritesTheCardsBytesAndRefusesToOverwriteWithoutForce)
{
    ASSERT_NO_FATAL_FAILURE(StartSim());
    fs::create_directory(work + "/got");
    const std::string got = work + "/got/";

    const Outcome first = OnCamera({"get", "/DCIM/IMG00001.JPG", "/NOTES.TXT", "-o", "got"});
    ASSERT_EQ(first.status, 0) << first.Text();
    EXPECT_EQ(Sorted(first.OutLines()),
              Sorted({"/DCIM/IMG00001.JPG\tgot/IMG00001.JPG\t" + std::to_string(Card("/DCIM/IMG00001.JPG").size()),
                      "/NOTES.TXT\tgot/NOTES.TXT\t" + std::to_string(Card("/NOTES.TXT").size())}));
    EXPECT_TRUE(ReadFile(got + "IMG00001.JPG") == Card("/DCIM/IMG00001.JPG"));
    EXPECT_TRUE(ReadFile(got + "NOTES.TXT") == Card("/NOTES.TXT"));

    // A file of the user's under that name stays as it is; the other file comes.
    std::ofstream(got + "IMG00001.JPG", std::ios::trunc) << "edited here";
    const Outcome refused = OnCamera({"get", "/DCIM/IMG00001.JPG", "/DCIM/IMG00002.JPG", "-o", "got"});
    EXPECT_EQ(refused.status, 1) << refused.Text();
    EXPECT_EQ(ReadFile(got + "IMG00001.JPG"), "edited here");
    EXPECT_TRUE(ReadFile(got + "IMG00002.JPG") == Card("/DCIM/IMG00002.JPG"));
    EXPECT_EQ(refused.OutLines(), std::vector<std::string>{"/DCIM/IMG00002.JPG\tgot/IMG00002.JPG\t" +
                                                           std::to_string(Card("/DCIM/IMG00002.JPG").size())});
    EXPECT_NE(refused.err.find("fototevo3-cli: "), std::string::npos) << refused.Text();
    EXPECT_NE(refused.err.find("/DCIM/IMG00001.JPG"), std::string::npos) << refused.Text();

    const Outcome json = OnCamera({"get", "--json", "/DCIM/IMG00001.JPG", "/DCIM/IMG00003.JPG", "-o", "got"});
    EXPECT_EQ(json.status, 1) << json.Text();
    const Json j = json.JsonOut();
    EXPECT_EQ(At(j, "files.#"), "1") << Dump(j);
    EXPECT_EQ(At(j, "files.0.card_path"), Quoted("/DCIM/IMG00003.JPG")) << Dump(j);
    EXPECT_EQ(At(j, "files.0.file"), Quoted("got/IMG00003.JPG")) << Dump(j);
    EXPECT_EQ(At(j, "files.0.bytes"), std::to_string(Card("/DCIM/IMG00003.JPG").size())) << Dump(j);
    EXPECT_EQ(At(j, "failures.#"), "1") << Dump(j);
    EXPECT_EQ(At(j, "failures.0.card_path"), Quoted("/DCIM/IMG00001.JPG")) << Dump(j);
    EXPECT_GT(At(j, "failures.0.reason").size(), 2u) << Dump(j);
    EXPECT_EQ(ReadFile(got + "IMG00001.JPG"), "edited here");

    const Outcome forced = OnCamera({"get", "--force", "/DCIM/IMG00001.JPG", "-o", "got"});
    EXPECT_EQ(forced.status, 0) << forced.Text();
    EXPECT_TRUE(ReadFile(got + "IMG00001.JPG") == Card("/DCIM/IMG00001.JPG"));
    // No temporary file is left beside them.
    EXPECT_EQ(TreeUnder(got), (std::vector<std::string>{"IMG00001.JPG", "IMG00002.JPG", "IMG00003.JPG",
                                                        "NOTES.TXT"}));

    fs::create_directory(work + "/folder");
    const Outcome folderPath = OnCamera({"get", "/DCIM/", "-o", "folder"});
    EXPECT_EQ(folderPath.status, 1) << folderPath.Text();
    EXPECT_TRUE(TreeUnder(work + "/folder").empty());
}

// A RAW picture fetched in each form: its name tells the form, the bytes are
// the card's for raw and a picture of that kind otherwise.
TEST_F(Cli, GetFetchesARawPictureInTheFormAskedFor)
{
    ASSERT_NO_FATAL_FAILURE(StartSim());
    const std::string raw = Card("/DCIM/IMG00004.RAW");
    struct Form {
        const char* name;
        const char* file;
        std::string start;  // the file's first bytes
    };
    for (const Form& form : {Form{"raw", "IMG00004.RAW", raw.substr(0, 16)}, Form{"mini-jpg", "IMG00004-mini.jpg", "\xFF\xD8"},
                             Form{"jpg", "IMG00004.jpg", "\xFF\xD8"}, Form{"bmp", "IMG00004.bmp", "BM"}}) {
        SCOPED_TRACE(form.name);
        const std::string out = std::string("as-") + form.name;
        fs::create_directory(work + "/" + out);
        const Outcome run = OnCamera({"get", "/DCIM/IMG00004.RAW", "--raw-as", form.name, "-o", out});
        ASSERT_EQ(run.status, 0) << run.Text();
        const std::string file = ReadFile(work + "/" + out + "/" + form.file);
        EXPECT_EQ(run.OutLines(), std::vector<std::string>{"/DCIM/IMG00004.RAW\t" + out + "/" + form.file + "\t" +
                                                           std::to_string(file.size())});
        EXPECT_EQ(TreeUnder(work + "/" + out), std::vector<std::string>{form.file});
        EXPECT_EQ(file.substr(0, form.start.size()), form.start);
        if (form.name == std::string("raw")) {
            EXPECT_TRUE(file == raw);
        }
    }
}

// import brings the card's files under the card's folders, byte for byte,
// stdout holding their records alone and stderr the summary; a second
// import finds them all on disk and downloads nothing.
TEST_F(Cli, ImportBringsTheCardAndASecondImportSkipsAll)
{
    ASSERT_NO_FATAL_FAILURE(StartSim());
    const std::vector<std::string> files = CardFiles();
    ASSERT_EQ(files.size(), 5u);

    const Outcome first = OnCamera({"import", "/", "-o", "imp"});
    ASSERT_EQ(first.status, 0) << first.Text();
    std::vector<std::string> expected;
    for (const std::string& f : files) {
        expected.push_back("/" + f + "\t" + f + "\t" + std::to_string(Card("/" + f).size()));
        EXPECT_TRUE(ReadFile(work + "/imp/" + f) == Card("/" + f)) << f;
    }
    EXPECT_EQ(Sorted(first.OutLines()), expected) << "records alone\n" << first.Text();
    size_t bytes = 0;
    for (const std::string& f : files)
        bytes += Card("/" + f).size();
    const std::vector<std::string> told = Lines(first.err);
    ASSERT_EQ(told.size(), 1u) << first.Text();
    EXPECT_TRUE(StartsWith(told[0], "Import zakończony. Zaimportowano plików: 5 (" + std::to_string(bytes) +
                                        " B); Pominięto, już na dysku: 0; Czas: "))
        << first.Text();
    EXPECT_EQ(TreeUnder(work + "/imp"),
              (std::vector<std::string>{"DCIM/", "DCIM/IMG00001.JPG", "DCIM/IMG00002.JPG", "DCIM/IMG00003.JPG",
                                        "DCIM/IMG00004.RAW", "NOTES.TXT"}));

    auto downloads = [&] { return CountOf(sim.Requests(), [](const std::string& r) {
                               return IsFrame(r, 'D') && !Payload(r).empty(); }); };
    const int before = downloads();
    const Outcome second = OnCamera({"import", "/", "-o", "imp", "--json"});
    ASSERT_EQ(second.status, 0) << second.Text();
    const Json j = second.JsonOut();
    for (const auto& kv : std::map<std::string, std::string>{{"end", Quoted("completed")},
                                                            {"imported", "0"},
                                                            {"imported_bytes", "0"},
                                                            {"skipped", "5"},
                                                            {"deleted", "0"},
                                                            {"not_tried", "0"},
                                                            {"files.#", "0"},
                                                            {"failures.#", "0"}})
        EXPECT_EQ(At(j, kv.first), kv.second) << kv.first << "\n" << Dump(j);
    EXPECT_EQ(downloads(), before);
}

// A script reading import's stdout from a pipe has each file's record as
// soon as that file is on disk, while the next is still on the line. Stopped
// by SIGINT, the import sums up on stderr with one sentence of how it ended;
// --quiet leaves the summary out.
TEST_F(Cli, ImportTellsEachFileOnceItIsOnDisk)
{
    // 19200 bit/s, every byte at the line rate: each picture takes seconds.
    ASSERT_NO_FATAL_FAILURE(StartSim({"--pace", "--packet", "500"}, 4));
    const std::vector<std::string> paths = {"/DCIM/IMG00002.JPG", "/DCIM/IMG00001.JPG"};
    CliProcess cli;
    std::vector<std::string> args = Camera();
    args.insert(args.end(), {"import", paths[0], paths[1], "--no-recurse", "-o", "imp"});
    ASSERT_NO_FATAL_FAILURE(Start(cli, args, {}, true));
    std::string record;
    ASSERT_TRUE(cli.ReadLine(record)) << cli.Wait(0).Text();
    EXPECT_TRUE(cli.Running()) << "the record came only at the end";
    const std::string written = Split(record, '\t')[0];
    ASSERT_TRUE(written == paths[0] || written == paths[1]) << record;
    const std::string name = written.substr(written.rfind('/') + 1);
    EXPECT_EQ(record, written + "\t" + name + "\t" + std::to_string(Card(written).size()));
    // The file is complete, and the other one is still coming.
    EXPECT_EQ(TreeUnder(work + "/imp"), std::vector<std::string>{name});
    EXPECT_TRUE(ReadFile(work + "/imp/" + name) == Card(written));

    cli.Signal(SIGINT);
    const Outcome stopped = cli.Wait();
    EXPECT_EQ(stopped.status, 130) << stopped.Text();
    EXPECT_EQ(stopped.OutLines(), std::vector<std::string>{record}) << stopped.Text();
    const std::vector<std::string> err = Lines(stopped.err);
    const auto summary = std::find_if(err.begin(), err.end(),
                                      [](const std::string& line) { return StartsWith(line, "Import "); });
    ASSERT_NE(summary, err.end()) << stopped.Text();
    EXPECT_TRUE(StartsWith(*summary, "Import przerwany przez użytkownika. Zaimportowano plików: 1 (" +
                                         std::to_string(Card(written).size()) + " B); Pominięto, już na dysku: 0; "))
        << stopped.Text();
    EXPECT_EQ(stopped.err.find("przerwany"), stopped.err.rfind("przerwany")) << stopped.Text();

    const Outcome quiet = OnCamera({"--quiet", "import", written, "-o", "imp"});
    EXPECT_EQ(quiet.status, 0) << quiet.Text();
    EXPECT_EQ(quiet.out + quiet.err, "") << quiet.Text();
}

// capture takes a photo in the mode asked for (by its place in the camera's
// list, the first by default) and saves the picture it names.
TEST_F(Cli, CaptureSavesThePhotoTheCameraTook)
{
    ASSERT_NO_FATAL_FAILURE(StartSim());
    fs::create_directory(work + "/cap");
    auto modesAsked = [&] {
        std::vector<std::string> modes;
        for (const std::string& r : sim.Requests())
            if (IsFrame(r, 'P'))
                modes.push_back(Payload(r));
        return modes;
    };

    const Outcome plain = OnCamera({"capture", "-o", "cap"});
    ASSERT_EQ(plain.status, 0) << plain.Text();
    ASSERT_EQ(plain.OutLines().size(), 1u) << plain.Text();
    const std::vector<std::string> fields = Split(plain.OutLines()[0], '\t');
    ASSERT_EQ(fields.size(), 3u) << plain.Text();
    EXPECT_TRUE(OnCard(fields[0])) << fields[0];
    EXPECT_TRUE(StartsWith(fields[1], "cap/")) << fields[1];
    const std::string photo = ReadFile(work + "/" + fields[1]);
    EXPECT_GT(photo.size(), 2u);
    EXPECT_EQ(std::to_string(photo.size()), fields[2]);
    EXPECT_EQ(photo.substr(0, 2), "\xFF\xD8");
    EXPECT_EQ(modesAsked(), std::vector<std::string>{"1"});

    const Outcome json = OnCamera({"capture", "--mode", "3", "-o", "cap", "--json"});
    ASSERT_EQ(json.status, 0) << json.Text();
    const Json j = json.JsonOut();
    EXPECT_EQ(At(j, "files.#"), "1") << Dump(j);
    const std::string cardPath = At(j, "files.0.card_path");
    EXPECT_NE(cardPath, Quoted(fields[0])) << Dump(j);
    EXPECT_TRUE(cardPath.size() > 2 && OnCard(cardPath.substr(1, cardPath.size() - 2))) << Dump(j);
    const std::string file = At(j, "files.0.file");
    const std::string second = file.size() > 2 ? ReadFile(work + "/" + file.substr(1, file.size() - 2)) : "";
    EXPECT_EQ(second.substr(0, 2), "\xFF\xD8") << Dump(j);
    EXPECT_EQ(At(j, "files.0.bytes"), std::to_string(second.size())) << Dump(j);
    EXPECT_EQ(modesAsked(), (std::vector<std::string>{"1", "3"}));
}

// rm --yes deletes the card's file; one the camera does not have is a failure
// while the others still go.
TEST_F(Cli, RmDeletesFromTheCard)
{
    ASSERT_NO_FATAL_FAILURE(StartSim());
    const Outcome plain = OnCamera({"rm", "--yes", "/DCIM/IMG00003.JPG"});
    ASSERT_EQ(plain.status, 0) << plain.Text();
    EXPECT_EQ(plain.OutLines(), std::vector<std::string>{"/DCIM/IMG00003.JPG"});
    EXPECT_FALSE(OnCard("/DCIM/IMG00003.JPG"));

    const Outcome json = OnCamera({"rm", "--yes", "--json", "/DCIM/IMG00002.JPG", "/DCIM/NOPE.JPG"});
    EXPECT_EQ(json.status, 1) << json.Text();
    const Json j = json.JsonOut();
    EXPECT_EQ(At(j, "deleted.#"), "1") << Dump(j);
    EXPECT_EQ(At(j, "deleted.0"), Quoted("/DCIM/IMG00002.JPG")) << Dump(j);
    EXPECT_EQ(At(j, "failures.#"), "1") << Dump(j);
    EXPECT_EQ(At(j, "failures.0.card_path"), Quoted("/DCIM/NOPE.JPG")) << Dump(j);
    EXPECT_FALSE(OnCard("/DCIM/IMG00002.JPG"));
    EXPECT_EQ(CardFiles(), (std::vector<std::string>{"DCIM/IMG00001.JPG", "DCIM/IMG00004.RAW", "NOTES.TXT"}));
}

// A folder named as ls names it, without its closing '/', is that folder
// when its parent's listing shows it as one: import brings what "/DCIM/"
// brings and ls lists it; get refuses it as it refuses "/DCIM/", and rm
// refuses it with the hint to write the '/' (the camera is asked to delete
// nothing). A file stays a file; a path the card does not have fails as it
// always did.
TEST_F(Cli, AFolderNamedWithoutItsSlashIsThatFolder)
{
    ASSERT_NO_FATAL_FAILURE(StartSim());
    const std::vector<std::string> cardBefore = CardFiles();
    const Outcome slash = OnCamera({"import", "/DCIM/", "-o", "slash"});
    ASSERT_EQ(slash.status, 0) << slash.Text();
    ASSERT_EQ(TreeUnder(work + "/slash").size(), 5u) << slash.Text();
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::vector<std::string> lines;  // the data lines of stdout
        std::string says = "";           // a line stderr holds
        std::string outputDir = "";      // -o, and what it holds after
        std::vector<std::string> written = {};
    };
    const std::string notes = std::to_string(Card("/NOTES.TXT").size());
    const std::vector<Case> cases = {
        {"import folder", {"import", "/DCIM", "-o", "imp"}, 0, DataLines(slash), "", "imp",
         TreeUnder(work + "/slash")},
        {"import file", {"import", "/NOTES.TXT", "-o", "file"}, 0, {"/NOTES.TXT\tNOTES.TXT\t" + notes}, "", "file",
         {"NOTES.TXT"}},
        {"import nothing", {"import", "/NOPE", "-o", "nope"}, 1, {},
         "fototevo3-cli: /NOPE: 10: plik do odczytu w podanej lokalizacji nie istnieje", "nope"},
        {"ls", {"ls", "/DCIM"}, 0, DiskListing("/DCIM/")},
        {"get", {"get", "/DCIM", "-o", "got"}, 1, {},
         "fototevo3-cli: /DCIM: to katalog; katalogi pobiera polecenie import", "got"},
        {"rm", {"rm", "--yes", "/DCIM"}, 1, {},
         "fototevo3-cli: /DCIM: to katalog; aby usunąć jego zawartość, podaj /DCIM/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = OnCamera(c.args);
        EXPECT_EQ(run.status, c.status) << run.Text();
        EXPECT_EQ(Sorted(DataLines(run)), Sorted(c.lines)) << run.Text();
        if (!c.says.empty()) {
            const std::vector<std::string> err = Lines(run.err);
            EXPECT_NE(std::find(err.begin(), err.end(), c.says), err.end()) << run.Text();
        }
        if (!c.outputDir.empty()) {
            EXPECT_EQ(TreeUnder(work + "/" + c.outputDir), c.written);
        }
    }
    EXPECT_EQ(CardFiles(), cardBefore);
    EXPECT_EQ(CountOf(sim.Requests(), [](const std::string& r) { return IsFrame(r, 'U'); }), 0);
}

// ---- Clock and settings --------------------------------------------------------

// clock shows the camera's date, time and weekday; --sync first writes this
// computer's time and date to the camera, and only then.
TEST_F(Cli, ClockShowsTheCamerasTimeAndSyncWritesThisComputers)
{
    ASSERT_NO_FATAL_FAILURE(StartSim());
    struct Case {
        std::vector<std::string> args;
        bool json, sync;
    };
    for (const Case& c : {Case{{"clock"}, false, false}, Case{{"clock", "--sync"}, false, true},
                          Case{{"clock", "--json"}, true, false}, Case{{"clock", "--sync", "--json"}, true, true}}) {
        SCOPED_TRACE(std::string(c.json ? "json" : "plain") + (c.sync ? " sync" : ""));
        const size_t sentBefore = sim.Requests().size();
        const std::string before = Today();
        const Outcome run = OnCamera(c.args);
        ASSERT_EQ(run.status, 0) << run.Text();
        std::string date, time, weekday;
        if (c.json) {
            const Json j = run.JsonOut();
            EXPECT_EQ(At(j, "synced"), c.sync ? "true" : "false") << Dump(j);
            auto text = [&](const char* key) {
                const std::string v = At(j, key);
                return v.size() >= 2 && v[0] == '"' ? v.substr(1, v.size() - 2) : v;
            };
            date = text("date");
            time = text("time");
            weekday = text("weekday");
        } else {
            ASSERT_EQ(run.OutLines().size(), 1u) << run.Text();
            const std::vector<std::string> fields = Split(run.OutLines()[0], '\t');
            ASSERT_EQ(fields.size(), 3u) << run.Text();
            date = fields[0];
            time = fields[1];
            weekday = fields[2];
        }
        EXPECT_TRUE(date == before || date == Today()) << date;
        EXPECT_EQ(time.size(), 8u) << time;
        EXPECT_EQ(weekday, PolishWeekday(date));

        const std::vector<std::string> all = sim.Requests();
        const std::vector<std::string> sent(all.begin() + long(std::min(sentBefore, all.size())), all.end());
        const auto dateWrite = std::find_if(sent.begin(), sent.end(), [](const std::string& r) {
            return StartsWith(r, "AT$S231=") || StartsWith(r, "ATS231="); });
        const auto timeWrite = std::find_if(sent.begin(), sent.end(), [](const std::string& r) {
            return StartsWith(r, "AT$S230=") || StartsWith(r, "ATS230="); });
        EXPECT_EQ(dateWrite != sent.end(), c.sync);
        EXPECT_EQ(timeWrite != sent.end(), c.sync);
        if (dateWrite != sent.end()) {
            EXPECT_TRUE(dateWrite->find(before) != std::string::npos || dateWrite->find(Today()) != std::string::npos)
                << *dateWrite;
        }
    }
}

// set writes one setting and says so; the camera then holds it (the next
// info shows it), in plain text and JSON alike.
TEST_F(Cli, SetChangesTheCamerasSetting)
{
    ASSERT_NO_FATAL_FAILURE(StartSim());
    struct Change {
        const char* setting;
        std::string value;
        bool json;
        std::string jsonValue;
        std::vector<std::string> infoLines;
    };
    const std::vector<Change> changes = {
        {"alias", "RENAMED", false, "", {"alias\tRENAMED"}},
        {"alias", "AGAIN2", true, Quoted("AGAIN2"), {"alias\tAGAIN2"}},
        {"brightness", "7", false, "", {"brightness\t7\t0..255"}},
        {"brightness", "200", true, "200", {"brightness\t200\t0..255"}},
        {"flags", "0x00000012", false, "",
         {"flags\t0x00000012", "flag\t1\toff\tAuto AE", "flag\t2\ton\tFlash", "flag\t3\toff\tMirror",
          "flag\t5\ton\tNight mode"}},
        {"flags", "0x00000001", true, Quoted("0x00000001"), {"flags\t0x00000001", "flag\t5\toff\tNight mode"}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(std::string(c.setting) + " " + c.value + (c.json ? " json" : ""));
        std::vector<std::string> args = {"set", c.setting, c.value};
        if (c.json)
            args.push_back("--json");
        const Outcome run = OnCamera(args);
        ASSERT_EQ(run.status, 0) << run.Text();
        if (c.json) {
            const Json j = run.JsonOut();
            EXPECT_EQ(At(j, "setting"), Quoted(c.setting)) << Dump(j);
            EXPECT_EQ(At(j, "value"), c.jsonValue) << Dump(j);
        } else {
            EXPECT_EQ(run.OutLines(), std::vector<std::string>{std::string(c.setting) + "\t" + c.value});
        }
        const Outcome info = OnCamera({"info"});
        ASSERT_EQ(info.status, 0) << info.Text();
        const std::vector<std::string> lines = info.OutLines();
        for (const std::string& line : c.infoLines)
            EXPECT_TRUE(std::count(lines.begin(), lines.end(), line) == 1) << line << "\n" << info.Text();
    }
    const std::vector<std::string> sent = sim.Requests();
    EXPECT_NE(std::find(sent.begin(), sent.end(), "AT$C=RENAMED\\r"), sent.end());
}

// set flag switches the flag the camera labels so (in any case) and keeps
// the others, printing the flags as info does; clock --set gives the camera
// the date, the time and that date's weekday, whatever this computer's
// clock says.
TEST_F(Cli, SetFlagByItsLabelAndClockToAGivenTime)
{
    ASSERT_NO_FATAL_FAILURE(StartSim());
    const Outcome on = OnCamera({"set", "flag", "nIGHT MODE", "on"});
    ASSERT_EQ(on.status, 0) << on.Text();
    EXPECT_EQ(on.OutLines(), (std::vector<std::string>{"flags\t0x00000015", "flag\t1\ton\tAuto AE",
                                                       "flag\t2\toff\tFlash", "flag\t3\ton\tMirror",
                                                       "flag\t5\ton\tNight mode"}));
    const Outcome off = OnCamera({"set", "flag", "auto ae", "OFF", "--json"});
    ASSERT_EQ(off.status, 0) << off.Text();
    const Json j = off.JsonOut();
    EXPECT_EQ(At(j, "flags"), Quoted("0x00000014")) << Dump(j);
    EXPECT_EQ(At(j, "flag_labels.0.on"), "false") << Dump(j);
    EXPECT_EQ(At(j, "flag_labels.3.label"), Quoted("Night mode")) << Dump(j);
    EXPECT_EQ(At(j, "flag_labels.3.on"), "true") << Dump(j);

    const Outcome clock = OnCamera({"clock", "--set", "2028-02-29 10:20:30"});
    ASSERT_EQ(clock.status, 0) << clock.Text();
    ASSERT_EQ(clock.OutLines().size(), 1u) << clock.Text();
    const std::vector<std::string> read = Split(clock.OutLines()[0], '\t');
    ASSERT_EQ(read.size(), 3u) << clock.Text();
    EXPECT_EQ(read[0], "2028-02-29");
    EXPECT_TRUE(StartsWith(read[1], "10:20:")) << read[1];
    EXPECT_EQ(read[2], "WTOREK");

    const std::vector<std::string> sent = sim.Requests();
    for (const std::string line : {"ATS404= 1=1 2=0 3=1 5=1\\r", "ATS404= 1=0 2=0 3=1 5=1\\r",
                                   "AT$S230=10:20:30\\r", "AT$S231=2028-02-29-2\\r"})
        EXPECT_EQ(std::count(sent.begin(), sent.end(), line), 1) << line;
}

// restore-defaults --yes puts the camera's photo settings back.
TEST_F(Cli, RestoreDefaultsPutsTheSettingsBack)
{
    ASSERT_NO_FATAL_FAILURE(StartSim());
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "json" : "plain");
        ASSERT_EQ(OnCamera({"set", "brightness", "7"}).status, 0);
        ASSERT_EQ(OnCamera({"set", "flags", "0x00000012"}).status, 0);
        const Outcome run = OnCamera(json ? std::vector<std::string>{"restore-defaults", "--yes", "--json"}
                                      : std::vector<std::string>{"restore-defaults", "--yes"});
        ASSERT_EQ(run.status, 0) << run.Text();
        if (json) {
            EXPECT_EQ(At(run.JsonOut(), "restored"), "true") << run.Text();
        }
        else
            EXPECT_EQ(run.OutLines(), std::vector<std::string>{"restored"});
        const Outcome info = OnCamera({"info"});
        const std::vector<std::string> lines = info.OutLines();
        for (const std::string line : {"brightness\t128\t0..255", "flags\t0x00000005"})
            EXPECT_TRUE(std::count(lines.begin(), lines.end(), line) == 1) << line << "\n" << info.Text();
    }
}

// ---- Exit statuses -----------------------------------------------------------------

// Usage errors end with 2 before anything reaches the camera, a refusal of the
// camera with 1, no camera with 3; each says why on stderr, prefixed with the
// program's name.
TEST_F(Cli, ExitStatusesTellUsageErrorsRefusalsAndNoCamera)
{
    ASSERT_NO_FATAL_FAILURE(StartSim({"--error", "AT$C=:7:-1"}));
    const std::vector<std::string> cardBefore = CardFiles();
    struct Case {
        const char* name;
        std::vector<std::string> args;
        int status;
        std::string says = "";  // a line stderr holds
    };
    const std::vector<Case> cases = {
        {"unknown command", {"--port", sim.DevicePath(), "--speed", "115200", "frobnicate"}, 2},
        {"unknown option", {"--port", sim.DevicePath(), "--speed", "115200", "ls", "--frobnicate"}, 2},
        {"speed no camera has", {"--port", sim.DevicePath(), "--speed", "12345", "ls"}, 2},
        {"speed no number", {"--port", sim.DevicePath(), "--speed=fast", "ls"}, 2},
        {"rm without a terminal", {"--port", sim.DevicePath(), "--speed", "115200", "rm", "/DCIM/IMG00001.JPG"}, 2},
        {"restore without a terminal", {"--port", sim.DevicePath(), "--speed", "115200", "restore-defaults"}, 2},
        {"alias refused", {"--port", sim.DevicePath(), "--speed", "115200", "set", "alias", "REFUSED"}, 1},
        {"flag the camera has not",
         {"--port", sim.DevicePath(), "--speed", "115200", "set", "flag", "Zoom", "on"},
         2,
         "fototevo3-cli: set flag Zoom: urządzenie nie ma takiej flagi; jego flagi: Auto AE, Flash, Mirror, "
         "Night mode"},
        {"clock at no date",
         {"--port", sim.DevicePath(), "--speed", "115200", "clock", "--set", "2027-02-29 10:00:00"},
         2},
        // The window's device log says the same.
        {"no camera", {"detect"}, 3, "fototevo3-cli: NIE WYKRYTO dołączonego urządzenia!"},
        {"no camera, json", {"--json", "import", "/", "-o", "imp"}, 3,
         "fototevo3-cli: NIE WYKRYTO dołączonego urządzenia!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome run = RunCli(c.args);
        EXPECT_EQ(run.status, c.status) << run.Text();
        EXPECT_NE(("\n" + run.err).find("\nfototevo3-cli: "), std::string::npos) << run.Text();
        const bool json = std::count(c.args.begin(), c.args.end(), "--json") > 0;
        if (c.status == 2 || (c.status == 3 && !json)) {
            EXPECT_EQ(run.out, "") << run.Text();
        }
        if (c.status == 3 && json) {
            // The document of a command that did not start, with the reason stderr tells.
            std::string reason;
            for (const std::string& line : Lines(run.err))
                reason += (reason.empty() ? "" : "; ") + line.substr(std::strlen("fototevo3-cli: "));
            const Json j = run.JsonOut();
            EXPECT_EQ(At(j, "end"), Quoted("not-started")) << Dump(j);
            EXPECT_EQ(At(j, "reason"), Quoted(reason)) << Dump(j);
        }
        if (!c.says.empty()) {
            const std::vector<std::string> err = Lines(run.err);
            EXPECT_NE(std::find(err.begin(), err.end(), c.says), err.end()) << run.Text();
        }
    }
    EXPECT_EQ(CardFiles(), cardBefore);
    const std::vector<std::string> sent = sim.Requests();
    EXPECT_EQ(CountOf(sent, [](const std::string& r) { return IsFrame(r, 'U'); }), 0);
    EXPECT_EQ(CountOf(sent, [](const std::string& r) { return StartsWith(r, "AT$D=") || StartsWith(r, "ATD="); }), 0);
}

// ---- Signals and a lost camera ---------------------------------------------------------

// SIGINT or SIGTERM during a slow download: the status tells the signal, the
// transfer is closed with its closing frame, no file (not even a temporary
// one) is left, and the camera is idle for the next run.
TEST_F(Cli, ASignalStopsADownloadCleanly)
{
    struct Case {
        const char* name;
        int signal, status;
    };
    for (const Case& c : {Case{"SIGINT", SIGINT, 130}, Case{"SIGTERM", SIGTERM, 143}}) {
        SCOPED_TRACE(c.name);
        // 9600 bit/s, every byte at the line rate: the file takes half a minute.
        ASSERT_NO_FATAL_FAILURE(StartSim({"--pace", "--packet", "200"}, 3));
        const std::string out = work + "/" + c.name;
        fs::create_directory(out);
        CliProcess cli;
        std::vector<std::string> args = Camera();
        args.insert(args.end(), {"get", "/DCIM/IMG00003.JPG", "-o", out});
        ASSERT_NO_FATAL_FAILURE(Start(cli, args));
        // Bytes have arrived: the camera has been asked for a second packet.
        auto packetsAsked = [&] {
            return CountOf(sim.Requests(), [](const std::string& r) { return IsFrame(r, 'D') && Payload(r).empty(); });
        };
        bool flowing = false;
        for (int waited = 0; waited < RUN_MS && !(flowing = packetsAsked() >= 2) && cli.Running(); waited += 10)
            usleep(10 * 1000);
        ASSERT_TRUE(flowing) << cli.Wait(0).Text();
        // The port's lock names the client while it holds the port, and goes with it.
        std::string lockName = "LCK.." + sim.DevicePath().substr(std::strlen("/dev/"));  // LCK..pts_3
        std::replace(lockName.begin(), lockName.end(), '/', '_');
        EXPECT_EQ(std::atoi(ReadFile(locks + "/" + lockName).c_str()), cli.Pid());
        cli.Signal(c.signal);
        const Outcome run = cli.Wait();
        EXPECT_EQ(run.status, c.status) << run.Text();
        EXPECT_EQ(TreeUnder(locks), std::vector<std::string>{});
        EXPECT_LT(packetsAsked(), int(Card("/DCIM/IMG00003.JPG").size() / 200)) << "the download ran to its end";
        EXPECT_EQ(TreeUnder(out), std::vector<std::string>{});
        const std::vector<std::string> sent = sim.Requests();
        const auto lastPacket = std::find_if(sent.rbegin(), sent.rend(), [](const std::string& r) { return IsFrame(r, 'D'); });
        EXPECT_TRUE(std::any_of(sent.rbegin(), lastPacket, [](const std::string& r) { return IsFrame(r, 'F'); }))
            << "no closing frame after the last packet";

        const Outcome next = OnCamera({"ls", "/"});
        EXPECT_EQ(next.status, 0) << next.Text();
        EXPECT_EQ(Sorted(next.OutLines()), DiskListing("/"));
    }
}

// The camera pulled from the line (killed) in the middle of an import's second
// file: the import fails, the first file is complete and nothing of the second
// is on disk. With the camera back, the import again brings the rest.
TEST_F(Cli, AnImportCutByALostCameraIsCompletedByTheNextImport)
{
    // 19200 bit/s, every byte at the line rate: the second file takes seconds.
    ASSERT_NO_FATAL_FAILURE(StartSim({"--pace", "--packet", "500"}, 4));
    const std::vector<std::string> paths = {"/DCIM/IMG00002.JPG", "/DCIM/IMG00001.JPG"};
    CliProcess cli;
    std::vector<std::string> args = Camera();
    args.insert(args.end(), {"import", paths[0], paths[1], "--no-recurse", "-o", "imp", "--json"});
    ASSERT_NO_FATAL_FAILURE(Start(cli, args));
    // The second file's download has begun and its first packet was asked for.
    std::string firstFile;
    auto secondFileFlowing = [&] {
        std::vector<std::string> started;
        int packetsAfterSecond = 0;
        for (const std::string& r : sim.Requests()) {
            if (IsFrame(r, 'D') && !Payload(r).empty())
                started.push_back(Payload(r));
            else if (IsFrame(r, 'D') && started.size() == 2)
                ++packetsAfterSecond;
        }
        if (!started.empty()) {
            // The camera's path, without a leading '/' and a form suffix (" -MJ").
            firstFile = started[0].substr(0, started[0].find(" -"));
            if (firstFile.empty() || firstFile[0] != '/')
                firstFile = "/" + firstFile;
        }
        return started.size() >= 2 && packetsAfterSecond >= 1;
    };
    bool cut = false;
    for (int waited = 0; waited < RUN_MS && !(cut = secondFileFlowing()) && cli.Running(); waited += 10)
        usleep(10 * 1000);
    ASSERT_TRUE(cut) << cli.Wait(0).Text();
    sim.Kill(SIGKILL);
    const Outcome lost = cli.Wait();
    EXPECT_EQ(lost.status, 1) << lost.Text();
    const Json j = lost.JsonOut();
    EXPECT_EQ(At(j, "end"), Quoted("camera-lost")) << Dump(j);
    EXPECT_EQ(At(j, "imported"), "1") << Dump(j);
    EXPECT_EQ(At(j, "files.0.card_path"), Quoted(firstFile)) << Dump(j);
    const std::string firstName = firstFile.substr(firstFile.rfind('/') + 1);
    EXPECT_EQ(TreeUnder(work + "/imp"), std::vector<std::string>{firstName});
    EXPECT_TRUE(ReadFile(work + "/imp/" + firstName) == Card(firstFile));

    ASSERT_NO_FATAL_FAILURE(StartSim());
    const Outcome rest = OnCamera({"import", paths[0], paths[1], "--no-recurse", "-o", "imp"});
    EXPECT_EQ(rest.status, 0) << rest.Text();
    EXPECT_EQ(DataLines(rest).size(), 1u) << rest.Text();
    EXPECT_EQ(TreeUnder(work + "/imp"), (std::vector<std::string>{"IMG00001.JPG", "IMG00002.JPG"}));
    for (const std::string& p : paths)
        EXPECT_TRUE(ReadFile(work + "/imp/" + p.substr(6)) == Card(p)) << p;
}

// ---- The program itself ------------------------------------------------------------------

// The client loads no GUI toolkit: no GTK or GDK library (it runs with no
// display in every test here).
TEST_F(Cli, LoadsNoGuiToolkit)
{
    std::string libraries;
    if (FILE* p = popen(("ldd '" + std::string(FOTOTEVO3_CLI_TOOL) + "' 2>&1").c_str(), "r")) {
        char buffer[512];
        while (fgets(buffer, sizeof buffer, p))
            libraries += buffer;
        EXPECT_EQ(pclose(p), 0) << libraries;
    }
    ASSERT_NE(libraries.find("libwx_baseu"), std::string::npos) << "no wx base: not the client?\n" << libraries;
    for (std::string line : Lines(libraries)) {
        std::transform(line.begin(), line.end(), line.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        EXPECT_EQ(line.find("gtk"), std::string::npos) << line;
        EXPECT_EQ(line.find("gdk"), std::string::npos) << line;
    }
}

// A search that finds the camera somewhere else than remembered rewrites the
// remembered port and speed in the settings file, in the portable folder or
// in the config folder, and keeps every other line byte for byte.
TEST_F(Cli, AFoundCameraIsRememberedAndTheOtherSettingsAreKept)
{
    const std::string portable = folder + "/portable";
    fs::create_directory(portable);
    fs::create_directory(config + "/fototevo3");
    const std::string rest = ">grupa Rodzina\n>sciezka /srv/zdjęcia z wakacji\r\n"
                             "; a line of another version\n>typ_pliku 1\n>raw_import 2\n\n";
    struct Place {
        const char* name;
        std::string settingsFolder, workingFolder;
    };
    for (const Place& place : {Place{"portable folder", portable, portable},
                               Place{"config folder", config + "/fototevo3", work}}) {
        SCOPED_TRACE(place.name);
        const std::string ini = place.settingsFolder + "/tevoset.ini";
        std::ofstream(ini, std::ios::binary | std::ios::trunc) << ">com 9\n>baud 2\n" << rest;
        ASSERT_NO_FATAL_FAILURE(StartSim({"--link-dir", place.settingsFolder, "--port", "3"}, 7,
                                         place.settingsFolder + "/ports/com3"));
        const Outcome run = RunCli({"detect"}, RunSettings{place.workingFolder, {}});
        ASSERT_EQ(run.status, 0) << run.Text();
        const std::vector<std::string> lines = run.OutLines();
        ASSERT_GE(lines.size(), 3u) << run.Text();
        EXPECT_EQ(lines[0], "port\t3");
        EXPECT_EQ(lines[2], "speed\t115200");
        EXPECT_EQ(ReadFile(ini), ">com 3\n>baud 7\n" + rest);
        sim.Stop();
        fs::remove_all(place.settingsFolder + "/ports");
    }
}
