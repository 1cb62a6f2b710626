#include "app/NativeWindow.h"

#include <dlfcn.h>
#include <wx/window.h>

void CreateNativeWindowBeforeShowing(wxWindow* window)
{
    using Realize = void (*)(void*);
    static const auto realize = reinterpret_cast<Realize>(dlsym(RTLD_DEFAULT, "gtk_widget_realize"));
    if (realize && window && window->GetHandle())
        realize(window->GetHandle());
}
