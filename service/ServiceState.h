// Values of the service mode: the answer line being worked on and the camera
// settings read from its registers. GUI thread only.
#pragma once

#include <cstdint>
#include <ctime>

#include <wx/string.h>

constexpr int ANSWER_LINE_SIZE = 1024;

// The values an operation overwrites before the camera has accepted them, as
// they were before; a refused list puts them back.
struct ValuesBeforeWrite {
    wxString alias;         // aliasText before an alias change
    int32_t uartSpeed = 0;  // deviceUartSpeed before a speed change
    int32_t level = 0;      // the written register's level before a slider write
    uint32_t flags = 0;     // s404Flags before a flag write
};

// The service mode's variables. The texts read from the camera live in
// ZmienneStatyczne.
struct ServiceState {
    char answerLine[ANSWER_LINE_SIZE] = {};  // last answer line, its CR replaced by NUL
    uint8_t responseTerminator = 0;  // byte that ends an answer line; 13 once a command was sent

    int32_t aliasMaxLength = 0;  // the camera's alias length limit minus one; 0 = not received

    // Brightness (S400), contrast (S401) and colour (S402): range and level.
    int32_t s400Min = 0, s400Max = 0, s400Value = 0;
    int32_t s401Min = 0, s401Max = 0, s401Value = 0;
    int32_t s402Min = 0, s402Max = 0, s402Value = 0;

    uint32_t s404Flags = 0;  // photo flags: bit n-1 is flag n, n = 1..32

    // The clock write's date and time: this computer's at the moment of each
    // write, or with clockGiven the value a SetRtc asked for.
    bool clockGiven = false;
    std::tm clockToWrite{};

    ValuesBeforeWrite valuesBeforeWrite;
    uint8_t refusedStep = 0;  // the answer step whose command the camera refused last (0: none yet)

    // Back to the values the process starts with.
    void Reset() { *this = ServiceState(); }
};
extern ServiceState serviceState;
