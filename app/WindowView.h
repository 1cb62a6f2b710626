// The main window as the camera engine's view: what the engine tells goes
// into the window's controls, what it asks becomes a message box.
#pragma once

#include "link/CameraView.h"

// Passes engine events on to the controls in mainWindow and has no fields of its own; what must
// outlast a call sits in shared objects such as shownPicture and cardTreeMemory. Several calls
// work in pairs: TransferBegun sets the current picture aside for TransferEnded, and
// PhotoSettingsCleared hides the flag boxes that PhotoSettings shows again when given labels.
class WindowView : public CameraView {
public:
    void LogText(const wxString& text) override;
    void ClearLog() override;
    // Returns ANSWER_NO_ENTRY, with no box shown, when the catalogue lacks `code`.
    int Ask(unsigned code, const wxString& extra) override;

    void SearchTrial(const wxString& port, const wxString& speed) override;
    void PortDevice(const wxString& description) override;
    void Identity(const DeviceIdentity& identity) override;
    void ConnectionLost() override;

    void Clock(const wxString& date, const wxString& time, const wxString& weekday) override;
    void Alias(const wxString& alias) override;
    void UartSpeed(int index) override;
    // True saves the label's text and false puts it back, so calls must alternate.
    void RestoreRunning(bool running) override;

    // Unless `cardKept`, notes the open folders for relisting before emptying the tree.
    void PhotoSettingsCleared(bool cardKept) override;
    void PhotoSettings(const PhotoSettingsValues& values, bool labels) override;

    void CardFolderCleared(const std::string& folderPath) override;
    void CardEntryAdded(const std::string& folderPath, const CardEntry& entry) override;
    void CardListingEnded(const std::string& folderPath, bool complete) override;
    void CardEntryRemoved(const std::string& path) override;

    void TransferBegun(bool photo) override;
    void TransferSizeKnown(int64_t total) override;
    void TransferProgress(int64_t received, int64_t total, int64_t elapsedMs) override;
    void ListingProgress(int entries) override;
    // Only Stopped brings the earlier picture back; Done keeps the new one.
    void TransferEnded(TransferOutcome outcome, int64_t received, int64_t total, bool totalKnown) override;
    void ProgressCleared() override;
    void FileSizes(int inBuffer, int toTransfer) override;
    void FileArrived(const uint8_t* bytes, int32_t size, const wxString& name) override;
    void BufferEmptied() override;

    void ImportBegun(int files, int64_t bytes, int onDisk) override;
    void ImportProgressed(const ImportProgress& progress) override;
    // The window tells the files in its summary box at the end.
    void ImportFileWritten(const ImportedFile&) override {}
    void ImportEnded(const ImportSummary& summary) override;
};
