#include "app/lib/StopSignal.h"

#include <csignal>
#include <initializer_list>

#include <signal.h>

namespace gobble {
namespace {

volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int signal) {
  stopSignal = signal;
}

}  // namespace

void InstallStopSignals() {
  struct sigaction action {};
  action.sa_handler = OnStopSignal;
  sigemptyset(&action.sa_mask);
  // Once handled, the signal's default comes back: a second one ends a game that hangs.
  action.sa_flags = SA_RESETHAND;
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int StopSignal() {
  return stopSignal;
}

bool StopRequested() {
  return stopSignal != 0;
}

void ClearStopSignal() {
  stopSignal = 0;
}

}  // namespace gobble
