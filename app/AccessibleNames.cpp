#include "app/AccessibleNames.h"

#include <wx/control.h>
#include <wx/stattext.h>
#include <wx/tokenzr.h>
#include <wx/window.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

namespace accessible {

namespace {

#ifdef __WXGTK__
// The accessible object a screen reader reaches for `control`: that of the
// widget taking the focus and the input (the text view inside a multi-line
// field's scrolled window, the drawing area of the card tree, the scale of a
// slider), not of the frame around it.
AtkObject* AccessibleOf(wxWindow* control)
{
    if (!control)
        return nullptr;
    GtkWidget* widget = control->GetConnectWidget();
    if (!widget)
        widget = control->GetHandle();
    return widget ? gtk_widget_get_accessible(widget) : nullptr;
}
#endif

}  // namespace

wxString NameFromLabel(const wxString& labelText)
{
    wxString name;
    for (const wxString& word : wxStringTokenize(labelText, " \t\r\n", wxTOKEN_STRTOK)) {
        if (!name.empty())
            name += ' ';
        name += word;
    }
    return name;
}

void SetName(wxWindow* control, const wxString& name)
{
#ifdef __WXGTK__
    if (AtkObject* object = AccessibleOf(control))
        atk_object_set_name(object, name.utf8_str());
#else
    (void)control;
    (void)name;
#endif
}

void NameByLabel(wxWindow* control, wxStaticText* label)
{
    if (!control || !label)
        return;
    SetName(control, NameFromLabel(label->GetLabelText()));
#ifdef __WXGTK__
    AtkObject* named = AccessibleOf(control);
    AtkObject* naming = AccessibleOf(label);
    if (named && naming) {
        atk_object_add_relationship(named, ATK_RELATION_LABELLED_BY, naming);
        atk_object_add_relationship(naming, ATK_RELATION_LABEL_FOR, named);
    }
#endif
}

void NameByOwnLabel(wxControl* control)
{
    if (control)
        SetName(control, control->GetLabelText());
}

}  // namespace accessible
