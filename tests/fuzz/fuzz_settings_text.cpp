// The settings file's text: reading it, and writing what was read and reading
// that again.
#include <cstdint>
#include <string>

#include <wx/init.h>

#include "app/SettingsText.h"
#include "fuzz/FuzzCheck.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static wxInitializer init;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    SettingsValues read;
    const SettingsReadResult result = ParseSettingsText(text, read);
    FUZZ_CHECK(read.speedIndex <= 7);
    FUZZ_CHECK(!result.speedFound || text.find(">baud ") != std::string::npos);
    FUZZ_CHECK(read.saveFolder == wxString(read.saveFolder).Trim(true).Trim(false));
    FUZZ_CHECK(read.saveFolder.Find('\n') == wxNOT_FOUND && read.openFolder.Find('\n') == wxNOT_FOUND);

    const std::string written = FormatSettingsText(read);
    FUZZ_CHECK(written.size() >= 2 && written.compare(written.size() - 2, 2, "\n\n") == 0);
    SettingsValues again;
    again.portNumber = 99;
    again.speedIndex = 6;
    const SettingsReadResult second = ParseSettingsText(written, again);
    FUZZ_CHECK(second.portFound && second.speedFound);
    FUZZ_CHECK(again.portNumber == read.portNumber);
    FUZZ_CHECK(again.speedIndex == read.speedIndex);
    // Keys count only at a line's start, so folders holding a key's text
    // read back too.
    FUZZ_CHECK(again.saveFolder == read.saveFolder);
    FUZZ_CHECK(again.openFolder == read.openFolder);
    FUZZ_CHECK(again.saveFileType == read.saveFileType);
    FUZZ_CHECK(again.openFilterIndex == read.openFilterIndex);
    FUZZ_CHECK(again.rawImportChoice == read.rawImportChoice);

    // Written over the input itself, as at a close while connected: every
    // value reads back, whatever lines the input held around them.
    const std::string over = UpdateSettingsText(text, read, true);
    SettingsValues back;
    back.rawImportChoice = 3;
    const SettingsReadResult third = ParseSettingsText(over, back);
    FUZZ_CHECK(third.portFound && third.speedFound);
    FUZZ_CHECK(back.portNumber == read.portNumber && back.speedIndex == read.speedIndex);
    FUZZ_CHECK(back.saveFolder == read.saveFolder && back.openFolder == read.openFolder);
    FUZZ_CHECK(back.saveFileType == read.saveFileType);
    FUZZ_CHECK(back.openFilterIndex == read.openFilterIndex);
    FUZZ_CHECK(back.rawImportChoice == read.rawImportChoice);
    return 0;
}
