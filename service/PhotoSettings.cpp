// The photo settings of the "Foto" page: brightness, contrast and colour
// sliders, the photo flags and the photo-mode list, read from and written to
// the camera's registers S400, S401, S402 and S404.
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/panel.h>
#include <wx/slider.h>
#include <wx/treectrl.h>

#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "link/Translation.h"
#include "pictures/CardTreeData.h"
#include "pictures/PicturePanelView.h"
#include "pictures/PictureState.h"
#include "pictures/ProceduryPlikow.h"
#include "pictures/UnsavedPicture.h"
#include "service/RegisterParsers.h"
#include "service/ServiceState.h"
#include "service/ServiceSteps.h"
#include "service/TrybSerwisowy.h"

using Z = ZmienneStatyczne;

namespace {

constexpr int FLAG_COUNT = 32;
// A check box whose label holds this marker decides whether the sliders work.
const char* const SLIDER_LOCK_MARKER = "AE";

// The page starts without a picture: the buffer, its names and what the
// panel shows go together.
void EmptyPictureBuffer()
{
    ReleasePictureBuffer();
    pictureState.currentPicture = wxBitmap();
    Z::bufferFolder.clear();
    Z::bufferFileName.clear();
    ProceduryPlikow().ShowFileSource(0);
    BlankPicturePanel();
}

void ResetPhotoValues()
{
    serviceState.s400Min = serviceState.s400Max = serviceState.s400Value = 0;
    serviceState.s401Min = serviceState.s401Max = serviceState.s401Value = 0;
    serviceState.s402Min = serviceState.s402Max = serviceState.s402Value = 0;
    serviceState.s404Flags = 0;
    Z::s404Description.clear();
}

void HideFlagCheckBoxes()
{
    ProceduryOgolne general;
    for (int n = 1; n < FLAG_COUNT; ++n) {
        if (wxCheckBox* box = general.FlagCheckBox(n)) {
            box->SetLabel(wxString::Format(T("flaga%d"), n));
            box->SetValue(false);
            box->Hide();
        }
    }
}

void ResetCardTree()
{
    if (!mainWindow.cardTree)
        return;
    mainWindow.cardTree->DeleteAllItems();
    auto* rootData = new DrzewoKataloguDane("/");
    rootData->kind = KIND_FOLDER;
    mainWindow.cardTree->AddRoot(Z::aliasText, -1, -1, rootData);
}

void ShowPhotoModes()
{
    if (!mainWindow.photoModeChoice)
        return;
    mainWindow.photoModeChoice->Clear();
    mainWindow.photoModeChoice->Append(Z::photoModeNames);
    mainWindow.photoModeChoice->SetSelection(mainWindow.photoModeChoice->IsEmpty() ? wxNOT_FOUND
                                                                                   : 0);
}

void SetSlider(wxSlider* slider, int top, int32_t level, int32_t min, int32_t max)
{
    if (slider)
        slider->SetValue(SliderFromLevel(top, level, min, max));
}

void EnableSliders(bool enable)
{
    for (wxSlider* slider :
         {mainWindow.brightnessSlider, mainWindow.contrastSlider, mainWindow.colourSlider}) {
        if (slider)
            slider->Enable(enable);
    }
}

void SetFlagBit(int n, bool state)
{
    const uint32_t bit = 1u << (n - 1);
    serviceState.s404Flags =
        state ? (serviceState.s404Flags | bit) : (serviceState.s404Flags & ~bit);
}

// The register level for the slider's position within the register's range.
int32_t SliderLevel(wxSlider* slider, int32_t min, int32_t max)
{
    if (!slider)
        return min;
    return LevelFromSlider(slider->GetValue(), slider->GetMax(), min, max);
}

}  // namespace

void ProceduryOgolne::LoadPhotoSettings()
{
    // No to the question leaves the page as it is, picture, tree and all.
    if (!MayDiscardPicture())
        return;
    EmptyPictureBuffer();
    ResetPhotoValues();
    HideFlagCheckBoxes();
    ResetCardTree();
    TrybSerwisowy().StartRequestList({ESCAPE, AWAIT_ESCAPE_OK, READ_PHOTO_MODES, PHOTO_MODES_ANSWER,
                                      ASK_BRIGHTNESS_RANGE, BRIGHTNESS_RANGE_ANSWER, READ_BRIGHTNESS, BRIGHTNESS_ANSWER,
                                      ASK_CONTRAST_RANGE, CONTRAST_RANGE_ANSWER, READ_CONTRAST, CONTRAST_ANSWER,
                                      ASK_COLOUR_RANGE, COLOUR_RANGE_ANSWER, READ_COLOUR, COLOUR_ANSWER,
                                      ASK_FLAG_DESCRIPTION, FLAG_DESCRIPTION_ANSWER, READ_FLAGS, FLAGS_ANSWER,
                                      SHOW_PHOTO_FLAG_LABELS, LEAVE_SERVICE, AWAIT_LEFT});
}

