// The toolkit's real save dialog, accepted by pressing Enter as a user would.
// The folder prompt before it is answered from the test (the folder chooser
// is not what these tests are about); the file prompt is the real GTK file
// chooser of wxFileDialog. While it is open a timer reads the name it shows
// and presses Enter through the X test extension (wxUIActionSimulator).
#pragma once

#include <chrono>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/filedlg.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "pictures/FileDialogs.h"

// The name typed in a GTK file chooser, read through GTK itself (the program
// is not built against GTK's headers; the library is loaded by the toolkit).
inline wxString NameShownByChooser(void* chooser)
{
    using GetName = char* (*)(void*);
    using Free = void (*)(void*);
    static const auto getName =
        reinterpret_cast<GetName>(dlsym(RTLD_DEFAULT, "gtk_file_chooser_get_current_name"));
    static const auto gFree = reinterpret_cast<Free>(dlsym(RTLD_DEFAULT, "g_free"));
    if (!getName || !gFree || !chooser)
        return "(cannot read the chooser)";
    char* name = getName(chooser);
    const wxString shown = name ? wxString::FromUTF8(name) : wxString();
    gFree(name);
    return shown;
}

// Where a GTK window is on the screen, read through GDK: the toolkit's own
// idea of a native file chooser's size and place can be stale before a
// window manager (there is none under Xvfb) has configured it.
inline wxRect ScreenRectOfNative(void* widget)
{
    using GetWindow = void* (*)(void*);
    using GetOrigin = int (*)(void*, int*, int*);
    using GetSide = int (*)(void*);
    static const auto getWindow =
        reinterpret_cast<GetWindow>(dlsym(RTLD_DEFAULT, "gtk_widget_get_window"));
    static const auto getOrigin =
        reinterpret_cast<GetOrigin>(dlsym(RTLD_DEFAULT, "gdk_window_get_origin"));
    static const auto getWidth = reinterpret_cast<GetSide>(dlsym(RTLD_DEFAULT, "gdk_window_get_width"));
    static const auto getHeight =
        reinterpret_cast<GetSide>(dlsym(RTLD_DEFAULT, "gdk_window_get_height"));
    void* window = getWindow && widget ? getWindow(widget) : nullptr;
    if (!window || !getOrigin || !getWidth || !getHeight)
        return wxRect();
    int x = 0, y = 0;
    getOrigin(window, &x, &y);
    return wxRect(x, y, getWidth(window), getHeight(window));
}

class RealSaveDialogPrompt : public FilePrompt, private wxModalDialogHook {
public:
    wxString folder;           // answer of the folder prompt
    wxString shownName;        // the name the real dialog showed when Enter was pressed
    int shownFilter = -1;      // the filter it showed then
    wxString unexpectedDialog; // title or text of any other dialog that came up
    int enterPresses = 0;      // Enter keys it took to close the dialog

    RealSaveDialogPrompt() { Register(); }
    ~RealSaveDialogPrompt() override { Unregister(); }

    bool ChooseFolder(wxWindow*, const wxString&, const wxString&, wxString& chosen) override
    {
        chosen = folder;
        return !folder.empty();
    }

    bool ChooseFile(const FilePromptRequest& request, FilePromptAnswer& answer) override
    {
        using Clock = std::chrono::steady_clock;
        shownName.clear();
        shownFilter = -1;
        Clock::time_point seen{}, pointed{}, pressed{};
        int presses = 0;
        wxTimer driver;
        driver.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (!dialog_ || ScreenRectOfNative(dialog_->GetHandle()).IsEmpty())
                return;
            const Clock::time_point now = Clock::now();
            if (seen == Clock::time_point{})
                seen = now;
            // Let the chooser map, place itself and load its folder first.
            if (now - seen < std::chrono::milliseconds(700))
                return;
            if (presses > 0 && now - pressed < std::chrono::seconds(2))
                return;
            if (presses == 5) {
                ADD_FAILURE() << "the save dialog did not close on Enter";
                dialog_->EndModal(wxID_CANCEL);
                return;
            }
            if (pointed <= pressed) {
                // Without a window manager the keyboard goes where the
                // pointer is: point at the dialog where it is now shown.
                const wxRect at = ScreenRectOfNative(dialog_->GetHandle());
                wxUIActionSimulator().MouseMove(at.x + at.width / 2, at.y + at.height / 2);
                pointed = now;
                return;
            }
            shownName = NameShownByChooser(dialog_->GetHandle());
            shownFilter = dialog_->GetFilterIndex();
            wxUIActionSimulator().Char(WXK_RETURN);
            ++presses;
            pressed = now;
        });
        driver.Start(100);
        const bool confirmed = ToolkitFilePrompt().ChooseFile(request, answer);
        driver.Stop();
        EXPECT_GT(presses, 0) << "the real save dialog never came up";
        enterPresses = presses;
        return confirmed;
    }

private:
    // Keeps hold of the real file dialog; any other dialog fails the test and
    // is dismissed, so that nothing waits for a person.
    int Enter(wxDialog* dialog) override
    {
        if (auto* file = dynamic_cast<wxFileDialog*>(dialog)) {
            dialog_ = file;
            return wxID_NONE;
        }
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        unexpectedDialog = box ? box->GetMessage() : dialog->GetTitle();
        ADD_FAILURE() << "unexpected dialog: " << unexpectedDialog.utf8_string();
        return box ? wxID_OK : wxID_CANCEL;
    }

    void Exit(wxDialog* dialog) override
    {
        if (dialog == dialog_)
            dialog_ = nullptr;
    }

    wxFileDialog* dialog_ = nullptr;
};
