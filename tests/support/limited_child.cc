/*
 * Forks, sets the limits in the child alone so the test process keeps its own, and turns the wait
 * status into a ChildExit.
 */
#include "support/limited_child.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace zentrova::testing {

ChildExit runWithFileSizeLimit(rlim_t limit, unsigned seconds, const std::function<int()>& body) {
  ChildExit result;
  const pid_t child = fork();
  if (child < 0)
    return result;
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    if (seconds != 0)
      alarm(seconds);
    rlimit size{limit, limit};
    setrlimit(RLIMIT_FSIZE, &size);
    // Skips exit handlers and the flush of stdio buffers copied from the parent, whose contents
    // would otherwise be written twice.
    _exit(body());
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
    return result;
  result.exited = true;
  result.code = WEXITSTATUS(status);
  return result;
}

}  // namespace zentrova::testing
