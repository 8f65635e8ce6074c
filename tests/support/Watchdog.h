#pragma once
// For tests of code that must never block (opening a named pipe waits for a reader forever): if
// the scope is still running after `seconds`, the test program stops with a message, so a
// regression fails the test instead of hanging the suite.

#include <signal.h>
#include <unistd.h>

namespace pp::test {

class Watchdog {
  public:
    explicit Watchdog(unsigned seconds) {
        struct sigaction action {};
        action.sa_handler = [](int) {
            static const char message[] = "\nwatchdog: the test blocked and was stopped\n";
            (void)!::write(STDERR_FILENO, message, sizeof message - 1);
            ::_exit(1);
        };
        sigemptyset(&action.sa_mask);
        ::sigaction(SIGALRM, &action, &saved_);
        ::alarm(seconds);
    }
    ~Watchdog() {
        ::alarm(0);
        ::sigaction(SIGALRM, &saved_, nullptr);
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

  private:
    struct sigaction saved_ {};
};

}  // namespace pp::test
