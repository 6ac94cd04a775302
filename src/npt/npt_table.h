// A loaded net price table: the file description, the feature classes, the
// machine upgrades and the feature machine upgrades, with the lookups the
// exchange and conversion processing queries them by.
//
// Lookups walk the records in file order and the first match wins; they
// compare exactly and case-sensitively and give "*" no special meaning, so a
// wildcard code is found only by a key with the same tail. Pointers they
// return stay valid until the next load, freeTables or the table's end.
#ifndef ZENTROVA_NPT_NPT_TABLE_H_
#define ZENTROVA_NPT_NPT_TABLE_H_

#include <cstdint>
#include <initializer_list>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "npt/npt_feature_class.h"
#include "npt/npt_feature_machine_upgrade.h"
#include "npt/npt_file_base.h"
#include "npt/npt_machine_upgrade.h"

namespace zentrova {

class NPT_Syntax;

class NPTable : public NPTFileBase {
 public:
  NPTable() = default;
  ~NPTable() override = default;

  // Loads the compiled table: the name is the table's path (its extension is
  // replaced by ".NPC"), the compiled name an explicit compiled file name or
  // empty. With the compile option the source table is checked and compiled
  // first when the compiled file is missing, older than the source or not a
  // current compiled file. 1 loaded; 0 failed, with the reason in errorText.
  // Each call starts by dropping the tables of the previous one.
  int fLoad(std::string_view name, std::string_view compiledName = {}, int compile = 0);
  // Drops the tables, then checks the header and reads the description and
  // the record sections from the stream. 1 loaded, 0 failed (errorText).
  int loadCompiled(std::istream& in);

  // Reads the header line: 1 when its first word is "#_#" and its length
  // word is 0 or the length of the stream; failures are traced. The stream
  // is left at the start of the second line.
  static int checkCompiledHeader(std::istream& in);
  // 1 when the file opens and has a current header.
  static int isCompiledFileCurrent(const std::string& path);

  // The readers of the sections, each from the current stream position.
  int readFileDescription(std::istream& in);
  int readFeatureClasses(std::istream& in);
  int readMachineUpgrades(std::istream& in);
  int readFeatureMachineUpgrades(std::istream& in);

  // Checks a source table read from the stream with `syntax` and compiles it
  // into this table, writing no file (compiledFileText gives what would be
  // written). 1 when it compiled without errors.
  int compileStream(std::istream& source, NPT_Syntax& syntax);
  // The number of section headers of each keyword in the source, counted in
  // one pass; rewinds.
  std::vector<uint32_t> countSections(std::initializer_list<std::string_view> keywords);
  // The compile steps over the open source; findings go through `syntax`.
  int loadFileDescriptionFromSource(NPT_Syntax& syntax);
  int compileFeatureClasses(NPT_Syntax& syntax);
  int compileMachineUpgrades(NPT_Syntax& syntax);
  int compileFeatureMachineUpgrades(NPT_Syntax& syntax);
  // Writes the compiled file, replacing the file only once it is complete.
  int writeCompiledFile(const std::string& path);
  // The compiled file of the tables, its header stamped with its length.
  std::string compiledFileText() const;

  // The first feature class of that name, or null.
  const NPTFeatureClass* findFeatureClass(std::string_view name) const;
  // The first machine upgrade with these installed and proposed codes, or null.
  const NPTMachineUpgrade* findMachineUpgrade(std::string_view installed,
                                              std::string_view proposed) const;
  // The first feature machine upgrade with these feature codes, or null; its
  // machine codes are not compared (see machinesMatch).
  const NPTFeatureMachineUpgrade* findFeatureMachineUpgrade(std::string_view installed,
                                                            std::string_view proposed) const;

  uint32_t featureClassCount() const { return static_cast<uint32_t>(featureClasses.size()); }
  uint32_t machineUpgradeCount() const { return static_cast<uint32_t>(machineUpgrades.size()); }
  uint32_t featureMachineUpgradeCount() const {
    return static_cast<uint32_t>(featureMachineUpgrades.size());
  }

  // Drops every record and empties the error text and the description.
  void freeTables();

  // The compile decision for the named files (setFileNames): the compiled
  // file is missing, older than the source or not current.
  bool compiledFileNeedsCompile() const;

  std::string modelName;
  std::string modelLevel;
  std::string errorText;  // why the last load failed
  std::string createDate;
  std::vector<NPTFeatureClass> featureClasses;
  std::vector<NPTFeatureMachineUpgrade> featureMachineUpgrades;
  std::vector<NPTMachineUpgrade> machineUpgrades;

 private:
  // Checks and compiles the source table and writes the compiled file.
  int compileSource();
  // The compile steps after a passed check, over the attached source.
  int compileCheckedSource(NPT_Syntax& syntax);
};

}  // namespace zentrova

#endif  // ZENTROVA_NPT_NPT_TABLE_H_
