// The search keys of the exchange and conversion processing: a product's
// machine code (type followed directly by model) and the wildcard forms of
// machine and feature codes that the net price table is searched with. A
// wildcard form keeps the first characters of a code (padded with blanks
// when the code is shorter) and fills the rest with "*".
#ifndef ZENTROVA_NPT_EXCHANGE_KEYS_H_
#define ZENTROVA_NPT_EXCHANGE_KEYS_H_

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>

namespace zentrova {

class Product;

// An installed key and a proposed key searched together.
using KeyPair = std::pair<std::string, std::string>;

// Type and model without separator ("1234" + "ABC" gives "1234ABC").
std::string machineCode(const Product& product);

// The first n characters of the code, padded with blanks to n, followed by
// the tail ("AB12", 3, "*" gives "AB1*"; "A", 2, "**" gives "A **").
std::string wildcardKey(std::string_view code, std::size_t n, std::string_view tail);

// The nine machine key pairs in search order. The installed key takes, in
// this order, the full code, its first five + "**" and its first four +
// "***"; the proposed key takes the same three forms and changes slowest:
// (full, full), (I5**, full), (I4***, full), (full, P5**), (I5**, P5**),
// (I4***, P5**), (full, P4***), (I5**, P4***), (I4***, P4***).
std::array<KeyPair, 9> machineKeyPairs(std::string_view installed, std::string_view proposed);

// The five forms of a feature code in search order: the code, its first three
// + "*", its first two + "**", its first one + "***", and "****".
std::array<std::string, 5> featureKeyForms(std::string_view code);

// The 25 feature key pairs in search order: the proposed key takes the five
// forms of the proposed code and changes slowest, the installed key the five
// forms of the installed code for each of them.
std::array<KeyPair, 25> featureKeyPairs(std::string_view installed, std::string_view proposed);

}  // namespace zentrova

#endif  // ZENTROVA_NPT_EXCHANGE_KEYS_H_
