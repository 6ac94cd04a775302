// Builds a whole scenario (product base, systems, product lists, product
// index, base changes, model and report folder files, options) from fuzz
// input bytes, structurally: the bytes choose a starting model and then a
// series of edits, each drawn from what the sample models hold (class,
// attribute, expression, entry and field names) or made up, so that nearly
// every input gives a model a host could hand the generator, and odd values
// are common: empty and very long texts, negative, zero and huge numbers,
// values of the wrong type, missing values, references back up the product
// list or to the other system, odd quantities and dates.
//
// Every scenario built keeps the promises of a parsed one (declared classes
// and attributes, known instances, plain file names, no NUL characters), so
// that the loader fills it into the stand-ins without further checks.
#ifndef ZENTROVA_FUZZ_MODEL_BUILDER_H_
#define ZENTROVA_FUZZ_MODEL_BUILDER_H_

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cfloat>
#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "scenario/scenario.h"

namespace fuzzcheck {

namespace sc = zentrova::scenario;

// Names and texts the edits draw from, gathered once from the sample models.
struct ModelVocabulary {
  // The names are unique, and the type kept is that of the first sample declaring the name; a
  // later sample that gives it another type changes nothing here.
  std::vector<std::pair<std::string, sc::ValueType>> attributes;
  std::vector<std::string> classes;
  std::vector<std::string> expressions;
  std::vector<std::string> entryNames;
  std::vector<std::string> fieldNames;
  std::vector<std::string> texts;  // values and field texts met in the samples
  // Kept whole and without a check for duplicates; addNetPriceTable() takes one of these as the
  // base it changes.
  std::vector<sc::FileSpec> modelFiles;
  // Duplicates stay in, so a line that is frequent in the samples is also drawn more often.
  std::vector<std::string> rpoLines;

  // Adds to what is already held, so it can be called for one sample after another. The set is
  // first filled from the attributes of earlier calls, which keeps names unique across samples.
  void gather(const sc::Scenario& s) {
    std::set<std::string> seenAttributes;
    for (const auto& [name, type] : attributes)
      seenAttributes.insert(name);
    for (const sc::AttributeSpec& a : s.productBase.attributes)
      if (seenAttributes.insert(a.name).second)
        attributes.emplace_back(a.name, a.type);
    for (const sc::ClassSpec& c : s.productBase.classes)
      add(classes, c.name);
    // An absent system becomes a null pointer here and is skipped, so a sample with one system or
    // none goes through the same loop.
    for (const sc::SystemSpec* system :
         {s.proposed ? &*s.proposed : nullptr, s.installed ? &*s.installed : nullptr}) {
      if (system == nullptr)
        continue;
      for (const sc::InstanceSpec& instance : system->instances) {
        for (const sc::NamedValue& e : instance.expressions)
          add(expressions, e.name);
        for (const sc::NamedValue& v : instance.values)
          if (v.value && v.value->type == sc::ValueType::String)
            add(texts, v.value->text);
      }
      gatherEntries(system->productList);
    }
    for (const sc::FileSpec& file : s.modelFiles)
      modelFiles.push_back(file);
    for (const sc::FileSpec& file : s.reportFiles) {
      // Splits at '\n', leaving a '\r' on the end of its line. "a\n\nb\n" gives "a", "" and "b":
      // the last line end makes no further empty line, because start then equals the size and the
      // loop stops.
      std::size_t start = 0;
      while (start < file.content.size()) {
        std::size_t end = file.content.find('\n', start);
        if (end == std::string::npos)
          end = file.content.size();
        rpoLines.push_back(file.content.substr(start, end - start));
        start = end + 1;
      }
    }
  }

 private:
  // Keeps the order in which texts were met, so an index drawn from the input means the same text
  // as long as the samples are gathered in the same order. The search is linear, which is
  // acceptable for work done once.
  static void add(std::vector<std::string>& list, const std::string& text) {
    if (std::find(list.begin(), list.end(), text) == list.end())
      list.push_back(text);
  }

  // Goes down through the sub-entries, so names and field texts of nested entries are drawn as
  // readily as those at the top.
  void gatherEntries(const std::vector<sc::EntrySpec>& entries) {
    for (const sc::EntrySpec& entry : entries) {
      add(entryNames, entry.name);
      for (const auto& [name, text] : entry.fields) {
        add(fieldNames, name);
        add(texts, text);
      }
      gatherEntries(entry.subEntries);
    }
  }
};

// Turns a stream of drawn numbers and strings into edits of one scenario. build() stores the
// scenario in s_ and the private methods work on it through that pointer. Most return early when
// what they would edit is missing, so an input can hold edits that do nothing. What a draw means
// depends on the draws before it, so adding, removing or reordering draws changes the scenario
// that an existing input produces.
class ModelBuilder {
 public:
  // The most edits one input makes, and the bounds that keep a model small
  // enough for a thousand generations a second.
  static constexpr int kMaxEdits = 48;
  // Holds for each system by itself and is tested in addInstance() alone, so a starting model that
  // is already larger keeps its instances and just gets no more.
  static constexpr std::size_t kMaxInstances = 160;
  // Counts the entries of one system at all depths, not just those at the top of its product list.
  static constexpr std::size_t kMaxEntries = 160;
  // The upper length of the one-character texts that fieldText() makes.
  static constexpr std::size_t kMaxLongText = 4096;

