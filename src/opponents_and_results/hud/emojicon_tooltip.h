#pragma once
// A small speech bubble with an emoji that pops up over a ball, stays a moment and fades away.
#include <unordered_map>
#include <vector>

#include "foundation/singleton.h"
#include "platform/render/texture.h"
#include "platform/scene/object.h"
#include "platform/tween/tween.h"

namespace engine {
class SpriteRenderer;
}

namespace spire {

enum class EmojiconReactionType {
  Happy = 1, Sad = 2, Angry = 3, Thinking = 4, Laughing = 5, Crying = 6, Bored = 7, Surprised = 8,
  Custom1 = 9, Custom2 = 10,
};

struct EmojiGroup {
  EmojiconReactionType type = EmojiconReactionType::Happy;
  std::vector<engine::TexturePtr> sprites;
};

class EmojiconTooltip : public Singleton<EmojiconTooltip> {
 public:
  struct Parts {
    engine::SpriteRenderer* messageBg = nullptr;
    engine::SpriteRenderer* icon = nullptr;
    float showDuration = 0.25f;
    float idleDuration = 1.0f;
    float hideDuration = 0.3f;
    float scaleFactor = 1.0f;
    std::vector<EmojiGroup> emojiGroupContainer;
  };
  void Configure(Parts parts);

  // Pops the bubble up with a sprite of that type (none when the type has no sprites); returns the
  // animation, which ends with the bubble hidden again.
  engine::Tween Show(EmojiconReactionType type);

  void Awake() override;

 private:
  void ResetBubble();

  engine::Ref<engine::SpriteRenderer> _messageBg;
  engine::Ref<engine::SpriteRenderer> _icon;
  float _showDuration = 0.25f;
  float _idleDuration = 1.0f;
  float _hideDuration = 0.3f;
  float _scaleFactor = 1.0f;
  std::vector<EmojiGroup> _emojiGroupContainer;
  std::unordered_map<EmojiconReactionType, const std::vector<engine::TexturePtr>*> _emojiTypeToSpritesDictionary;
  engine::Sequence _tweenSequence;
};

}  // namespace spire
