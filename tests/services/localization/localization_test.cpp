// The translation table: the device's language from its locale, the lookups and the texts of the
// interface, a table that lacks the device's language or is malformed, and the developer keys.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "opponents_and_results/end_game/end_game_texts.h"
#include "platform/core/assets_folder.h"
#include "platform/core/debug.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"
#include "platform/ui/ui.h"
#include "meta/menu/menu_btn_view_controller.h"
#include "scenes/menu_interface.h"
#include "scenes/race_interface.h"
#include "scenes/scene_registry.h"
#include "services/localization/localization.h"
#include "services/localization/localization_data.h"
#include "services/localization/localization_debugger.h"
#include "services/localization/localization_language_code.h"
#include "services/localization/translator.h"
#include "support/built_race_scene.h"

namespace {

namespace fs = std::filesystem;
using spire::Localization;
using spire::LocalizationLanguageCode;

// Sets the device's locale for one test and restores the one before.
class DeviceLocale {
 public:
  // Keeps the old LC_ALL as a string of its own, because the pointer from getenv may no longer be
  // valid once setenv has run. Reset comes after the change, so that nothing worked out under the
  // previous locale is carried into the test.
  explicit DeviceLocale(const char* locale) {
    if (const char* old = std::getenv("LC_ALL")) _old = old;
    setenv("LC_ALL", locale, 1);
    Localization::Reset();
  }
  ~DeviceLocale() {
    // An LC_ALL that was not set and one that was set but empty both leave _old empty, and both
    // end as unset here. The C library treats the two alike when it picks a locale.
    if (_old.empty())
      unsetenv("LC_ALL");
    else
      setenv("LC_ALL", _old.c_str(), 1);
    // Has to follow the restored variable: a reset before it could let the test's locale be read
    // once more.
    Localization::Reset();
  }

 private:
  std::string _old;
};

// Every error line of the platform log while it lives.
class LogErrors {
 public:
  LogErrors() {
    // The listener holds this object's address, so the object must stay where it is until its
    // destructor takes the listener away. The text arrives as a view, and emplace_back makes the
    // copy that outlives the call.
    engine::Debug::SetListener([this](engine::LogLevel level, std::string_view text) {
      if (level == engine::LogLevel::Error) lines.emplace_back(text);
    });
  }
  // Leaves no listener at all rather than the one before, so the lifetimes of two such objects
  // must not overlap.
  ~LogErrors() { engine::Debug::SetListener(nullptr); }
  std::vector<std::string> lines;
};

// A table file in a folder of its own, removed with it.
class TableFile {
 public:
  explicit TableFile(const std::string& json) {
    // mkdtemp overwrites the six X in place with characters that make the name unique, which is
    // why it needs a writable string and not a literal. Tables of different tests, or of one
    // loop's rounds, thus never share a folder.
    std::string pattern = (fs::temp_directory_path() / "table-XXXXXX").string();
    _dir = mkdtemp(pattern.data());
    // The stream is a temporary that ends with this statement, which flushes and closes the file.
    // A Load on the next line therefore reads the whole text.
    std::ofstream(path()) << json;
  }
  ~TableFile() { fs::remove_all(_dir); }
  std::string path() const { return (_dir / "table.json").string(); }

 private:
  fs::path _dir;
};

// A text belongs to the language at the same position in languageCodes, so the second text of each
// row is German. The codes are in mixed case on purpose of the lookups below: "en" has to come
// back as "EN".
const char* EnglishAndGerman = R"({"selectedSheetIndex": 0, "sheetVersions": [{"name": "s",
  "languageCodes": ["en", "DE"],
  "translationRows": [{"key": "Level1Win", "translations": ["LEVEL COMPLETE!", "LEVEL GESCHAFFT!"]},
                      {"key": "Fever", "translations": ["Fever", "Fieberwahnsinn"]}]}]})";

