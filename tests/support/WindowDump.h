// A text picture of a window tree, for telling whether a change to the
// program left the window as it was:
//
//     const std::string before = DumpWindows(frame);
//     ... change nothing the user sees ...
//     EXPECT_EQ(DumpWindows(frame), before);
//
// One line per window, depth first in child order, indented two spaces per
// level: class name, name, what the window shows (label, value, items and
// selection, range, selected page, tree items, picture size), position from
// the top window's client origin, size, and enabled/shown state. The text
// holds no pointers, ids or times, so two dumps of the same window match.
#pragma once

#include <string>

class wxWindow;

std::string DumpWindows(wxWindow* top);
