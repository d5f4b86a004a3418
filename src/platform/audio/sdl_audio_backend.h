#pragma once
// The window build's back end on SDL2_mixer (the SDL types stay inside the .cpp).
#include <memory>
#include <string>

#include "platform/audio/audio.h"

namespace engine {

// Opens the default sound device; null with a reason when there is none.
std::unique_ptr<AudioBackend> CreateSdlAudioBackend(std::string* error);

}  // namespace engine
