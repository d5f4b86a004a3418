/*
 * Maps property names to small integer ids and stores values per id in separate colour, float and
 * texture lists. The name table is shared by the whole process, while each MaterialProperties has
 * its own lists. Setters overwrite an existing entry or append one, so an id occurs at most once
 * per list, and the Find methods return null for an absent id.
 */
#include "platform/render/material_properties.h"

#include <algorithm>
#include <string>
#include <unordered_map>

namespace engine {

namespace {
struct NameTable {
  std::unordered_map<std::string, int> ids;
  std::vector<std::string> names;
};
// Built on first use, so PropertyToID also works from static initialisers that run before this
// file's own.
NameTable& Names() {
  static NameTable table;
  return table;
}
template <class V>
auto FindIn(V& list, int id) {
  return std::find_if(list.begin(), list.end(), [id](auto& p) { return p.first == id; });
}
}  // namespace

int PropertyToID(std::string_view name) {
  auto& t = Names();
  auto it = t.ids.find(std::string(name));
  if (it != t.ids.end()) return it->second;
  // The id is the name's index in `names`: the first name gets 0, the next 1. Ids depend on
  // registration order, so save names, not ids.
  int id = static_cast<int>(t.names.size());
  t.names.emplace_back(name);
  t.ids.emplace(t.names.back(), id);
  return id;
}

std::string_view PropertyName(int id) {
  auto& t = Names();
  // The view points into the table; registering another name can move the strings, so copy it if
  // it must last. An unknown id gives an empty view.
  return id >= 0 && id < static_cast<int>(t.names.size()) ? std::string_view(t.names[id]) : std::string_view();
}

namespace ShaderProperty {
// Set during static initialisation; another file's static initialisers may run earlier and still
// see 0 here.
const int Color = PropertyToID("_Color");
const int MainTex = PropertyToID("_MainTex");
const int DepthGradientShallow = PropertyToID("_DepthGradientShallow");
const int DepthGradientDeep = PropertyToID("_DepthGradientDeep");
const int Arc1 = PropertyToID("_Arc1");
const int Arc2 = PropertyToID("_Arc2");
const int InnerColor = PropertyToID("_InnerColor");
const int RimColor = PropertyToID("_RimColor");
const int SkyColor = PropertyToID("_SkyColor");
const int HorizonColor = PropertyToID("_HorizonColor");
const int GroundColor = PropertyToID("_GroundColor");
}  // namespace ShaderProperty

void MaterialProperties::SetColor(int id, Color c) {
  auto it = FindIn(_colors, id);
  if (it != _colors.end()) it->second = c;
  else _colors.emplace_back(id, c);
}

void MaterialProperties::SetFloat(int id, float v) {
  auto it = FindIn(_floats, id);
  if (it != _floats.end()) it->second = v;
  else _floats.emplace_back(id, v);
}

// Finds or creates the entry, so scale or offset can be set before the texture. Use the reference
// at once, since a later append may move the entries.
TextureSlot& MaterialProperties::Slot(int id) {
  auto it = FindIn(_textures, id);
  if (it != _textures.end()) return it->second;
  return _textures.emplace_back(id, TextureSlot{}).second;
}

void MaterialProperties::SetTexture(int id, TexturePtr t) { Slot(id).Texture = std::move(t); }
void MaterialProperties::SetTextureScale(int id, Vector2 scale) { Slot(id).Scale = scale; }
void MaterialProperties::SetTextureOffset(int id, Vector2 offset) { Slot(id).Offset = offset; }

// The pointer refers to the stored value; copy it before adding properties or calling Clear.
const Color* MaterialProperties::FindColor(int id) const {
  auto it = FindIn(_colors, id);
  return it != _colors.end() ? &it->second : nullptr;
}
const float* MaterialProperties::FindFloat(int id) const {
  auto it = FindIn(_floats, id);
  return it != _floats.end() ? &it->second : nullptr;
}
const TextureSlot* MaterialProperties::FindTexture(int id) const {
  auto it = FindIn(_textures, id);
  return it != _textures.end() ? &it->second : nullptr;
}

// Also drops the defaults seeded by Material's constructor; the ids stay registered.
void MaterialProperties::Clear() {
  _colors.clear();
  _floats.clear();
  _textures.clear();
}

}  // namespace engine
