// Finding and pressing the main window's buttons as a user would, for the
// window tests, the fault soak and the benchmarks.
#pragma once

#include <wx/string.h>

class wxBitmapButton;
class wxButton;
class wxWindow;

// Delivers a button click to `button` the way the toolkit does; nothing for null.
void ClickButton(wxWindow* button);

// The `nth` plain (not bitmap) button labelled `label` under `root`, in window order.
wxButton* FindPlainButton(wxWindow* root, const wxString& label, int nth = 0);

// The search button: the bitmap button of the connection column.
wxBitmapButton* FindSearchButton();
