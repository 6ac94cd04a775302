#include "model/ordered_index.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace zentrova {
namespace {

struct Element {
  uint32_t key = 0;
  uint64_t position = 0;
};

struct ByKey {
  static uint32_t key(const Element& e) { return e.key; }
  static uint64_t position(const Element& e) { return e.position; }
};

using Index = OrderedIndex<Element, ByKey>;

// The first element of a key in the reference: lowest position.
Element* firstOf(const std::map<std::pair<uint32_t, uint64_t>, Element*>& reference, uint32_t key) {
  auto it = reference.lower_bound({key, 0});
  return it == reference.end() || it->first.first != key ? nullptr : it->second;
}

constexpr uint32_t kKeys = 5;

uint32_t anyKey(std::mt19937& random) {
  return static_cast<uint32_t>(random() % kKeys);
}

// The last element of keys up to one, in (key, position) order, as an
// ordered map answers it.
Element* lastNotAbove(const std::map<std::pair<uint32_t, uint64_t>, Element*>& reference,
                      uint32_t key) {
  auto it = reference.upper_bound({key, UINT64_MAX});
  return it == reference.begin() ? nullptr : std::prev(it)->second;
}

// Random inserts, erases and key changes (erase, change, insert again) over
// few keys, so that one key spans many blocks: every lookup answers as an
// ordered map of (key, position) does. Erased elements are destroyed at
// once, which the sanitizers would catch if the index read them.
TEST(OrderedIndex, AnswersAsAnOrderedMapOfKeyAndPosition) {
  std::mt19937 random(7);
  std::vector<std::unique_ptr<Element>> held;
  std::map<std::pair<uint32_t, uint64_t>, Element*> reference;
  Index index;
  uint64_t nextPosition = 1;
  for (int step = 0; step < 20000; ++step) {
    const auto action = random() % 10;
    if (action < 6 || held.empty()) {
      auto element = std::make_unique<Element>(Element{anyKey(random), nextPosition++});
      index.insert(element.get());
      reference.emplace(std::make_pair(element->key, element->position), element.get());
      held.push_back(std::move(element));
    } else {
      const std::size_t at = random() % held.size();
      Element* element = held[at].get();
      index.erase(element);
      reference.erase({element->key, element->position});
      if (action < 8) {
        std::swap(held[at], held.back());
        held.pop_back();
      } else {
        element->key = anyKey(random);
        index.insert(element);
        reference.emplace(std::make_pair(element->key, element->position), element);
      }
    }
    const auto key = static_cast<uint32_t>(random() % (kKeys + 1));  // kKeys: one none has
    ASSERT_EQ(index.first(key), firstOf(reference, key)) << "step " << step;
    ASSERT_EQ(index.lastNotAbove(key), lastNotAbove(reference, key)) << "step " << step;
  }
  // A walk of one key visits its elements in position order.
  for (uint32_t key = 0; key < kKeys; ++key) {
    std::vector<Element*> walked;
    EXPECT_EQ(index.findIf(key,
                           [&walked](Element* e) {
                             walked.push_back(e);
                             return false;
                           }),
              nullptr);
    std::vector<Element*> expected;
    for (auto it = reference.lower_bound({key, 0}); it != reference.end() && it->first.first == key;
         ++it)
      expected.push_back(it->second);
    EXPECT_EQ(walked, expected);
    ASSERT_GT(expected.size(), 2u);
    EXPECT_EQ(index.findIf(key, [&expected](Element* e) { return e == expected[2]; }), expected[2]);
  }
}

// Elements that come in (key, position) order are appended; those that
// come after them out of order still go to their place, across blocks.
TEST(OrderedIndex, ElementsInOrderAndOutOfOrderInterleave) {
  std::vector<Element> elements;
  for (uint64_t i = 0; i < 3000; ++i)
    elements.push_back(Element{static_cast<uint32_t>(i / 10), i + 1});
  Index index;
  // Every element of an even key in order, then those of odd keys.
  for (Element& e : elements)
    if (e.key % 2 == 0)
      index.insert(&e);
  for (Element& e : elements)
    if (e.key % 2 == 1)
      index.insert(&e);
  for (uint32_t key = 0; key < 300; ++key) {
    ASSERT_EQ(index.first(key), &elements[key * 10]) << key;
    ASSERT_EQ(index.lastNotAbove(key), &elements[key * 10 + 9]) << key;
    std::vector<Element*> walked;
    index.findIf(key, [&walked](Element* e) {
      walked.push_back(e);
      return false;
    });
    ASSERT_EQ(walked.size(), 10u) << key;
    for (std::size_t i = 0; i < walked.size(); ++i)
      ASSERT_EQ(walked[i], &elements[key * 10 + i]) << key;
  }
  EXPECT_EQ(index.first(300u), nullptr);
  EXPECT_EQ(index.lastNotAbove(300u), &elements.back());
  index.erase(&elements[0]);
  EXPECT_EQ(index.lastNotAbove(0u), &elements[9]);
  for (std::size_t i = 1; i < 10; ++i)
    index.erase(&elements[i]);
  EXPECT_EQ(index.lastNotAbove(0u), nullptr);
}

TEST(OrderedIndex, ErasingWhatItDoesNotHoldChangesNothing) {
  Element a{1, 1};
  Element b{1, 2};
  Element stranger{1, 3};
  Index index;
  index.erase(&stranger);  // empty
  index.insert(&b);
  index.insert(&a);
  index.erase(&stranger);
  EXPECT_EQ(index.first(1u), &a);
  index.erase(&a);
  index.erase(&a);
  EXPECT_EQ(index.first(1u), &b);
  index.clear();
  EXPECT_EQ(index.first(1u), nullptr);
}

}  // namespace
}  // namespace zentrova
