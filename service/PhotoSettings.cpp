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
#include "pictures/CardTreeData.h"
#include "pictures/PictureState.h"
#include "pictures/ProceduryPlikow.h"
#include "service/RegisterParsers.h"
#include "service/ServiceState.h"
#include "service/ServiceSteps.h"
#include "service/TrybSerwisowy.h"

using Z = ZmienneStatyczne;

namespace {

constexpr int FLAG_COUNT = 32;
// A check box whose label holds this marker decides whether the sliders work.
const char* const SLIDER_LOCK_MARKER = "AE";

void ResetPhotoValues()
{
    s400Min = s400Max = s400Value = 0;
    s401Min = s401Max = s401Value = 0;
    s402Min = s402Max = s402Value = 0;
    s404Flags = 0;
    Z::s404Description.clear();
}

void HideFlagCheckBoxes()
{
    ProceduryOgolne general;
    for (int n = 1; n < FLAG_COUNT; ++n) {
        if (wxCheckBox* box = general.FlagCheckBox(n)) {
            box->SetLabel(wxString::Format("flaga%d", n));
            box->SetValue(false);
            box->Hide();
        }
    }
}

void ResetCardTree()
{
    if (!cardTree)
        return;
    cardTree->DeleteAllItems();
    auto* rootData = new DrzewoKataloguDane("/");
    rootData->kind = KIND_FOLDER;
    cardTree->AddRoot(Z::aliasText, -1, -1, rootData);
}

void ShowPhotoModes()
{
    if (!photoModeChoice)
        return;
    photoModeChoice->Clear();
    photoModeChoice->Append(Z::photoModeNames);
    photoModeChoice->SetSelection(photoModeChoice->IsEmpty() ? wxNOT_FOUND : 0);
}

void SetSlider(wxSlider* slider, int top, int32_t level, int32_t min, int32_t max)
{
    if (slider)
        slider->SetValue(SliderFromLevel(top, level, min, max));
}

void EnableSliders(bool enable)
{
    for (wxSlider* slider : {brightnessSlider, contrastSlider, colourSlider}) {
        if (slider)
            slider->Enable(enable);
    }
}

void SetFlagBit(int n, bool state)
{
    const uint32_t bit = 1u << (n - 1);
    s404Flags = state ? (s404Flags | bit) : (s404Flags & ~bit);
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
    ReleasePictureBuffer();
    Z::bufferFolder.clear();
    Z::bufferFileName.clear();
    ProceduryPlikow().ShowFileSource(0);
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
    if (photoPage)
        photoPage->Layout();
    ShowPhotoSettings();
}

void ProceduryOgolne::ShowPhotoSettings()
{
    const int top = brightnessSlider ? brightnessSlider->GetMax() : 0;
    SetSlider(brightnessSlider, top, s400Value, s400Min, s400Max);
    SetSlider(contrastSlider, top, s401Value, s401Min, s401Max);
    SetSlider(colourSlider, top, s402Value, s402Min, s402Max);
    for (int n = 1; n <= FLAG_COUNT; ++n) {
        wxCheckBox* box = FlagCheckBox(n);
        if (!box)
            continue;
        const bool ticked = (s404Flags >> (n - 1)) & 1u;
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
    case AWAIT_BRIGHTNESS_OK: s400Value = valuesBeforeWrite.level; break;
    case AWAIT_CONTRAST_OK: s401Value = valuesBeforeWrite.level; break;
    case AWAIT_COLOUR_OK: s402Value = valuesBeforeWrite.level; break;
    case AWAIT_FLAGS_OK: s404Flags = valuesBeforeWrite.flags; break;
    default: break;
    }
}

void TrybSerwisowy::SetBrightness(wxSlider* slider)
{
    valuesBeforeWrite.level = s400Value;
    s400Value = SliderLevel(slider, s400Min, s400Max);
    StartRequestList({ESCAPE, AWAIT_ESCAPE_OK, WRITE_BRIGHTNESS, AWAIT_BRIGHTNESS_OK, LEAVE_SERVICE, AWAIT_LEFT});
}

void TrybSerwisowy::SetContrast(wxSlider* slider)
{
    valuesBeforeWrite.level = s401Value;
    s401Value = SliderLevel(slider, s401Min, s401Max);
    StartRequestList({ESCAPE, AWAIT_ESCAPE_OK, WRITE_CONTRAST, AWAIT_CONTRAST_OK, LEAVE_SERVICE, AWAIT_LEFT});
}

void TrybSerwisowy::SetColour(wxSlider* slider)
{
    valuesBeforeWrite.level = s402Value;
    s402Value = SliderLevel(slider, s402Min, s402Max);
    StartRequestList({ESCAPE, AWAIT_ESCAPE_OK, WRITE_COLOUR, AWAIT_COLOUR_OK, LEAVE_SERVICE, AWAIT_LEFT});
}

void TrybSerwisowy::SetPhotoFlag(int n, bool state)
{
    if (n < 1 || n > FLAG_COUNT)
        return;
    valuesBeforeWrite.flags = s404Flags;
    SetFlagBit(n, state);
    StartRequestList({ESCAPE, AWAIT_ESCAPE_OK, WRITE_FLAGS, AWAIT_FLAGS_OK,
                      ASK_BRIGHTNESS_RANGE, BRIGHTNESS_RANGE_ANSWER, READ_BRIGHTNESS, BRIGHTNESS_ANSWER,
                      ASK_CONTRAST_RANGE, CONTRAST_RANGE_ANSWER, READ_CONTRAST, CONTRAST_ANSWER,
                      ASK_COLOUR_RANGE, COLOUR_RANGE_ANSWER, READ_COLOUR, COLOUR_ANSWER,
                      ASK_FLAG_DESCRIPTION, FLAG_DESCRIPTION_ANSWER, READ_FLAGS, FLAGS_ANSWER,
                      SHOW_PHOTO_SETTINGS, LEAVE_SERVICE, AWAIT_LEFT, REPORT_SETTINGS_CHANGED});
}
