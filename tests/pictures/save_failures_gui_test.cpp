// A save that fails says so and destroys nothing: the box "Nie można zapisać
// pliku:" names the file and the system's (or the toolkit's) cause, an
// existing file keeps its bytes, and no temporary file stays behind. The
// failures are real ones: a folder that has gone away, a full tmpfs, the
// toolkit without a writer for the type, and a folder the unprivileged user
// "nobody" may not write (a helper process of this same test program).
#include <cstdlib>
#include <fstream>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <wx/filefn.h>
#include <wx/log.h>

#include "pictures/PictureWindowFixture.h"
#include "pictures/ScratchMount.h"
#include "support/HelperCopy.h"

namespace {

using Z = ZmienneStatyczne;

// Set for the helper process: the folder prepared by the parent test.
const char* const HELPER_ENV = "FOTOTEVO3_UNPRIVILEGED_SAVE";

wxString SaveFailedText(const wxString& path, const wxString& cause)
{
    return wxString::FromUTF8("Nie można zapisać pliku:\n") + path + "\n" + cause;
}

class SaveFailureTest : public PictureWindowTest {
protected:
    // Opens a 200 x 200 picture (a BMP of 120 kB, more than a 64 kB disk).
    std::string OpenBigSource(const wxString& name, wxBitmapType type, int filter)
    {
        const wxString path = SavePicture(name, Quadrants(200, 200), type);
        OpenThroughDialog(path, filter);
        EXPECT_GT(pictureState.bufferSize, 0);
        return ReadBytes(path);
    }
};

TEST_F(SaveFailureTest, FolderThatHasGoneAway)
{
    OpenBigSource("SOURCE.BMP", wxBITMAP_TYPE_BMP, FORMAT_BMP);
    const wxString gone = PathOf("gone");
    wxMkdir(gone);
    wxRmdir(gone);  // chosen in the folder prompt, removed before the file is written
    for (const char* name : {"/copy.bmp", "/converted.png"}) {
        const wxString target = gone + name;
        EXPECT_EQ(SaveThroughDialogs(target, true), SaveFailedText(target, wxSysErrorMsgStr(ENOENT)))
            << name;
        EXPECT_FALSE(wxDirExists(gone));
    }
}

// Unchanged and converted saves onto a full disk: both are reported with the
// system's cause, the file already there keeps its bytes, and nothing else
// is left on the disk.
TEST_F(SaveFailureTest, FullDiskKeepsTheExistingFile)
{
    ScratchMount disk("size=64k");
    if (!disk.Mounted())
        GTEST_SKIP() << disk.Why();
    const std::string old = "the picture that was there";
    const std::string bmp = disk.Path() + "/IMG.bmp";
    WriteBytes(wxString::FromUTF8(bmp), old);

    // The same type: the buffer's own bytes do not fit.
    OpenBigSource("SOURCE.BMP", wxBITMAP_TYPE_BMP, FORMAT_BMP);
    const wxString target = wxString::FromUTF8(bmp);
    EXPECT_EQ(SaveThroughDialogs(target, true), SaveFailedText(target, wxSysErrorMsgStr(ENOSPC)));
    EXPECT_EQ(ReadBytes(target), old);
    EXPECT_EQ(NamesIn(disk.Path()), std::set<std::string>{"IMG.bmp"});

    // A conversion: a small PNG becomes a BMP of 120 kB.
    OpenBigSource("SOURCE.PNG", wxBITMAP_TYPE_PNG, FORMAT_PNG);
    ASSERT_LT(pictureState.bufferSize, 30000);
    EXPECT_EQ(SaveThroughDialogs(target, true), SaveFailedText(target, wxSysErrorMsgStr(ENOSPC)));
    EXPECT_EQ(ReadBytes(target), old);
    EXPECT_EQ(NamesIn(disk.Path()), std::set<std::string>{"IMG.bmp"});

    // With room again the same save goes through, without a box.
    const wxString small = wxString::FromUTF8(disk.Path() + "/small.png");
    EXPECT_TRUE(SaveThroughDialogs(small).empty());
    EXPECT_EQ(ReadBytes(small), ReadBytes(PathOf("SOURCE.PNG")));
}

// The toolkit refusing to write the converted picture used to pass in
// silence; its own words are the cause now, and no file is made.
TEST_F(SaveFailureTest, ToolkitThatCannotWriteTheTypeIsReported)
{
    OpenBigSource("SOURCE.BMP", wxBITMAP_TYPE_BMP, FORMAT_BMP);
    const wxString target = PathOf("converted.png");
    wxImageHandler* png = wxImage::FindHandler(wxBITMAP_TYPE_PNG);
    ASSERT_NE(png, nullptr);
    ASSERT_TRUE(wxImage::RemoveHandler(png->GetName()));
    const wxString shown = SaveThroughDialogs(target, true);
    wxImage::AddHandler(new wxPNGHandler);

    EXPECT_TRUE(shown.StartsWith(SaveFailedText(target, wxString()))) << shown.utf8_string();
    EXPECT_TRUE(shown.Contains("handler")) << shown.utf8_string();  // the toolkit's own text
    EXPECT_FALSE(wxFileExists(target));
}

// Root ignores permission bits, so this test runs the save in a helper: this
// same program, started as the user "nobody" on the same display, runs the
// test below against a folder that belongs to root and is closed to others.
TEST_F(SaveFailureTest, FolderNotWritableForTheUser)
{
    const passwd* nobody = getpwnam("nobody");
    if (geteuid() != 0 || !nobody || access("/usr/sbin/runuser", X_OK) != 0)
        GTEST_SKIP() << "needs root, the user nobody and runuser";
    const std::string folder = MakeSharedFolder("fototevo3-nobody");
    ASSERT_FALSE(folder.empty());
    const std::string locked = folder + "/locked";
    mkdir(locked.c_str(), 0755);
    WriteBytes(wxString::FromUTF8(locked + "/IMG.jpg"), "the picture that was there");
    chmod((locked + "/IMG.jpg").c_str(), 0644);
    const std::string home = folder + "/home";
    mkdir(home.c_str(), 0700);
    ASSERT_EQ(chown(home.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    ASSERT_TRUE(Quadrants(40, 30).SaveFile(wxString::FromUTF8(folder + "/SOURCE.JPG"), wxBITMAP_TYPE_JPEG));
    chmod((folder + "/SOURCE.JPG").c_str(), 0644);

    // The display's cookie, readable for the helper (xvfb-run keeps it private).
    std::string xauthority;
    if (const char* cookie = getenv("XAUTHORITY")) {
        xauthority = folder + "/Xauthority";
        ASSERT_TRUE(CopyForHelper(cookie, xauthority, 0644));
    }
    const std::string program = CopyOfThisProgram(folder);
    ASSERT_FALSE(program.empty());
    const std::string log = folder + "/helper.log";
    const std::string command =
        "/usr/sbin/runuser -u nobody -- env -i PATH=/usr/bin:/bin DISPLAY='" +
        std::string(getenv("DISPLAY") ? getenv("DISPLAY") : "") + "' XAUTHORITY='" + xauthority +
        "' HOME='" + home + "' GSETTINGS_BACKEND=memory NO_AT_BRIDGE=1 " +
        SanitizerOptionsFor(folder) + HELPER_ENV + "='" + folder + "' '" + program +
        "' --gtest_filter=SaveFailureTest.UnprivilegedHelper >'" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream helperLog(log);
    const std::string said((std::istreambuf_iterator<char>(helperLog)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said;
    EXPECT_NE(said.find("[  PASSED  ] 1 test"), std::string::npos) << said;

    EXPECT_EQ(ReadBytes(wxString::FromUTF8(locked + "/IMG.jpg")), "the picture that was there");
    EXPECT_EQ(NamesIn(locked), std::set<std::string>{"IMG.jpg"});
    if (std::system(("rm -rf '" + folder + "'").c_str()) != 0)
        ADD_FAILURE() << "cannot remove " << folder;
}

// The helper's part: runs only inside the process started above.
TEST_F(SaveFailureTest, UnprivilegedHelper)
{
    const char* folder = getenv(HELPER_ENV);
    if (!folder)
        GTEST_SKIP() << "the helper of FolderNotWritableForTheUser, run by it as the user nobody";
    ASSERT_NE(geteuid(), 0u);
    const wxString shared = wxString::FromUTF8(folder);
    OpenThroughDialog(shared + "/SOURCE.JPG", FORMAT_JPG);
    ASSERT_GT(pictureState.bufferSize, 0);
    const wxString denied = wxSysErrorMsgStr(EACCES);
    // Replacing the file there, a new file, and a conversion: each is told.
    for (const char* name : {"/locked/IMG.jpg", "/locked/NEW.jpg", "/locked/NEW.png"}) {
        const wxString target = shared + name;
        EXPECT_EQ(SaveThroughDialogs(target, true), SaveFailedText(target, denied)) << name;
    }
}

}  // namespace
