// State of the command-mode exchange: frame numbering, retransmission and the
// download in progress. GUI thread only.
#pragma once

#include <cstdint>
#include <wx/treebase.h>

#include "serial/SerialState.h"

// Results shared by the answer readers.
constexpr int ANSWER_OTHER = -1;       // the text is not this kind of answer
constexpr int ANSWER_INCOMPLETE = -2;  // keep collecting bytes
constexpr int ANSWER_ABORT = -3;       // an error answer was reported; the step list ends
constexpr int ANSWER_BUSY = -4;        // busy answer handled; the frame will be sent again

// Step results of the photo and download answers (besides the ANSWER_ codes).
constexpr int ANSWER_WAIT = 0;          // not all of it yet: wait for more bytes
constexpr int ANSWER_PART_TAKEN = 1;    // a header or packet was taken, the next is requested
constexpr int ANSWER_DONE = 2;          // the answer is complete: the list goes on
constexpr int ANSWER_NOT_ACCEPTED = 3;  // not an answer that can be used: wait

extern char sequenceChar;              // sequence character of the next frame, '1'..'7'
extern char lastSequenceChar;          // sequence character of the last frame built
extern const uint8_t* lastFrameStart;  // the frame last handed to TransmitBuffer (txBuffer)
extern int32_t lastFrameLength;        // its length in bytes
extern int32_t frameExtraMs;           // extra deadline of the current frame, ms
extern int32_t retriesLeft;            // automatic retransmissions left for the current frame

extern int32_t packetSize;       // bytes per data packet, from the download header
extern int32_t packetsLeft;      // full packets still to receive
extern int32_t lastPacketSize;   // final short packet still to receive; 0 when none
extern uint8_t awaitingHeader;   // 1 while the next download answer must be the header
extern uint8_t* writePosition;   // where the next packet goes in pictureData
extern char photoModeDigit;      // '1'..'9', sent with the photo command
extern wxTreeItemId currentTreeItem;  // card-tree node the running operation works on

// The answer being collected: each poll moves the new ring bytes here and
// empties the ring, so that an answer of the ring's full size (a 1020-byte
// packet with its 4 leading bytes) never wraps the ring's write position.
extern uint8_t answerBytes[RX_RING_SIZE + 1];
extern int answerLength;  // bytes collected in answerBytes