  // Both arguments are kept as references and must outlive the builder.
  ModelBuilder(FuzzedDataProvider& in, const ModelVocabulary& words) : in_(in), words_(words) {}

  // Edits `s` (a copy of a sample model, or an empty one) by the input.
  void build(sc::Scenario& s) {
    // The order matters: the systems are settled first so that edits land on those that remain,
    // and the options come before the edits because addRpoFile() and addBaseChange() read the
    // report name.
    s_ = &s;
    chooseSystems();
    chooseOptions();
    // The loop also stops when the input runs out. From then on a draw in a range gives its lower
    // bound, so further rounds would just repeat edit 0 with the first choice everywhere.
    const int edits = in_.ConsumeIntegralInRange<int>(0, kMaxEdits);
    for (int i = 0; i < edits && in_.remaining_bytes() > 0; ++i)
      edit();
    // Has to come last: chooseSystems() may have removed the system that some references point
    // into, and after this call nothing adds a value.
    dropDanglingReferences();
  }

 private:
  // --- Systems and options -------------------------------------------------

  void chooseSystems() {
    // 0 and 5 to 7 leave the systems as they are, which is half of the draws and also what an
    // empty input gives. Cases 1 and 2 can leave no system at all if the model had just the one
    // removed, so the edits must cope with a null system.
    switch (in_.ConsumeIntegralInRange<int>(0, 7)) {
      case 1:
        s_->installed.reset();
        break;
      case 2:
        s_->proposed.reset();
        break;
      // The prefix keeps the ids of the two systems apart, since dropDanglingReferences() looks
      // ids up in one array for both. With both systems present, or neither, this case does
      // nothing.
      case 3:  // both, the missing side made from the other
        if (!s_->installed && s_->proposed)
          s_->installed = copySystem(*s_->proposed, "i-");
        else if (!s_->proposed && s_->installed)
          s_->proposed = copySystem(*s_->installed, "p-");
        break;
      case 4:  // a system without a product list
        if (sc::SystemSpec* system = anySystem()) {
          // The flag and the list change together; a later addEntry() sets the flag again when it
          // puts an entry in.
          system->hasProductList = false;
          system->productList.clear();
        }
        break;
      default:
        break;
    }
  }

  // References of a system left alone (an upgrade's proposed instances
  // name their installed counterparts) lose their targets.
  void dropDanglingReferences() {
    // The ids as views in one sorted array: this runs for every input.
    std::vector<std::string_view> ids;
    // Ids of both systems go into the same array, so a reference from one system to an instance of
    // the other counts as known.
    for (sc::SystemSpec* system : systems())
      for (const sc::InstanceSpec& instance : system->instances)
        ids.push_back(instance.id);
    std::sort(ids.begin(), ids.end());
    // Binary search needs the array sorted, so this must stay after the sort.
    struct Known {
      const std::vector<std::string_view>& ids;
      std::size_t count(std::string_view id) const {
        return std::binary_search(ids.begin(), ids.end(), id) ? 1 : 0;
      }
    } known{ids};
    // This pass changes values and leaves the ids and the instance lists alone, so the views
    // collected above stay valid throughout.
    for (sc::SystemSpec* system : systems())
      for (sc::InstanceSpec& instance : system->instances)
        for (auto* list : {&instance.values, &instance.expressions})
          for (sc::NamedValue& named : *list) {
            if (!named.value)
              continue;
            // A lone reference to an unknown id loses its value but keeps its name in the list. A
            // list of references just drops the unknown ids: {"a", "b"} with "b" unknown becomes
            // {"a"}, and a list may end up empty yet still present.
            sc::Value& value = *named.value;
            if (value.type == sc::ValueType::Instance && known.count(value.text) == 0)
              named.value.reset();
            else if (value.type == sc::ValueType::MultiInstance)
              value.texts.erase(
                  std::remove_if(value.texts.begin(), value.texts.end(),
                                 [&](const std::string& id) { return known.count(id) == 0; }),
                  value.texts.end());
          }
  }

  // The pointers lead into the scenario's optional systems and hold until one of these is reset or
  // assigned, so they are fetched anew for each pass.
  std::vector<sc::SystemSpec*> systems() {
    std::vector<sc::SystemSpec*> all;
    if (s_->proposed)
      all.push_back(&*s_->proposed);
    if (s_->installed)
      all.push_back(&*s_->installed);
    return all;
  }

