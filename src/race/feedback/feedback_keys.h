#pragma once
// The stored switches of sound and haptics, read by the feedback services and written by the settings.
namespace spire::FeedbackKeys {

// int, default 1: sounds and music are on when 1.
inline constexpr const char* SoundActive = "SoundActive";
// int, default 0: haptics are on when 1.
inline constexpr const char* IsVibrationOn = "IsVibrationOn";

}  // namespace spire::FeedbackKeys
