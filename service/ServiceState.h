// Values of the service mode: the answer line being worked on and the camera
// settings read from its registers. GUI thread only.
#pragma once

#include <cstdint>

#include <wx/string.h>

constexpr int ANSWER_LINE_SIZE = 1024;
extern char answerLine[ANSWER_LINE_SIZE];  // last answer line, its CR replaced by NUL
extern uint8_t responseTerminator;         // byte that ends an answer line; 13 once a command was sent

extern int32_t aliasMaxLength;   // the camera's alias length limit minus one; 0 = not received

// Brightness (S400), contrast (S401) and colour (S402): range and level.
extern int32_t s400Min, s400Max, s400Value;
extern int32_t s401Min, s401Max, s401Value;
extern int32_t s402Min, s402Max, s402Value;

extern uint32_t s404Flags;  // photo flags: bit n-1 is flag n, n = 1..32

// The values an operation overwrites before the camera has accepted them, as
// they were before; a refused list puts them back.
struct ValuesBeforeWrite {
    wxString alias;         // aliasText before an alias change
    int32_t uartSpeed = 0;  // deviceUartSpeed before a speed change
    int32_t level = 0;      // the written register's level before a slider write
    uint32_t flags = 0;     // s404Flags before a flag write
};
extern ValuesBeforeWrite valuesBeforeWrite;
// The answer step whose command the camera refused last (0: none yet).
extern uint8_t refusedStep;

// Puts back the photo value whose write answer step `refusedStep` was refused.
void RestorePhotoValue(uint8_t refusedStep);