  // A copy of a system whose instance ids carry a prefix; references to its
  // own instances follow the new ids.
  sc::SystemSpec copySystem(const sc::SystemSpec& from, const std::string& prefix) {
    // Taken from the source before the copy is changed, so that each test is against the old ids.
    // A reference to an id outside this system is not in the set and stays as it is.
    std::set<std::string> own;
    for (const sc::InstanceSpec& instance : from.instances)
      own.insert(instance.id);
    // With the prefix "i-", "a" becomes "i-a", and an id that was already "i-a" becomes "i-i-a",
    // so different ids stay different. Each id must be passed through once, or it could get the
    // prefix twice.
    auto rename = [&](std::string& id) {
      if (own.count(id) != 0)
        id = prefix + id;
    };
    sc::SystemSpec copy = from;
    for (sc::InstanceSpec& instance : copy.instances) {
      rename(instance.id);
      for (auto* list : {&instance.values, &instance.expressions})
        for (sc::NamedValue& named : *list) {
          if (!named.value)
            continue;
          if (named.value->type == sc::ValueType::Instance)
            rename(named.value->text);
          if (named.value->type == sc::ValueType::MultiInstance)
            for (std::string& id : named.value->texts)
              rename(id);
        }
    }
    // Product list entries name instances too and would otherwise still point at the ids of the
    // source system.
    renameEntries(copy.productList, rename);
    return copy;
  }

  template <typename Rename>
  static void renameEntries(std::vector<sc::EntrySpec>& entries, Rename& rename) {
    for (sc::EntrySpec& entry : entries) {
      rename(entry.instance);
      renameEntries(entry.subEntries, rename);
    }
  }

  void chooseOptions() {
    // pickOrAny() takes one of these seven times in eight and otherwise any 32-bit number.
    static const int32_t kOptions[] = {0, 1, 2, -1, std::numeric_limits<int32_t>::min()};
    s_->host.doValidation = pickOrAny(kOptions);
    s_->host.additionalInformationForBaseEdit = pickOrAny(kOptions);
    s_->host.logging = in_.ConsumeBool();
    // Shapes that matter to code deriving a file name from the report: no extension, two dots, an
    // extension alone, upper case, and a folder in front. When the next draw is false, the report
    // name of the starting model stays.
    static const char* const kReports[] = {"report.ztv", "r",     "a.b.ztv",
                                           ".ztv",       "R.ZTV", "missing/r.ztv"};
    if (in_.ConsumeBool())
      s_->host.report = kReports[in_.ConsumeIntegralInRange<std::size_t>(0, 5)];
  }

  // --- Edits ---------------------------------------------------------------

  void edit() {
    // The upper bound belongs to the case labels: a new edit needs its own number and a higher
    // bound, or it is never drawn. Setting a value has two numbers out of eighteen and so comes up
    // twice as often as the others.
    switch (in_.ConsumeIntegralInRange<int>(0, 17)) {
      case 0:
      case 1:
        setValue();
        break;
      case 2:
        dropValue();
        break;
      case 3:
        setExpression();
        break;
      case 4:
        setQuantity();
        break;
      case 5:
        addEntry();
        break;
      case 6:
        setField();
        break;
      case 7:
        removeEntry();
        break;
      case 8:
        addInstance();
        break;
      case 9:
        changeClasses();
        break;
      case 10:
        setAppData();
        break;
      case 11:
        addIndexProduct();
        break;
      case 12:
        addNetPriceTable();
        break;
      case 13:
        addDateOverrideFile();
        break;
      case 14:
        addRpoFile();
        break;
      case 15:
        addBaseChange();
        break;
      case 16:
        setInterfaceVersion();
        break;
      default:
        setEntryInstance();
        break;
    }
  }

  void setValue() {
    sc::InstanceSpec* instance = anyInstance();
    if (instance == nullptr || words_.attributes.empty())
      return;
    // The vocabulary spans all samples, so the attribute may be unknown to this scenario;
    // declare() adds it first to keep the promise that attributes in use are declared.
    const auto& [name, declared] = pick(words_.attributes);
    declare(name, declared);
    // Mostly the attribute's own type; now and then another one.
    sc::ValueType type = in_.ConsumeIntegralInRange<int>(0, 3) == 0 ? anyType() : declared;
    put(instance->values, name, makeValue(type));
  }

  void dropValue() {
    sc::InstanceSpec* instance = anyInstance();
    if (instance == nullptr || instance->values.empty())
      return;
    // The list was found to be non-empty above; with an empty one, size() - 1 would wrap round to
    // a huge index.
    std::size_t at = in_.ConsumeIntegralInRange<std::size_t>(0, instance->values.size() - 1);
    if (in_.ConsumeBool())
      instance->values.erase(instance->values.begin() + static_cast<std::ptrdiff_t>(at));
    else
      instance->values[at].value.reset();  // declared, but the engine has no value
  }

  void setExpression() {
    sc::InstanceSpec* instance = anyInstance();
    if (instance == nullptr || words_.expressions.empty())
      return;
    std::string name = pick(words_.expressions);
    // One time in five this stays empty, which stores the expression by name with no value. The
    // type is free because the vocabulary holds no types for expressions.
    std::optional<sc::Value> value;
    if (in_.ConsumeIntegralInRange<int>(0, 4) != 0)
      value = makeValue(anyType());
    put(instance->expressions, name, value);
  }

  void setQuantity() {
    sc::EntrySpec* entry = anyEntry();
    if (entry != nullptr)
      entry->quantity = quantity();
  }

