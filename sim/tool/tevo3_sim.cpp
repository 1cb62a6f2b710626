// tevo3-sim: serves a simulated TEVO3 camera on a pseudo-terminal until killed.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include <wx/init.h>

#include "sim/Tevo3Sim.h"

namespace {

// The ranges and defaults written here repeat checks and initial values kept elsewhere, such as
// 0..7 and 1..1020 in Parse and port 1 in ToolSettings, so change them together.
const char kHelp[] =
    "Usage: tevo3-sim [options]\n"
    "Serves a simulated TEVO3 camera on a pseudo-terminal until killed (SIGINT,\n"
    "SIGTERM, SIGHUP). The first line on stdout is the device path of the pty,\n"
    "e.g. /dev/pts/7; open it at the camera's speed, send \"+++\" and get \"OK\".\n"
    "\n"
    "Camera:\n"
    "  --card DIR          memory card folder (default: a demo card made in a\n"
    "                      temporary folder and deleted on exit)\n"
    "  --make-card DIR     write the demo card into DIR and exit\n"
    "  --speed N           camera speed index 0..7 = 1200 2400 4800 9600 19200\n"
    "                      38400 57600 115200 bit/s (default 7)\n"
    "  --baud RATE         the camera speed as a rate in bit/s\n"
    "  --link-dir DIR      create the link DIR/ports/comN -> the pty (and the\n"
    "                      folders), so that the program keeping its ports/ in\n"
    "                      DIR finds the camera as port N\n"
    "  --port N            port number N for --link-dir (default 1)\n"
    "  --pace              send every byte at the line rate (10 bit times a byte)\n"
    "  --packet N          download packet size 1..1020 (default 1000)\n"
    "  --next-picture N    first picture number a photo tries (default 1; the\n"
    "                      next free IMG%05d number is used)\n"
    "  --picture-bytes N   byte size of new photo files (default: natural size)\n"
    "  --alias TEXT        the camera's alias (default TEVO3-demo)\n"
    "  --verbose           print every request and answer, escaped, to stderr\n"
    "  --help              this text\n"
    "\n"
    "Faults (COUNT -1 means for ever). TARGET is a command letter (F P D C U)\n"
    "for frames, \"+++\" or the beginning of an AT line (AT, ATS400=) for\n"
    "service mode, or \"all\":\n"
    "  --busy L:COUNT:MS       answer the next COUNT frames of letter L with a\n"
    "                          busy answer asking to retry after MS ms\n"
    "  --error TARGET:CODE:COUNT  answer with error CODE (\"$E\" for frames,\n"
    "                          \"ERROR CODE\" for service lines)\n"
    "  --ignore TARGET:COUNT   stay silent to the next COUNT requests\n"
    "  --split PIECES:MS       write every answer in PIECES parts MS ms apart\n"
    "  --garbage TEXT:COUNT    put TEXT (escapes \\r \\n \\xNN) before the next\n"
    "                          COUNT answers\n"
    "  --drop-byte COUNT       leave out the middle byte of the next COUNT answers\n"
    "  --disappear-after K     close the pty after the K-th data packet of a\n"
    "                          download (the tool then exits)\n";

// The whole text must be one decimal number: "12x" is refused because strtol stops at the x. A
// sign is accepted, which lets a COUNT of -1 through, so callers check the range themselves. On
// failure the value is left as it was.
bool ToInt(const std::string& text, int& value)
{
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0')
        return false;
    value = static_cast<int>(v);
    return true;
}

// Splits "A:B:C" from the right into `n` fields, so that the first may hold colons.
bool SplitRight(const std::string& text, size_t n, std::string* fields)
{
    // With n = 3, "P:2:500" first gives fields[2] = "500", then fields[1] = "2", and what is left,
    // "P", becomes fields[0]. Too few colons return false, possibly with the right-hand fields
    // already filled. The array must have room for n strings.
    std::string rest = text;
    for (size_t i = n - 1; i > 0; --i) {
        const size_t colon = rest.rfind(':');
        if (colon == std::string::npos)
            return false;
        fields[i] = rest.substr(colon + 1);
        rest.erase(colon);
    }
    fields[0] = rest;
    return true;
}

// Turns the word "all" into an empty target and passes other text on unchanged. Only --error and
// --ignore use it; --busy insists on a single letter.
std::string Target(const std::string& text)
{
    return text == "all" ? std::string() : text;
}

std::string Unescape(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A backslash that ends the text has nothing to escape and is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        if (c == 'r') {
            out += '\r';
        } else if (c == 'n') {
            // The \x form needs two more characters: "\x41" becomes the byte 0x41, while the
            // shorter "\x4" falls to the last branch and gives "x4". That branch also turns a
            // doubled backslash into one.
            out += '\n';
        } else if (c == 'x' && i + 2 < text.size()) {
            out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
            i += 2;
        } else {
            out += c;
        }
    }
    return out;
}

