/*
 * Reads the colours, skies and fog distances of the race's themes from one JSON file into a Looks
 * value. ReadThemeLooks walks the sections, with ReadSky building a gradient sky material and
 * ReadScenery filling the pole and ground colours.
 */
#include "templates/theme_looks.h"

#include "templates/asset_reader.h"

namespace spire {

namespace {

using Looks = EnvironmentSwitchVariant::Looks;
using Scenery = EnvironmentSwitchVariant::Scenery;

// Each call creates its own material, so recolouring one theme's sky leaves the others alone.
engine::MaterialPtr ReadSky(const AssetReader& sky) {
  auto material = engine::Material::Create(engine::ShaderKind::Sky);
  material->SetColor("_SkyColor", sky["top"].Color());
  material->SetColor("_HorizonColor", sky["horizon"].Color());
  material->SetColor("_GroundColor", sky["bottom"].Color());
  return material;
}

// Sets just these two colours; anything else in `scenery` keeps its value.
void ReadScenery(const AssetReader& theme, Scenery& scenery) {
  scenery.poleColor = theme["pole"].Color();
  scenery.groundColor = theme["ground"].Color();
}

}  // namespace

EnvironmentSwitchVariant::Looks ReadThemeLooks(const std::string& path, const std::string& displayName) {
  nlohmann::json json = ReadJsonFile(path, displayName);
  AssetReader root(json, displayName);
  Looks looks;
  // The fog starts 60 units out; it must end beyond that and before the far clip would cut it off.
  looks.fogEnabledEndDistance = root["fogEnabledEndDistance"].FloatIn(80.0f, 400.0f);
  // Even the smallest value allowed here is 25 times the largest enabled distance, 10000 against
  // 400.
  looks.fogDisabledEndDistance = root["fogDisabledEndDistance"].FloatIn(10000.0f, 1000000.0f);
  looks.normalSkybox = ReadSky(root["normalSky"]);
  looks.feverFogColor = root["feverFog"].Color();
  looks.feverSkybox = ReadSky(root["feverSky"]);

  // No sky is read from this section, and its scenery goes to the beach ball environment.
  AssetReader abstract = root["abstract"];
  looks.abstractFogColor = abstract["fog"].Color();
  ReadScenery(abstract, looks.beachBallEnvironment);
  AssetReader forest = root["forest"];
  looks.forestFogColor = forest["fog"].Color();
  looks.forestSkybox = ReadSky(forest["sky"]);
  ReadScenery(forest, looks.forestEnvironment);
  AssetReader city = root["city"];
  looks.cityFogColor = city["fog"].Color();
  looks.citySkybox = ReadSky(city["sky"]);
  ReadScenery(city, looks.cityEnvironment);
  // Football supplies scenery alone; neither fog nor sky is read for it.
  ReadScenery(root["football"], looks.footballBallEnvironment);
  AssetReader bonus = root["bonus"];
  looks.bonusFogColor = bonus["fog"].Color();
  looks.bonusSkybox = ReadSky(bonus["sky"]);
  ReadScenery(bonus, looks.bonusEnvironment);
  return looks;
}

}  // namespace spire