  // A quantity of a product list entry or a base change: small ones, and
  // those beyond what one entry may make. (Quantities in between, multiplied
  // down the nesting of entries, make up to a million units, which takes the
  // sanitized code a minute a run; the unit tests show their bounds.)
  int32_t quantity() {
    static const int32_t kQuantities[] = {0,
                                          -1,
                                          1,
                                          2,
                                          16,
                                          1000001,
                                          std::numeric_limits<int32_t>::max(),
                                          std::numeric_limits<int32_t>::min()};
    // The range ends at 16 so that this free draw cannot reach the costly quantities in between.
    if (in_.ConsumeIntegralInRange<int>(0, 7) == 0)
      return in_.ConsumeIntegralInRange<int32_t>(-1000, 16);
    return kQuantities[in_.ConsumeIntegralInRange<std::size_t>(0, 7)];
  }

  void addEntry() {
    sc::SystemSpec* system = anySystem();
    // Tested before the entry is made, and with nested entries counted, so repeated edits cannot
    // grow a list past the bound by nesting.
    if (system == nullptr || entryCount(*system) >= kMaxEntries)
      return;
    system->hasProductList = true;
    sc::EntrySpec entry;
    entry.name = in_.ConsumeBool() && !words_.entryNames.empty() ? pick(words_.entryNames) : text();
    // A narrow range of its own; the extreme quantities come from setQuantity(), which may later
    // pick this entry.
    entry.quantity = in_.ConsumeIntegralInRange<int32_t>(-2, 4);
    if (!system->instances.empty() && in_.ConsumeBool())
      entry.instance = pick(system->instances).id;
    const int fields = in_.ConsumeIntegralInRange<int>(0, 3);
    for (int i = 0; i < fields; ++i)
      entry.fields.emplace_back(fieldName(), fieldText());
    // Half of the time, when there are entries, the new one goes under an existing entry of any
    // depth, so repeated edits can build deep nesting.
    std::vector<sc::EntrySpec>* into = &system->productList;
    if (!system->productList.empty() && in_.ConsumeBool()) {
      std::vector<sc::EntrySpec*> all;
      collect(system->productList, all);
      into = &pick(all)->subEntries;
    }
    // The position runs from 0 to size() inclusive, so the entry may also go at the very end. The
    // insertion may move entries in memory, which makes pointers collected earlier unusable.
    into->insert(into->begin() + static_cast<std::ptrdiff_t>(
                                     in_.ConsumeIntegralInRange<std::size_t>(0, into->size())),
                 std::move(entry));
  }

  void setField() {
    sc::EntrySpec* entry = anyEntry();
    if (entry == nullptr)
      return;
    std::string name = fieldName();
    // Overwrites the first field of that name and appends one otherwise, so this edit adds no
    // duplicate. addEntry() does not look for equal names and can produce them.
    for (auto& [field, value] : entry->fields)
      if (field == name) {
        value = fieldText();
        return;
      }
    entry->fields.emplace_back(name, fieldText());
  }

  void removeEntry() {
    sc::SystemSpec* system = anySystem();
    if (system == nullptr || system->productList.empty())
      return;
    // Gathers the lists rather than the entries, because erasing needs the list that owns the
    // entry. The top list is known to be non-empty and empty sub-lists are left out, so size() - 1
    // below cannot wrap. An erased entry takes its sub-entries with it.
    std::vector<std::vector<sc::EntrySpec>*> lists{&system->productList};
    std::vector<sc::EntrySpec*> all;
    collect(system->productList, all);
    for (sc::EntrySpec* entry : all)
      if (!entry->subEntries.empty())
        lists.push_back(&entry->subEntries);
    std::vector<sc::EntrySpec>* list = pick(lists);
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(
                                    in_.ConsumeIntegralInRange<std::size_t>(0, list->size() - 1)));
  }

  void setEntryInstance() {
    sc::SystemSpec* system = anySystem();
    if (system == nullptr || system->productList.empty())
      return;
    std::vector<sc::EntrySpec*> all;
    collect(system->productList, all);
    sc::EntrySpec* entry = pick(all);
    // An empty id cuts the entry's link to an instance; it is used one time in four, and whenever
    // the system has no instances to choose from.
    entry->instance = system->instances.empty() || in_.ConsumeIntegralInRange<int>(0, 3) == 0
                          ? ""
                          : pick(system->instances).id;
  }

  void addInstance() {
    sc::SystemSpec* system = anySystem();
    if (system == nullptr || s_->productBase.classes.empty() ||
        system->instances.size() >= kMaxInstances)
      return;
    sc::InstanceSpec instance;
    // The counter is shared by both systems, so the made ids "x0", "x1" and so on differ from each
    // other across the whole scenario.
    instance.id = "x" + std::to_string(nextId_++);
    // Taken from the declared classes, which keeps the promise that an instance's class is
    // declared.
    instance.className = pick(s_->productBase.classes).name;
    instance.description = text();
    instance.partNumber = in_.ConsumeBool() ? "" : text();
    system->instances.push_back(std::move(instance));
  }