// Returns the exit status, so that main can report and leave in one statement. The message goes to
// stderr because stdout is kept for the device path.
int Fail(const std::string& message)
{
    std::fprintf(stderr, "tevo3-sim: %s (see --help)\n", message.c_str());
    return 2;
}

// Settings that main itself acts on once the camera has started; they are not part of the camera's
// Options. An empty linkDir means that no link is made, and port is then unused.
struct ToolSettings {
    std::string linkDir;
    int port = 1;
};

// Parses the command line into the options and the faults; returns false with
// `error` set on a bad argument.
bool Parse(int argc, char** argv, tevo3sim::Options& o, ToolSettings& tool,
           tevo3sim::Camera*& faultsTo, std::string& error);

}  // namespace

int main(int argc, char** argv)
{
    // Help is looked for before anything is set up, and anywhere on the line, so it wins even
    // beside arguments that Parse would refuse.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::fputs(kHelp, stdout);
            return 0;
        }
    }
    // The stop signals are taken synchronously by the main thread. They are
    // blocked before any thread exists (the toolkit's included), since a
    // thread without the mask would take the default action and skip the cleanup.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    sigaddset(&stopSignals, SIGHUP);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // Declared before the camera, so it is destroyed after it: the toolkit stays initialised for
    // the camera's whole life.
    wxInitializer wx;
    if (!wx.IsOk())
        return Fail("cannot initialise wxWidgets");
    // Handled ahead of Parse, which does not know this option and would refuse it. The other
    // arguments are not checked in this case. A --make-card in last place, without a folder, is
    // skipped here and reported by Parse as a missing value.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--make-card") == 0) {
            const std::string dir = tevo3sim::MakeDemoCard(argv[i + 1]);
            if (dir.empty())
                return Fail(std::string("cannot make the demo card in ") + argv[i + 1]);
            std::printf("%s\n", dir.c_str());
            return 0;
        }
    }

    tevo3sim::Options options;
    ToolSettings tool;
    tevo3sim::Camera* pending = nullptr;
    std::string error;
    // First pass: options only (faults need the camera object).
    if (!Parse(argc, argv, options, tool, pending, error))
        return Fail(error);

    tevo3sim::Camera camera(options);
    tevo3sim::Camera* target = &camera;
    // The second pass reads the same arguments with a camera to act on, so this time the faults
    // are applied. It comes before Start, so that they are in place for the first request. The
    // option values are merely stored again; the camera was built from those of the first pass.
    if (!Parse(argc, argv, options, tool, target, error))
        return Fail(error);
    if (!camera.Start())
        return Fail("cannot open a pseudo-terminal or make the card");
    std::printf("%s\n", camera.DevicePath().c_str());
    // Stdout to a pipe is buffered in full, so without the flush a program waiting for the path
    // would not get it while the tool runs.
    std::fflush(stdout);
    std::fprintf(stderr, "tevo3-sim: camera at %d bit/s on %s, card %s\n",
                 tevo3sim::kBaudRates[camera.SpeedIndex()], camera.DevicePath().c_str(),
                 camera.CardDir().c_str());
    if (!tool.linkDir.empty()) {
        if (!camera.LinkAsPort(tool.linkDir, tool.port))
            return Fail("cannot create " + tool.linkDir + "/ports/com" + std::to_string(tool.port));
        std::fprintf(stderr, "tevo3-sim: linked as %s/ports/com%d\n", tool.linkDir.c_str(), tool.port);
    }

    const timespec poll = {0, 200 * 1000 * 1000};
    while (camera.Running()) {
        // Returns the signal's number, or -1 when 200 ms pass without one, and then the loop looks
        // at the camera again. A stop signal sent during start-up is not lost: being blocked, it
        // stays pending until this call takes it.
        if (sigtimedwait(&stopSignals, nullptr, &poll) > 0)
            break;
    }
    // Asked before Stop, so that the message tells of a camera that ended by itself, as after
    // --disappear-after, and not of one stopped by a signal.
    if (!camera.Running())
        std::fprintf(stderr, "tevo3-sim: the camera has gone\n");
    camera.Stop();
    return 0;
}

