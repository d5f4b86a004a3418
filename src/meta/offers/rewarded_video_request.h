#pragma once
// Asks the ads hub for a rewarded video on behalf of an offer's component: the result reaches `onResult`
// only while `owner` still lives (the video may outlast its screen).
#include <functional>
#include <string>

namespace engine {
class Component;
}

namespace spire {

void ShowRewardedVideoFor(engine::Component* owner, const std::string& placement, std::function<void(bool)> onResult);

}  // namespace spire
