/*
 * Expands an installed and a proposed code into their forms, from the exact code to the most
 * general wildcard, and crosses them into key pairs. Callers try the pairs from front to back, so
 * the array order is the search order.
 */
#include "npt/exchange_keys.h"

#include "common/text.h"
#include "model/product.h"

namespace zentrova {
namespace {

// "1234ABC" gives "1234ABC", "1234A**" and "1234***".
std::array<std::string, 3> machineForms(std::string_view code) {
  return {std::string(code), wildcardKey(code, 5, "**"), wildcardKey(code, 4, "***")};
}

// Every installed form with every proposed form, the proposed form varying
// slowest.
template <std::size_t N>
std::array<KeyPair, N * N> formPairs(const std::array<std::string, N>& installedForms,
                                     const std::array<std::string, N>& proposedForms) {
  std::array<KeyPair, N * N> pairs;
  std::size_t k = 0;
  for (const std::string& p : proposedForms) {
    for (const std::string& i : installedForms)
      pairs[k++] = KeyPair(i, p);
  }
  return pairs;
}

}  // namespace

std::string machineCode(const Product& product) {
  return product.type + product.model;
}

// The code is cut or padded to exactly n characters, so a form's length depends on n and the tail
// alone; an empty code gives n blanks and the tail.
std::string wildcardKey(std::string_view code, std::size_t n, std::string_view tail) {
  std::string key = leftJustify(code.substr(0, n), n);
  key.append(tail);
  return key;
}

std::array<KeyPair, 9> machineKeyPairs(std::string_view installed, std::string_view proposed) {
  return formPairs(machineForms(installed), machineForms(proposed));
}

// "AB12" gives "AB12", "AB1*", "AB**", "A***" and "****"; the last form is the same for any code.
std::array<std::string, 5> featureKeyForms(std::string_view code) {
  return {std::string(code), wildcardKey(code, 3, "*"), wildcardKey(code, 2, "**"),
          wildcardKey(code, 1, "***"), "****"};
}

std::array<KeyPair, 25> featureKeyPairs(std::string_view installed, std::string_view proposed) {
  return formPairs(featureKeyForms(installed), featureKeyForms(proposed));
}

}  // namespace zentrova
