/*
 * Ticks the gauge once a frame from the frame time and mouse button 0.
 */
#include "opponents_and_results/bots/bot_fever_manager.h"

#include "platform/input/input.h"
#include "platform/scene/time.h"

namespace spire {

void BotFeverManager::Update() { Tick(engine::Time::deltaTime, engine::Input::GetMouseButton(0)); }

}  // namespace spire
