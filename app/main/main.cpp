// fotoTEVO3: operates TEVO3 photo cameras over a serial line.
#include <cstdio>
#include <wx/app.h>
#include <wx/debug.h>
#include <wx/log.h>

#include "app/AppIcon.h"
#include "app/CommandLine.h"
#include "app/FotoTevo3Frame.h"
#include "app/Language.h"
#include "app/NativeWindow.h"
#include "app/ProgramFolders.h"
#include "app/TraceOutput.h"

// A failed toolkit assertion is reported on the terminal instead of in a
// modal box that would stop the exchange with the camera.
static void ReportAssert(const wxString& file, int line, const wxString& func,
                         const wxString& cond, const wxString& msg)
{
    fprintf(stderr, "fototevo3: assertion %s failed at %s:%d in %s: %s\n",
            static_cast<const char*>(cond.utf8_str()), static_cast<const char*>(file.utf8_str()),
            line, static_cast<const char*>(func.utf8_str()), static_cast<const char*>(msg.utf8_str()));
}

static CommandLineOptions options;

class FotoTevo3App : public wxApp {
public:
    bool OnInit() override
    {
        wxSetAssertHandler(ReportAssert);
        StartTraceOutput(options.verbose, options.logFile);
        const wxString language = UseLanguage(ProgramCatalogFolder());
        wxLogVerbose("window language: %s", language);
        UseProgramFolders();
        FotoTevo3Frame* frame = new FotoTevo3Frame(nullptr, PhotoPageBuild::OnceDrawn);
        frame->SetIcon(MakeAppIcon());
        CreateNativeWindowBeforeShowing(frame);
        frame->Show();
        // Once the window has its size, so the picture is fitted to it.
        if (!options.file.empty())
            frame->CallAfter([frame] { frame->ShowPictureFile(options.file); });
        return true;
    }
};

wxIMPLEMENT_APP_NO_MAIN(FotoTevo3App);

// The command line is read before the toolkit starts, so that --help and
// --version answer without a display.
int main(int argc, char** argv)
{
    options = ParseCommandLine(argc, argv);
    if (options.exitNow)
        return options.exitCode;
    return wxEntry(argc, argv);
}
