#pragma once
// Interface text in the game's font: size, colour, alignment, wrapping, a vertical gradient, rich-text
// tags (<color=#RRGGBB[AA]>, <b>, <size=N>, <link="id">) and a right-to-left flag. FindLinkAt tells which
// link a tap hit (a component on the text that handles clicks asks it).
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                        LowerLeft, LowerCenter, LowerRight };

// One stretch of text with one look, after the tags are read.
struct TextRun {
  std::string text;
  Color color;
  bool bold = false;
  float size = 0;
  std::string link;  // empty outside a link
};

class Text : public Graphic {
 public:
  std::string text;
  float fontSize = 48;        // canvas units; the game keeps it at 28 or more
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool richText = true;
  bool bold = false;
  bool wrap = true;
  bool isRightToLeftText = false;
  float lineSpacing = 1;      // multiple of the font's line height
  bool enableVertexGradient = false;
  Color gradientTop = Color::white(), gradientBottom = Color::white();  // multiplied by `color`

  Text();
  ~Text() override;

  void Paint(UIPainter& painter, const Rect& rect, const Affine2D& toCanvas, float alpha) override;

  // Runs of `text` with their look; unknown or malformed tags stay as plain text.
  std::vector<TextRun> ParseRuns() const;
  // The text without tags.
  std::string plainText() const;
  // Width and height the text needs, canvas units (wrapped at `maxWidth` when > 0).
  Vector2 PreferredSize(float maxWidth = 0) const;
  // The link id under a screen point, empty when none.
  std::string FindLinkAt(Vector2 screenPosition) const;

 private:
  struct Placement;
  const std::vector<TextRun>& Runs() const;
  // The glyphs placed in `rect`, laid out again only when the runs, the box, the look or the font changed.
  const Placement& PlacedIn(const Rect& rect) const;
  mutable std::vector<TextRun> _runs;
  mutable std::string _parsedText;
  mutable Color _parsedColor;
  mutable float _parsedSize = 0;
  mutable bool _parsedBold = false, _parsedRich = false, _runsValid = false;
  mutable int _runsVersion = 0;
  mutable std::unique_ptr<Placement> _placement;
};

}  // namespace engine
