// InputReplay.h — scripted input for the program-path tests. When the environment names a
// file in VKR2_INPUT_REPLAY, each frame's events are taken from it and pushed into SDL's
// event queue, where the event pump meets them as it meets a user's input. One event a line
// ('#' starts a comment), frames counted from 1 as the program draws them. Lines appended
// while the program runs are taken on the next frame; a frame written "+n" counts from the
// frame its line is taken on, so a test can act on what it has seen the program show:
//   <frame> move <x> <y>                     the pointer to (x, y) of the main window
//   <frame> left|right|middle down|up <x> <y> a mouse button at (x, y)
//   <frame> key <virtual key> down|up        a key: a letter or digit, or the code in decimal
//   <frame> note <text>                      "Input replay: <text>" on the log, so that a test
//                                            knows the lines before it have been played
// A line that cannot be read is reported once on the log and skipped.
#pragma once
#include "platform/WinTypes.h"

// The events due by frame nFrame, in the file's order. Does nothing without the variable.
// Main thread.
void ReplayInputForFrame(DWORD nFrame);
