#pragma once
// Every sound the game plays, synthesised by the program (no sound files). Clips are looked up by name:
// "knife_throw", "knife_hit", "knife_rollback", "ball_jump", "ball_damage", "coin", "chest_open",
// "chest_card", "chest_cards_collect", "show_tournament", "fever_enter", "finish_first", "button_click",
// "rock_hit", "rock_crash", "matchmaking", "obstacle_crash" and the looping "music". A clip is rendered
// when its samples are first needed, so a headless run, which never mixes sound, renders none.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace engine {

class SoundLibrary {
 public:
  // The clip called `name`; null (and a logged warning) for a name the library does not know.
  static std::shared_ptr<const AudioClip> Get(std::string_view name);
  static const std::vector<std::shared_ptr<const AudioClip>>& All();
  // Renders every clip on a thread of its own, so the first play of a sound costs the frame nothing.
  // A sound played before its turn renders at once; either way each clip renders once.
  static void RenderInBackground();
  // A fresh, unrendered set of every clip (what the library keeps); exposed so rendering can be measured.
  static std::vector<std::shared_ptr<const AudioClip>> MakeClips();
};

}  // namespace engine
