// The lines of the base-change listing, which the report prints in a framed
// box: one line per base-change product (type-model, state text, product
// description) and one per feature change (quantity, code, state text,
// feature description), each exactly 60 characters. State texts and missing
// descriptions are message texts of the language resource library.
//
// The index entry ("VxlHandle") is the product index entry of the type-model
// that the last product line looked up; the product's feature lines and
// changes use it.
#ifndef ZENTROVA_MODEL_BASE_CHANGE_LISTING_H_
#define ZENTROVA_MODEL_BASE_CHANGE_LISTING_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zentrova {

class GeneratorContext;
struct BaseChangeFeatureValues;
struct BaseChangeProductValues;

inline constexpr std::size_t kListingLineWidth = 60;

// The message text of a product state: 0 text 95, 1 text 116, 2 text 82,
// 3 text 114, 4 text 80, any other text 95.
std::string productStateText(const GeneratorContext& context, uint8_t state);
// The message text of a feature state: 0 text 114, 1 text 80, 2 text 81,
// 3 text 115, 4 text 116, 5 text 82, any other text 80.
std::string featureStateText(const GeneratorContext& context, uint8_t state);

// The description of a product index entry; message text 104 when the entry
// is 0 or has no description.
std::string entryDescription(const GeneratorContext& context, uint32_t entry);
// Looks the type-model up in the product index; the entry found (0 when
// none) goes into vxlHandle. Gives entryDescription of it.
std::string productDescription(uint32_t& vxlHandle, const GeneratorContext& context,
                               const std::string& typeModel);

// Exactly 60 characters: a longer line is cut to 58 and ends in "..", a
// shorter one is padded with blanks.
std::string fitListingLine(std::string_view line);
// Type-model, " ", state text, " ", product description; sets vxlHandle.
std::string formatBaseChangeProductLine(uint32_t& vxlHandle, const GeneratorContext& context,
                                        const BaseChangeProductValues& product);
// Quantity right-justified to 4 (a longer number keeps all its digits), "-",
// code, " ", state text, " ", the feature's description under vxlHandle.
std::string formatBaseChangeFeatureLine(uint32_t vxlHandle, const GeneratorContext& context,
                                        const BaseChangeFeatureValues& feature);

}  // namespace zentrova

#endif  // ZENTROVA_MODEL_BASE_CHANGE_LISTING_H_
