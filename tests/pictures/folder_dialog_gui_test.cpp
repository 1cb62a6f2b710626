// The toolkit's real folder dialog, as the save asks for a folder first.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include "pictures/FileDialogs.h"

namespace {

// The title GTK shows for a native window (the program is not built against
// GTK's headers; the library is loaded by the toolkit).
wxString NativeTitle(void* window)
{
    using GetTitle = const char* (*)(void*);
    static const auto getTitle = reinterpret_cast<GetTitle>(dlsym(RTLD_DEFAULT, "gtk_window_get_title"));
    const char* title = getTitle && window ? getTitle(window) : nullptr;
    return title ? wxString::FromUTF8(title) : wxString("(no title)");
}

// Notes the modal dialog that comes up.
class DialogCatcher : public wxModalDialogHook {
public:
    wxDialog* dialog = nullptr;
    DialogCatcher() { Register(); }
    ~DialogCatcher() override { Unregister(); }

protected:
    int Enter(wxDialog* shown) override
    {
        dialog = shown;
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { dialog = nullptr; }
};

}  // namespace

// The save's folder prompt has a title of two lines in the program's texts;
// the real dialog's title bar shows it on one.
TEST(FolderDialog, TitleIsOneLine)
{
    DialogCatcher catcher;
    wxString title;
    wxTimer closer;
    closer.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        if (!catcher.dialog)
            return;
        title = NativeTitle(catcher.dialog->GetHandle());
        catcher.dialog->EndModal(wxID_CANCEL);
    });
    closer.Start(200);
    wxString folder;
    EXPECT_FALSE(ToolkitFilePrompt().ChooseFolder(
        nullptr, wxString::FromUTF8("Wybór katalogu do zapisu\ndanych pliku z buforu"), "/", folder));
    closer.Stop();
    EXPECT_EQ(title, wxString::FromUTF8("Wybór katalogu do zapisu danych pliku z buforu"));
}
