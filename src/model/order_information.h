// The order-level record of one generation: both product lists and every
// setting of the order that the reader takes from the model. The driver
// creates it empty at the start of a generate call; the system reader fills
// it (installed system first), the driver and the validation complete it, and
// the report writer, the placement file and the validation read it.
//
// Flags and texts are plain members (the reader sets flags directly; every
// text also has a setter). The locking flag keeps its own rules and is only
// changed through its operations.
#ifndef ZENTROVA_MODEL_ORDER_INFORMATION_H_
#define ZENTROVA_MODEL_ORDER_INFORMATION_H_

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/calendar_date.h"
#include "common/locking_flag.h"
#include "common/named_text_list.h"
#include "model/rpo_code.h"

namespace zentrova {

class Product;
class ProductList;
class ReplicationTable;

// The most units and RPO items the quantities of one generation may make,
// from the product lists and the base changes together. Each makes a record
// of its own that later steps walk, so a model asking for more would keep a
// run busy for minutes and fill the memory; such a quantity is refused with
// an error line.
inline constexpr int64_t kMaxUnitsPerGeneration = 1000000;

class OrderInformation {
 public:
  // Everything empty or 0, except: sequence counter 1, order date today
  // (local clock), locking flag "0", description use "1".
  OrderInformation();
  ~OrderInformation();
  OrderInformation(const OrderInformation&) = delete;
  OrderInformation& operator=(const OrderInformation&) = delete;

  ProductList& installedProducts() { return *installedProducts_; }
  const ProductList& installedProducts() const { return *installedProducts_; }
  ProductList& proposedProducts() { return *proposedProducts_; }
  const ProductList& proposedProducts() const { return *proposedProducts_; }
  // Flag and replication quantity per product group.
  ReplicationTable& replicationTable() { return *replicationTable_; }
  const ReplicationTable& replicationTable() const { return *replicationTable_; }

  // --- Locking flag ---------------------------------------------------------
  // From the model's lock status: "Y"/"y" give "1", "P"/"p" give "2", any
  // other first character (an empty text too) gives " ".
  void setLockingFlagFromStatus(std::string_view status);
  void setLockingFlagFromStatus(char status);
  // Raises the flag to "1" (for '1') or "2" (any other character). Nothing
  // changes when the flag already equals the character or is "1": gives 0.
  // Otherwise clears the locked-due-to-placeholder and lock-pending flags and
  // gives 1. So "1" is never lowered and "2" can only become "1".
  int raiseLockingFlag(char flag);
  // The character the report header writes: a stored " " reads as "2" while
  // splitting is required; every other value reads unchanged.
  char lockingFlag() const;
  // The stored character, without the splitting rule.
  char storedLockingFlag() const { return lockingFlag_; }

  // --- Small operations ------------------------------------------------------
  // Sets the order date from eight digits YYYYMMDD. A text that is not eight
  // digits forming a real date leaves the date unchanged and gives false.
  bool setOrderDate(std::string_view text);
  // Empty comments become the text as it is (no line end); otherwise a "\n"
  // is added when the comments do not end with one, then the text and "\n".
  void addComment(std::string_view text);
  // The proposed product whose MTM sequence number equals the text (stripped
  // of blanks); null when none or when the text is blank.
  Product* findProposedBySequence(std::string_view text);
  const Product* findProposedBySequence(std::string_view text) const;
  // When the hardware- or software-changed flag is set: appends the tagged
  // "BER" line "changed_hw=<0|1>^changed_sw=<0|1>^" followed by "\n" and
  // gives 1; otherwise adds nothing and gives 0.
  int addBerRecord(std::vector<std::string>& lines) const;
  // When both VPD stamp ids are non-empty: appends the tagged "VPD" line
  // "DATE=<date id>^TIMESTAMP=<time id>^" followed by "\n" and gives 1;
  // otherwise adds nothing and gives 0.
  int addVpdRecord(std::vector<std::string>& lines) const;

