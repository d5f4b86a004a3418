/*
 * Clears the unseen-knife flag on waking; without a flag nothing is written.
 */
#include "meta/knives/knives_collection_container.h"

#include "meta/knives/knives_helper.h"

namespace spire {

void KnivesCollectionContainer::Awake() { KnivesHelper::RemoveUnseenKnfe(); }

}  // namespace spire
