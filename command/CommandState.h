// State of the command-mode exchange: frame numbering, retransmission and the
// download in progress. GUI thread only.
#pragma once

#include <cstdint>
#include <vector>
#include <wx/string.h>

#include "serial/SerialState.h"

// Results shared by the answer readers.
constexpr int ANSWER_OTHER = -1;       // the text is not this kind of answer
constexpr int ANSWER_INCOMPLETE = -2;  // keep collecting bytes
constexpr int ANSWER_ABORT = -3;       // an error answer was reported; the step list ends
constexpr int ANSWER_BUSY = -4;        // busy answer handled; the frame will be sent again
constexpr int ANSWER_CANCELLED = -5;   // the user stopped it: the list goes on at its closing frame

// Step results of the photo and download answers (besides the ANSWER_ codes).
constexpr int ANSWER_WAIT = 0;          // not all of it yet: wait for more bytes
constexpr int ANSWER_PART_TAKEN = 1;    // a header or packet was taken, the next is requested
constexpr int ANSWER_DONE = 2;          // the answer is complete: the list goes on
constexpr int ANSWER_NOT_ACCEPTED = 3;  // not an answer that can be used: wait

// Steps put before a card operation's own while the camera may be in its
// settings interpreter: "+++" and its "OK", then "ATO" and its "OK".
constexpr const char* LEAVE_INTERPRETER_STEPS = "EeOo";

// The command mode's variables: frame numbering, retransmission and the
// download in progress. The names of the buffer's file live in ZmienneStatyczne.
struct CommandState {
    char sequenceChar = '1';                  // sequence character of the next frame, '1'..'7'
    char lastSequenceChar = 0;                // sequence character of the last frame built
    const uint8_t* lastFrameStart = nullptr;  // the frame last handed to TransmitBuffer (txBuffer)
    int32_t lastFrameLength = 0;              // its length in bytes
    int32_t frameExtraMs = 0;                 // extra deadline of the current frame, ms
    int32_t retriesLeft = 0;  // automatic retransmissions left for the current frame

    int32_t packetSize = 0;            // bytes per data packet, from the download header
    int32_t packetsLeft = 0;           // full packets still to receive
    int32_t lastPacketSize = 0;        // final short packet still to receive; 0 when none
    uint8_t awaitingHeader = 0;        // 1 while the next download answer must be the header
    uint8_t* writePosition = nullptr;  // where the next packet goes in pictureData
    char photoModeDigit = 0;           // '1'..'9', sent with the photo command
    // The RAW import choice the running photo or download asks for (0..3,
    // -1 none), given when it starts: a click in the tree meanwhile changes
    // the window's radio box, not the request.
    int rawImportChoice = -1;
    // The running download asks for the photo's new JPG as the camera's
    // reduced copy (" -MJ").
    bool photoMiniRequested = false;
    // Card path of the folder a running listing fills, or of the file or
    // folder a running delete removes; fixed when the operation starts, so
    // that a click elsewhere in the tree meanwhile changes nothing.
    wxString operationPath;
    int64_t transferStartMs = 0;       // engine clock (ms) when the running download's header came
    bool cancelRequested = false;      // the user stopped the running card operation

    // The picture buffer as it was before the running photo or download
    // began, put back when the user stops it.
    struct BufferBefore {
        std::vector<uint8_t> bytes;
        wxString fileName, folder;
        int8_t rawForm = -1;     // its bufferRawForm (-1: no RAW import)
        bool unsaved = false;  // it had come from the camera and was not saved
        bool held = false;     // a buffer was kept (there may have been none: bytes empty)
    } bufferBefore;

    // The answer being collected: each poll moves the new ring bytes here and
    // empties the ring, so that an answer of the ring's full size (a 1020-byte
    // packet with its 4 leading bytes) never wraps the ring's write position.
    uint8_t answerBytes[RX_RING_SIZE + 1] = {};
    int answerLength = 0;  // bytes collected in answerBytes

    // Back to the values the process starts with.
    void Reset() { *this = CommandState(); }
};
extern CommandState commandState;
