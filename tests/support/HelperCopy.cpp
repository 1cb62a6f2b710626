/*
 * Prepares what a helper process under another user needs: a folder open to all users, a copy of
 * the running program, and sanitizer options whose suppression files are copied too. CopyForHelper
 * does the copying for both the program and the suppression files.
 */
#include "support/HelperCopy.h"

#include <climits>
#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// "VAR='value' " for one sanitizer's options, empty when VAR is not set.
std::string SanitizerOption(const char* var, const std::string& folder)
{
    const char* set = getenv(var);
    if (!set)
        return std::string();
    std::string options = set;
    const std::string key = "suppressions=";
    const size_t at = options.find(key);
    if (at != std::string::npos) {
        const size_t start = at + key.size();
        const size_t end = options.find(':', start);
        // For "suppressions=/a/b.supp:verbosity=1" this takes "/a/b.supp". Without a colon, npos
        // goes through as the length and takes the rest.
        const std::string file = options.substr(start, end == std::string::npos ? end : end - start);
        const std::string copy = folder + "/" + var + ".supp";
        // When the copy fails, the options keep the original path.
        if (CopyForHelper(file, copy, 0644))
            options.replace(start, file.size(), copy);
    }
    return std::string(var) + "='" + options + "' ";
}

}  // namespace

std::string MakeSharedFolder(const std::string& prefix)
{
    std::string templ = "/tmp/" + prefix + "-XXXXXX";
    // mkdtemp makes the folder with mode 0700, so chmod has to open it to other users.
    if (!mkdtemp(templ.data()) || chmod(templ.c_str(), 0755) != 0)
        return std::string();
    return templ;
}

bool CopyForHelper(const std::string& from, const std::string& to, mode_t mode)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
    // Closing flushes the data, so a late write error shows in the state tested below. An empty
    // source gives false, because inserting no characters sets the stream's fail bit.
    out.close();
    return in && out && chmod(to.c_str(), mode) == 0;
}

std::string CopyOfThisProgram(const std::string& folder)
{
    char self[PATH_MAX] = {};
    // readlink adds no terminator; the zeroed array and the spare byte supply it.
    if (readlink("/proc/self/exe", self, sizeof self - 1) <= 0)
        return std::string();
    const std::string path = self;
    const std::string copy = folder + "/" + path.substr(path.rfind('/') + 1);
    return CopyForHelper(path, copy, 0755) ? copy : std::string();
}

std::string SanitizerOptionsFor(const std::string& folder)
{
    std::string options;
    for (const char* var : {"ASAN_OPTIONS", "LSAN_OPTIONS", "UBSAN_OPTIONS", "TSAN_OPTIONS"})
        options += SanitizerOption(var, folder);
    return options;
}
