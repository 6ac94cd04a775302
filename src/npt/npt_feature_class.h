// One feature class of a net price table: its name, type (exchange or
// conversion), date window, geographic lists and the feature codes it covers,
// each optionally with a weight ("4711,3").
#ifndef ZENTROVA_NPT_NPT_FEATURE_CLASS_H_
#define ZENTROVA_NPT_NPT_FEATURE_CLASS_H_

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

#include "npt/npt_code_list.h"

namespace zentrova {

class NPTFeatureClass {
 public:
  // The flag becomes both the display status and the exchange flag.
  explicit NPTFeatureClass(std::string_view name = "", int flag = 1);

  // 1 when the Codes list has an entry beginning with the code (an empty
  // code has none), else 0. When a weight destination is given and the entry
  // holds ",", it receives the number after the first "," (leading blanks
  // skipped, reading stops at the first non-digit, no digits give 0); an
  // entry without "," leaves it untouched.
  int codeWeight(std::string_view code, int32_t* weight = nullptr) const;

  // Adds the code of a source code line to Codes; 1 when a code was added.
  // The code is the stripped text between the first "=" and the next "," or
  // ";". A conversion class adds it once. An exchange class needs its weight
  // (the stripped text between the next "=" and the ";" after it) and keeps
  // the first weight of a code listed twice.
  int addCodeStatement(std::string_view line);

  // Reads the five lines of a compiled class: "name DisplayStatus exchange
  // BeginDate EndDate" (at least five words; the flags whole decimal words,
  // each date the number its leading digits write, 0 without any), then the
  // Region, Country, Conditional and Codes lists. SameOwner is not stored.
  int read(std::istream& in);
  void write(std::ostream& out) const;

  std::string name;
  std::string sameOwner;  // "True", "False", "Both" or ""; compiler only
  int32_t displayStatus = 1;
  int32_t exchange = 1;   // 1 Type EXCHANGE, 0 CONVERSION
  int32_t beginDate = 0;  // YYYYMMDD, 0 no limit
  int32_t endDate = 0;    // YYYYMMDD, 0 no limit
  NPTCodeList region;
  NPTCodeList country;
  NPTCodeList conditional;
  NPTCodeList codes;
};

}  // namespace zentrova

#endif  // ZENTROVA_NPT_NPT_FEATURE_CLASS_H_
