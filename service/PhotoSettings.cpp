// The photo settings of the "Foto" page: brightness, contrast and colour
// levels, the photo flags and the photo-mode list, read from and written to
// the camera's registers S400, S401, S402 and S404.
#include "link/CameraView.h"
#include "link/ProceduryOgolne.h"
#include "link/SharedState.h"
#include "pictures/CardListing.h"
#include "pictures/PictureState.h"
#include "pictures/UnsavedPicture.h"
#include "service/RegisterParsers.h"
#include "service/ServiceState.h"
#include "service/ServiceSteps.h"
#include "service/TrybSerwisowy.h"

using Z = ZmienneStatyczne;

namespace {

// One flag for each bit of the uint32_t that holds S404.
constexpr int FLAG_COUNT = 32;

// The page starts without a picture: the buffer and its names go together.
void EmptyPictureBuffer()
{
    ReleasePictureBuffer();
    Z::bufferFolder.clear();
    Z::bufferFileName.clear();
    // Told last, when the buffer and both names are already empty.
    View().BufferEmptied();
}

void ResetPhotoValues()
{
    // The limits go back to 0 with the level, so no range from an earlier reading remains while
    // the new answers are awaited.
    serviceState.s400Min = serviceState.s400Max = serviceState.s400Value = 0;
    serviceState.s401Min = serviceState.s401Max = serviceState.s401Value = 0;
    serviceState.s402Min = serviceState.s402Max = serviceState.s402Value = 0;
    serviceState.s404Flags = 0;
    Z::s404Description.clear();
}

// The settings as the camera holds them now; the modes and labels only when asked for.
PhotoSettingsValues CurrentPhotoSettings(bool labels)
{
    PhotoSettingsValues values;
    // Without `labels` the modes and flag labels stay empty in the result, which then carries only
    // levels and flags.
    if (labels) {
        values.modes = Z::photoModeNames;
        for (const auto& [n, label] : FlagLabels(std::string(Z::s404Description.utf8_str())))
            values.flagLabels.emplace_back(n, wxString::FromUTF8(label));
    }
    // The order in the braces is minimum, maximum, current level, here and in the two lines below.
    values.brightness = {serviceState.s400Min, serviceState.s400Max, serviceState.s400Value};
    values.contrast = {serviceState.s401Min, serviceState.s401Max, serviceState.s401Value};
    values.colour = {serviceState.s402Min, serviceState.s402Max, serviceState.s402Value};
    values.flags = serviceState.s404Flags;
    return values;
}

}  // namespace

void ProceduryOgolne::LoadPhotoSettings()
{
    // Read before within this connection, the page keeps its picture and
    // the card's listing. The first time, No to the question leaves the page
    // as it is, picture, listing and all.
    const bool cardKept = linkState.photoPageRead;
    if (!cardKept) {
        // Asked before anything is changed. After a No, photoPageRead is still false, so the next
        // call asks again.
        if (!MayDiscardPicture())
            return;
        EmptyPictureBuffer();
        cardListing.Reset();
        linkState.photoPageRead = true;
    }
    ResetPhotoValues();
    // `cardKept` was copied before photoPageRead was set, so the view can still tell a first
    // reading from a repeated one.
    View().PhotoSettingsCleared(cardKept);
    // Each request is followed by the step that takes its answer. Every range comes before its
    // level, whose parser needs the limits, and the labels are shown only after the description
    // and flags have been read. The list enters service mode first and leaves it last.
    TrybSerwisowy().StartRequestList({ESCAPE, AWAIT_ESCAPE_OK, READ_PHOTO_MODES, PHOTO_MODES_ANSWER,
                                      ASK_BRIGHTNESS_RANGE, BRIGHTNESS_RANGE_ANSWER, READ_BRIGHTNESS, BRIGHTNESS_ANSWER,
                                      ASK_CONTRAST_RANGE, CONTRAST_RANGE_ANSWER, READ_CONTRAST, CONTRAST_ANSWER,
                                      ASK_COLOUR_RANGE, COLOUR_RANGE_ANSWER, READ_COLOUR, COLOUR_ANSWER,
                                      ASK_FLAG_DESCRIPTION, FLAG_DESCRIPTION_ANSWER, READ_FLAGS, FLAGS_ANSWER,
                                      SHOW_PHOTO_FLAG_LABELS, LEAVE_SERVICE, AWAIT_LEFT});
}

void ProceduryOgolne::ShowPhotoFlagLabels() { View().PhotoSettings(CurrentPhotoSettings(true), true); }

void ProceduryOgolne::ShowPhotoSettings() { View().PhotoSettings(CurrentPhotoSettings(false), false); }

