// Filling the language resource library (tests, scenario loader, host tool).
//
// kd7Load(name) answers, in this order: a library defined here under that
// name; 0 when the name is marked missing here; else the text file
// name + ".txt" in the language folder: the folder set here, else the one
// named by the environment variable ZENTROVA_LANGUAGE_DIR, else the folder of
// the kd7 shared library itself. A missing or unreadable file gives 0.
//
// File format: one text per line, "NUMBER<TAB>TEXT"; the two characters "\n"
// inside a text stand for a line end and "\\" for one backslash; lines that
// begin with "#" and empty lines are ignored; "\r\n" line ends are accepted.
// A file with a line of any other form gives 0 as well.
#ifndef PLATFORM_KD7_KD7_FILL_H_
#define PLATFORM_KD7_KD7_FILL_H_

#include <stdint.h>

#include <map>
#include <string>

#include "kd7/kd7.h"

namespace kd7 {

// Frees every loaded library, forgets defined libraries, missing marks and
// the folder, and zeroes the counters.
void reset();
// The language folder to search ("" = none set here).
void setLanguageDir(const std::string& folder);
// A library held in memory; later loads of that name use these texts.
void defineLibrary(const std::string& name, const std::map<uint32_t, std::string>& texts);
// Marks a library name missing (or not): its loads then give 0.
void setLibraryMissing(const std::string& name, bool missing);
// The file that kd7Load would read for the name.
std::string libraryFilePath(const std::string& name);
// Parses the file format above; false with a message naming the line when a
// line is not "NUMBER<TAB>TEXT".
bool parseTexts(const std::string& content, std::map<uint32_t, std::string>* texts,
                std::string* error);
// Libraries loaded and not freed yet; kd7Load calls since the last reset.
int32_t loadedCount();
int32_t loadCount();

}  // namespace kd7

#endif  // PLATFORM_KD7_KD7_FILL_H_
