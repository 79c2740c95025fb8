// What the parts of the real backend need from each other.
#pragma once

#include <cstdint>
#include <string>

struct SDL_Window;

#include "report.h"

// The clock that the timer and the flips keep to, in ms.
int64_t NowMs();

// Handles every waiting window event: input, close requests, exposure.
void PumpEvents();

// Sleeps until the clock reaches the given time, in short slices with the
// events handled between them, so the window stays responsive while the
// game waits; the events are handled at least once.
void WaitUntil(int64_t ms);

// Makes the next AppTerminate report a close request: how a hard stop from
// outside (a signal, the loss of the display) ends the program the way the
// window's close button does, the record saved where play would save it.
// Safe to call from any thread, the display's error handlers included.
void RequestStop();

// Ends the event wait at once, from another thread: WaitUntil otherwise
// notices a stop request only at the end of its slice. Between SDL's start
// and its end, which LetOtherThreadsWakeEventWait marks, this goes through
// SDL's event queue; outside it there is no wait to end.
void WakeEventWait();
void LetOtherThreadsWakeEventWait(bool wake);

// Called first in main, before any thread starts: from then on SIGINT,
// SIGTERM and SIGHUP ask the program to stop by RequestStop, and a second
// one of the same kind ends it at once. One that the program was started
// ignoring stays ignored. Nothing where there are no such signals.
void CatchStopSignals();

// The loss of the window or of the display's connection asks the program to
// stop by RequestStop instead of ending it on the spot, as the window
// system's library would. CatchLostDisplay comes before the display opens,
// CatchLostConnection once the window is open. Nothing on other systems.
void CatchLostDisplay();
void CatchLostConnection(SDL_Window* window);

// True once the connection to the display has broken: the window can then
// only be left behind, since closing it would wait for the display forever.
bool DisplayConnectionLost();

// The video drivers that show the player a window, for SDL's video driver
// hint, and what to tell the player when none of them opens. Each system
// has its own.
const char* WindowDrivers();
std::string WhyNoWindow();

// Starts SDL's video, the window system's connection included: false when
// no driver starts. Each system has its own. Linux's changes the
// environment while it runs, so no other thread that reads the environment
// may run yet: of the program's own threads, only the stop signals' one.
bool StartVideo();

// Begins opening the sound device that SetAudioDriver chose, on a thread of
// its own, which reads the environment: called once the video has started.
void StartOpeningSound();

// Called once a pass: lets the sound output rest while nothing has played
// for a while, where resting saves work; the next sound wakes it.
void RestSoundWhileSilent();

// Stops the sound output; the program's end calls it before the window closes.
void CloseAudio();

// The desktop lost what the window showed (exposed, restored, resized):
// the next flip shows the whole picture, not only what changed.
void ShowWholePictureNext();

// Closes the window and leaves SDL.
void CloseWindow();

// Where the program's stderr reaches the player. Windows gives a program
// without a console none: there, what is written to it from the start of
// main is kept, and an end with a failed status shows it in a message box.
// Elsewhere stderr goes where the player's terminal or desktop sends it, and
// these do nothing.
void KeepErrorOutput();
void ShowErrorOutputOnFailure(int status);
