// Small helpers for the read-only fields and the controls of the window.
#pragma once

#include <wx/string.h>

class wxTextCtrl;

// Replaces the text of a read-only field (cleared, then the new text appended).
void SetFieldText(wxTextCtrl* field, const wxString& text);

// The parts of the photo page that work with the camera: the card tree, the
// photo and delete buttons, the photo settings and the RAW import choice.
// Without a camera they are locked, while the picture, Save, Open and the
// browse arrows stay usable. Unlocking leaves the RAW choice to the tree's
// selection.
void EnableCardParts(bool enable);
