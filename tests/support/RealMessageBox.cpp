/*
 * Finds an open GTK message dialog, copies its texts and button labels into a RealMessageBox, and
 * answers it by a response code or by simulated input. GTK functions are looked up by name at run
 * time through Gtk, so widgets are handled as plain void pointers. The box keeps the raw dialog
 * pointer, so it is of use only while that dialog exists.
 */
#include "support/RealMessageBox.h"

#include <dlfcn.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/uiaction.h>

namespace {

// Has the layout of GLib's own list node. The fields must keep this order, because the code walks
// lists that GTK allocated.
struct GList {
    void* data;
    GList* next;
    GList* prev;
};

// F must match the real C signature of the function, since the cast checks nothing. A name that is
// not found is recorded as a test failure.
template <typename F>
F Gtk(const char* name)
{
    void* symbol = dlsym(RTLD_DEFAULT, name);
    if (!symbol)
        ADD_FAILURE() << "no " << name << " in the loaded GTK";
    return reinterpret_cast<F>(symbol);
}

std::string ButtonLabel(void* dialog, int response)
{
    auto forResponse = Gtk<void* (*)(void*, int)>("gtk_dialog_get_widget_for_response");
    auto label = Gtk<const char* (*)(void*)>("gtk_button_get_label");
    void* button = forResponse(dialog, response);
    return button && label(button) ? label(button) : "";
}

void ReadBox(void* dialog, RealMessageBox& box)
{
    auto title = Gtk<const char* (*)(void*)>("gtk_window_get_title");
    auto get = Gtk<void (*)(void*, const char*, ...)>("g_object_get");
    auto release = Gtk<void (*)(void*)>("g_free");
    auto defaultWidget = Gtk<void* (*)(void*)>("gtk_window_get_default_widget");
    auto forResponse = Gtk<void* (*)(void*, int)>("gtk_dialog_get_widget_for_response");

    box.dialog = dialog;
    box.title = title(dialog) ? title(dialog) : "";
    // g_object_get hands over a newly allocated string, so it is copied and then freed with
    // g_free. The closing nullptr ends the argument list.
    char* text = nullptr;
    get(dialog, "text", &text, nullptr);
    box.text = text ? text : "";
    release(text);
    box.yes = ButtonLabel(dialog, GTK_RESPONSE_YES);
    box.no = ButtonLabel(dialog, GTK_RESPONSE_NO);
    void* no = forResponse(dialog, GTK_RESPONSE_NO);
    // Without the test of `no`, a box with neither a No button nor a default widget would compare
    // null with null and give true.
    box.noIsDefault = no && defaultWidget(dialog) == no;
}

}  // namespace

RealMessageBox FindRealMessageBox()
{
    auto toplevels = Gtk<GList* (*)()>("gtk_window_list_toplevels");
    auto listFree = Gtk<void (*)(GList*)>("g_list_free");
    auto visible = Gtk<int (*)(void*)>("gtk_widget_get_visible");
    auto messageDialogType = Gtk<unsigned long (*)()>("gtk_message_dialog_get_type");
    auto isA = Gtk<int (*)(void*, unsigned long)>("g_type_check_instance_is_a");

    RealMessageBox box;
    GList* windows = toplevels();
    for (GList* w = windows; w; w = w->next)
        if (visible(w->data) && isA(w->data, messageDialogType())) {
            ReadBox(w->data, box);
            break;
        }
    // Frees the list nodes; the windows still belong to GTK.
    listFree(windows);
    return box;
}

void AnswerRealMessageBox(const RealMessageBox& box, int response)
{
    auto respond = Gtk<void (*)(void*, int)>("gtk_dialog_response");
    if (box.dialog)
        respond(box.dialog, response);
}

void PressEnterOn(const RealMessageBox& box)
{
    auto position = Gtk<void (*)(void*, int*, int*)>("gtk_window_get_position");
    auto size = Gtk<void (*)(void*, int*, int*)>("gtk_window_get_size");
    if (!box.dialog)
        return;
    int x = 0, y = 0, w = 0, h = 0;
    position(box.dialog, &x, &y);
    size(box.dialog, &w, &h);
    wxUIActionSimulator sim;
    // A box at (100, 200) that is 400 wide puts the pointer at (300, 208).
    sim.MouseMove(x + w / 2, y + 8);  // over the box, away from its buttons
    // Lets the pointer's move be handled before the key is sent, as the key goes to the window
    // under the pointer.
    wxYield();
    sim.Char(WXK_RETURN);
}