  void changeClasses() {
    std::vector<sc::ClassSpec>& classes = s_->productBase.classes;
    // Adds a class one time in four, or whenever there is none to give a parent. The "C" in front
    // of a made-up name keeps it from being empty, and a name already in the list is not added
    // again.
    if (classes.empty() || in_.ConsumeIntegralInRange<int>(0, 3) == 0) {
      std::string name =
          in_.ConsumeBool() && !words_.classes.empty() ? pick(words_.classes) : "C" + text();
      if (std::none_of(classes.begin(), classes.end(),
                       [&](const sc::ClassSpec& c) { return c.name == name; }))
        classes.push_back(sc::ClassSpec{name, "", {}, {}});
      return;
    }
    // A new parent for a class, unless it would make the chain loop.
    sc::ClassSpec& child = pick(classes);
    std::string parent = in_.ConsumeIntegralInRange<int>(0, 3) == 0 ? "" : pick(classes).name;
    // Climbs from the new parent to the root and gives up on meeting the child. If B has parent A,
    // making B the parent of A visits B, then A, and stops there; a class chosen as its own parent
    // is caught in the first step. The climb relies on each non-empty parent naming a class in the
    // list, and on the chains being free of loops so far.
    for (std::string at = parent; !at.empty();) {
      if (at == child.name)
        return;
      auto found = std::find_if(classes.begin(), classes.end(),
                                [&](const sc::ClassSpec& c) { return c.name == at; });
      at = found->parent;
    }
    child.parent = parent;
  }

  void setAppData() {
    static const char* const kKeys[] = {"Country", "Language", "ModelName", "Version", ""};
    std::string key =
        in_.ConsumeBool() ? kKeys[in_.ConsumeIntegralInRange<std::size_t>(0, 4)] : text();
    // The empty key in the list above therefore makes no edit.
    if (key == "ModelDirectory" || key.empty())
      return;
    // Appended without looking for the key, so one key can occur several times with different
    // texts.
    s_->productBase.appData.emplace_back(key, text());
  }

  void setInterfaceVersion() {
    static const char* const kVersions[] = {"", "1", "2", "3", "0", "-1", "02", "x"};
    // Looks in one system and compares the class name exactly, so an instance of a derived class
    // does not count. The attribute is declared after this test, leaving the product base
    // untouched when there is no such instance.
    sc::InstanceSpec* env = instanceOfClass("ZOR_Config_Env");
    if (env == nullptr)
      return;
    declare("zor_s_zentrova_model_interface_version", sc::ValueType::String);
    sc::Value value;
    value.text =
        in_.ConsumeBool() ? kVersions[in_.ConsumeIntegralInRange<std::size_t>(0, 7)] : text();
    put(env->values, "zor_s_zentrova_model_interface_version", value);
  }

  // --- The product index and the base changes -------------------------------

  void addIndexProduct() {
    if (!s_->productIndex)
      s_->productIndex = ivxl::Index{};
    ivxl::Index& index = *s_->productIndex;
    // Bounds the index in the same way as the instance and entry limits do the systems.
    if (index.products.size() >= 64)
      return;
    ivxl::Product product;
    product.key = productKey();
    product.description = text();
    const int fields = in_.ConsumeIntegralInRange<int>(0, 3);
    // In an assignment the right side is evaluated first, so the text is drawn before the name.
    // Drawing the same name twice keeps the later text.
    for (int i = 0; i < fields; ++i)
      product.fields[fieldName()] = fieldText();
    product.dates = dateSet();
    const int features = in_.ConsumeIntegralInRange<int>(0, 4);
    for (int i = 0; i < features; ++i) {
      ivxl::Feature feature;
      feature.code = featureCode();
      feature.description = text();
      if (in_.ConsumeBool())
        feature.fields[fieldName()] = fieldText();
      feature.dates = dateSet();
      product.features.push_back(std::move(feature));
    }
    const int conversions = in_.ConsumeIntegralInRange<int>(0, 2);
    for (int i = 0; i < conversions; ++i)
      product.conversions.push_back(ivxl::Conversion{productKey(), dateSet()});
    if (in_.ConsumeIntegralInRange<int>(0, 7) == 0)
      index.openStatus = in_.ConsumeIntegralInRange<int32_t>(-1, 3);
    // The date is one for the whole scenario, so a later index edit may replace it.
    if (in_.ConsumeBool())
      s_->pinned.indexToday = date();
    index.products.push_back(std::move(product));
  }

  void addBaseChange() {
    // Starts a new list of changes when there is none, and one time in eight otherwise. The
    // product below goes to any of the lists, not necessarily to the new one, so a list can stay
    // empty.
    if (s_->baseChanges.empty() || in_.ConsumeIntegralInRange<int>(0, 7) == 0)
      s_->baseChanges.emplace_back(in_.ConsumeBool() ? s_->host.report : text(),
                                   std::vector<idatobj::Product>{});
    std::vector<idatobj::Product>& products = pick(s_->baseChanges).second;
    if (products.size() >= 32)
      return;
    idatobj::Product product;
    product.typeModel = productKey();
    product.serial = in_.ConsumeBool() ? "" : text();
    // Gives 0 to 7.
    product.state = in_.ConsumeIntegral<uint8_t>() % 8;
    product.relatedSerial = in_.ConsumeBool() ? "" : text();
    product.customerNumber = text();
    const int features = in_.ConsumeIntegralInRange<int>(0, 4);
    for (int i = 0; i < features; ++i)
      product.features.push_back(idatobj::Feature{
          featureCode(), quantity(), static_cast<uint8_t>(in_.ConsumeIntegral<uint8_t>() % 8)});
    products.push_back(std::move(product));
  }

