// SIGINT, SIGTERM and SIGHUP end a command cleanly.  The handler only notes
// the signal; the command looks at the note between frames (and the dialog
// window while it waits for the user) and throws Interrupted, so that the
// way out is the way of any failure: temporaries removed, outputs of the
// run taken back, nothing written under a final name after the signal.
#pragma once

#include <stdexcept>
#include <string>

namespace host {

// Thrown where a command notices a signal.  Not a HostError: the places
// that carry on past a failed part (a gallery card without its preview)
// must not carry on past this.
struct Interrupted : std::runtime_error {
  Interrupted(int signal, const std::string& where);
  int signal;
  std::string where;  // "at frame 3 of 25", and what was taken back
};

// Installs the handlers, but for a signal ignored on entry (nohup), which
// stays ignored.  No SA_RESTART: a read or write that blocks, on a pipe
// say, returns early and fails, and the failure is then told as the
// interruption it is.
void catchInterrupts();
// The signal noted, or 0.
int interruptSignal();
// "SIGINT"
std::string signalName(int signal);
// Throws Interrupted saying `where` ("at frame 3 of 25") once a signal came.
void checkInterrupt(const std::string& where = "");

}  // namespace host
