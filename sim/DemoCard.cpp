// The demo memory card the tool serves when no card folder is given.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>

#include <sys/stat.h>
#include <sys/time.h>

#include "sim/SimPictures.h"
#include "sim/Tevo3Sim.h"

namespace tevo3sim {

namespace {

bool WriteBytes(const std::string& path, const std::string& bytes, std::time_t modified)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a failed last write shows in the check below. It also has to
    // come before utimes, since a later write would renew the modification time.
    out.close();
    if (!out)
        return false;
    // Fixed times give the listing stable dates.
    const timeval times[2] = {{modified, 0}, {modified, 0}};
    utimes(path.c_str(), times);
    return true;
}

std::time_t LocalTime(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    // With -1 mktime itself decides whether daylight saving applies, so the file's local time
    // shows the hour given here.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

const char kNotes[] =
    "TEVO3 demo card\r\n"
    "DCIM holds three JPG pictures and one RAW picture (160 x 120, RGB 5-6-5).\r\n"
    "EMPTY is an empty folder.\r\n";

}  // namespace

// Returns the card's root folder, or "" on failure; folders and files already made then stay on
// disk.
std::string MakeDemoCard(const std::string& dir)
{
    EnsureImageHandlers();
    std::string root = dir;
    if (root.empty()) {
        // mkdtemp replaces the X's in place, so this must be a writable array and not a pointer to
        // a literal.
        char pattern[] = "/tmp/tevo3-card-XXXXXX";
        if (!mkdtemp(pattern))
            return std::string();
        root = pattern;
    } else {
        // A folder that already exists is reused; if it can't be made at all, the first WriteBytes
        // fails.
        mkdir(root.c_str(), 0755);
    }
    const std::string dcim = root + "/DCIM";
    mkdir(dcim.c_str(), 0755);
    mkdir((root + "/EMPTY").c_str(), 0755);
    struct Picture {
        int w, h;
    };
    const Picture jpgs[3] = {{640, 480}, {320, 240}, {800, 600}};
    bool ok = true;
    for (int i = 0; i < 3; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/IMG%05d.JPG", i + 1);
        const std::string jpeg = EncodeImage(DrawScene(jpgs[i].w, jpgs[i].h, i), wxBITMAP_TYPE_JPEG);
        // After the first failure the short circuit stops further writes. The times run from
        // 2009-06-10 13:22:24 to 2009-06-12 13:22:28; even seconds come through the listing's
        // two-second steps unchanged.
        ok = ok && !jpeg.empty() &&
             WriteBytes(dcim + name, jpeg, LocalTime(2009, 6, 10 + i, 13, 22, 24 + 2 * i));
    }
    ok = ok && WriteBytes(dcim + "/IMG00004.RAW", EncodeRaw(DrawScene(160, 120, 3)),
                          LocalTime(2009, 6, 14, 9, 5, 0));
    ok = ok && WriteBytes(root + "/NOTES.TXT", kNotes, LocalTime(2009, 5, 11, 8, 0, 0));
    return ok ? root : std::string();
}

}  // namespace tevo3sim
