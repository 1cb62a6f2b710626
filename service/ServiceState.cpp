#include "service/ServiceState.h"

char answerLine[ANSWER_LINE_SIZE];
uint8_t responseTerminator = 0;
int32_t aliasMaxLength = 0;
int32_t s400Min = 0, s400Max = 0, s400Value = 0;
int32_t s401Min = 0, s401Max = 0, s401Value = 0;
int32_t s402Min = 0, s402Max = 0, s402Value = 0;
uint32_t s404Flags = 0;
ValuesBeforeWrite valuesBeforeWrite;
uint8_t refusedStep = 0;
