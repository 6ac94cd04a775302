// The report groups: the products of the installed and the proposed list
// that share one SIU id, written together as one group of the report.
#ifndef ZENTROVA_REPORT_REPORT_GROUP_H_
#define ZENTROVA_REPORT_REPORT_GROUP_H_

#include <string>
#include <vector>

namespace zentrova {

class Product;

// One product of a group with its MTM sort order. The product belongs to its
// product list.
struct GroupMember {
  GroupMember() = default;
  GroupMember(float sortValue, Product* product) : sortValue(sortValue), product(product) {}

  float sortValue = 0.0f;
  Product* product = nullptr;
};

struct ReportGroup {
  ReportGroup() = default;
  ReportGroup(std::string siuId, float sortValue) : siuId(std::move(siuId)), sortValue(sortValue) {}

  bool hasInstalledMembers() const { return !installedMembers.empty(); }

  // The SIU id shared by every member, as stored in the products.
  std::string siuId;
  // The MTM sort order of the first product gathered into the group.
  float sortValue = 0.0f;
  std::vector<GroupMember> installedMembers;
  std::vector<GroupMember> proposedMembers;

  // Groups are equal when their SIU ids are equal.
  friend bool operator==(const ReportGroup& a, const ReportGroup& b) { return a.siuId == b.siuId; }
};

// a.sortValue - b.sortValue truncated toward zero (clamped to the int range):
// sort values that differ by less than 1 compare equal.
int compareGroups(const ReportGroup& a, const ReportGroup& b);
// When either sort value is 0.0, b - a truncated, else a - b truncated, so
// members without a sort order come last; on 0 the products' codes decide,
// byte by byte as unsigned characters, a prefix first.
int compareGroupMembers(const GroupMember& a, const GroupMember& b);
// Sorts the groups by compareGroups, then each group's installed and
// proposed members by compareGroupMembers. The sort is stable and well
// defined for comparisons that are not strict orders: elements that compare
// equal keep their order.
void sortGroups(std::vector<ReportGroup>& groups);
// The product of the first installed member, else of the first proposed
// member; null for a group without members.
Product* leadProduct(const ReportGroup& group);

}  // namespace zentrova

#endif  // ZENTROVA_REPORT_REPORT_GROUP_H_
