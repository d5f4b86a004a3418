#pragma once
// The knife collection's stored count: knives 0 … Count − 1 are owned, and a newly unlocked one stays
// "unseen" until the collection screen is opened.
namespace spire {

class KnivesHelper {
 public:
  static constexpr const char* KnivesCountKey = "KnivesCount";
  static constexpr const char* UnseenKnfeExistsKey = "UnseenKnfeExists";
  // Knife ids run 0 … 12.
  static constexpr int MaxKnivesCount = 13;

  static int Count();
  static bool HasUnseenKnife();
  // One more knife owned and marked unseen; the chest reward calls it while fewer than 13 are owned.
  static void OpenNextKnife();
  // The collection screen has been seen: the menu's marker goes.
  static void RemoveUnseenKnfe();
};

}  // namespace spire