void ProceduryOgolne::ShowPhotoFlagLabels()
{
    ShowPhotoModes();
    for (const auto& [n, label] : FlagLabels(std::string(Z::s404Description.utf8_str()))) {
        if (wxCheckBox* box = FlagCheckBox(n)) {
            box->SetLabel(wxString::FromUTF8(label));
            box->Show();
        }
    }
    if (mainWindow.photoPage)
        mainWindow.photoPage->Layout();
    ShowPhotoSettings();
}

void ProceduryOgolne::ShowPhotoSettings()
{
    const int top = mainWindow.brightnessSlider ? mainWindow.brightnessSlider->GetMax() : 0;
    SetSlider(mainWindow.brightnessSlider, top, serviceState.s400Value, serviceState.s400Min,
              serviceState.s400Max);
    SetSlider(mainWindow.contrastSlider, top, serviceState.s401Value, serviceState.s401Min,
              serviceState.s401Max);
    SetSlider(mainWindow.colourSlider, top, serviceState.s402Value, serviceState.s402Min,
              serviceState.s402Max);
    for (int n = 1; n <= FLAG_COUNT; ++n) {
        wxCheckBox* box = FlagCheckBox(n);
        if (!box)
            continue;
        const bool ticked = (serviceState.s404Flags >> (n - 1)) & 1u;
        box->SetValue(ticked);
        if (box->GetLabel().Contains(SLIDER_LOCK_MARKER))
            EnableSliders(!ticked);
    }
}

void ProceduryOgolne::ReportSettingsChanged()
{
    ShowMessage(MSG_SETTINGS_CHANGED, wxEmptyString);
}

void RestorePhotoValue(uint8_t refusedStep)
{
    switch (refusedStep) {
    case AWAIT_BRIGHTNESS_OK: serviceState.s400Value = serviceState.valuesBeforeWrite.level; break;
    case AWAIT_CONTRAST_OK: serviceState.s401Value = serviceState.valuesBeforeWrite.level; break;
    case AWAIT_COLOUR_OK: serviceState.s402Value = serviceState.valuesBeforeWrite.level; break;
    case AWAIT_FLAGS_OK: serviceState.s404Flags = serviceState.valuesBeforeWrite.flags; break;
    default: break;
    }
}

void TrybSerwisowy::SetBrightness(wxSlider* slider)
{
    serviceState.valuesBeforeWrite.level = serviceState.s400Value;
    serviceState.s400Value = SliderLevel(slider, serviceState.s400Min, serviceState.s400Max);
    StartRequestList({ESCAPE, AWAIT_ESCAPE_OK, WRITE_BRIGHTNESS, AWAIT_BRIGHTNESS_OK, LEAVE_SERVICE, AWAIT_LEFT});
}

void TrybSerwisowy::SetContrast(wxSlider* slider)
{
    serviceState.valuesBeforeWrite.level = serviceState.s401Value;
    serviceState.s401Value = SliderLevel(slider, serviceState.s401Min, serviceState.s401Max);
    StartRequestList({ESCAPE, AWAIT_ESCAPE_OK, WRITE_CONTRAST, AWAIT_CONTRAST_OK, LEAVE_SERVICE, AWAIT_LEFT});
}

void TrybSerwisowy::SetColour(wxSlider* slider)
{
    serviceState.valuesBeforeWrite.level = serviceState.s402Value;
    serviceState.s402Value = SliderLevel(slider, serviceState.s402Min, serviceState.s402Max);
    StartRequestList({ESCAPE, AWAIT_ESCAPE_OK, WRITE_COLOUR, AWAIT_COLOUR_OK, LEAVE_SERVICE, AWAIT_LEFT});
}

void TrybSerwisowy::SetPhotoFlag(int n, bool state)
{
    if (n < 1 || n > FLAG_COUNT)
        return;
    serviceState.valuesBeforeWrite.flags = serviceState.s404Flags;
    SetFlagBit(n, state);
    StartRequestList({ESCAPE, AWAIT_ESCAPE_OK, WRITE_FLAGS, AWAIT_FLAGS_OK,
                      ASK_BRIGHTNESS_RANGE, BRIGHTNESS_RANGE_ANSWER, READ_BRIGHTNESS, BRIGHTNESS_ANSWER,
                      ASK_CONTRAST_RANGE, CONTRAST_RANGE_ANSWER, READ_CONTRAST, CONTRAST_ANSWER,
                      ASK_COLOUR_RANGE, COLOUR_RANGE_ANSWER, READ_COLOUR, COLOUR_ANSWER,
                      ASK_FLAG_DESCRIPTION, FLAG_DESCRIPTION_ANSWER, READ_FLAGS, FLAGS_ANSWER,
                      SHOW_PHOTO_SETTINGS, LEAVE_SERVICE, AWAIT_LEFT, REPORT_SETTINGS_CHANGED});
}
