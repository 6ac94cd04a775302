// Replays a recording of the calls a generation made to the stand-ins of the
// engine, the product list library and the product index (see
// call_recording.h): the same calls with the same arguments, in the same
// order, and nothing of ours between them. Handles the recorded run was
// given are moved by the distance each stand-in's handle counter has moved
// since, so a replay may run again and again on the same filled stand-ins.
#ifndef BENCH_CALL_REPLAY_H_
#define BENCH_CALL_REPLAY_H_

#include <cstdint>
#include <vector>

#include "call_recording/call_recording.h"

namespace zentrova::bench {

class CallReplay {
 public:
  explicit CallReplay(const callrec::Recording& recording);

  // Makes every recorded call once. Returns how many of them succeeded
  // (returned non-zero), which a benchmark can check against the first run.
  std::size_t run();

 private:
  const callrec::Recording& recording_;
  std::vector<char> buffer_;  // room for the largest buffer of any call
};

}  // namespace zentrova::bench

#endif  // BENCH_CALL_REPLAY_H_
