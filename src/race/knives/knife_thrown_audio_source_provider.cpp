/*
 * Holds a reference to one audio source and hands it out to whoever asks.
 */
#include "race/knives/knife_thrown_audio_source_provider.h"

#include "platform/audio/audio_source.h"

namespace spire {

void KnifeThrownAudioSourceProvider::Configure(engine::AudioSource* audioSource) { _audioSource = audioSource; }

engine::AudioSource* KnifeThrownAudioSourceProvider::AudioSource() const { return _audioSource.Get(); }

}  // namespace spire
