/*
 * Writes the number of raw sculptures into the label once at start and again whenever UpdateCount
 * is called.
 */
#include "meta/workshop/workshop_stones_count.h"

#include <string>

#include "meta/workshop/statues_helper.h"
#include "platform/ui/text.h"

namespace spire {

void WorkshopStonesCount::Start() { UpdateCount(); }

void WorkshopStonesCount::UpdateCount() {
  if (engine::Text* label = text.Get()) label->text = std::to_string(StatuesHelper::RawSculpturesIndeces().size());
}

}  // namespace spire
