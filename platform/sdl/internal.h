// What the parts of the real backend need from each other.
#pragma once

#include <cstdint>

#include "report.h"

// The clock that the timer and the flips keep to, in ms.
int64_t NowMs();

// Handles every waiting window event: input, close requests, exposure.
void PumpEvents();

// Sleeps until the clock reaches the given time, in short slices with the
// events handled between them, so the window stays responsive while the
// game waits; the events are handled at least once.
void WaitUntil(int64_t ms);

// Stops the sound output; the program's end calls it before the window closes.
void CloseAudio();

// The desktop lost what the window showed (exposed, restored, resized):
// the next flip shows the whole picture, not only what changed.
void ShowWholePictureNext();

// Closes the window and leaves SDL.
void CloseWindow();
