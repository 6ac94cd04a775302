/*
 * Serves numbered texts from libraries that are either defined in memory or read from text files.
 * kd7Load finds a library by name, parses it if it comes from a file, and keeps a copy under a new
 * handle; kd7Text reads from that copy until kd7Free drops it. The folder and the defined or
 * missing libraries therefore matter only at the time of the load.
 */
#include "kd7/kd7.h"

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "kd7/kd7_fill.h"

namespace kd7 {
namespace {

using Texts = std::map<uint32_t, std::string>;

struct State {
  std::string languageDir;
  std::map<std::string, Texts> defined;
  std::set<std::string> missing;
  std::map<uint32_t, Texts> loaded;  // handle -> texts
  uint32_t lastHandle = 0;
  int32_t loads = 0;
};

State& state() {
  static State s;
  return s;
}

// The folder this shared library was loaded from, "" when unknown.
std::string ownFolder() {
  // Asking for the address of kd7Load, a function of this library, makes dladdr name the file that
  // holds this code.
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(&kd7Load), &info) == 0 || info.dli_fname == nullptr)
    return "";
  std::string path = info.dli_fname;
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

// A folder set by setLanguageDir wins over the environment variable, and that over the library's
// own folder. Nothing is cached, so a change counts from the next file load.
std::string languageFolder() {
  if (!state().languageDir.empty())
    return state().languageDir;
  const char* fromEnvironment = std::getenv("ZENTROVA_LANGUAGE_DIR");
  if (fromEnvironment != nullptr && *fromEnvironment != '\0')
    return fromEnvironment;
  return ownFolder();
}

std::string unescape(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
      out += text[i + 1] == 'n' ? '\n' : '\\';
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

bool parseNumber(const std::string& digits, uint32_t* number) {
  // Nine digits reach at most 999999999, which fits in 32 bits, so the sum below cannot overflow.
  if (digits.empty() || digits.size() > 9)
    return false;
  uint32_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9')
      return false;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  *number = value;
  return true;
}

// Stores a copy, so redefining the library later leaves loaded handles unchanged.
uint32_t store(const Texts& texts) {
  State& s = state();
  do {
    ++s.lastHandle;
  } while (s.lastHandle == 0 || s.loaded.count(s.lastHandle) != 0);
  s.loaded[s.lastHandle] = texts;
  return s.lastHandle;
}

}  // namespace

void reset() {
  state() = State{};
}

void setLanguageDir(const std::string& folder) {
  state().languageDir = folder;
}

void defineLibrary(const std::string& name, const std::map<uint32_t, std::string>& texts) {
  state().defined[name] = texts;
}

void setLibraryMissing(const std::string& name, bool missing) {
  if (missing)
    state().missing.insert(name);
  else
    state().missing.erase(name);
}

std::string libraryFilePath(const std::string& name) {
  std::string folder = languageFolder();
  if (!folder.empty() && folder.back() != '/')
    folder += '/';
  return folder + name + ".txt";
}

bool parseTexts(const std::string& content, std::map<uint32_t, std::string>* texts,
                std::string* error) {
  // Parsing goes into a local map, so a bad line leaves the caller's texts untouched.
  Texts parsed;
  std::istringstream in(content);
  std::string line;
  int lineNumber = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r')
      line.pop_back();
    if (line.empty() || line[0] == '#')
      continue;
    size_t tab = line.find('\t');
    uint32_t number = 0;
    if (tab == std::string::npos || !parseNumber(line.substr(0, tab), &number)) {
      if (error != nullptr)
        *error = "line " + std::to_string(lineNumber) + ": not NUMBER<TAB>TEXT";
      return false;
    }
    // The line is split at its first tab, so the text may contain further tabs. A repeated number
    // keeps its last text.
    parsed[number] = unescape(line.substr(tab + 1));
  }
  if (texts != nullptr)
    *texts = std::move(parsed);
  return true;
}

int32_t loadedCount() {
  return static_cast<int32_t>(state().loaded.size());
}
int32_t loadCount() {
  return state().loads;
}

}  // namespace kd7

extern "C" {

uint32_t kd7Load(const char* libraryName) {
  using namespace kd7;
  ++state().loads;
  if (libraryName == nullptr || *libraryName == '\0')
    return 0;
  std::string name = libraryName;
  // A defined library is looked for first, so it loads even when its name is also marked missing;
  // the mark only keeps the file from being read.
  auto defined = state().defined.find(name);
  if (defined != state().defined.end())
    return store(defined->second);
  if (state().missing.count(name) != 0)
    return 0;
  std::ifstream file(libraryFilePath(name), std::ios::binary);
  if (!file)
    return 0;
  std::ostringstream content;
  content << file.rdbuf();
  if (file.bad())
    return 0;
  Texts texts;
  if (!parseTexts(content.str(), &texts, nullptr))
    return 0;
  return store(texts);
}

int32_t kd7Text(uint32_t library, uint32_t number, char* buffer, uint32_t size) {
  using namespace kd7;
  if (buffer != nullptr && size > 0)
    buffer[0] = '\0';
  auto lib = state().loaded.find(library);
  if (lib == state().loaded.end())
    return 0;
  auto text = lib->second.find(number);
  if (text == lib->second.end())
    return 0;
  const std::string& value = text->second;
  if (buffer != nullptr && size > 0) {
    size_t length = value.size() < size - 1 ? value.size() : size - 1;
    std::memcpy(buffer, value.data(), length);
    buffer[length] = '\0';
  }
  // The full length is returned even when the text was cut: 12 characters with size 10 write 9 and
  // return 12, so a result of size or more means a cut text. A null buffer just measures. An
  // unknown number and an empty text both give 0.
  return static_cast<int32_t>(value.size());
}

void kd7Free(uint32_t library) {
  kd7::state().loaded.erase(library);
}

}  // extern "C"
