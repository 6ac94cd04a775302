/*
 * Turns one order's installed and proposed products into the text records of the report file.
 * writeReport works out the configuration type first, because grouping, section choice and
 * counterpart lookup all depend on it, then fills groups_ and writes the header, the groups, the
 * merged side file, the base-change listing and the trailer in that order. writeGroup builds a
 * group's records in groupLines_, which writeLines writes out and empties for the next group. Two
 * values run through the whole report: the count of lines written, which the trailer needs
 * complete, and the order lines gathered from the groups, which the side file merge compares
 * against.
 */
#include "report/report_writer.h"

#include <string>
#include <unordered_map>
#include <utility>

#include "common/process_type.h"
#include "common/text.h"
#include "host/generator_context.h"
#include "host/generator_log.h"
#include "model/order_information.h"
#include "model/product.h"
#include "model/product_list.h"
#include "report/model_data_table.h"
#include "report/replication_table.h"
#include "report/report_file.h"

namespace zentrova {
namespace {

// A section line is "01", one digit, the title and blanks: 2 + 1 + 40 + 42 = 85 characters before
// the line feed when the title fills its 40.
constexpr std::size_t kSectionTitleWidth = 40;
constexpr std::size_t kSectionTrailWidth = 42;

// Message text numbers of the section titles.
uint32_t sectionTitleNumber(int section) {
  // kSectionProposed has no case of its own and takes the default, 98.
  switch (section) {
    case kSectionInstalled:
      return 83;
    case kSectionProposedUpgrade:
      return 113;
    case kSectionOrderTransactions:
      return 108;
    default:
      return 98;
  }
}

// Writes one record line. A record is one line of the file: a line feed
// inside a record's text (a model text that carries one) would split it and
// falsify the line count, so it is written as a blank.
void writeRecordLine(const std::string& line, ReportFile& file) {
  // A line without a feed, or whose first feed is its last character, is written unchanged and
  // without a copy; no feed is added here.
  std::size_t feed = line.find('\n');
  if (feed == std::string::npos || feed + 1 == line.size()) {
    file.write(line);
    return;
  }
  // The loop stops short of the last character so that a closing feed survives: "ab\ncd\n" becomes
  // "ab cd\n". If the text ends in something else, one feed is appended: "a\nb" becomes "a b\n".
  std::string copy = line;
  for (std::size_t i = feed; i + 1 < copy.size(); ++i) {
    if (copy[i] == '\n')
      copy[i] = ' ';
  }
  if (copy.back() != '\n')
    copy += '\n';
  file.write(copy);
}

}  // namespace

ReportWriter::ReportWriter() {
  groupLines_.reserve(100);
  headerLines_.reserve(100);
  groups_.reserve(100);
}

ReportWriter::~ReportWriter() = default;

void ReportWriter::configurationType(const OrderInformation& order) {
  // The two values are added, so products on both sides give 1 + 2 = 3, the upgrade case, and two
  // empty lists give 0.
  configurationType_ = (order.installedProducts().empty() ? 0 : kProcessInstalledOnly) +
                       (order.proposedProducts().empty() ? 0 : kProcessInitialOrder);
}

void ReportWriter::writeDebuggingAid(GeneratorContext& context) const {
  GeneratorLog& log = context.log();
  if (!log.isLoggingOn())
    return;
  log.writeDirect(
      "\n====== The following section is a debugging aid for the Zentrova team ======\n");
  log.writeDirect("\nType of configuration process: (" + std::to_string(configurationType_) + ") " +
                  std::string(processTypeName(configurationType_)) + "\n");
}

int ReportWriter::writeReport(OrderInformation& order, GeneratorContext& context) {
  configurationType(order);
  ReportFile file;
  file.create(context.reportFileName());
  writeDebuggingAid(context);

  // Reset here because collectCategories only adds bits, once for each side.
  categoryBits_ = 0;
  // The installed side has to be grouped first: in an upgrade the proposed side looks for its
  // groups among those already in groups_.
  if (configurationType_ == kProcessInstalledOnly || configurationType_ == kProcessUpgrade) {
    buildGroups(order.installedProducts(), kGroupSideInstalled);
    collectCategories(order.installedProducts());
  }
  if (configurationType_ == kProcessNone) {
    file.close();
    if (file.failed())
      context.log().write(kLogError,
                          "The report file could not be written: " + file.failure() + "\n");
    return 0;
  }
  if (configurationType_ == kProcessInitialOrder || configurationType_ == kProcessUpgrade) {
    buildGroups(order.proposedProducts(), kGroupSideProposed);
    collectCategories(order.proposedProducts());
  }
  // Sorting waits until both sides are grouped, since buildGroups refers to existing groups by
  // their position.
  if (order.wizardSorting)
    sortGroups(groups_);

  int64_t runningTotal = writeHeaderSection(order, context, file);
  std::vector<std::string> orderLines;
  // Pass 1 takes the groups without installed members, pass 2 those with them; each group matches
  // exactly one pass.
  for (int pass = 1; pass <= 2; ++pass) {
    for (ReportGroup& group : groups_) {
      if (group.hasInstalledMembers() == (pass == 2))
        writeGroup(group, order, context, file, orderLines, runningTotal);
    }
  }
  // The merge follows both passes because an order line from the very last group can still cause a
  // side file item to be left out.
  if (!order.leaveBaseUnchanged) {
    runningTotal +=
        mergeRPOFile(context, stripExtension(context.reportFileName()) + ".RPO", file, orderLines);
  }
  writeBaseChangeListing(order, file, runningTotal, context);
  writeTrailer(runningTotal, file, context);
  return 1;
}

void ReportWriter::writeGroup(ReportGroup& group, OrderInformation& order,
                              GeneratorContext& context, ReportFile& file,
                              std::vector<std::string>& orderLines, int64_t& runningTotal) {
  const bool hasInstalled = group.hasInstalledMembers();
  Product* lead = leadProduct(group);
  if (lead == nullptr)
    return;
  ProductList& installed = order.installedProducts();
  ProductList& proposed = order.proposedProducts();
  const std::string& siuId = group.siuId;

  // A racked containee in either list outranks interface3, and both override the flag of the
  // replication table.
  char flag;
  if (installed.hasRackedContainee(siuId) || proposed.hasRackedContainee(siuId))
    flag = 'N';
  else if (order.interface3)
    flag = 'M';
  else
    flag = replicationFlag(order, siuId);

  Product* counterpart = nullptr;
  if (configurationType_ == kProcessUpgrade) {
    uint32_t counterpartId = lead->counterpartId();
    // A nonzero counterpart id that finds nothing is not retried by SIU id; the lead product then
    // describes the group itself.
    counterpart = counterpartId != 0 ? proposed.findByCounterpartId(counterpartId)
                                     : proposed.findBySiuId(siuId);
  }
  Product& described = counterpart != nullptr ? *counterpart : *lead;
  writeGroupRecord(*lead, flag, groupLines_, described.designatedCpuDescription);
  writeXmlLine(described, groupLines_);
  if (const ReplicationEntry* entry = replicationEntry(order, lead->siuId()))
    writeRepGroupRecord(*entry, groupLines_);

  GeneratorLog& log = context.log();
  if (hasInstalled) {
    log.write(kLogNote, "\n**** INSTALLED Products and Features: ****\n");
    writeSectionLine(kSectionInstalled, context);
    appendModelData(context, kModelDataInstalled, siuId);
    writeGroupSide(kSectionInstalled, group.installedMembers, siuId, order, context);
  }
  if (!group.proposedMembers.empty()) {
    if (configurationType_ == kProcessInitialOrder || !hasInstalled) {
      writeSectionLine(kSectionProposed, context);
      appendModelData(context, kModelDataProposed, siuId);
      writeGroupSide(kSectionProposed, group.proposedMembers, siuId, order, context);
    } else {
      log.write(kLogNote, "\n****  PROPOSED Products and Features: ****\n");
      writeSectionLine(kSectionProposedUpgrade, context);
      appendModelData(context, kModelDataProposed, siuId);
      writeGroupSide(kSectionProposedUpgrade, group.proposedMembers, siuId, order, context);
    }
  }
  if (configurationType_ == kProcessUpgrade && hasInstalled) {
    writeOrderTransactions(installed, proposed, siuId, order, context);
    // Comes after the other sections because it adds only proposed products that have not been
    // written yet.
    writeAddedProducts(proposed, siuId, order, context);
  }
  // Must run before writeLines, which empties groupLines_. The order lines are collected once,
  // whatever the repeat count.
  collectOrderLines(groupLines_, orderLines);
  int repeat = replicationCount(order, siuId);
  if (repeat > 1) {
    // Only the extra copies count against the allowance: 100 lines written 3 times need 200. With
    // 150 left the group is written once and the allowance stays as it is, so a smaller later
    // group can still repeat. The figure is an upper bound, as "05" lines are skipped in
    // repetitions. The 64-bit cast keeps a large quantity from overflowing the product.
    const int64_t repeated = static_cast<int64_t>(groupLines_.size()) * (repeat - 1);
    if (repeated > repeatedLinesLeft_) {
      log.write(kLogError, "Replication quantity " + std::to_string(repeat) + " of group " +
                               strip(siuId) + " is out of range; the group is written once.\n");
      repeat = 1;
    } else {
      repeatedLinesLeft_ -= repeated;
    }
  }
  runningTotal += writeLines(groupLines_, file, repeat);
}

const ReplicationEntry* ReportWriter::replicationEntry(const OrderInformation& order,
                                                       const std::string& siuId) const {
  return order.replicationTable().find(siuId);
}

char ReportWriter::replicationFlag(const OrderInformation& order, const std::string& siuId) const {
  const ReplicationEntry* entry = replicationEntry(order, siuId);
  return entry == nullptr ? ' ' : entry->flag;
}

int ReportWriter::replicationCount(const OrderInformation& order, const std::string& siuId) const {
  const ReplicationEntry* entry = replicationEntry(order, siuId);
  return entry == nullptr ? 1 : entry->repeatCount();
}

void ReportWriter::appendModelData(const GeneratorContext& context, uint8_t side,
                                   const std::string& siuId) {
  writeModelDataFor(context.modelDataTable(), side, siuId, groupLines_);
}

// Without the search, only neighbouring products with the same SIU id share a group: ids A, A, B,
// A give three groups. With the search, the last A rejoins the first group.
void ReportWriter::buildGroups(ProductList& list, int side) {
  const bool searchGroups = side == kGroupSideProposed && configurationType_ == kProcessUpgrade;
  // Position of each SIU id's group, for the search of the proposed side of
  // an upgrade (the first group of an id wins, as a walk would find it).
  std::unordered_map<std::string, std::size_t> positions;
  if (searchGroups) {
    for (std::size_t i = 0; i < groups_.size(); ++i)
      positions.emplace(groups_[i].siuId, i);
  }

  // Needed because a first product with an empty SIU id would equal the initial currentKey and
  // open no group.
  bool started = false;
  std::string currentKey;
  ReportGroup current;
  bool haveCurrent = false;  // a current group of its own, not yet appended
  std::size_t reused = 0;
  for (Product& product : list) {
    if (!started || product.siuId() != currentKey) {
      started = true;
      currentKey = product.siuId();
      if (haveCurrent) {
        // Registered before the push, while groups_.size() is still the position this group is
        // about to take.
        if (searchGroups)
          positions.emplace(current.siuId, groups_.size());
        groups_.push_back(std::move(current));
        haveCurrent = false;
      }
      auto it = searchGroups ? positions.find(currentKey) : positions.end();
      if (it != positions.end()) {
        reused = it->second;
      } else {
        current = ReportGroup(currentKey, product.mtmSortOrder);
        haveCurrent = true;
      }
    }
    // Resolved again for each product from an index, since a push_back may move the groups and
    // would invalidate a kept reference.
    ReportGroup& target = haveCurrent ? current : groups_[reused];
    auto& members = side == kGroupSideInstalled ? target.installedMembers : target.proposedMembers;
    // Stores the product's address, so the list's products must stay in place until the groups are
    // written.
    members.emplace_back(product.mtmSortOrder, &product);
  }
  // The loop appends a group only when the next one starts, so the last one is still waiting here.
  if (haveCurrent)
    groups_.push_back(std::move(current));
}

void ReportWriter::collectCategories(const ProductList& list) {
  for (const Product& product : list) {
    if (product.category() == kCategoryOther)
      categoryBits_ |= kCategoryBitOther;
    else if (product.category() == kCategorySoftware)
      categoryBits_ |= kCategoryBitSoftware;
  }
}

int ReportWriter::writeGroupSide(int section, const std::vector<GroupMember>& members,
                                 std::string_view, OrderInformation& order,
                                 GeneratorContext& context) {
  bool first = true;
  for (const GroupMember& member : members) {
    Product* product = member.product;
    if (product == nullptr || product->fromBaseChanges)
      continue;
    // Set before the product's records are written. A side whose members are all skipped leaves
    // the value of an earlier side in place.
    if (first) {
      firstProductWritten_ = product;
      first = false;
    }
    writeProductRecords(*product, section, order, context);
  }
  return 0;
}

void ReportWriter::writeSectionLine(int section, const GeneratorContext& context) {
  std::string line = "01";
  line += static_cast<char>('0' + section % 10);
  line += leftJustify(context.messageText(sectionTitleNumber(section)), kSectionTitleWidth);
  line.append(kSectionTrailWidth, ' ');
  line += '\n';
  groupLines_.push_back(std::move(line));
}

int64_t writeLines(std::vector<std::string>& lines, ReportFile& file, int n) {
  int64_t written = 0;
  // Once the file has failed nothing more reaches it: a huge repeat count
  // then ends at once instead of writing into the void.
  for (int repetition = 1; repetition <= n && !file.failed(); ++repetition) {
    for (const std::string& line : lines) {
      // Ten lines, two of them "05", written three times give 10 + 8 + 8 = 26, and the returned
      // count reflects that.
      if (repetition > 1 && line.starts_with("05"))
        continue;
      writeRecordLine(line, file);
      ++written;
    }
  }
  lines.clear();
  return written;
}

char groupFlag(const OrderInformation& order, std::string_view siuId) {
  return order.replicationTable().groupFlag(siuId);
}

int repeatCount(const OrderInformation& order, std::string_view siuId) {
  return order.replicationTable().repeatCount(siuId);
}

}  // namespace zentrova
