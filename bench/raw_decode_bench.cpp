// RAW decoding throughput: DecodeRawPicture on a 1280 x 960 RAW file, against
// a plain copy of as many bytes measured in the same run. Each figure is the best of several repetitions, in megabytes
// of RAW file per second.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>
#include <wx/image.h>
#include <wx/init.h>

#include "pictures/PictureCodec.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int WIDTH = 1280;
constexpr int HEIGHT = 960;
constexpr int DECODE_REPEATS = 30;
constexpr int COPY_REPEATS = 200;

std::string RawFile()
{
    std::string file = "TEVO RAW w=" + std::to_string(WIDTH) + " h=" + std::to_string(HEIGHT) +
                       " b=2 e=64";
    file.resize(64, ' ');
    std::mt19937 random(7);
    for (int i = 0; i < WIDTH * HEIGHT * 2; ++i)
        file += static_cast<char>(random());
    return file;
}

// Keeps the compiler from dropping work whose result is not used.
void Keep(const void* p)
{
    asm volatile("" : : "r"(p) : "memory");
}

template <typename Work>
double BestSeconds(int repeats, Work work)
{
    double best = 1e9;
    for (int i = 0; i < repeats; ++i) {
        const auto start = Clock::now();
        work();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
    }
    return best;
}

}  // namespace

int main()
{
    wxInitializer wx;
    if (!wx.IsOk())
        return 1;
    const std::string raw = RawFile();
    const auto* bytes = reinterpret_cast<const uint8_t*>(raw.data());

    bool decoded = true;
    const double decode = BestSeconds(DECODE_REPEATS, [&] {
        wxImage image;  // a new picture each time, as every file shown gets
        decoded = decoded && DecodeRawPicture(bytes, raw.size(), image) &&
                  image.GetWidth() == WIDTH && image.GetHeight() == HEIGHT;
        Keep(image.GetData());
    });
    std::vector<uint8_t> target(raw.size());
    const double copy = BestSeconds(COPY_REPEATS, [&] {
        std::memcpy(target.data(), bytes, raw.size());
        Keep(target.data());
    });

    const double megabytes = raw.size() / 1e6;
    std::printf("RAW file %dx%d, %.2f MB; best of %d decodes, %d copies\n", WIDTH, HEIGHT, megabytes,
                DECODE_REPEATS, COPY_REPEATS);
    std::printf("DecodeRawPicture: %.2f ms, %.0f MB/s%s\n", decode * 1e3, megabytes / decode,
                decoded ? "" : "  DECODING FAILED");
    std::printf("memcpy:           %.3f ms, %.0f MB/s\n", copy * 1e3, megabytes / copy);
    char ratio[32] = "failed";
    if (decoded)
        std::snprintf(ratio, sizeof ratio, "%.3f", copy / decode);
    std::printf("BENCH|RAW decoding 1280x960|%.0f MB/s (%.2f ms)|memcpy %.0f MB/s (%.3f ms)|%s|\n",
                megabytes / decode, decode * 1e3, megabytes / copy, copy * 1e3, ratio);
    return decoded ? 0 : 1;
}
