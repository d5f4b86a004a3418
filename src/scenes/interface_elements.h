#pragma once
// Small builders for the race screen's interface elements, shared by the canvas's parts.
#include <functional>
#include <string>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace engine {
class GameObject;
class Object;
class Image;
class Text;
}  // namespace engine

namespace spire::InterfaceElements {

// The palette every screen shares: ink for text, gold for coins and first place, the player's blue.
inline const engine::Color Ink = engine::Color::Hex(0x16324f);
inline const engine::Color Muted = engine::Color::Hex(0x5b6b7c);
inline const engine::Color Gold = engine::Color::Hex(0xf5c542);
inline const engine::Color Green = engine::Color::Hex(0x1f9d6b);
inline const engine::Color PlayerColor = engine::Color::Hex(0x1e9bd7);

// An element anchored at `anchor` (0..1 of the parent) with its pivot there too.
engine::GameObject* Element(const char* name, engine::GameObject* parent, engine::Vector2 anchor,
                            engine::Vector2 size, engine::Vector2 offset = {});

// A bold text filling its parent.
engine::Text* Label(engine::GameObject* parent, const std::string& text, float size, engine::Color color);

// A rounded, filled backing on `obj`.
engine::Image* Panel(engine::GameObject* obj, engine::Color color, float radius);

// A rounded button with a white caption; `owner` holds the click subscription.
engine::GameObject* ButtonElement(const char* name, engine::GameObject* parent, engine::Vector2 anchor,
                                  engine::Vector2 size, engine::Vector2 offset, const std::string& caption,
                                  engine::Color color, const engine::Object* owner, std::function<void()> onClick);

}  // namespace spire::InterfaceElements
