/*
 * Realizes a window's GTK widget ahead of its first show; elsewhere does nothing.
 */
#include "app/NativeWindow.h"

#include <wx/window.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

void CreateNativeWindowBeforeShowing(wxWindow* window)
{
#ifdef __WXGTK__
    if (window && window->GetHandle())
        gtk_widget_realize(window->GetHandle());
#else
    (void)window;
#endif
}
