/*
 * Stores a machine upgrade as its two codes and display status on one line followed by its feature
 * class names, in the same order for read and write.
 */
#include "npt/npt_machine_upgrade.h"

#include <istream>
#include <ostream>

#include "common/text.h"
#include "npt/npt_words.h"

namespace zentrova {

int NPTMachineUpgrade::read(std::istream& in) {
  std::string line;
  if (!readTextLine(in, line))
    return 0;
  std::vector<std::string_view> words = splitWords(line, 4);
  if (words.size() != 3)
    return 0;
  std::optional<int32_t> status = wordToInt32(words[2]);
  if (!status)
    return 0;
  // Assigned only after the status has parsed, so a refused first line changes no field.
  installed = std::string(words[0]);
  proposed = std::string(words[1]);
  displayStatus = *status;
  return featureClasses.read(in);
}

void NPTMachineUpgrade::write(std::ostream& out) const {
  out << installed << ' ' << proposed << ' ' << displayStatus << '\n';
  featureClasses.write(out);
}

}  // namespace zentrova
