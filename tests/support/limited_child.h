// Runs a piece of a test in a child process whose files may not grow beyond a
// size, the way a full disk behaves: SIGXFSZ is ignored, so a write beyond the
// limit fails with EFBIG. A time limit ends a child that hangs (SIGALRM).
#ifndef SUPPORT_LIMITED_CHILD_H_
#define SUPPORT_LIMITED_CHILD_H_

#include <sys/resource.h>

#include <functional>

namespace zentrova::testing {

struct ChildExit {
  bool exited = false;  // false: not started, or ended by a signal
  int code = -1;        // the exit code when it exited
};

// Runs `body` in a child with the file-size limit and, unless `seconds` is 0,
// the time limit; the child exits with what `body` gives.
ChildExit runWithFileSizeLimit(rlim_t limit, unsigned seconds, const std::function<int()>& body);

}  // namespace zentrova::testing

#endif  // SUPPORT_LIMITED_CHILD_H_
