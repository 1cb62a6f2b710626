// The settings file's text for tests of its other keys: every close writes
// the main window's place, which depends on the display and the theme.
#pragma once

#include <string>

// `text` without the lines of the main window's place (">okno_..." and
// ">podzial_foto "); every other byte as it was.
inline std::string WithoutWindowLines(const std::string& text)
{
    std::string kept;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        end = end == std::string::npos ? text.size() : end + 1;
        const std::string line = text.substr(start, end - start);
        if (line.rfind(">okno_", 0) != 0 && line.rfind(">podzial_foto ", 0) != 0)
            kept += line;
        start = end;
    }
    return kept;
}
