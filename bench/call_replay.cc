/*
 * Walks the recording's flat list of 32-bit words twice: the constructor to size one output
 * buffer, run() to make the calls. A record is a header word, its numbers, then its text ids. The
 * header's low byte is the function, the next byte the count of numbers, the third the count of
 * texts. Both walks step by 1 plus the two counts, so they must agree on this layout. Arguments
 * come from the recording, and results go to scratch variables that are overwritten call after
 * call.
 */
#include "call_replay.h"

#include <algorithm>

#include "ivxl/ivxl.h"
#include "ivxl/ivxl_fill.h"
#include "sbeng/sbeng.h"
#include "sbeng/sbeng_fill.h"
#include "sbvxl/sbvxl.h"
#include "sbvxl/sbvxl_fill.h"

namespace zentrova::bench {
namespace {

using namespace callrec;

// The position of the buffer size among a function's numbers, -1 for none.
int sizePosition(uint32_t function) {
  // Must agree with run(): the position is the index of the number passed right after buf, as
  // kVxlFieldValue passes n[3]. A function that takes buf but falls to the default would not be
  // counted when the buffer is sized.
  switch (function) {
    case kSbGetSystemDescription:
    case kSbGetAppData:
    case kSbNextStringVal:
    case kSbGetAttrValueString:
    case kSbGetInstanceDescription:
    case kSbGetInstancePartNumber:
    case kSbvxlName:
    case kSbvxlField:
      return 1;
    case kSbGetLastError:
      // The one function here without a leading handle, so its size comes first.
      return 0;
    case kVxlFieldValue:
      return 3;
    case kVxlDescription:
    case kVxlFirstConversion:
    case kVxlNextConversion:
      return 2;
    default:
      return -1;
  }
}

}  // namespace

// Keeps a reference, so the recording must outlive the replay. The buffer is sized once, here;
// calls recorded later are not allowed for.
CallReplay::CallReplay(const Recording& recording) : recording_(recording) {
  // Starts at 1 so that buf points at a real char even if no recorded call takes a buffer.
  std::size_t largest = 1;
  const std::vector<uint32_t>& words = recording.words();
  for (std::size_t at = 0; at < words.size();) {
    const uint32_t header = words[at];
    const int size = sizePosition(header & 0xFF);
    if (size >= 0)
      largest = std::max<std::size_t>(largest, words[at + 1 + size]);
    // A header of 0x00010205 is function 5 with 2 numbers and 1 text, so the next record starts 1
    // + 2 + 1 = 4 words on.
    at += 1 + (header >> 8 & 0xFF) + (header >> 16 & 0xFF);
  }
  buffer_.resize(largest);
}

// The shifts are worked out anew on each run, since the replayed calls themselves move the handle
// counters on.
std::size_t CallReplay::run() {
  const uint32_t engineBase = recording_.handleBase[kEngine];
  const uint32_t listBase = recording_.handleBase[kProductList];
  const uint32_t indexBase = recording_.handleBase[kProductIndex];
  // With a base of 100 and a counter now at 250 the shift is 150: recorded handle 103, the third
  // given out after the base, becomes 253, the third this run will be given. This holds only while
  // the calls give out handles in the recorded order.
  const uint32_t engineShift = sbeng::lastHandle() - engineBase;
  const uint32_t listShift = sbvxl::lastHandle() - listBase;
  const uint32_t indexShift = ivxl::lastHandle() - indexBase;
  // Handles up to the base were there before the recorded calls and still name the same objects,
  // so they pass unchanged, as does 0. Each library counts its own handles, hence three separate
  // shifts.
  const auto e = [&](uint32_t h) { return h > engineBase ? h + engineShift : h; };
  const auto l = [&](uint32_t h) { return h > listBase ? h + listShift : h; };
  const auto x = [&](uint32_t h) { return h > indexBase ? h + indexShift : h; };

  const std::vector<uint32_t>& words = recording_.words();
  const std::vector<std::string>& texts = recording_.texts();
  char* buf = buffer_.data();
  uint32_t u = 0;
  int32_t i = 0, i2 = 0, i3 = 0, i4 = 0, i5 = 0, i6 = 0;
  float f = 0;
  std::size_t succeeded = 0;
  for (std::size_t at = 0; at < words.size();) {
    const uint32_t header = words[at];
    const uint32_t* n = &words[at + 1];
    const std::size_t numbers = header >> 8 & 0xFF;
    const uint32_t* textIds = n + numbers;
    // kNoText gives a null pointer, which keeps an argument that was null apart from an empty
    // text.
    const auto t = [&](std::size_t k) {
      return textIds[k] == Recording::kNoText ? nullptr : texts[textIds[k]].c_str();
    };
    // Moves on before the switch; n and textIds already point into this record, so the cases are
    // not affected.
    at += 1 + numbers + (header >> 16 & 0xFF);
    // Stays 0 when no case makes a call, so such a record does not count as a success.
    int32_t r = 0;
    switch (static_cast<Function>(header & 0xFF)) {
      case kSbGetSystemProductBase:
        r = sb_GetSystemProductBase(e(n[0]), &u);
        break;
      case kSbSaveSystem:
        r = sb_SaveSystem(e(n[0]), t(0), n[1]);
        break;
      case kSbGetSystemDescription:
        r = sb_GetSystemDescription(e(n[0]), buf, n[1]);
        break;
      case kSbGetAppData:
        r = sb_GetAppData(e(n[0]), t(0), buf, n[1]);
        break;
      case kSbGetClassID:
        r = sb_GetClassID(e(n[0]), t(0), &u);
        break;
      case kSbGetClassParent:
        r = sb_GetClassParent(e(n[0]), &u);
        break;
      case kSbGetClassInstances:
        r = sb_GetClassInstances(e(n[0]), e(n[1]), &u);
        break;
      case kSbGetInstanceClass:
        r = sb_GetInstanceClass(e(n[0]), &u);
        break;
      case kSbCount:
        r = sb_Count(e(n[0]), &u);
        break;
      case kSbNextInternal:
        r = sb_NextInternal(e(n[0]), &u);
        break;
      case kSbNextStringVal:
        r = sb_NextStringVal(e(n[0]), buf, n[1]);
        break;
      case kSbFreeIterator:
        r = sb_FreeIterator(e(n[0]));
        break;
      case kSbGetAttributeID:
        r = sb_GetAttributeID(e(n[0]), t(0), &u);
        break;
      case kSbGetInstanceAttrValue:
        r = sb_GetInstanceAttrValue(e(n[0]), e(n[1]), &u);
        break;
      case kSbGetAttrValueType:
        r = sb_GetAttrValueType(e(n[0]), &i);
        break;
      case kSbGetAttrValueBoolean:
        r = sb_GetAttrValueBoolean(e(n[0]), &i);
        break;
      case kSbGetAttrValueFloat:
        r = sb_GetAttrValueFloat(e(n[0]), &f);
        break;
      case kSbGetAttrValueInstance:
        r = sb_GetAttrValueInstance(e(n[0]), &u);
        break;
      case kSbGetAttrValueString:
        r = sb_GetAttrValueString(e(n[0]), buf, n[1]);
        break;
      case kSbGetAttrValueDate:
        r = sb_GetAttrValueDate(e(n[0]), &i, &i2, &i3, &i4, &i5, &i6);
        break;
      case kSbSetAttrValueDate:
        // The numbers are stored unsigned; the casts bring back negative values, 0xFFFFFFFF
        // becoming -1.
        r = sb_SetAttrValueDate(e(n[0]), static_cast<int32_t>(n[1]), static_cast<int32_t>(n[2]),
                                static_cast<int32_t>(n[3]), static_cast<int32_t>(n[4]),
                                static_cast<int32_t>(n[5]), static_cast<int32_t>(n[6]));
        break;
      case kSbGetAttrValueMultiString:
        r = sb_GetAttrValueMultiString(e(n[0]), &u);
        break;
      case kSbGetAttrValueMultiInstance:
        r = sb_GetAttrValueMultiInstance(e(n[0]), &u);
        break;
      case kSbFreeAttrValue:
        r = sb_FreeAttrValue(e(n[0]));
        break;
      case kSbEvaluateExpressionInContext:
        r = sb_EvaluateExpressionInContext(e(n[0]), t(0), e(n[1]), &u);
        break;
      case kSbGetInstanceDescription:
        r = sb_GetInstanceDescription(e(n[0]), buf, n[1]);
        break;
      case kSbGetInstancePartNumber:
        r = sb_GetInstancePartNumber(e(n[0]), buf, n[1]);
        break;
      case kSbGetLastError:
        r = sb_GetLastError(&i, buf, n[0]);
        break;
      case kSbvxlOpen:
        // Opened with an engine handle, so e() applies here; the sbvxl calls below take list
        // handles and need l().
        r = sbvxlOpen(e(n[0]), n[1], n[2], &u);
        break;
      case kSbvxlClose:
        r = sbvxlClose(l(n[0]));
        break;
      case kSbvxlProductWalk:
        r = sbvxlProductWalk(l(n[0]), &u);
        break;
      case kSbvxlCount:
        r = sbvxlCount(l(n[0]), &u);
        break;
      case kSbvxlNext:
        r = sbvxlNext(l(n[0]), &u);
        break;
      case kSbvxlSubEntries:
        r = sbvxlSubEntries(l(n[0]), &u);
        break;
      case kSbvxlCloseWalk:
        r = sbvxlCloseWalk(l(n[0]));
        break;
      case kSbvxlInstance:
        r = sbvxlInstance(l(n[0]), &u);
        break;
      case kSbvxlName:
        r = sbvxlName(l(n[0]), buf, n[1]);
        break;
      case kSbvxlField:
        r = sbvxlField(l(n[0]), t(0), buf, n[1]);
        break;
      case kSbvxlQuantity:
        r = sbvxlQuantity(l(n[0]), &i);
        break;
      case kVxlOpen:
        // Likewise takes an engine handle, while the other calls on the index shift their first
        // argument with x().
        r = vxlOpen(e(n[0]), &u);
        break;
      case kVxlClose:
        r = vxlClose(x(n[0]));
        break;
      case kVxlFindProduct:
        r = vxlFindProduct(x(n[0]), t(0), &u);
        break;
      case kVxlFindFeature:
        r = vxlFindFeature(x(n[0]), n[1], t(0), &u);
        break;
      case kVxlFieldId:
        r = vxlFieldId(x(n[0]), t(0), &u);
        break;
      case kVxlFieldValue:
        r = vxlFieldValue(x(n[0]), n[1], n[2], buf, n[3]);
        break;
      case kVxlDescription:
        r = vxlDescription(x(n[0]), n[1], buf, n[2]);
        break;
      case kVxlToday:
        // Handles of two libraries in one call, each moved by its own shift.
        r = vxlToday(x(n[0]), e(n[1]));
        break;
      case kVxlDates:
        r = vxlDates(x(n[0]), n[1], &i, &i2, &i3, &i4);
        break;
      case kVxlFirstConversion:
        r = vxlFirstConversion(x(n[0]), n[1], buf, n[2], &i, &i2, &i3, &i4);
        break;
      case kVxlNextConversion:
        r = vxlNextConversion(x(n[0]), n[1], buf, n[2], &i, &i2, &i3, &i4);
        break;
      case kSetRegionCountry:
        r = setRegionCountry(x(n[0]), t(0), t(1), t(2), n[1]);
        break;
      // Listed in place of a default, so that a compiler that warns of unhandled enumerators can
      // point out a function without a case.
      case kFunctionCount:
        break;
    }
    succeeded += r != 0 ? 1 : 0;
  }
  return succeeded;
}

}  // namespace zentrova::bench