  // --- Files of the model and report folders --------------------------------

  // A compiled or source net price table: a sample one with a few lines
  // changed, under the name the model asks for or another.
  void addNetPriceTable() {
    sc::FileSpec file;
    if (!words_.modelFiles.empty() && in_.ConsumeBool())
      file = pick(words_.modelFiles);
    else
      file.name = "UPGRADE.NPC";
    // Without a sample file the content is empty, so there are no lines to change and the table
    // comes out as an empty file.
    std::vector<std::string> lines = splitLines(file.content);
    const int changes = in_.ConsumeIntegralInRange<int>(0, 4);
    for (int i = 0; i < changes && !lines.empty(); ++i)
      pick(lines) = text();
    file.content = joinLines(lines, in_.ConsumeBool() ? "\r\n" : "\n");
    // The other names vary the extension and the case. putFile() compares names exactly, so
    // "UPGRADE.NPC" and "upgrade.npc" can both be in the folder.
    if (in_.ConsumeBool()) {
      static const char* const kNames[] = {"UPGRADE.NPC", "UPGRADE.NPT", "upgrade.npc",
                                           "upgrade.npt", "OTHER.NPC"};
      file.name = kNames[in_.ConsumeIntegralInRange<std::size_t>(0, 4)];
    }
    putFile(s_->modelFiles, std::move(file));
    s_->hasModelFolder = true;
  }

  void addDateOverrideFile() {
    std::string content;
    const int lines = in_.ConsumeIntegralInRange<int>(0, 6);
    for (int i = 0; i < lines; ++i) {
      // A line starts with a product key, a feature code, two keys joined by "->", or made-up
      // text, followed by up to four words. The code "AB", a tab, the letter "A" and the date
      // 20250602 give "AB\tA20250602".
      switch (in_.ConsumeIntegralInRange<int>(0, 3)) {
        case 0:
          content += productKey();
          break;
        case 1:
          content += featureCode();
          break;
        case 2:
          content += productKey() + "->" + productKey();
          break;
        default:
          content += text();
          break;
      }
      const int words = in_.ConsumeIntegralInRange<int>(0, 4);
      for (int w = 0; w < words; ++w) {
        static const char* const kWords[] = {"A", "V", "W", "M", ";", "X"};
        content += in_.ConsumeBool() ? " " : "\t";
        content += kWords[in_.ConsumeIntegralInRange<std::size_t>(0, 5)];
        content += in_.ConsumeBool() ? std::to_string(date()) : text();
      }
      content += in_.ConsumeBool() ? "\r\n" : "\n";
    }
    // The name is fixed, so a second edit of this kind replaces the file of the first.
    putFile(s_->modelFiles, sc::FileSpec{"ztvval.tst", content});
    s_->hasModelFolder = true;
  }

  // The RPO side file beside the report: lines of the sample one, changed
  // and made up.
  void addRpoFile() {
    std::string base = s_->host.report;
    std::size_t slash = base.rfind('/');
    if (slash != std::string::npos)
      return;  // its folder does not exist
    // Cuts the last extension alone: "a.b.ztv" gives "a.b" and "r" stays "r". ".ztv" leaves
    // nothing, and then no file is written.
    std::size_t dot = base.rfind('.');
    if (dot != std::string::npos)
      base.erase(dot);
    if (base.empty())
      return;
    std::string content;
    const int lines = in_.ConsumeIntegralInRange<int>(0, 10);
    for (int i = 0; i < lines; ++i) {
      std::string line =
          !words_.rpoLines.empty() && in_.ConsumeBool() ? pick(words_.rpoLines) : text();
      // Damages one character in about a quarter of the non-empty lines. The range starts at 1 to
      // keep NUL out; it does include '\n', which splits the line in two.
      if (!line.empty() && in_.ConsumeIntegralInRange<int>(0, 3) == 0)
        line[in_.ConsumeIntegralInRange<std::size_t>(0, line.size() - 1)] =
            static_cast<char>(in_.ConsumeIntegralInRange<int>(1, 255));
      content += line;
      // Between lines an end is always written, while the last line has one half of the time, so
      // files that stop in the middle of a line occur too.
      if (i + 1 < lines || in_.ConsumeBool())
        content += in_.ConsumeBool() ? "\r\n" : "\n";
    }
    putFile(s_->reportFiles, sc::FileSpec{base + (in_.ConsumeBool() ? ".RPO" : ".rpo"), content});
  }

  // --- Values ----------------------------------------------------------------

  sc::ValueType anyType() {
    // Covers the seven types that makeValue() handles. A type added to the enumeration needs a
    // higher bound here and a case there.
    return static_cast<sc::ValueType>(in_.ConsumeIntegralInRange<int>(0, 6));
  }

