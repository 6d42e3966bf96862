/*
 * Turns a Unix signal into an ordinary window close: the handler writes one byte into a socket
 * pair, and a notifier on the other end, run by the event loop, reads it and closes the window.
 * The pair must exist before the handlers are installed.
 */
#include "platform/termination.h"

#include <sys/socket.h>
#include <unistd.h>
#include <QPointer>
#include <QSocketNotifier>
#include <csignal>

namespace meron {

namespace {

int signalPipe[2] = {-1, -1};

// Only an async-signal-safe write here; the event loop does the rest.
void onSignal(int) {
  char byte = 1;
  ssize_t ignored = ::write(signalPipe[0], &byte, 1);
  (void)ignored;
}

}  // namespace

void CloseOnTerminationSignals(QWidget* window) {
  if (signalPipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, window);
  QPointer<QWidget> target = window;
  QObject::connect(notifier, &QSocketNotifier::activated, window, [target] {
    char byte;
    // Left unread, the byte would keep the notifier firing.
    ssize_t ignored = ::read(signalPipe[1], &byte, 1);
    (void)ignored;
    if (target) target->close();
  });
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int number : {SIGTERM, SIGINT, SIGHUP}) sigaction(number, &action, nullptr);
}

}  // namespace meron
