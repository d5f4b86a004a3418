#pragma once
// The emoji bubble that pops up over a ball ("EmojiBubble"): a white speech bubble with a drawn face.
namespace spire {

class EmojiconTooltip;

namespace EmojiBubble {

EmojiconTooltip* Build();

}  // namespace EmojiBubble
}  // namespace spire