  sc::Value makeValue(sc::ValueType type) {
    sc::Value value;
    value.type = type;
    switch (type) {
      case sc::ValueType::Boolean:
        value.boolean = in_.ConsumeBool();
        break;
      case sc::ValueType::Float: {
        // Among these are the limits of float and 4294967296, which is one more than a 32-bit
        // unsigned number can hold.
        static const double kNumbers[] = {0.0,  -1.0, 1.0,     2.5,      -0.5,         1e9,
                                          -1e9, 1e30, FLT_MAX, -FLT_MAX, 4294967296.0, 1e-30};
        value.number = in_.ConsumeBool()
                           ? kNumbers[in_.ConsumeIntegralInRange<std::size_t>(0, 11)]
                           : static_cast<double>(in_.ConsumeIntegralInRange<int32_t>(-100, 100000));
        break;
      }
      case sc::ValueType::String:
        value.text = fieldText();
        break;
      case sc::ValueType::Date:
        // The ranges reach just past real dates and times, such as month 0 or 13, day 32, hour 24
        // and minute 60. Values in a braced list are evaluated from left to right, so the draws
        // follow the order written.
        value.date = sc::DateTime{
            in_.ConsumeIntegralInRange<int>(-1, 10000), in_.ConsumeIntegralInRange<int>(0, 13),
            in_.ConsumeIntegralInRange<int>(0, 32),     in_.ConsumeIntegralInRange<int>(0, 24),
            in_.ConsumeIntegralInRange<int>(0, 60),     in_.ConsumeIntegralInRange<int>(0, 60)};
        break;
      case sc::ValueType::Instance:
        // With no instance to point at, the value turns into an empty string, so that no reference
        // without a target is made.
        if (const sc::InstanceSpec* target = anyInstanceOfEither()) {
          value.text = target->id;
        } else {
          value.type = sc::ValueType::String;
        }
        break;
      case sc::ValueType::MultiString: {
        const int count = in_.ConsumeIntegralInRange<int>(0, 4);
        for (int i = 0; i < count; ++i)
          value.texts.push_back(fieldText());
        break;
      }
      case sc::ValueType::MultiInstance: {
        const int count = in_.ConsumeIntegralInRange<int>(0, 4);
        // The same instance may be drawn more than once, and a draw that finds none just makes the
        // list shorter.
        for (int i = 0; i < count; ++i)
          if (const sc::InstanceSpec* target = anyInstanceOfEither())
            value.texts.push_back(target->id);
        break;
      }
    }
    return value;
  }

  // A short made-up text, without NUL characters.
  std::string text() {
    // The library ends such a string at a backslash followed by another character, so the input
    // sets the length itself and the text may be empty.
    std::string made = in_.ConsumeRandomLengthString(24);
    made.erase(std::remove(made.begin(), made.end(), '\0'), made.end());
    return made;
  }

  // A text as a model holds them: one met in the samples, empty, very long
  // or made up.
  std::string fieldText() {
    // Of six draws, one gives an empty text, one a long one, two a sample text and two a made-up
    // one. The long text repeats a single character, so it costs few input bytes.
    switch (in_.ConsumeIntegralInRange<int>(0, 5)) {
      case 0:
        return "";
      case 1:
        return std::string(in_.ConsumeIntegralInRange<std::size_t>(256, kMaxLongText),
                           static_cast<char>(in_.ConsumeIntegralInRange<int>('0', 'Z')));
      case 2:
      case 3:
        if (!words_.texts.empty())
          return pick(words_.texts);
        return text();
      default:
        return text();
    }
  }

  std::string fieldName() {
    return !words_.fieldNames.empty() && in_.ConsumeIntegralInRange<int>(0, 5) != 0
               ? pick(words_.fieldNames)
               : text();
  }

  std::string productKey() {
    // Accepts a sample name of the form "1234-567", eight characters with a dash in fifth place.
    // Any other name is dropped in favour of a made-up text, so made-up keys come up more than
    // half of the time if the samples hold other names as well.
    if (!words_.entryNames.empty() && in_.ConsumeBool()) {
      std::string name = pick(words_.entryNames);
      if (name.size() == 8 && name[4] == '-')
        return name;
    }
    return text();
  }

  std::string featureCode() {
    if (!words_.entryNames.empty() && in_.ConsumeBool()) {
      std::string name = pick(words_.entryNames);
      // "AB12-3" gives "AB12". Without a dash, find() returns npos and the whole name is used.
      return name.substr(0, name.find('-'));
    }
    return text();
  }

  int32_t date() {
    // Numbers read as year, month and day. The three neighbouring days in June 2025 give
    // comparisons that fall before, on and after a date; 20251340 and 20240230 are no real dates,
    // and one is negative.
    static const int32_t kDates[] = {0,        19000101, 20250602, 20250601, 20250603,
                                     99991231, 20251340, 20240230, -20250101};
    return pickOrAny(kDates);
  }

  ivxl::Dates dates() { return ivxl::Dates{date(), date(), date(), date()}; }

  ivxl::DateSet dateSet() {
    // The two draws are independent, so a set can hold general dates, dates for a country, both or
    // neither.
    ivxl::DateSet set;
    if (in_.ConsumeBool())
      set.dates = dates();
    if (in_.ConsumeIntegralInRange<int>(0, 3) == 0)
      set.byCountry[in_.ConsumeBool() ? "DE" : text()] = dates();
    return set;
  }