  // --- Text setters (each replaces its field) --------------------------------
  void setSystemDescription(std::string_view text) { systemDescription = text; }
  void setIsoCountryCode(std::string_view text) { isoCountryCode = text; }
  void setLanguage(std::string_view text) { language = text; }
  void setGuCode(std::string_view text) { guCode = text; }
  void setCountryCode(std::string_view text) { countryCode = text; }
  void setComments(std::string_view text) { comments = text; }
  void setDescriptionUse(std::string_view text) { descriptionUse = text; }
  void setPriceClass(std::string_view text) { priceClass = text; }
  void setContractNumber(std::string_view text) { contractNumber = text; }
  void setEntitledCustomerNumber(std::string_view text) { entitledCustomerNumber = text; }
  void setOpportunityNumber(std::string_view text) { opportunityNumber = text; }
  void setVpdTimeStampId(std::string_view text) { vpdTimeStampId = text; }
  void setVpdDateStampId(std::string_view text) { vpdDateStampId = text; }
  void setRejoinFeatures(std::string_view text) { rejoinFeatures = text; }
  void setGroupedFeatureCode(std::string_view text) { groupedFeatureCode = text; }
  void setRackEiaFeatureCodes(std::string_view text) { rackEiaFeatureCodes = text; }
  void setRackIdFeatureCodes(std::string_view text) { rackIdFeatureCodes = text; }
  void setCcn(std::string_view text) { ccn = text; }
  void setModelLevel(std::string_view text) { modelLevel = text; }
  void setNptPath(std::string_view text) { nptPath = text; }
  void setModelName(std::string_view text) { modelName = text; }

  // --- Fields, in the order of the record --------------------------------------
  uint32_t sequenceCounter = 1;   // next product or feature sequence number
  std::vector<RPOItem> rpoItems;  // the "rpocollection": appended and walked
  std::vector<std::string> baseChangeListing;
  std::string systemDescription;
  std::string vpdDateStampId;  // zor_vpdDateStampID_S
  std::string vpdTimeStampId;  // zor_vpdTimeStampID_S
  std::string opportunityNumber;
  std::string modelName;
  std::string modelLevel;
  int32_t interface2 = 0;      // model interface version sorts after "1"
  int32_t interface3 = 0;      // model interface version "3"
  int32_t noOrdersPlaced = 0;  // an upgrade without orders raised the flag
  CalendarDate orderDate;      // customer requested arrival date (CRAD)
  int32_t aod = 0;             // zor_b_aod
  int32_t leaveBaseUnchanged = 0;
  std::string rackIdFeatureCodes;
  std::string rackEiaFeatureCodes;
  std::string groupedFeatureCode;
  std::string rejoinFeatures;
  int32_t splittingRequired = 0;
  std::string ccn;
  int32_t dasdReport = 0;
  int32_t requiresPc = 0;  // zor_b_requires_pc: placement is read only when set
  int32_t requiresIdentification = 0;
  int32_t chpidReport = 0;
  std::string nptPath;  // model folder + table name, "" when none
  std::string entitledCustomerNumber;
  std::string contractNumber;
  int32_t useEntitledPrice = 0;
  std::string priceClass;
  std::string descriptionUse = "1";
  std::vector<std::string> orderAdditionalData;
  int32_t ordersPlaced = 0;  // an upgrade has order transactions
  int32_t wizardSorting = 0;
  int32_t placeholderPresent = 0;
  int32_t lockedDueToPlaceholder = 0;  // cleared when the flag is raised
  int32_t lockPending = 0;             // cleared when the flag is raised
  int32_t valuePack = 0;
  int32_t integratedMtm = 0;
  int32_t hardwareChanged = 0;
  int32_t softwareChanged = 0;
  int32_t entitlementRecords = 0;
  int32_t isSolution = 0;
  std::string comments;  // order comments, lines end with "\n"
  NamedTextList invalidItems;
  NamedTextList withdrawnProducts;
  NamedTextList userSelectedErrorMessages;
  std::string countryCode;
  std::string guCode;
  std::string language;
  int32_t noV20 = 0;
  std::string isoCountryCode;

  // Takes `count` units out of what the generation may still make; false,
  // taking nothing, when fewer are left.
  bool takeUnits(int64_t count);

 private:
  std::unique_ptr<ProductList> installedProducts_;
  std::unique_ptr<ProductList> proposedProducts_;
  std::unique_ptr<ReplicationTable> replicationTable_;
  char lockingFlag_ = kLockNotRead;
  int64_t unitsLeft_ = kMaxUnitsPerGeneration;
};

}  // namespace zentrova

#endif  // ZENTROVA_MODEL_ORDER_INFORMATION_H_
