// The unit-level values of every unit the reader makes: its instance type,
// whether it may be netted out, its entry in the product list's label table,
// and, when the model asks for placement and connections, its placement in a
// rack or frame and its connections. Model interface 2 and later give them
// through model expressions, interface 1 through plain attributes.
#include <algorithm>
#include <string>

#include "common/text.h"
#include "host/generator_log.h"
#include "model/configured_system.h"
#include "model/order_information.h"
#include "model/product_list.h"
#include "model/unique_item.h"

namespace zentrova {
namespace {

// The label key of a unit on model interface 1: the model's object id
// truncated toward zero; 0 for a value outside the instance range.
uint32_t objectIdKey(float objectId) {
  // Written as a negated range so that NaN, which fails both comparisons, gives 0 as well. The
  // bounds keep the cast below defined: 12.9 gives 12, -0.5 gives 0, and 4294967296 is already too
  // large.
  if (!(objectId > -1.0f && objectId < 4294967296.0f))
    return 0;
  return objectId <= 0.0f ? 0 : static_cast<uint32_t>(objectId);
}

}  // namespace

// Sets the instance type, the nettable flag and the label for any unit, then placement and
// connections only when the order asks for them. The unit's id must already be set, because its
// text becomes the label.
void ConfiguredSystem::readPlacement(uint32_t instance, UniqueItem& unit) {
  const bool v2 = isInterface2();

  unit.setInstanceType(v2 ? evalString(instance, "?this.zor_instance_type_S()") : std::string("I"));

  // Starts as false, so a unit for which the read leaves the value alone counts as nettable.
  bool doNotNetOut = false;
  readBoolean(instance, "zor_b_do_not_netout_B", doNotNetOut);
  unit.nettable = doNotNetOut ? 0 : 1;

  uint32_t labelKey = instance;
  // On interface 1 the label is filed under the object id instead of the instance. An id that
  // stays 0 gives key 0, which resolveLabels never looks up.
  if (!v2) {
    float objectId = 0.0f;
    getFloat(instance, cachedIds_[kAttrObjectId], objectId, false);
    labelKey = objectIdKey(objectId);
  }
  ownList_->addLabel(labelKey, unit.id().text());

  if (order_->requiresPc == 0)
    return;

  std::string requirement;
  if (v2) {
    requirement = evalString(instance, "?this.zor_place_req_S()");
  } else {
    getString(instance, cachedIds_[kAttrPlaceReq], requirement, true);
  }
  // NO-ORDER means placed but not to be ordered: the type set above is replaced by "S" and the
  // unit goes on as if the answer were YES. This must come before placed is worked out.
  if (requirement == "NO-ORDER") {
    unit.setInstanceType("S");
    requirement = "YES";
  }
  const bool placed = requirement == "YES";
  log()->note([&] { return std::string("  ") + (placed ? "" : "no_") + "placement_required\n"; });
  log()->note([&] { return "  UI=" + unit.id().text(); });
  log()->note([&] { return std::string("  ") + (unit.isOrderable() ? "" : "not_") + "orderable"; });
  log()->note([&] { return std::string("  ") + (unit.nettable ? "" : "not_") + "nettable"; });

  if (placed) {
    Placement placement;
    if (v2) {
      placement.placedIn = evalInstance(instance, "?this.zor_placed_in_CI()");
    } else {
      std::string text;
      getString(instance, cachedIds_[kAttrPlacedInId], text, false);
      // A negative number becomes 0, which names no container; cast directly, -5 would turn into
      // instance 4294967291.
      placement.placedIn = static_cast<uint32_t>(std::max(0, leadingInteger(text)));
    }
    struct TextField {
      Placement::Text field;
      const char* expression;
      CachedAttribute attribute;
      const char* logText;
    };
    // Each row holds both sources of one text, the expression for interface 2 and the attribute
    // for interface 1. The row order is also the order in the log line.
    static const TextField kTexts[] = {
        {Placement::kXPosition, "?this.zor_x_axis_position_S()", kAttrXAxisPosition,
         "        x_axis_pos="},
        {Placement::kYPosition, "?this.zor_y_axis_position_S()", kAttrYAxisPosition,
         "  y_axis_pos="},
        {Placement::kZPosition, "?this.zor_z_axis_position_S()", kAttrZAxisPosition,
         "  z_axis_pos="},
        {Placement::kTPosition, "?this.zor_t_axis_position_S()", kAttrTAxisPosition,
         "  t_axis_pos="},
        {Placement::kYUnitName, "?this.zor_y_axis_unit_name_S()", kAttrYUnitName, "  y_unit_name="},
        {Placement::kZUnitName, "?this.zor_z_axis_unit_name_S()", kAttrZUnitName, "  z_unit_name="},
    };
    for (const TextField& f : kTexts) {
      std::string text;
      if (v2) {
        text = evalString(instance, f.expression);
      } else {
        getString(instance, cachedIds_[f.attribute], text, false);
      }
      placement.setText(f.field, text);
      log()->note([&] { return f.logText + text; });
    }
    struct NumberField {
      Placement::Text field;
      const char* expression;
      CachedAttribute attribute;
      const char* logText;
      const char* logEnd;
    };
    static const NumberField kNumbers[] = {
        {Placement::kXUnits, "?this.zor_x_units_F()", kAttrXUnits, "  x_units=", ""},
        {Placement::kYUnits, "?this.zor_y_units_F()", kAttrYUnits, "  y_units=", ""},
        {Placement::kZUnits, "?this.zor_z_units_F()", kAttrZUnits, "  z_units=", ""},
        {Placement::kTUnits, "?this.zor_t_units_F()", kAttrTUnits, "  t_units=", "\n"},
    };
    for (const NumberField& f : kNumbers) {
      // Reset for each row, so a number that is not read is stored as the text of 0 and not as the
      // value of the row before.
      float value = 0.0f;
      if (v2) {
        value = evalFloat(instance, f.expression);
      } else {
        getFloat(instance, cachedIds_[f.attribute], value, false);
      }
      const std::string text = floatText(value);
      placement.setText(f.field, text);
      log()->note([&] { return std::string(f.logText) + text + f.logEnd; });
    }
    unit.placement = placement;
  }

  const std::string connect = evalString(instance, "?this.zor_connect_req_S()");
  const bool connected = connect == "YES";
  log()->note(
      [&] { return std::string("  ") + (connected ? "" : "no_") + "connection_required\n"; });
  if (!connected)
    return;

  ConnectionList connections;
  std::string connectType;
  getString(instance, cachedIds_[kAttrConnectType], connectType, false);
  // Only the first letter counts, so any text that begins with "P" is stored as plain "P"; other
  // texts leave the default type.
  if (!connectType.empty() && connectType[0] == 'P')
    connections.connectType = "P";

  MultiInstanceIterator instances(evaluate(instance, "?this.zor_connected_to_mCI()"));
  uint32_t target = 0;
  int more = instances.first(target);
  if (more) {
    // The n-th instance goes with the n-th qualifier; instances beyond the
    // end of the qualifiers have an empty one.
    MultiStringIterator qualifiers(evaluate(instance, "?this.zor_connected_to_qualifier_mS()"));
    std::string qualifier;
    int moreQualifiers = qualifiers.first(qualifier);
    // Targets 11, 12, 13 with qualifiers "A" and "" make a connection "A" to 11, then set the
    // default instance to 12 and, as the qualifiers have run out, to 13: the last unqualified
    // target wins.
    for (; more; more = instances.next(target)) {
      if (!moreQualifiers)
        qualifier.clear();
      // A target of 0 is dropped but still uses up its qualifier, since the qualifiers advance
      // outside this test. Targets 0, 12 with "A", "B" connect 12 as "B".
      if (target != 0) {
        if (qualifier.empty()) {
          connections.defaultInstance = target;
        } else {
          connections.connections.push_back(Connection(qualifier, target));
        }
      }
      if (moreQualifiers)
        moreQualifiers = qualifiers.next(qualifier);
    }
  }
  // For type "P" the order given by the model is replaced by the order of the instances.
  if (connections.connectType == "P")
    connections.sortByInstance();
  // Assigned even when no target was found, so a unit that requires connections has an empty list,
  // while one that does not keeps what it had.
  unit.connections = connections;
}

}  // namespace zentrova