TEST(LocalizationLanguageCodeTest, LocalesMapByTheirLanguage) {
  struct Case {
    const char* locale;
    const char* code;
  };
  // Only the language part decides, except for Chinese, where the region or script picks the
  // column: "zh" alone gives ZH-CN, "zh_HK" and "zh-Hant" give ZH-TW. "iw" and "in" are the older
  // codes of Hebrew and Indonesian. Encoding and modifier are dropped, so "de_AT@euro" is DE, and
  // what has no column of its own, such as "uk_UA" or an empty locale, becomes EN.
  const Case cases[] = {
      {"uk_UA.UTF-8", "EN"}, {"zh_CN.UTF-8", "ZH-CN"}, {"zh", "ZH-CN"},     {"zh_TW.UTF-8", "ZH-TW"},
      {"zh_HK", "ZH-TW"},    {"zh-Hant", "ZH-TW"},     {"fr_FR.UTF-8", "FR"}, {"pt_BR", "PT"},
      {"he_IL", "HE"},       {"iw_IL", "HE"},          {"in_ID", "ID"},       {"de_AT@euro", "DE"},
      {"C.UTF-8", "EN"},     {"POSIX", "EN"},          {"", "EN"},            {"thai", "EN"},
  };
  for (const Case& c : cases) EXPECT_EQ(LocalizationLanguageCode::CodeForLocale(c.locale), c.code) << c.locale;
}

TEST(LocalizationTest, AFrenchDeviceWithoutAFrenchColumnLogsAndReadsEnglish) {
  // The locale is set before the table is loaded, and the log is captured before it too, since
  // Load is what notices the absent column.
  DeviceLocale french("fr_FR.UTF-8");
  TableFile table(EnglishAndGerman);
  LogErrors errors;
  // A table without the device's language still counts as loaded; the gap shows only in the log
  // and in the language chosen.
  ASSERT_TRUE(Localization::Load(table.path(), "table.json"));
  // Comparing the whole list also proves that the message is logged once and that no other error
  // joins it.
  EXPECT_EQ(errors.lines, std::vector<std::string>{
                              "FR is not defined in the localization registry. Switching to English as default."});
  EXPECT_EQ(Localization::CurrentLanguage(), "EN");
  EXPECT_EQ(Localization::GetTranslation("Level1Win"), "LEVEL COMPLETE!");
  // A given language, in any case, and a key the table lacks.
  EXPECT_EQ(Localization::GetTranslation("Level1Win", "de"), "LEVEL GESCHAFFT!");
  // A key without a row is returned as it is, so a missing text shows its key on screen instead of
  // nothing.
  EXPECT_EQ(Localization::GetTranslation("Tip1"), "Tip1");
  EXPECT_EQ(Localization::LanguageCodes(), (std::vector<std::string>{"EN", "DE"}));
}

TEST(LocalizationTest, AMalformedTableIsReportedAndTheKeysStand) {
  struct Case {
    const char* json;
    const char* reason;
  };
  // One way to fail per case: text that is no JSON, an index that selects no sheet, a row with one
  // text for two languages, and a key with two rows. For the first, only the file's name is
  // expected, so the test does not depend on the parser's wording.
  const Case cases[] = {
      {"{not json", "table.json"},
      {R"({"selectedSheetIndex": -1, "sheetVersions": []})", "expected a sheet to be selected"},
      {R"({"selectedSheetIndex": 0, "sheetVersions": [{"languageCodes": ["EN", "DE"],
          "translationRows": [{"key": "Fever", "translations": ["Fever"]}]}]})", "expected 2 texts"},
      {R"({"selectedSheetIndex": 0, "sheetVersions": [{"languageCodes": ["EN"],
          "translationRows": [{"key": "Fever", "translations": ["a"]}, {"key": "Fever", "translations": ["b"]}]}]})",
       "appears twice"},
  };
  DeviceLocale german("de_DE.UTF-8");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    TableFile table(c.json);
    LogErrors errors;
    EXPECT_FALSE(Localization::Load(table.path(), "table.json"));
    // Has to be an ASSERT, as the next lines read the first entry, which an empty list does not
    // have. It also holds the loader to a single error per bad table.
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("table.json"), std::string::npos) << errors.lines[0];
    EXPECT_NE(errors.lines[0].find(c.reason), std::string::npos) << errors.lines[0];
    // The answer is the key itself, not a text from a partly read table. The last case shows the
    // difference: had its first row been kept, the answer would be "a".
    EXPECT_EQ(Localization::GetTranslation("Fever"), "Fever");
    EXPECT_TRUE(Localization::LanguageCodes().empty());
  }
}

