// Command mode: frames, retransmission, the step machine and the card
// operations. Holds no data; create one on the stack for each call.
#pragma once

#include <cstdint>
#include <string>
#include <wx/string.h>

#include "command/FrameCodec.h"

class TrybPolecen {
public:
    virtual ~TrybPolecen() {}

    // Frames, retransmission, error and busy answers (command/FrameSending.cpp).
    void SendFrame(char letter, const char* payload, int32_t payloadLength, int32_t extraMs);
    void TransmitBuffer(const uint8_t* bytes, int32_t length, int32_t extraMs);
    // "+++" or "ATO\r" as a step of a card operation's list, with the
    // deadline of a bracketing frame.
    void SendServiceText(const char* text);
    void ResendLastFrame();
    // A stop the user asked for, at a deadline or instead of a resend: the
    // list goes on at its closing frame, or ends when that is what waits.
    void StopAtDeadline();
    // The list has ended (or is ended here): the link is idle again.
    void EndCommandList();
    void OnReplyDeadline();
    int HandleBusyAnswer(const char* text);
    int ReadErrorCode(const char* text);
    bool CheckAcknowledge(const char* text);
    void ReportDeviceError(const char* text);
    // The error answer the photo and download answers look for: ANSWER_OTHER
    // when the text holds none, ANSWER_INCOMPLETE while it is still arriving,
    // ANSWER_ABORT once a complete one has been reported.
    int AbortOnErrorAnswer(const char* text);

    // Step machine, requests, acknowledgements, photo and delete answers
    // (command/StepMachine.cpp).
    void PollCommandAnswers();
    bool RunSteps(const char* text, int n);
    // A stop the user asked for takes effect before the next request: true
    // when the cursor was moved to the closing frame instead.
    bool StopBeforeRequest();
    void SendBracketFrame();
    void SendPhotoRequest();
    void SendDownloadRequest();
    void SendListRequest(const wxString& folderPath);
    void SendDeleteRequest(const wxString& path);
    bool AwaitAcknowledge(const char* text);
    // The settings interpreter's "OK" to the escape or to "ATO"; the latter
    // (`left`) says the camera is back in its normal mode.
    bool AwaitServiceOk(const char* text, bool left);
    int HandlePhotoAnswer(const char* text);
    int HandleDownloadAnswer(const char* text, int n);  // command/DownloadAnswer.cpp
    bool HandleListAnswer(const char* text);  // command/ListAnswer.cpp
    bool HandleDeleteAnswer(const char* text);
    void ProcessReceivedFile(const uint8_t* bytes, const wxString& name, int32_t size);  // ProcessReceivedFile.cpp

    // Card operations (command/CardOperations.cpp).
    // `rawImportChoice`: the RAW import form asked for (0..3), -1 none; taken
    // as it is when the operation starts.
    void TakePhoto(const wxString& modeLabel, int rawImportChoice);
    void ListCardFolder(const wxString& folderPath);
    void StartFetchSteps(const wxString& name, const wxString& folder, bool awaitHeader,
                         int rawImportChoice);
    // The card file `cardPath` into the picture buffer (a folder's path does
    // nothing); asks first when the buffer holds an unsaved picture.
    void FetchCardFile(const wxString& cardPath, int rawImportChoice);
    // Deletes the card file `cardPath`, or the contents of the folder
    // `cardPath` ("…/"), after the user's Yes.
    void DeleteCardEntry(const wxString& cardPath);
    // The same without the question: the user has agreed already (the window
    // asks once for several selected entries and deletes them one by one;
    // the import deletes what it has written when asked to).
    void DeleteAgreedCardEntry(const wxString& cardPath);
    // The import's download of the card file `cardPath` (camera bytes) into
    // the picture buffer, with the same frames as a single download but
    // without the view's transfer calls.
    void StartImportFetch(const std::string& cardPath, int rawImportChoice);

    // Writes `steps` (ended by STEP_END) from the start of requestList and runs
    // it (command/FrameSending.cpp).
    void StartSteps(const char* steps);
};
