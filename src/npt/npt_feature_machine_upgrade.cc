/*
 * Stores a feature machine upgrade as its four codes on one line followed by its feature class
 * names, in the same order for read and write.
 */
#include "npt/npt_feature_machine_upgrade.h"

#include <istream>
#include <ostream>

#include "common/text.h"
#include "npt/npt_words.h"

namespace zentrova {

int NPTFeatureMachineUpgrade::read(std::istream& in) {
  std::string line;
  if (!readTextLine(in, line))
    return 0;
  // The limit of five, one more than needed, lets a surplus word show in the count and fail the
  // line.
  std::vector<std::string_view> words = splitWords(line, 5);
  if (words.size() != 4)
    return 0;
  featureInstalled = std::string(words[0]);
  featureProposed = std::string(words[1]);
  machineInstalled = std::string(words[2]);
  machineProposed = std::string(words[3]);
  return featureClasses.read(in);
}

void NPTFeatureMachineUpgrade::write(std::ostream& out) const {
  out << featureInstalled << ' ' << featureProposed << ' ' << machineInstalled << ' '
      << machineProposed << '\n';
  featureClasses.write(out);
}

}  // namespace zentrova
