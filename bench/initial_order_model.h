// The model the reading and generation benchmarks run on: the proposed system
// of an initial order in the reader's test model (model interface 2), with
// `products` products of 10 features each, every product one unit with
// placement and connections, `productsPerSiu` products to an SIU id.
#ifndef BENCH_INITIAL_ORDER_MODEL_H_
#define BENCH_INITIAL_ORDER_MODEL_H_

#include <string>

namespace zentrova::bench {

inline constexpr int kFeaturesPerProduct = 10;

// The model as scenario text.
std::string initialOrderModel(int products, int productsPerSiu);

}  // namespace zentrova::bench

#endif  // BENCH_INITIAL_ORDER_MODEL_H_
