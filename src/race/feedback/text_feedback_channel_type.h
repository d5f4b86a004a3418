#pragma once

namespace spire {

// The two lines of the race's text feedback.
enum class TextFeedbackChannelType { FirstChannel = 0, SecondChannel = 1 };

}  // namespace spire
