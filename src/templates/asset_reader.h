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

  // Any finite float; an integer that fits an int (4294967297 or 1.5 is refused, never cut).
  float Float() const;
  float FloatOr(const std::string& name, float fallback) const;
  int Int() const;
  int IntOr(const std::string& name, int fallback) const;
  // The same, refused with "expected a number in [min, max]" outside the range (both ends included).
  float FloatIn(float min, float max) const;
  float FloatInOr(const std::string& name, float min, float max, float fallback) const;
  int IntIn(int min, int max) const;
  int IntInOr(const std::string& name, int min, int max, int fallback) const;
  // The size of an array of at most `max` entries.
  size_t SizeUpTo(size_t max) const;
  bool Bool() const;
  bool BoolOr(const std::string& name, bool fallback) const;
  std::string String() const;
  // A string naming another asset or record: 1 to 64 of letters, digits, '_', '-' and '.', not starting
  // with '.', so it can never leave the assets folder.
  std::string Name() const;
  std::string StringOr(const std::string& name, const std::string& fallback) const;
  engine::Vector3 Vector3() const;                      // [x, y, z]
  engine::Vector3 Vector3In(float min, float max) const;  // each of x, y, z in [min, max]
  engine::Color Color() const;  // "#rrggbb" (six hex digits) or [r, g, b(, a)] each in 0..1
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
