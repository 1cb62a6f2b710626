// The plain command-mode answer functions over the input: busy and error
// answers, the error text, the download header, the card paths and the
// buffer's name.
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>

#include "command/CommandState.h"
#include "command/FrameCodec.h"
#include "fuzz/FuzzCheck.h"

namespace {

void CheckAnswerForms(const char* text, const std::string& bytes)
{
    // Starts at -1 because 0 is a valid delay, so the checks can tell a parsed delay from an
    // untouched one.
    int delay = -1;
    const int busy = ParseBusyDelay(text, delay);
    FUZZ_CHECK(busy == ANSWER_OTHER || busy == ANSWER_INCOMPLETE || busy == 0);
    if (busy == 0)
        FUZZ_CHECK(delay >= 0 && text[0] == '$' && text[1] == 'B');
    else
        FUZZ_CHECK(delay == -1);

    const int code = ReadErrorCodeIn(text);
    FUZZ_CHECK(code >= ANSWER_INCOMPLETE);
    // Every code but ANSWER_OTHER, the incomplete one included, needs "$E", though it may stand
    // anywhere in the text, while "$B" must open it.
    if (code != ANSWER_OTHER)
        FUZZ_CHECK(std::strstr(text, "$E") != nullptr);

    const std::string shown = DeviceErrorText(text);
    // The empty case is needed for empty text, where 0 < 0 would fail.
    FUZZ_CHECK(shown.size() < std::strlen(text) || shown.empty());
    if (!shown.empty())
        FUZZ_CHECK(bytes.find(shown) != std::string::npos);
}

void CheckHeader(const char* text)
{
    const HeaderFields h = ParseHeaderFields(text);
    FUZZ_CHECK(h.ext.size() <= 14);
    // The cast matters: isalnum is undefined for negative char values, which bytes above 127 can
    // give.
    for (char c : h.ext)
        FUZZ_CHECK(std::isalnum(static_cast<unsigned char>(c)));
    if (!h.hasExt)
        FUZZ_CHECK(h.ext.empty());
    if (!h.hasSize)
        FUZZ_CHECK(h.size == 0);

    bool ok = false;
    const std::string renamed = RenameToExtension(text, h.ext, ok);
    const std::string name(text);
    if (ok) {
        // Only the part after the last dot may change: "a.b.raw" with extension "jpg" must give
        // "a.b.jpg".
        const size_t dot = name.rfind('.');
        FUZZ_CHECK(renamed == name.substr(0, dot) + "." + h.ext);
    } else {
        FUZZ_CHECK(renamed == name && name.find('.') == std::string::npos);
    }
}

// The buffer name loses at most one of the program's request suffixes at its end.
void CheckBufferName(const std::string& name)
{
    const std::string bare = WithoutRequestSuffix(name);
    if (bare == name)
        return;
    // Comparing the whole removed tail limits the loss to one suffix: "x -JPG -RAW" may become "x
    // -JPG", not "x".
    const std::string suffix = name.substr(bare.size());
    FUZZ_CHECK(name.compare(0, bare.size(), bare) == 0);
    FUZZ_CHECK(suffix == " -MJ" || suffix == " -JPG" || suffix == " -BMP" || suffix == " -RAW");
}

void CheckPaths(const std::string& path)
{
    const int mode = PhotoModeFromLabel(path);
    FUZZ_CHECK(mode >= 1 && mode <= 9);

    // Filled beforehand so that a failed split has to clear folder and overwrite name to pass.
    std::string folder = "x", name = "y";
    if (SplitPhotoPath(path, folder, name))
        FUZZ_CHECK(!folder.empty() && folder.back() == '/' && folder + name == path);
    else
        FUZZ_CHECK(folder.empty() && name == path);

    SplitCardPath(path, folder, name);
    FUZZ_CHECK(name.find('/') == std::string::npos);
    // Here folder lacks the leading slash: "/a/b.jpg" fits as "a/" and "b.jpg".
    if (!path.empty() && path[0] == '/')
        FUZZ_CHECK("/" + folder + name == path);

    SplitDeletePath(path, folder, name);
    // Here folder keeps its leading slash, and even an empty path must yield at least "/".
    FUZZ_CHECK(!folder.empty() && folder[0] == '/' && folder.back() == '/');
    FUZZ_CHECK(name.find('/') == std::string::npos);
    if (!path.empty() && path[0] == '/')
        FUZZ_CHECK(folder + name == path);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The answer readers work on the NUL-terminated copy of the ring bytes.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string text(bytes.c_str());
    CheckAnswerForms(text.c_str(), text);
    CheckHeader(text.c_str());
    // These take the full bytes, so a path or name with an embedded NUL is tested past it.
    CheckPaths(bytes);
    CheckBufferName(bytes);
    return 0;
}
