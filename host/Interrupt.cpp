/*
 * Turns SIGINT, SIGTERM and SIGHUP into an exception thrown at a point the command chooses. The
 * handler only stores a signal number in a sig_atomic_t. Ordinary code reads that note later
 * through interruptSignal or checkInterrupt.
 */
#include "Interrupt.h"

#include <csignal>

namespace host {
namespace {

volatile std::sig_atomic_t noted = 0;

extern "C" void noteSignal(int signal) {
  // Only the first signal is kept, so a second Ctrl-C does not change which signal the message
  // reports.
  if (!noted) noted = signal;
}

}  // namespace

Interrupted::Interrupted(int signal, const std::string& where)
    : std::runtime_error("interrupted by " + signalName(signal) + (where.empty() ? "" : " ") +
                         where),
      signal(signal),
      where(where) {}

void catchInterrupts() {
  struct sigaction action {};
  action.sa_handler = &noteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
    // A signal ignored on entry stays ignored: nohup, or a shell's
    // background job, asks that it not end the run.
    struct sigaction before {};
    if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
}

int interruptSignal() { return noted; }

std::string signalName(int signal) {
  switch (signal) {
    case SIGINT: return "SIGINT";
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    default: return "signal " + std::to_string(signal);
  }
}

void checkInterrupt(const std::string& where) {
  if (int signal = noted) throw Interrupted(signal, where);
}

}  // namespace host
