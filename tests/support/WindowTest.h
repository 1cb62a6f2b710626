// The base of every test that shows the real window: message boxes must be
// expected, and one nobody expected fails the test instead of waiting for a
// person (until the binary's time-out).
//
//     class MyTest : public WindowTest { ... };
//     wxTEST_DIALOG(Click(button), ExpectMessageBox(wxYES, &question));
#pragma once

#include <functional>
#include <utility>

#include <gtest/gtest.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

// Expects a message box, records its text in `*text` (when not null) and
// answers `answer` (wxYES, wxNO, wxCANCEL or wxOK). `whileOpen` runs while
// the box is "open", standing in for what timers do while a user reads a
// real box.
class ExpectMessageBox : public wxExpectModalBase<wxMessageDialog, ExpectMessageBox> {
public:
    ExpectMessageBox(int answer, wxString* text, std::function<void()> whileOpen = {})
        : answer_(answer), text_(text), whileOpen_(std::move(whileOpen)) {}
    // A box answered with OK.
    explicit ExpectMessageBox(wxString* text) : ExpectMessageBox(wxOK, text) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        if (text_)
            *text_ = dialog->GetMessage();
        if (whileOpen_)
            whileOpen_();
        switch (answer_) {
        case wxYES: return wxID_YES;
        case wxNO: return wxID_NO;
        case wxCANCEL: return wxID_CANCEL;
        default: return wxID_OK;
        }
    }

private:
    int answer_;
    wxString* text_;
    std::function<void()> whileOpen_;
};

// Last in line of the modal hooks: a message box no expectation took fails
// the test and is dismissed at once (No for Yes/No boxes, else OK). Other
// dialogs are let through: the file prompts go through a scripted seam in the
// tests, and the tests of the real file dialog drive it themselves.
class UnexpectedDialogGuard : public wxModalDialogHook {
public:
    UnexpectedDialogGuard() { Register(); }
    ~UnexpectedDialogGuard() override { Unregister(); }

    // While set, message boxes are shown for real (a test that drives the
    // real GTK box itself; see support/RealMessageBox.h).
    static inline bool realBoxes = false;

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* box = dynamic_cast<wxMessageDialog*>(dialog);
        if (!box || realBoxes)
            return wxID_NONE;
        ADD_FAILURE() << "unexpected message box: " << box->GetMessage().utf8_str();
        return (box->GetMessageDialogStyle() & wxYES_NO) ? wxID_NO : wxID_OK;
    }
    void Exit(wxDialog*) override {}
};

// Lets message boxes through to the screen for as long as it lives.
class RealMessageBoxes {
public:
    RealMessageBoxes() { UnexpectedDialogGuard::realBoxes = true; }
    ~RealMessageBoxes() { UnexpectedDialogGuard::realBoxes = false; }
    RealMessageBoxes(const RealMessageBoxes&) = delete;
    RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;
};

class WindowTest : public ::testing::Test {
private:
    UnexpectedDialogGuard guard_;
};
