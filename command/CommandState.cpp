/*
 * Defines the one shared exchange state, starting with the values Reset() restores.
 */
#include "command/CommandState.h"

CommandState commandState;
