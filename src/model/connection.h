// What a unit is connected to: a list of connections (qualifier, connected
// engine instance, label of the connected unit), the connect type ("L", or
// "P" when the model's connect type starts with "P") and the default
// connected instance (the last one given without a qualifier).
#ifndef ZENTROVA_MODEL_CONNECTION_H_
#define ZENTROVA_MODEL_CONNECTION_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zentrova {

struct Connection {
  std::string qualifier;
  uint32_t instance = 0;  // the connected engine instance
  std::string label;      // the connected unit's id text, once resolved

  Connection() = default;
  Connection(std::string_view connectionQualifier, uint32_t connectedInstance)
      : qualifier(connectionQualifier), instance(connectedInstance) {}

  // Equal when qualifier and instance are; the label does not count.
  static bool isEqual(const Connection& a, const Connection& b) {
    return a.instance == b.instance && a.qualifier == b.qualifier;
  }
};

// 1 when a's connected instance is greater than b's (compared as signed
// 32-bit numbers), else 0.
int compareConnections(const Connection& a, const Connection& b);

struct ConnectionList {
  std::vector<Connection> connections;
  std::string connectType = "L";
  uint32_t defaultInstance = 0;

  // Puts the connections in ascending order of connected instance (signed,
  // as compareConnections orders them); equal instances keep their order.
  void sortByInstance();
};

}  // namespace zentrova

#endif  // ZENTROVA_MODEL_CONNECTION_H_
