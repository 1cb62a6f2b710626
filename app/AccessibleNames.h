// The names screen readers read for the window's controls.
//
// wxGTK 3.2 hands neither wxWindow::SetName nor tooltips to the toolkit's
// accessibility layer (ATK, read by screen readers over at-spi): a button
// that shows only a picture is read without a name, and so is a field whose
// label is a separate static text. These functions set the name on the
// native widget's accessible object. They take the texts the window shows,
// already translated, so the names follow the window's language.
#pragma once

#include <wx/string.h>

class wxControl;
class wxStaticText;
class wxWindow;

namespace accessible {

// Gives `control` the accessible name `name`.
void SetName(wxWindow* control, const wxString& name);

// Names `control` (a field, a choice, the card tree) by the text of the
// label shown beside it, and relates the two (labelled-by / label-for), as
// a screen reader expects of a label that names a field.
void NameByLabel(wxWindow* control, wxStaticText* label);

// Names a control that shows its own label (a flag's check box) by that
// label. GTK derives such a name from the label itself, but does not tell a
// screen reader when wx replaces the label's text, so one that read the
// window before would go on reading the old label: call this after every
// change of the label.
void NameByOwnLabel(wxControl* control);

// The name a multi-line label gives: its lines joined by single spaces.
wxString NameFromLabel(const wxString& labelText);

}  // namespace accessible
