// The baseline of the start-up benchmark: the smallest program of ours that
// starts the toolkit and shows an empty frame, started the same way as
// fototevo3, so that the toolkit's own start-up cost is measured alone.
#include <wx/app.h>
#include <wx/frame.h>

class BareFrameApp : public wxApp {
public:
    bool OnInit() override
    {
        auto* frame = new wxFrame(nullptr, wxID_ANY, "bare frame", wxDefaultPosition, wxSize(900, 610));
        frame->Show();
        return true;
    }
};

wxIMPLEMENT_APP(BareFrameApp);
