/*
 * Turns base-change products and features into fixed-width listing lines, with texts from the
 * message library and descriptions from the product index. Formatting a product line also looks up
 * its index entry and passes it back to the caller, who hands it on for the feature lines, so the
 * product line has to be formatted first.
 */
#include "model/base_change_listing.h"

#include <iterator>
#include <string>

#include "common/text.h"
#include "host/generator_context.h"
#include "ivxl/ivxl.h"
#include "model/base_change_walk.h"
#include "model/item_details.h"

namespace zentrova {
namespace {

enum { kIndexTextSize = 1024 };

}  // namespace

std::string productStateText(const GeneratorContext& context, uint8_t state) {
  // The state is the index into the table; the size check comes before the read, so an unlisted
  // state cannot reach past its end.
  static constexpr uint32_t kTexts[] = {95, 116, 82, 114, 80};
  return context.messageText(state < std::size(kTexts) ? kTexts[state] : 95);
}

std::string featureStateText(const GeneratorContext& context, uint8_t state) {
  static constexpr uint32_t kTexts[] = {114, 80, 81, 115, 116, 82};
  return context.messageText(state < std::size(kTexts) ? kTexts[state] : 80);
}

std::string entryDescription(const GeneratorContext& context, uint32_t entry) {
  std::string description;
  if (entry != 0) {
    // The call gives no status: the cleared buffer holds the description or
    // nothing.
    char buffer[kIndexTextSize] = {};
    vxlDescription(context.productIndex(), entry, buffer, sizeof buffer);
    buffer[sizeof buffer - 1] = '\0';
    description = buffer;
  }
  return description.empty() ? context.messageText(104) : description;
}

std::string productDescription(uint32_t& vxlHandle, const GeneratorContext& context,
                               const std::string& typeModel) {
  uint32_t entry = 0;
  // Any result other than 1 counts as not found, and entry is cleared whatever the call left in
  // it.
  if (vxlFindProduct(context.productIndex(), typeModel.c_str(), &entry) != 1)
    entry = 0;
  // Stored on failure too, so that the previous product's entry is not used for this product's
  // features.
  vxlHandle = entry;
  return entryDescription(context, entry);
}

std::string fitListingLine(std::string_view line) {
  // A line of 59 gets one blank and one of 60 stays as it is; one of 61 loses its last three
  // characters and gains the two dots.
  if (line.size() > kListingLineWidth)
    return std::string(line.substr(0, kListingLineWidth - 2)) + "..";
  return leftJustify(line, kListingLineWidth);
}

std::string formatBaseChangeProductLine(uint32_t& vxlHandle, const GeneratorContext& context,
                                        const BaseChangeProductValues& product) {
  const std::string state = productStateText(context, product.state);
  const std::string description = productDescription(vxlHandle, context, product.typeModel);
  return fitListingLine(product.typeModel + " " + state + " " + description);
}

std::string formatBaseChangeFeatureLine(uint32_t vxlHandle, const GeneratorContext& context,
                                        const BaseChangeFeatureValues& feature) {
  std::string quantity = std::to_string(feature.quantity);
  // 12 becomes "  12", while 12345 skips the justification and makes the part before the code
  // wider.
  if (quantity.size() < 4)
    quantity = rightJustify(quantity, 4);
  return fitListingLine(quantity + "-" + feature.code + " " +
                        featureStateText(context, feature.state) + " " +
                        featureDescription(context, feature.code, vxlHandle, nullptr));
}

}  // namespace zentrova