namespace {

// Runs twice over the same arguments: with a null camera the faults are only checked, with a real
// one they are also set. Each branch tests the name and the value together, so a known option with
// a bad value drops through to the last else and is reported there. When an option is repeated,
// the later one wins.
bool Parse(int argc, char** argv, tevo3sim::Options& o, ToolSettings& tool,
           tevo3sim::Camera*& camera, std::string& error)
{
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool flag = arg == "--pace" || arg == "--verbose";
        // Every option except the two flags takes a value, so a last argument that is not a flag
        // is wrong whether its name is known or not.
        if (!flag && i + 1 >= argc) {
            error = "unknown option or missing value: " + arg;
            return false;
        }
        // The next argument is taken as the value whatever it looks like: "--alias --pace" sets
        // the alias to "--pace" and does not turn pacing on.
        const std::string value = flag ? std::string() : std::string(argv[++i]);
        std::string f[3];
        int a = 0, b = 0;
        if (arg == "--pace") {
            o.paceBytes = true;
        } else if (arg == "--verbose") {
            o.verbose = true;
        } else if (arg == "--card") {
            o.cardDir = value;
        } else if (arg == "--speed" && ToInt(value, a) && a >= 0 && a <= 7) {
            o.speedIndex = a;
        } else if (arg == "--baud" && ToInt(value, a)) {
            // Looks the rate up in the table, as the options hold an index and not a rate. A
            // number that is not in the table gets its own message; text that is not a number
            // never reaches this branch.
            int index = -1;
            for (int s = 0; s < 8; ++s)
                if (tevo3sim::kBaudRates[s] == a)
                    index = s;
            if (index < 0) {
                error = "not a camera speed: " + value;
                return false;
            }
            o.speedIndex = index;
        } else if (arg == "--link-dir") {
            tool.linkDir = value;
        } else if (arg == "--port" && ToInt(value, a) && a >= 1) {
            tool.port = a;
        } else if (arg == "--packet" && ToInt(value, a) && a >= 1 && a <= 1020) {
            o.packetSize = a;
        } else if (arg == "--next-picture" && ToInt(value, a) && a >= 0) {
            o.nextPictureNumber = a;
        } else if (arg == "--picture-bytes" && ToInt(value, a) && a >= 0) {
            o.pictureBytes = a;
        } else if (arg == "--alias") {
            o.alias = value;
        } else if (arg == "--busy" && SplitRight(value, 3, f) && f[0].size() == 1 &&
                   ToInt(f[1], a) && ToInt(f[2], b)) {
            // "--busy P:2:500" arrives here as BusyFor("P", 2, 500).
            if (camera)
                camera->BusyFor(f[0], a, b);
        } else if (arg == "--error" && SplitRight(value, 3, f) && ToInt(f[1], a) && ToInt(f[2], b)) {
            if (camera)
                camera->ErrorFor(Target(f[0]), a, b);
        } else if (arg == "--ignore" && SplitRight(value, 2, f) && ToInt(f[1], a)) {
            if (camera)
                camera->IgnoreFor(Target(f[0]), a);
        } else if (arg == "--split" && SplitRight(value, 2, f) && ToInt(f[0], a) && ToInt(f[1], b)) {
            if (camera)
                camera->SplitAnswers(a, b);
        } else if (arg == "--garbage" && SplitRight(value, 2, f) && ToInt(f[1], a)) {
            // Splitting from the right keeps colons in the text: "a:b:3" puts "a:b" before the
            // next 3 answers. Escapes are decoded only after the split.
            if (camera)
                camera->GarbageBeforeAnswers(Unescape(f[0]), a);
        } else if (arg == "--drop-byte" && ToInt(value, a)) {
            if (camera)
                camera->DropByteOfAnswers(a);
        } else if (arg == "--disappear-after" && ToInt(value, a) && a >= 1) {
            if (camera)
                camera->DisappearAfterPackets(a);
        } else {
            error = "bad option or value: " + arg + " " + value;
            return false;
        }
    }
    return true;
}

}  // namespace
