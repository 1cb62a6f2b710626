// The real main window on its "Foto" page, with the file prompts scripted and
// helpers to write test pictures and to read what the picture panel shows.
#pragma once

#include <deque>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>
#include <wx/bmpbuttn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/testing.h>

#include "app/FotoTevo3Frame.h"
#include "app/MainWindowParts.h"
#include "link/SharedState.h"
#include "pictures/FileDialogs.h"
#include "pictures/PicturePanelView.h"
#include "pictures/PictureState.h"
#include "pictures/ProceduryPlikow.h"
#include "support/GuiTest.h"
#include "support/WindowControls.h"
#include "support/WindowTest.h"

// The window with the buttons of the photo page within reach of the tests.
class PictureTestFrame : public FotoTevo3Frame {
public:
    PictureTestFrame() : FotoTevo3Frame(nullptr) {}
    using GUIFrame::m_nextFileButton;
    using GUIFrame::m_openFileButton;
    using GUIFrame::m_previousFileButton;
    using GUIFrame::m_saveFileButton;
};

// Answers the prompts from queues and records what they were opened with.
class ScriptedPrompt : public FilePrompt {
public:
    struct FileReply {
        bool confirmed;
        FilePromptAnswer answer;
    };

    // The answer a dialog gives for a chosen full path.
    static FilePromptAnswer For(const wxString& path, int filterIndex = 0)
    {
        const wxFileName file(path);
        FilePromptAnswer answer;
        answer.path = path;
        answer.directory = file.GetPath();
        answer.name = file.GetFullName();
        answer.filterIndex = filterIndex;
        return answer;
    }

    bool ChooseFile(const FilePromptRequest& request, FilePromptAnswer& answer) override
    {
        fileRequests.push_back(request);
        if (fileReplies.empty()) {
            ADD_FAILURE() << "unexpected file prompt " << request.title.utf8_string();
            return false;
        }
        const FileReply reply = fileReplies.front();
        fileReplies.pop_front();
        answer = reply.answer;
        return reply.confirmed;
    }

    bool ChooseFolder(wxWindow*, const wxString& title, const wxString& start,
                      wxString& folder) override
    {
        folderTitles.push_back(title);
        folderStarts.push_back(start);
        if (folderReplies.empty()) {
            ADD_FAILURE() << "unexpected folder prompt " << title.utf8_string();
            return false;
        }
        const wxString reply = folderReplies.front();
        folderReplies.pop_front();
        if (reply.empty())
            return false;  // an empty reply stands for Cancel
        folder = reply;
        return true;
    }

    std::deque<FileReply> fileReplies;
    std::deque<wxString> folderReplies;
    std::vector<FilePromptRequest> fileRequests;
    std::vector<wxString> folderTitles;
    std::vector<wxString> folderStarts;
};

inline std::string ReadBytes(const wxString& path)
{
    std::ifstream in(path.utf8_string(), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

inline void WriteBytes(const wxString& path, const std::string& bytes)
{
    std::ofstream out(path.utf8_string(), std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A picture of four flat quadrants: red, green, blue and white, so that even
// a JPEG keeps each colour near the centre of its quadrant.
inline wxImage Quadrants(int width, int height)
{
    wxImage image(width, height);
    const unsigned char colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const unsigned char* c = colours[(y >= height / 2) * 2 + (x >= width / 2)];
            image.SetRGB(x, y, c[0], c[1], c[2]);
        }
    }
    return image;
}

inline wxImage PanelShows()
{
    return PicturePanelImage().ConvertToImage();
}

inline wxColour PixelAt(const wxImage& image, int x, int y)
{
    return wxColour(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y));
}

inline bool Near(const wxColour& a, const wxColour& b, int tolerance)
{
    return std::abs(a.Red() - b.Red()) <= tolerance &&
           std::abs(a.Green() - b.Green()) <= tolerance &&
           std::abs(a.Blue() - b.Blue()) <= tolerance;
}

class PictureWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        // The window's constructor resets the process-wide state, the
        // remembered dialog folders included: each test starts as a fresh run.
        frame = new PictureTestFrame;
        frame->Show();
        // No camera is connected: the photo page opens for the files on disk.
        mainWindow.notebookCtrl->SetSelection(1);
        SetFilePromptForTests(&prompt);
        ASSERT_TRUE(WaitFor([] { return mainWindow.picturePanel->GetClientSize().x > 100; }, 3000));
        Pump(50);
    }

    void TearDown() override
    {
        SetFilePromptForTests(nullptr);
        frame->Close(true);
        Pump(50);
    }

    void Click(wxBitmapButton* button) { ClickButton(button); }

    // Full path of `name` in the working directory.
    wxString PathOf(const wxString& name) const
    {
        return wxString::FromUTF8(dir.Path()) + "/" + name;
    }

    wxString SavePicture(const wxString& name, const wxImage& image, wxBitmapType type)
    {
        const wxString path = PathOf(name);
        EXPECT_TRUE(image.SaveFile(path, type)) << name;
        return path;
    }

    // Opens `path` through the open button and a confirmed prompt.
    void OpenThroughDialog(const wxString& path, int filterIndex = 0)
    {
        prompt.fileReplies.push_back({true, ScriptedPrompt::For(path, filterIndex)});
        Click(frame->m_openFileButton);
    }

    // Presses the save button with the folder and file prompts answered;
    // returns the text of the message box shown, empty when none was.
    wxString SaveThroughDialogs(const wxString& target, bool messageExpected = false)
    {
        prompt.folderReplies.push_back(wxFileName(target).GetPath());
        prompt.fileReplies.push_back({true, ScriptedPrompt::For(target)});
        return ClickSaveExpectingMessage(messageExpected);
    }

    wxString ClickSaveExpectingMessage(bool expected)
    {
        wxString shown;
        if (expected) {
            wxTEST_DIALOG(Click(frame->m_saveFileButton), ExpectMessageBox(&shown));
        } else {
            Click(frame->m_saveFileButton);
        }
        return shown;
    }

    wxColour Background() const { return mainWindow.picturePanel->GetBackgroundColour(); }

    ScopedWorkDir dir;
    PictureTestFrame* frame = nullptr;
    ScriptedPrompt prompt;
};
