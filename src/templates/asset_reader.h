#pragma once
// Reads fields of a JSON asset by path, so a bad value is reported as "file: field: reason".
#include <optional>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace spire {

// A malformed asset: the message names the file and the field.
class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Parses a JSON file; throws AssetError naming the file (and the field, when known) when it is missing, not
// JSON, nested too deep or holds a number too large for a double.
nlohmann::json ReadJsonFile(const std::string& path, const std::string& displayName);

class AssetReader {
 public:
  AssetReader(const nlohmann::json& value, std::string file, std::string field = "")
      : _value(value), _file(std::move(file)), _field(std::move(field)) {}

  // The named member; throws when it is missing.
  AssetReader operator[](const std::string& name) const;
  AssetReader operator[](size_t index) const;
  bool Has(const std::string& name) const;
  size_t Size() const;  // of an array; throws for anything else

  float Float() const;
  float FloatOr(const std::string& name, float fallback) const;
  int Int() const;
  int IntOr(const std::string& name, int fallback) const;
  bool Bool() const;
  bool BoolOr(const std::string& name, bool fallback) const;
  std::string String() const;
  std::string StringOr(const std::string& name, const std::string& fallback) const;
  engine::Vector3 Vector3() const;  // [x, y, z]
  engine::Color Color() const;      // "#rrggbb" or [r, g, b(, a)] in 0..1
  const nlohmann::json& Raw() const { return _value; }

  [[noreturn]] void Fail(const std::string& reason) const;
  const std::string& File() const { return _file; }
  const std::string& Field() const { return _field; }

 private:
  const nlohmann::json& _value;
  std::string _file;
  std::string _field;
};

}  // namespace spire
