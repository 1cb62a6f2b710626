// fotoTEVO3: operates TEVO3 photo cameras over a serial line.
#include <wx/app.h>

#include "app/AppIcon.h"
#include "app/FotoTevo3Frame.h"

class FotoTevo3App : public wxApp {
public:
    bool OnInit() override
    {
        FotoTevo3Frame* frame = new FotoTevo3Frame(nullptr);
        frame->SetIcon(MakeAppIcon());
        frame->Show();
        return true;
    }
};

wxIMPLEMENT_APP(FotoTevo3App);
