#pragma once
// Every sound the game plays, synthesised by the program at start-up (no sound files). Clips are looked
// up by name: "knife_throw", "knife_hit", "knife_rollback", "ball_jump", "ball_damage", "coin",
// "chest_open", "chest_card", "chest_cards_collect", "show_tournament", "fever_enter", "finish_first",
// "button_click", "rock_hit", "rock_crash", "matchmaking", "obstacle_crash" and the looping "music".
#include <memory>
#include <string_view>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace engine {

class SoundLibrary {
 public:
  // Makes every clip once; later calls do nothing. Get builds on first use too.
  static void Build();
  // The clip called `name`; null (and a logged warning) for a name the library does not know.
  static std::shared_ptr<const AudioClip> Get(std::string_view name);
  static const std::vector<std::shared_ptr<const AudioClip>>& All();
  // Renders a fresh set of every clip (what Build keeps); exposed so its cost can be measured.
  static std::vector<std::shared_ptr<const AudioClip>> Synthesize();
};

}  // namespace engine
