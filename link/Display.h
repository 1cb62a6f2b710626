// Small helpers for the read-only fields of the window.
#pragma once

#include <wx/string.h>

class wxTextCtrl;

// Replaces the text of a read-only field (cleared, then the new text appended).
void SetFieldText(wxTextCtrl* field, const wxString& text);
