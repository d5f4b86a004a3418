/*
 * Polls two developer keys each frame and changes the localization switches, refreshing the texts
 * only when one of them was pressed.
 */
#include "services/localization/localization_debugger.h"

#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"
#include "services/localization/localization.h"

namespace spire {

LocalizationDebugger* LocalizationDebugger::EnsureExists() {
  if (auto* live = engine::FindObjectOfType<LocalizationDebugger>()) return live;
  engine::GameObject* obj = engine::GameObject::Create("LocalizationDebugger");
  engine::GameObject::DontDestroyOnLoad(obj);
  return obj->AddComponent<LocalizationDebugger>();
}

void LocalizationDebugger::Update() {
  bool changed = false;
  if (engine::Input::GetKeyDown(engine::KeyCode::L)) {
    const std::vector<std::string> codes = Localization::LanguageCodes();
    // With 3 codes the index runs -1, 0, 1, 2 and back to -1. With an empty table 0 < 0 fails, so
    // it stays at -1 and codes is not indexed.
    _forcedIndex = _forcedIndex + 1 < static_cast<int>(codes.size()) ? _forcedIndex + 1 : -1;
    Localization::SetForcedLanguage(_forcedIndex < 0 ? std::string() : codes[_forcedIndex]);
    changed = true;
  }
  if (engine::Input::GetKeyDown(engine::KeyCode::O)) {
    Localization::SetLongestStringMode(!Localization::LongestStringMode());
    changed = true;
  }
  // Runs after both keys are handled, so pressing them in the same frame re-translates once.
  if (changed) Localization::TranslateAll();
}

}  // namespace spire