TEST(LocalizationDataTest, TheSelectedSheetIsNoneBelowZeroAndTheLastPastTheEnd) {
  // The index is left at its default here, and the first check shows that this default selects
  // nothing although two sheets exist. Later, index 9 with two sheets gives the one at position 1.
  spire::LocalizationData data;
  data.sheetVersions.resize(2);
  data.sheetVersions[1].name = "last";
  EXPECT_EQ(data.SelectedSheet(), nullptr);
  data.selectedSheetIndex = 0;
  EXPECT_EQ(data.SelectedSheet(), &data.sheetVersions[0]);
  data.selectedSheetIndex = 9;
  EXPECT_EQ(data.SelectedSheet()->name, "last");
}

// The shipped table has a text in every language for every key the game asks for by code.
TEST(LocalizationTest, TheShippedTableCoversEveryKeyTheGameAsksFor) {
  const std::string path = engine::AssetsFolder::Path() + "/" + spire::LocalizationData::AssetFile;
  spire::LocalizationData data = spire::LocalizationData::Read(path, spire::LocalizationData::AssetFile);
  spire::LocalizationSet set = data.SelectedSheet()->GetLocalizationSet();
  EXPECT_GE(set.languages.size(), 3u);
  ASSERT_TRUE(set.languages.contains("EN"));
  // The list is kept by hand: a key that the code newly asks for is covered only once it is added
  // here.
  const char* keys[] = {"Loading", "AfterEndGame.Sin", "AfterEndGame.Plural", "Tip1", "Tip2", "Tip3", "Tip4",
                        "Level1Win", "Onboarding.UnlockExpo", "Onboarding.UnlockStudio", "InfoPopup.Congratz",
                        "InfoPopup.Continue", "InfoPopup.CreateSculpture", "InfoPopup.GoodJobMsg", "Good job",
                        "SculptureUnlockPopup.Ready", "Fever", "BonusHUD", "Menu.Knives", "Menu.MainGame",
                        "Menu.Workshop", "Menu.Expo", "TapToStart.Hold", "NoInternet.Header", "NoInternet.Message"};
  for (auto& [code, registry] : set.languages)
    for (const char* key : keys) {
      // Uses find, so that a missing row is told apart without adding one, and an empty text fails
      // just like an absent row. Code and key are printed because the failure would otherwise not
      // say which pair it was.
      auto text = registry.translations.find(key);
      EXPECT_TRUE(text != registry.translations.end() && !text->second.empty()) << code << " " << key;
    }
}

class LocalizedRace : public testing_support::BuiltRaceScene {
 protected:
  // A missing object or one without a Text yields an empty string, so a wrong path fails the
  // comparison with the expected caption instead of crashing the test.
  static std::string Text(const std::string& path) {
    engine::GameObject* obj = engine::UI::Find(path);
    engine::Text* text = obj ? obj->GetComponent<engine::Text>() : nullptr;
    return text ? text->text : "";
  }
  static std::string Caption(spire::MenuButtonType type) {
    return Text(std::string(spire::RaceInterface::CanvasName) + "/" + spire::MenuInterface::MenuName + "/" +
                spire::MenuButtonTypeName(type) + "/Caption/Label");
  }
};

