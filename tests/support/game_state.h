// The game's own state for tests that run its routines in-process: the
// globals as the program starts with them, and the resident blocks as
// InitGame reserves and fills them.
#pragma once

// Every global the tests lean on back at its start value, and the block
// pointers cleared (a machine restart has just thrown the heap away).
void ResetGameState();

// The song buffer, font, pointer, marks, icon sheet and sprite banks,
// reserved and filled from the data set by InitGame's own routines
// (ReserveResidentBlocks alone, in shell/shell.h, only reserves them).
void LoadResidentBlocks();