void ProceduryOgolne::ReportSettingsChanged()
{
    ShowMessage(MSG_SETTINGS_CHANGED, wxEmptyString);
}

// Undoes the early store made by the Set methods when the camera refuses a write. With s400Value
// at 3, SetBrightness(5) saves 3 and stores 5; a refusal at AWAIT_BRIGHTNESS_OK puts the 3 back.
// The three levels share one saved slot, so the refused step decides which register gets it, and
// the slot holds only the latest write.
void RestorePhotoValue(uint8_t refusedStep)
{
    switch (refusedStep) {
    case AWAIT_BRIGHTNESS_OK: serviceState.s400Value = serviceState.valuesBeforeWrite.level; break;
    case AWAIT_CONTRAST_OK: serviceState.s401Value = serviceState.valuesBeforeWrite.level; break;
    case AWAIT_COLOUR_OK: serviceState.s402Value = serviceState.valuesBeforeWrite.level; break;
    case AWAIT_FLAGS_OK: serviceState.s404Flags = serviceState.valuesBeforeWrite.flags; break;
    // A refusal at any other step concerns no value stored ahead of its write, so nothing is put
    // back.
    default: break;
    }
}

void TrybSerwisowy::SetBrightness(int32_t level)
{
    // Saved before it is overwritten, for RestorePhotoValue. The list itself carries no level, so
    // the new one must be in s400Value before the list starts.
    serviceState.valuesBeforeWrite.level = serviceState.s400Value;
    serviceState.s400Value = level;
    StartRequestList({ESCAPE, AWAIT_ESCAPE_OK, WRITE_BRIGHTNESS, AWAIT_BRIGHTNESS_OK, LEAVE_SERVICE, AWAIT_LEFT});
}

void TrybSerwisowy::SetContrast(int32_t level)
{
    // Overwrites the slot that brightness and colour use too; AWAIT_CONTRAST_OK is what ties it to
    // S401.
    serviceState.valuesBeforeWrite.level = serviceState.s401Value;
    serviceState.s401Value = level;
    StartRequestList({ESCAPE, AWAIT_ESCAPE_OK, WRITE_CONTRAST, AWAIT_CONTRAST_OK, LEAVE_SERVICE, AWAIT_LEFT});
}

void TrybSerwisowy::SetColour(int32_t level)
{
    serviceState.valuesBeforeWrite.level = serviceState.s402Value;
    serviceState.s402Value = level;
    StartRequestList({ESCAPE, AWAIT_ESCAPE_OK, WRITE_COLOUR, AWAIT_COLOUR_OK, LEAVE_SERVICE, AWAIT_LEFT});
}

void TrybSerwisowy::SetPhotoFlag(int n, bool state)
{
    // Flags count from 1. Outside 1..32 the shift below would be by a negative amount or by 32 and
    // more, which is undefined for a 32-bit value.
    if (n < 1 || n > FLAG_COUNT)
        return;
    const uint32_t flags = serviceState.s404Flags;
    // Flag 3 gives bit value 4: with flags at 9, switching it on makes 13, and switching it off
    // again makes 9.
    const uint32_t bit = 1u << (n - 1);
    SetPhotoFlags(state ? (flags | bit) : (flags & ~bit));
}

void TrybSerwisowy::SetPhotoFlags(uint32_t flags)
{
    // The whole word is saved, so a refusal brings back all 32 flags at once, however many the
    // call changed.
    serviceState.valuesBeforeWrite.flags = serviceState.s404Flags;
    serviceState.s404Flags = flags;
    // After the write, the ranges, levels, description and flags are read again, so the page shows
    // what the camera now holds and not what was stored here. The modes are not read again, and
    // ShowPhotoSettings sends none. The report stands behind AWAIT_LEFT, so it comes after the
    // steps that leave service mode.
    StartRequestList({ESCAPE, AWAIT_ESCAPE_OK, WRITE_FLAGS, AWAIT_FLAGS_OK,
                      ASK_BRIGHTNESS_RANGE, BRIGHTNESS_RANGE_ANSWER, READ_BRIGHTNESS, BRIGHTNESS_ANSWER,
                      ASK_CONTRAST_RANGE, CONTRAST_RANGE_ANSWER, READ_CONTRAST, CONTRAST_ANSWER,
                      ASK_COLOUR_RANGE, COLOUR_RANGE_ANSWER, READ_COLOUR, COLOUR_ANSWER,
                      ASK_FLAG_DESCRIPTION, FLAG_DESCRIPTION_ANSWER, READ_FLAGS, FLAGS_ANSWER,
                      SHOW_PHOTO_SETTINGS, LEAVE_SERVICE, AWAIT_LEFT, REPORT_SETTINGS_CHANGED});
}