  // --- Picking ---------------------------------------------------------------

  template <typename T, std::size_t N>
  T pickOrAny(const T (&choices)[N]) {
    // One time in eight any value of the type. The array's length comes from its type, so choices
    // can be added without touching the bound below.
    if (in_.ConsumeIntegralInRange<int>(0, 7) == 0)
      return in_.ConsumeIntegral<T>();
    return choices[in_.ConsumeIntegralInRange<std::size_t>(0, N - 1)];
  }

  template <typename T>
  T& pick(std::vector<T>& list) {
    // The list must not be empty, as size() - 1 would wrap round; callers test this first. A list
    // of one takes no input bytes.
    return list[in_.ConsumeIntegralInRange<std::size_t>(0, list.size() - 1)];
  }

  template <typename T>
  const T& pick(const std::vector<T>& list) {
    return list[in_.ConsumeIntegralInRange<std::size_t>(0, list.size() - 1)];
  }

  sc::SystemSpec* anySystem() {
    sc::SystemSpec* p = s_->proposed ? &*s_->proposed : nullptr;
    sc::SystemSpec* i = s_->installed ? &*s_->installed : nullptr;
    // Spends a draw just when there is a real choice. The result is null when the scenario has no
    // system.
    if (p && i)
      return in_.ConsumeBool() ? p : i;
    return p ? p : i;
  }

  sc::InstanceSpec* anyInstance() {
    sc::SystemSpec* system = anySystem();
    // The system is chosen before its instances are looked at, so this can return null although
    // the other system has some.
    if (system == nullptr || system->instances.empty())
      return nullptr;
    return &pick(system->instances);
  }

  // A reference target: mostly of the same system, now and then of the other.
  const sc::InstanceSpec* anyInstanceOfEither() { return anyInstance(); }

  sc::InstanceSpec* instanceOfClass(const std::string& className) {
    sc::SystemSpec* system = anySystem();
    if (system == nullptr)
      return nullptr;
    for (sc::InstanceSpec& instance : system->instances)
      if (instance.className == className)
        return &instance;
    return nullptr;
  }

  // Lists each entry before its sub-entries. The pointers lead into the entry lists themselves and
  // must not be used after one of these lists has grown or shrunk.
  static void collect(std::vector<sc::EntrySpec>& entries, std::vector<sc::EntrySpec*>& all) {
    for (sc::EntrySpec& entry : entries) {
      all.push_back(&entry);
      collect(entry.subEntries, all);
    }
  }

  static std::size_t entryCount(sc::SystemSpec& system) {
    std::vector<sc::EntrySpec*> all;
    collect(system.productList, all);
    return all.size();
  }

  sc::EntrySpec* anyEntry() {
    sc::SystemSpec* system = anySystem();
    if (system == nullptr || system->productList.empty())
      return nullptr;
    // Every entry has the same chance, whatever its depth.
    std::vector<sc::EntrySpec*> all;
    collect(system->productList, all);
    return pick(all);
  }

  // A name that is already declared keeps its type, even if the one passed here differs.
  void declare(const std::string& name, sc::ValueType type) {
    for (const sc::AttributeSpec& a : s_->productBase.attributes)
      if (a.name == name)
        return;
    s_->productBase.attributes.push_back(sc::AttributeSpec{name, type});
  }

  // Replaces in place, so a name keeps its position and gets no second item. An empty value is
  // stored as well, which leaves the name there without a value.
  static void put(std::vector<sc::NamedValue>& list, const std::string& name,
                  std::optional<sc::Value> value) {
    for (sc::NamedValue& named : list)
      if (named.name == name) {
        named.value = std::move(value);
        return;
      }
    list.push_back(sc::NamedValue{name, std::move(value)});
  }

  static void putFile(std::vector<sc::FileSpec>& files, sc::FileSpec file) {
    for (sc::FileSpec& existing : files)
      if (existing.name == file.name) {
        existing = std::move(file);
        return;
      }
    files.push_back(std::move(file));
  }

  // Splits as gather() does: a '\r' stays on its line, and a line end at the very end adds no
  // empty line.
  static std::vector<std::string> splitLines(const std::string& content) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < content.size()) {
      std::size_t end = content.find('\n', start);
      if (end == std::string::npos)
        end = content.size();
      lines.push_back(content.substr(start, end - start));
      start = end + 1;
    }
    return lines;
  }

  // Puts the end after the last line as well, so "a\nb" split and joined with "\n" comes back as
  // "a\nb\n".
  static std::string joinLines(const std::vector<std::string>& lines, const char* end) {
    std::string joined;
    for (const std::string& line : lines)
      joined += line + end;
    return joined;
  }

  FuzzedDataProvider& in_;
  const ModelVocabulary& words_;
  // Borrowed from the caller of build() and null before that call, so the private methods may run
  // just from within it.
  sc::Scenario* s_ = nullptr;
  int nextId_ = 0;
};

}  // namespace fuzzcheck

#endif  // ZENTROVA_FUZZ_MODEL_BUILDER_H_
