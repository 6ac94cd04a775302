/*
 * Builds the model in memory and returns it as JSON. The item expressions are set once for the
 * whole model, while each product adds its own item and order attribute instances and one product
 * entry.
 */
#include "initial_order_model.h"

#include <vector>

#include "support/reader_model.h"

namespace zentrova::bench {

std::string initialOrderModel(int products, int productsPerSiu) {
  testing::ReaderModel model;
  testing::SystemModel& sys = *model.proposed;
  model.setInterfaceVersion(sys, "2");
  sys.envValues["zor_b_requires_pc"] = "true";
  model.itemExpressions["?this.zor_place_req_S()"] = "\"YES\"";
  model.itemExpressions["?this.zor_connect_req_S()"] = "\"YES\"";
  model.itemExpressions["?this.zor_x_units_F()"] = "1";
  model.itemExpressions["?this.zor_z_axis_position_S()"] = "\"5\"";
  // These feature instances are shared: every product's entry refers to the same f0 to f9, so
  // their number does not grow with the order.
  for (int f = 0; f < kFeaturesPerProduct; ++f)
    sys.instances.push_back(testing::instanceJson("f" + std::to_string(f), "ZOR_Feature"));
  for (int p = 0; p < products; ++p) {
    const std::string id = "p" + std::to_string(p);
    sys.instances.push_back(
        testing::instanceJson(id, "ZOR_Item", {},
                              {{"?this.zor_connected_to_mCI()", "[\"f0\"]"},
                               {"?this.zor_connected_to_qualifier_mS()", "[\"q\"]"}}));
    sys.instances.push_back(testing::instanceJson(id + "-oa", "ZOR_Order_Attributes"));
    std::vector<std::string> features;
    for (int f = 0; f < kFeaturesPerProduct; ++f) {
      features.push_back(
          testing::featureEntry("F" + std::to_string(f) + "-1111", "f" + std::to_string(f), 1));
    }
    // Codes run from 1111-100 to 1111-999 and then repeat. Integer division groups the products:
    // with 10 per SIU, products 0 to 9 get SIU0 and product 10 gets SIU1. productsPerSiu must not
    // be 0.
    model.productEntry(sys, "1111-" + std::to_string(100 + p % 900),
                       "SIU" + std::to_string(p / productsPerSiu), id, id + "-oa", features);
  }
  return model.json();
}

}  // namespace zentrova::bench
