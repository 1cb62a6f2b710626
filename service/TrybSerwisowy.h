// Service mode: the AT request lists, their dispatcher, the answer reader and
// the photo-setting writes. Holds no data; create one on the stack for each call.
#pragma once

#include <cstdint>
#include <initializer_list>

class TrybSerwisowy {
public:
    virtual ~TrybSerwisowy() {}

    // Runs steps from requestCursor until one must wait; `answer` is the
    // NUL-terminated answer line (empty when a list is started).
    void AdvanceRequestList(const char* answer);
    // Queues `length` bytes of `text` as the next command and arms its deadline.
    void SendAtCommand(const char* text, int length);
    // Poll step: takes the first complete answer line out of the ring.
    void PollServiceAnswer();
    // No answer before the deadline: wait while bytes arrive, else ask and recover.
    void HandleServiceTimeout();
    // True when the line is an error answer; shows it when `report` is true.
    bool CheckErrorAnswer(const char* answer, bool report);

    // Photo register writes: `level` is the register's new level (the
    // window turns its slider's position into one with LevelFromSlider).
    void SetBrightness(int32_t level);
    void SetContrast(int32_t level);
    void SetColour(int32_t level);
    void SetPhotoFlag(int n, bool state);
    // All 32 flags at once (bit n-1 is flag n), read back afterwards.
    void SetPhotoFlags(uint32_t flags);

    // Writes `codes` (the end marker is added) from the start of requestList,
    // points the cursor at it and starts the dispatcher with an empty line.
    void StartRequestList(std::initializer_list<uint8_t> codes);
};
