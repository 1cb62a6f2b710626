// Card-listing entry lines: the split into name and fields (also for names of
// any bytes followed by fields), and the texts of the file node, the FAT date
// and time and the size.
#include <cstdint>
#include <cstring>
#include <string>

#include "command/FrameCodec.h"
#include "fuzz/FuzzCheck.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// `t` has the shape of `pattern`, where '9' stands for any digit.
bool Shaped(const std::string& t, const char* pattern)
{
    if (t.size() != std::strlen(pattern))
        return false;
    for (size_t i = 0; i < t.size(); ++i)
        if (pattern[i] == '9' ? !IsDigit(t[i]) : t[i] != pattern[i])
            return false;
    return true;
}

// "<digits>k<digit>" or "<digits>M<digit>".
bool IsSizeText(const std::string& t)
{
    size_t i = 0;
    const size_t unit = t.find_first_of("kM");
    if (unit == std::string::npos || unit == i || unit + 1 >= t.size())
        return false;
    for (; i < unit; ++i)
        if (!IsDigit(t[i]))
            return false;
    return unit + 2 == t.size() && IsDigit(t.back());
}

const char* const SEPARATORS = " ,-;";
const char* const FIELD_KEYS[] = {"d:", "t:", "s:"};

// A separator at `at` with a field key right after it.
bool FieldStartsAt(const std::string& line, size_t at)
{
    if (at >= line.size() || std::strchr(SEPARATORS, line[at]) == nullptr || line[at] == 0)
        return false;
    for (const char* key : FIELD_KEYS)
        if (line.compare(at + 1, 2, key) == 0)
            return true;
    return false;
}

uint32_t Word(const uint8_t* data, size_t size)
{
    uint32_t v = 0;
    for (size_t i = 0; i < size && i < 4; ++i)
        v |= uint32_t(data[i]) << (8 * i);
    return v;
}

// A file name of any bytes followed by the fields the camera writes after
// it: the whole name (up to 256 bytes) and the fields come back, unless the
// name itself holds a separator followed by a field key, or a '/'.
void CheckNameBeforeFields(const std::string& name, uint32_t v)
{
    const std::string line = name + SEPARATORS[v & 3] + "d:" + std::to_string(v & 0xFFFF) +
                             " t:" + std::to_string(v >> 16) + " s:" + std::to_string(v);
    if (name.find('/') != std::string::npos)
        return;
    for (size_t i = 0; i < name.size(); ++i)
        if (FieldStartsAt(line, i))
            return;
    const DirectoryEntry e = SplitDirectoryEntry(line);
    FUZZ_CHECK(e.kind == 'P' && e.name == name.substr(0, 256));
    FUZZ_CHECK(e.date == FatDateText(v & 0xFFFF) && e.time == FatTimeText(v >> 16));
    FUZZ_CHECK(e.size == SizeText(v));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string line(reinterpret_cast<const char*>(data), size);
    const DirectoryEntry e = SplitDirectoryEntry(line);
    if (e.kind == 'K') {
        FUZZ_CHECK(!e.name.empty() && e.name.back() == '/' && line.compare(0, e.name.size(), e.name) == 0);
        FUZZ_CHECK(e.date.empty() && e.time.empty() && e.size.empty());
    } else {
        FUZZ_CHECK(e.kind == 'P' && e.name.size() <= 256);
        FUZZ_CHECK(line.compare(0, e.name.size(), e.name) == 0);
        // The name ends at the line's end or where its fields begin.
        if (e.name.size() < 256)
            FUZZ_CHECK(e.name == line || FieldStartsAt(line, e.name.size()));
        if (e.name == line)
            FUZZ_CHECK(e.date.empty() && e.time.empty() && e.size.empty());
        FUZZ_CHECK(e.date.empty() || Shaped(e.date, "9999-99-99"));
        FUZZ_CHECK(e.time.empty() || Shaped(e.time, "99:99:99"));
        FUZZ_CHECK(e.size.empty() || IsSizeText(e.size));
    }
    CheckNameBeforeFields(line, Word(data, size));
    const std::string node = FileNodeText(e);
    FUZZ_CHECK(node.compare(0, e.name.size(), e.name) == 0);

    // The text functions over the first bytes read as a number.
    const uint32_t v = Word(data, size);
    FUZZ_CHECK(Shaped(FatDateText(v), "9999-99-99"));
    FUZZ_CHECK(Shaped(FatTimeText(v), "99:99:99"));
    int64_t bytes = 0;
    std::memcpy(&bytes, data, size < sizeof bytes ? size : sizeof bytes);
    for (int64_t b : {bytes, int64_t(v), int64_t(int32_t(v))}) {
        const std::string s = SizeText(b);
        FUZZ_CHECK(b < 0 ? s.empty() : IsSizeText(s));
    }
    return 0;
}
