#pragma once
// The rewarded offers on the race screen: the free-knives button before the race ("HUDCanvas/AddKnives"),
// the flying gift ("HUDCanvas/FlyerGift/View") and its popup ("HUDCanvas/GiftPopup/Panel/ClaimButton",
// ".../NoThanksButton"). Each hides itself outside its cohort.
#include <string>

#include "platform/math/color.h"
#include "platform/math/vector.h"

namespace engine {
class GameObject;
}

namespace spire {

class ExtraRockCreator;
class GiftPopup;
class PurchaseByRVButton;

namespace OfferInterface {

// A rewarded-video button: a video mark while a video is ready, a greyed one while none is.
PurchaseByRVButton* RVButton(const char* name, engine::GameObject* parent, engine::Vector2 anchor, engine::Vector2 size,
                             engine::Vector2 offset, const std::string& caption, engine::Color color);

// Builds the offers on the race canvas; call inside the scene's InstantiateScope.
void Build(engine::GameObject* canvasObject);
// The workshop's no-rock message with the extra-rock offer ("<parent>/NoRock/ExtraRockButton"), on the
// workshop's no-rock objects; its creator adds the rock and raises RockAddedEvent.
ExtraRockCreator* BuildExtraRockOffer(engine::GameObject* parent);
// The flying gift and its popup alone (the workshop has them too); the popup raises RockClaimedEvent.
GiftPopup* BuildFlyingGift(engine::GameObject* canvasObject);

}  // namespace OfferInterface
}  // namespace spire
