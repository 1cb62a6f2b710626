// The photo settings of the "Foto" page as the window shows them and what
// its controls send (the lists themselves: photo_engine_test.cpp).
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/notebook.h>
#include <wx/slider.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include "link/SharedState.h"
#include "app/MainWindowParts.h"
#include "service/PhotoReadOut.h"
#include "service/ServiceState.h"
#include "support/SimFixture.h"

namespace {

using Requests = std::vector<std::string>;
using photo_read_out::Framed;
using photo_read_out::PAGE_READ_OUT;

class PhotoPageTest : public SimFrameTest {
protected:
    void SetUp() override
    {
        SimFrameTest::SetUp();
        ASSERT_TRUE(Search());
        ClearSent();
        Click(FindButton("FOTO"));
        ASSERT_TRUE(WaitIdle(5000));
    }

    static void ReleaseSlider(wxSlider* slider, int position)
    {
        slider->SetValue(position);
        wxScrollEvent event(wxEVT_SCROLL_THUMBRELEASE, slider->GetId(), position);
        event.SetEventObject(slider);
        slider->GetEventHandler()->ProcessEvent(event);
    }

    static void ToggleFlag(wxCheckBox* box, bool state)
    {
        box->SetValue(state);
        wxCommandEvent event(wxEVT_CHECKBOX, box->GetId());
        event.SetInt(state);
        event.SetEventObject(box);
        box->GetEventHandler()->ProcessEvent(event);
    }
};

}  // namespace

TEST_F(PhotoPageTest, PageFillsModesSlidersAndFlagsFromTheCamera)
{
    EXPECT_EQ(SentToCamera(), Framed(PAGE_READ_OUT));
    EXPECT_EQ(mainWindow.notebookCtrl->GetSelection(), 1);

    ASSERT_EQ(mainWindow.photoModeChoice->GetCount(), 3u);
    EXPECT_EQ(mainWindow.photoModeChoice->GetString(2), "(3)Night");
    EXPECT_EQ(mainWindow.photoModeChoice->GetSelection(), 0);

    // Camera levels 128 of 0..255, 32 of 0..63, 8 of 0..15.
    EXPECT_EQ(mainWindow.brightnessSlider->GetValue(), 50);
    EXPECT_EQ(mainWindow.contrastSlider->GetValue(), 50);
    EXPECT_EQ(mainWindow.colourSlider->GetValue(), 53);

    // Flags 1, 2, 3 and 5 are described; 4 and 6 have no tag and stay hidden.
    struct Flag { wxCheckBox* box; const char* label; bool shown, ticked; };
    const Flag flags[] = {{mainWindow.flagCheck1, "Auto AE", true, true},
                          {mainWindow.flagCheck2, "Flash", true, false},
                          {mainWindow.flagCheck3, "Mirror", true, true},
                          {mainWindow.flagCheck4, "flaga4", false, false},
                          {mainWindow.flagCheck5, "Night mode", true, false},
                          {mainWindow.flagCheck6, "flaga6", false, false}};
    for (const Flag& f : flags) {
        EXPECT_EQ(f.box->GetLabel(), f.label);
        EXPECT_EQ(f.box->IsShown(), f.shown) << f.label;
        EXPECT_EQ(f.box->GetValue(), f.ticked) << f.label;
    }
    // The ticked "AE" flag locks the sliders.
    EXPECT_FALSE(mainWindow.brightnessSlider->IsEnabled());

    ASSERT_NE(mainWindow.cardTree->GetRootItem(), wxTreeItemId());
    EXPECT_EQ(mainWindow.cardTree->GetItemText(mainWindow.cardTree->GetRootItem()), "TEVO3-demo");

    // A released slider sends its position as the register's level: half of
    // the slider is the middle of the range.
    ClearSent();
    ReleaseSlider(mainWindow.brightnessSlider, 50);
    ASSERT_TRUE(WaitIdle(5000));
    EXPECT_EQ(SentToCamera(), Framed({"ATS400=127\r"}));
    EXPECT_EQ(serviceState.s400Value, 127);
}

// Arrow keys moved the slider on screen and sent nothing. Now the settled
// value goes out once, after the pause, as a released drag sends it. The
// keys go out together, as a loaded machine could stretch spaced presses
// past the pause.
TEST_F(PhotoPageTest, SliderMovedByKeysWritesOnceAfterThePause)
{
    wxString box;
    wxTEST_DIALOG((ToggleFlag(mainWindow.flagCheck1, false), WaitIdle(5000)),
                  ExpectMessageBox(wxOK, &box));  // "AE" off unlocks the sliders
    EXPECT_EQ(box, wxString::FromUTF8("Ustawienia zostały zmienione"));
    EXPECT_FALSE(mainWindow.flagCheck1->GetValue());  // as the camera reads it back
    EXPECT_TRUE(mainWindow.brightnessSlider->IsEnabled());
    ASSERT_TRUE(mainWindow.contrastSlider->IsEnabled());
    ClearSent();
    mainWindow.contrastSlider->SetFocus();
    Pump(50);
    wxUIActionSimulator sim;
    for (int i = 0; i < 3; ++i)
        sim.Char(WXK_LEFT);
    ASSERT_TRUE(WaitSent(1, 2000));
    EXPECT_EQ(mainWindow.contrastSlider->GetValue(), 47);
    ASSERT_TRUE(WaitIdle(5000));
    Pump(500);
    EXPECT_EQ(SentToCamera(), Framed({"ATS401=29\r"}));
}
