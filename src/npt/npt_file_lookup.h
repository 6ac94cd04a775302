// Finding a net price table file on a case-sensitive file system. The table's
// source and compiled names carry an upper-cased file name, which the file
// on disk may not have: the upper-case name is taken when such a file
// exists, else the one name in its folder that equals it ignoring case.
// With no such name, or two or more of them, the upper-case name stands.
// Files the table code creates always carry the upper-case name.
#ifndef ZENTROVA_NPT_NPT_FILE_LOOKUP_H_
#define ZENTROVA_NPT_NPT_FILE_LOOKUP_H_

#include <string>

namespace zentrova {

// The path to open for the table file `path` (folder kept as given).
std::string findTableFile(const std::string& path);

// Whether writing a compiled table to `compiled` would replace the source
// file `source` or give it a name that the source's lookup could find: the
// same name ignoring case, or the same file by another path.
bool sameTableFile(const std::string& source, const std::string& compiled);

}  // namespace zentrova

#endif  // ZENTROVA_NPT_NPT_FILE_LOOKUP_H_
