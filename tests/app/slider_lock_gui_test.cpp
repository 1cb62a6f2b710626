// With "Auto AE" ticked the camera sets brightness, contrast and colour: the
// three sliders and the pictures at their ends are greyed as the theme greys
// what cannot be used, and the sliders' tooltip says why; once the flag is
// off they are usable again and their tooltip names what they set. (They
// used to look usable while they did nothing.)
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statbmp.h>
#include <wx/tooltip.h>

#include "app/MainWindowParts.h"
#include "support/SimFixture.h"

namespace {

class SliderLockTest : public SimFrameTest {
protected:
    void SetUp() override
    {
        SimFrameTest::SetUp();
        ASSERT_TRUE(Search());
        Click(FindButton("FOTO"));
        ASSERT_TRUE(WaitIdle(5000));
    }

    // Each slider and the pictures of its row: whether they can be used, and
    // the slider's tooltip.
    static void ExpectSliders(bool usable, const wxString& tip)
    {
        for (wxSlider* slider : {mainWindow.brightnessSlider, mainWindow.contrastSlider, mainWindow.colourSlider}) {
            EXPECT_EQ(slider->IsEnabled(), usable) << slider->GetName().utf8_string();
            ASSERT_NE(slider->GetToolTip(), nullptr);
            EXPECT_EQ(slider->GetToolTip()->GetTip(), tip.empty() ? slider->GetName() : tip);
            int pictures = 0;
            for (wxSizerItem* item : slider->GetContainingSizer()->GetChildren())
                if (auto* picture = dynamic_cast<wxStaticBitmap*>(item->GetWindow())) {
                    EXPECT_EQ(picture->IsEnabled(), usable);
                    ++pictures;
                }
            EXPECT_GE(pictures, 2);
        }
    }
};

}  // namespace

TEST_F(SliderLockTest, AutoAeGreysTheSlidersAndSaysWhy)
{
    ASSERT_TRUE(mainWindow.flagCheck1->GetValue());  // the camera starts with "Auto AE" on
    ExpectSliders(false, wxString::FromUTF8("Jasność, kontrast i kolor ustawia aparat, gdy zaznaczone jest AE auto"));

    mainWindow.flagCheck1->SetValue(false);
    wxCommandEvent untick(wxEVT_CHECKBOX, mainWindow.flagCheck1->GetId());
    untick.SetInt(0);
    untick.SetEventObject(mainWindow.flagCheck1);
    bool done = false;
    wxTEST_DIALOG((mainWindow.flagCheck1->GetEventHandler()->ProcessEvent(untick), done = WaitIdle(5000)),
                  ExpectMessageBox(wxOK, nullptr));
    ASSERT_TRUE(done);
    ExpectSliders(true, wxString());
    EXPECT_EQ(mainWindow.brightnessSlider->GetToolTip()->GetTip(), wxString::FromUTF8("Jasność zdjęcia"));
}
