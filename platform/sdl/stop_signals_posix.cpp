// Stop signals where there are any: SIGINT, SIGTERM and SIGHUP are held back
// in every thread from the start of main and taken by one thread of their
// own in sigwait. No handler runs, so none can interrupt whichever thread
// the kernel picks (an SDL thread, OpenAL's mixer) in the middle of its work.
#include <pthread.h>
#include <signal.h>

#include "internal.h"

namespace {

// The signal mask the program started with. The stop signals are held
// back in this program alone: a child, such as the desktop's opener of a
// document, starts with this mask again, else those signals could not stop it.
sigset_t gStartMask;
sigset_t gHeld;  // the stop signals that this program takes itself

void GiveChildTheStartMask() { pthread_sigmask(SIG_SETMASK, &gStartMask, nullptr); }

void* TakeStopSignals(void*) {
  sigset_t waited = gHeld;
  for (;;) {
    int signal = 0;
    if (sigwait(&waited, &signal) != 0) continue;
    RequestStop();
    WakeEventWait();
    // The next signal of this kind finds this thread open to it, and its
    // default action ends the program at once: a player who presses Ctrl+C
    // again does not wait for the game any longer.
    sigset_t taken;
    sigemptyset(&taken);
    sigaddset(&taken, signal);
    sigdelset(&waited, signal);
    pthread_sigmask(SIG_UNBLOCK, &taken, nullptr);
  }
}

}  // namespace

void CatchStopSignals() {
  sigemptyset(&gHeld);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    // One ignored at the start stays ignored: a game started under nohup
    // outlives its terminal, and one started in the background of a script
    // is not stopped by the Ctrl+C meant for the script.
    struct sigaction action {};
    if (sigaction(signal, nullptr, &action) == 0 && action.sa_handler != SIG_IGN) {
      sigaddset(&gHeld, signal);
    }
  }
  pthread_sigmask(SIG_BLOCK, &gHeld, &gStartMask);
  // fork, which SDL starts the opener of a document with, runs this in the
  // child; a process started without fork would keep the mask.
  pthread_atfork(nullptr, nullptr, GiveChildTheStartMask);
  pthread_t taker;
  if (pthread_create(&taker, nullptr, TakeStopSignals, nullptr) == 0) {
    pthread_detach(taker);
  } else {
    // Without the thread, the signals' default action is better than none.
    pthread_sigmask(SIG_SETMASK, &gStartMask, nullptr);
  }
}