// The race as a German device shows it; the L key runs through the table's languages and back to the
// device's, the O key shows every key's longest text, each time on the texts already on screen.
TEST_F(LocalizedRace, AGermanDeviceReadsGermanAndTheDeveloperKeysSwitchTheTextsOnScreen) {
  // Comes before the race is loaded, so that the interface is built under the German locale.
  DeviceLocale german("de_DE.UTF-8");
  LoadRace(0);
  // The unlock follows LoadRace, which deletes the stored preferences, and the scene is loaded
  // after it so that the menu is built with the button already unlocked.
  spire::MenuBtnViewController::UnlockMenuButton(spire::MenuButtonType::Knives);
  engine::SceneManager::LoadScene(1);
  Step(3);
  spire::LocalizationDebugger::EnsureExists();
  EXPECT_EQ(Caption(spire::MenuButtonType::Workshop), "WERKSTATT");
  EXPECT_EQ(spire::LocalizedEndGameText("AfterEndGame.Plural"), "Blöcke übrig");

  // One frame with the key down and one with it up, so the next press of the same key is a new one
  // and not a key still held.
  auto press = [](engine::KeyCode key) {
    engine::Input::FeedKey(key, true);
    Step();
    engine::Input::FeedKey(key, false);
    Step();
  };
  std::vector<std::string> seen;
  // Presses once more than there are languages. The four languages of the table give five
  // captions, and the fifth press is the one that returns to the device's German.
  for (size_t i = 0; i <= Localization::LanguageCodes().size(); ++i) {
    press(engine::KeyCode::L);
    seen.push_back(Caption(spire::MenuButtonType::Workshop));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"WORKSHOP", "WERKSTATT", "TALLER", "工作室", "WERKSTATT"}));
  // The settings popup's title, never shown so far, follows as well.
  engine::Text* settingsTitle = nullptr;
  // Walks all objects of the scene because the title is inactive, and looks for it by its
  // translation key rather than by a path.
  for (auto& obj : engine::SceneManager::GetActiveScene()->objects())
    if (auto* translator = obj->GetComponent<spire::Translator>(); translator && translator->key == "Settings.Title")
      settingsTitle = obj->GetComponent<engine::Text>();
  ASSERT_NE(settingsTitle, nullptr);
  // Makes sure the title really is hidden; otherwise the next check would say nothing about texts
  // that are not on screen.
  EXPECT_FALSE(settingsTitle->gameObject().activeInHierarchy());
  EXPECT_EQ(settingsTitle->text, "EINSTELLUNGEN");
  // The longest text wins whatever its language: CARRERA has seven letters, the German RENNEN six.
  // The second press goes back to the language that was active before.
  press(engine::KeyCode::O);
  EXPECT_EQ(Caption(spire::MenuButtonType::MainGame), "CARRERA");
  press(engine::KeyCode::O);
  EXPECT_EQ(Caption(spire::MenuButtonType::MainGame), "RENNEN");
}

// Every translated text the race and the knife collection build, shown or not, has a row in every language.
TEST_F(LocalizedRace, EveryTranslatedTextOfTheMenuScreensHasARowInEveryLanguage) {
  DeviceLocale english("en_US.UTF-8");
  LoadRace(0);
  // Follows LoadRace, whose reset shuts the scene manager down. LoadRace itself registers only the
  // race, and the loop below needs scene 2 as well.
  spire::RegisterScenes();
  int translators = 0;
  for (int scene : {1, 2}) {
    engine::SceneManager::LoadScene(scene);
    Step(2);
    for (auto& obj : engine::SceneManager::GetActiveScene()->objects())
      for (spire::Translator* translator : obj->GetComponents<spire::Translator>()) {
        ++translators;
        // Asks FindTranslation and not GetTranslation, which would answer a missing row with the
        // key and so hide the gap.
        for (const std::string& code : Localization::LanguageCodes())
          EXPECT_TRUE(Localization::FindTranslation(translator->key, code)) << code << " " << translator->key;
      }
  }
  // A lower bound on what was visited: without it the test would pass even if the scenes held no
  // translated text at all.
  EXPECT_GE(translators, 20);
}

}  // namespace
