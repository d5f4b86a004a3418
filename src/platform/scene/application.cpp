/*
 * Gathers the live components, calls each one, and only then raises the matching event, so
 * subscribers run after the components.
 */
#include "platform/scene/application.h"

#include "platform/scene/game_object.h"
#include "platform/scene/scene_manager.h"

namespace engine {

namespace {
template <class F>
void ForEachLiveComponent(F call) {
  // Calls run from a copy, because a callback that adds objects or components could grow the very
  // lists these loops walk.
  std::vector<Component*> all;
  for (auto& scene : SceneManager::LoadedScenes())
    for (auto& obj : scene->objects())
      if (obj->activeInHierarchy())
        for (auto& c : obj->components())
          if (c->isActiveAndEnabled()) all.push_back(c.get());
  for (Component* c : all) call(c);
}
}  // namespace

void Application::NotifyPause(bool paused) {
  ForEachLiveComponent([&](Component* c) { c->OnApplicationPause(paused); });
  pauseNotified.Invoke(paused);
}
void Application::NotifyFocus(bool focused) {
  ForEachLiveComponent([&](Component* c) { c->OnApplicationFocus(focused); });
  focusNotified.Invoke(focused);
}

void Application::Quit() {
  if (_quitting) return;
  // Set before the callbacks, so one that calls Quit again returns at once.
  _quitting = true;
  ForEachLiveComponent([](Component* c) { c->OnApplicationQuit(); });
  quitting.Invoke();
  _quitRequested = true;
}

}  // namespace engine
