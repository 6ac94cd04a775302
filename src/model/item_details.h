// Descriptions of feature codes from the product index, for the reader, the
// base changes and the report writer: the index description of the feature
// of a product, or message text 104 when the index has none.
#ifndef ZENTROVA_MODEL_ITEM_DETAILS_H_
#define ZENTROVA_MODEL_ITEM_DETAILS_H_

#include <cstdint>
#include <string>

namespace zentrova {

class GeneratorContext;
class Item;

// The index description of the feature under the product's index entry;
// message text 104 when the index has no such feature or no description.
// A found entry becomes the item's index entry when an item is given.
std::string featureDescription(const GeneratorContext& context, const std::string& code,
                               uint32_t productEntry, Item* item);
// The same for a product given by its key (type, "-", model); text 104 when
// the index has no such product.
std::string featureDescriptionForProduct(const GeneratorContext& context, const std::string& code,
                                         const std::string& productKey, Item* item);

}  // namespace zentrova

#endif  // ZENTROVA_MODEL_ITEM_DETAILS_H_
