// The real GTK message box on the screen, read and answered through its GTK
// widgets: GTK draws the box's buttons itself, so the toolkit's own objects
// do not show them. The functions come from the GTK library the toolkit has
// already loaded. Call these from a timer that fires while the box is open.
#pragma once

#include <string>

struct RealMessageBox {
    void* dialog = nullptr;  // the GtkMessageDialog; null when no box is open
    std::string title, text;
    std::string yes, no;     // the labels of its Yes and No buttons ("" when absent)
    bool noIsDefault = false;  // Enter answers No
};

constexpr int GTK_RESPONSE_YES = -8;
constexpr int GTK_RESPONSE_NO = -9;

// The message box shown now, if any.
RealMessageBox FindRealMessageBox();

// Answers `box` as its button for `response` does.
void AnswerRealMessageBox(const RealMessageBox& box, int response);

// Moves the pointer over `box` and presses and releases Enter there, as a
// user does (under plain Xvfb the keyboard goes to the window under the pointer).
void PressEnterOn(const RealMessageBox& box);
