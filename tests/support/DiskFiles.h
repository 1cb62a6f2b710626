// What a test reads back from disk: a file's bytes, and the files under a
// folder (a temporary file left behind shows).
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

inline std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The regular files under `folder`, relative to it; none when it is missing.
inline std::set<std::string> FilesUnder(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::set<std::string> files;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec))
        if (entry.is_regular_file())
            files.insert(fs::relative(entry.path(), folder).string());
    return files;
}
