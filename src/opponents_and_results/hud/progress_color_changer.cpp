/*
 * Paints three separately referenced images in one colour, so that a bar and its marks match.
 */
#include "opponents_and_results/hud/progress_color_changer.h"

#include "platform/ui/image.h"

namespace spire {

void ProgressColorChanger::Configure(engine::Image* progressFillImage, engine::Image* progressPositionIndicator,
                                     engine::Image* progressPositionSecondaryIndicator) {
  _progressFillImage = progressFillImage;
  _progressPositionIndicator = progressPositionIndicator;
  _progressPositionSecondaryIndicator = progressPositionSecondaryIndicator;
}

// Overwrites the images' colours outright. An unset reference is skipped, so a bar with just one
// position mark works too.
void ProgressColorChanger::SetColor(engine::Color color) {
  for (const engine::Ref<engine::Image>& image :
       {_progressFillImage, _progressPositionIndicator, _progressPositionSecondaryIndicator})
    if (engine::Image* i = image.Get()) i->color = color;
}

}  // namespace spire
