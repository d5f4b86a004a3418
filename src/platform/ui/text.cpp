/*
 * Turns tagged text into runs of one look, lays their glyphs into wrapped and aligned lines, and
 * draws them or looks up the link under a point. Two caches are chained: Runs parses again when
 * the text or its base look changes and raises a version number, and PlacedIn lays out again when
 * that version, the box or another layout input differs. Painting and link lookup both read the
 * cached placement, while measuring uses separate buffers.
 */
#include "platform/ui/text.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_font.h"
#include "platform/ui/ui_painter.h"

namespace engine {

namespace {

// A glyph with its look copied from its run. The position is filled in only once all lines are
// known, and the run index leads back to the link.
struct Placed {
  uint32_t codepoint;
  float x, baseline;  // element space
  float advance, size;
  Color color;
  bool bold;
  int run;
};

// The range is half-open: begin is the first glyph and end is one past the last, so an empty line
// has both equal.
struct Line {
  size_t begin, end;  // into the glyph list
  float width = 0, height = 0, ascent = 0;
};

// Takes #RRGGBB or #RRGGBBAA, with alpha 255 when left out: #FF8000 gives 1, 0.502, 0, 1. On
// failure the output is untouched.
bool ParseHexColor(std::string_view s, Color& out) {
  if (s.size() != 7 && s.size() != 9) return false;
  if (s[0] != '#') return false;
  unsigned v[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
    auto r = std::from_chars(s.data() + 1 + i * 2, s.data() + 3 + i * 2, v[i], 16);
    // The end pointer must be checked too, since from_chars accepts a pair such as "1g" by reading
    // only the 1.
    if (r.ec != std::errc() || r.ptr != s.data() + 3 + i * 2) return false;
  }
  out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
  return true;
}

bool NamedColor(std::string_view s, Color& out) {
  struct Named {
    const char* name;
    Color c;
  };
  static const Named names[] = {{"white", Color::white()}, {"black", Color::black()}, {"red", {1, 0, 0, 1}},
                                {"green", {0, 1, 0, 1}},    {"blue", {0, 0, 1, 1}},   {"yellow", {1, 0.92f, 0.016f, 1}},
                                {"orange", {1, 0.5f, 0, 1}}};
  for (auto& n : names)
    if (s == n.name) {
      out = n.c;
      return true;
    }
  return false;
}

// Strips one pair of matching quotes; a lone or mismatched quote stays. The result is a view into
// the argument and lives no longer than its characters.
std::string_view Unquote(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

bool IsBreakable(uint32_t c) { return c >= 0x2E80; }  // CJK may break between any two characters

// Lays the glyphs of `runs` into lines inside `rect` (element space).
void Layout(const Text& t, const std::vector<TextRun>& runs, const Rect& rect, float maxWidth,
            std::vector<Placed>& glyphs, std::vector<Line>& lines) {
  glyphs.clear();
  lines.clear();
  Line line{0, 0};
  size_t lastBreak = SIZE_MAX;  // glyph index after which the line may break
  // Closes the current line at the given glyph, measures it by its tallest glyphs and opens the
  // next one there. The break position is forgotten because it belonged to the closed line.
  auto finish = [&](size_t end) {
    line.end = end;
    line.width = 0;
    line.height = 0;
    line.ascent = 0;
    for (size_t i = line.begin; i < end; ++i) {
      line.width += glyphs[i].advance;
      line.height = std::max(line.height, UIFont::LineHeight(glyphs[i].size) * t.lineSpacing);
      line.ascent = std::max(line.ascent, UIFont::Ascent(glyphs[i].size));
    }
    // A line without glyphs, as between two newlines, still takes the height of the base font
    // size.
    if (end == line.begin) {
      line.height = UIFont::LineHeight(t.fontSize) * t.lineSpacing;
      line.ascent = UIFont::Ascent(t.fontSize);
    }
    lines.push_back(line);
    line = Line{end, end};
    lastBreak = SIZE_MAX;
  };
  float x = 0;
  static thread_local std::vector<uint32_t> codepoints;
  for (size_t r = 0; r < runs.size(); ++r) {
    UIFont::Decode(runs[r].text, codepoints);
    for (uint32_t c : codepoints) {
      if (c == '\n') {
        finish(glyphs.size());
        x = 0;
        continue;
      }
      float adv = UIFont::Advance(c, runs[r].size);
      // A line must already hold a glyph before it can wrap, so one wider than maxWidth gets a
      // line to itself instead of leaving an empty one. A space does not start a wrap; it may hang
      // over the edge.
      if (maxWidth > 0 && x + adv > maxWidth && glyphs.size() > line.begin && c != ' ') {
        // Cuts after the last break, or right here inside a word that has none. With advances of
        // 10 and a width of 50, "abc def" overflows at e: the cut is 4, the first line keeps "abc
        // " and d moves down.
        size_t cut = lastBreak != SIZE_MAX ? lastBreak + 1 : glyphs.size();
        finish(cut);
        // Spaces at the start of a wrapped line take no room.
        while (line.begin < glyphs.size() && glyphs[line.begin].codepoint == ' ') line.begin = line.end = line.begin + 1;
        x = 0;
        // Glyphs past the cut now open the new line, so the pen restarts at their total width; in
        // that example 10, for the d.
        for (size_t i = line.begin; i < glyphs.size(); ++i) x += glyphs[i].advance;
      }
      glyphs.push_back({c, 0, 0, adv, runs[r].size, runs[r].color, runs[r].bold, static_cast<int>(r)});
      x += adv;
      if (c == ' ' || IsBreakable(c)) lastBreak = glyphs.size() - 1;
      if (IsBreakable(c) && glyphs.size() >= 2) lastBreak = glyphs.size() - 1;
    }
  }
  // Runs even with nothing pending, so empty text yields one line and a final newline adds an
  // empty one.
  finish(glyphs.size());

  float total = 0;
  for (auto& l : lines) total += l.height;
  int a = static_cast<int>(t.alignment);
  // Relies on the order of TextAnchor, three columns to a row: MiddleRight is 5, so column 2 and
  // row 1.
  int column = a % 3, row = a / 3;
  float top = row == 0 ? rect.y + rect.height : row == 1 ? rect.y + (rect.height + total) * 0.5f : rect.y + total;
  for (auto& l : lines) {
    float left = column == 0 ? rect.x : column == 1 ? rect.x + (rect.width - l.width) * 0.5f : rect.x + rect.width - l.width;
    float baseline = top - l.ascent;
    // Done after wrapping, so lines break in reading order and only then are mirrored, each within
    // its own range. The advances travel with the glyphs.
    if (t.isRightToLeftText) std::reverse(glyphs.begin() + l.begin, glyphs.begin() + l.end);
    float pen = left;
    for (size_t i = l.begin; i < l.end; ++i) {
      glyphs[i].x = pen;
      glyphs[i].baseline = baseline;
      pen += glyphs[i].advance;
    }
    top -= l.height;
  }
}

// One list shared by all texts that keeps its capacity between calls; the next measurement
// overwrites what it holds.
std::vector<Placed>& GlyphBuffer() {
  static std::vector<Placed> b;
  return b;
}
std::vector<Line>& LineBuffer() {
  static std::vector<Line> b;
  return b;
}

}  // namespace

// Defined here, so the header needs neither Placed nor Line. The starting versions of -1 match no
// parsed runs, which forces a layout on first use.
struct Text::Placement {
  // What the glyphs were placed from.
  int runsVersion = -1;
  Rect rect;
  float maxWidth = 0, lineSpacing = 0;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool rightToLeft = false;
  int fontGeneration = -1;

  std::vector<Placed> glyphs;
  std::vector<Line> lines;
};

Text::Text() { raycastTarget = false; }

// Stays in this file because unique_ptr needs the complete Placement to delete it.
Text::~Text() = default;

// Colours and sizes are stacks whose bottom entry is the component's own look and is never popped.
// Links do not nest: a new one replaces the old, and its end tag clears it.
std::vector<TextRun> Text::ParseRuns() const {
  std::vector<TextRun> runs;
  Color base = color;
  std::vector<Color> colors{base};
  std::vector<float> sizes{fontSize};
  int boldDepth = bold ? 1 : 0;
  std::string link;
  std::string current;
  // Must run before the look changes, so the text gathered so far keeps the old one: "a<b>b</b>c"
  // gives three runs. Skipping empty text keeps adjacent tags from adding empty runs.
  auto flush = [&] {
    if (current.empty()) return;
    runs.push_back({current, colors.back(), boldDepth > 0, sizes.back(), link});
    current.clear();
  };
  std::string_view s = text;
  for (size_t i = 0; i < s.size();) {
    if (richText && s[i] == '<') {
      size_t close = s.find('>', i);
      if (close != std::string_view::npos) {
        std::string_view tag = s.substr(i + 1, close - i - 1);
        bool known = true;
        Color c;
        float size = 0;
        if (tag == "b") {
          flush();
          ++boldDepth;
        } else if (tag == "/b") {
          flush();
          // The floor keeps a stray end tag from going below the component's own bold setting.
          boldDepth = std::max(bold ? 1 : 0, boldDepth - 1);
        } else if (tag.starts_with("color=") &&
                   (ParseHexColor(Unquote(tag.substr(6)), c) || NamedColor(Unquote(tag.substr(6)), c))) {
          flush();
          colors.push_back(c);
        } else if (tag == "/color" && colors.size() > 1) {
          flush();
          colors.pop_back();
        } else if (tag.starts_with("size=") &&
                   std::from_chars(tag.data() + 5, tag.data() + tag.size(), size).ec == std::errc() && size > 0) {
          flush();
          sizes.push_back(size);
        } else if (tag == "/size" && sizes.size() > 1) {
          flush();
          sizes.pop_back();
        } else if (tag.starts_with("link=") && tag.size() > 5) {
          flush();
          link = std::string(Unquote(tag.substr(5)));
        } else if (tag == "/link") {
          flush();
          link.clear();
        } else {
          // Only the '<' is then kept as text and scanning resumes right after it, so a real tag
          // further on is still found: in "x < y <b>z" the <b> works.
          known = false;
        }
        if (known) {
          i = close + 1;
          continue;
        }
      }
    }
    current.push_back(s[i]);
    ++i;
  }
  flush();
  return runs;
}

// With richText off the tags count as text and are returned too.
std::string Text::plainText() const {
  std::string out;
  for (auto& r : ParseRuns()) out += r.text;
  return out;
}

Vector2 Text::PreferredSize(float maxWidth) const {
  // Measured in shared buffers, so measuring does not push out the placement the text is drawn from.
  auto& glyphs = GlyphBuffer();
  auto& lines = LineBuffer();
  // The empty rect is enough, since only widths and heights are read here and not positions.
  Layout(*this, Runs(), {}, maxWidth, glyphs, lines);
  Vector2 size;
  for (auto& l : lines) {
    size.x = std::max(size.x, l.width);
    size.y += l.height;
  }
  return size;
}

const std::vector<TextRun>& Text::Runs() const {
  // Parsing is redone only when what it depends on changed, so a steady frame does not allocate.
  if (!_runsValid || _parsedText != text || _parsedColor != color || _parsedSize != fontSize || _parsedBold != bold ||
      _parsedRich != richText) {
    _runs = ParseRuns();
    _parsedText = text;
    _parsedColor = color;
    _parsedSize = fontSize;
    _parsedBold = bold;
    _parsedRich = richText;
    _runsValid = true;
    // Tells PlacedIn that its glyphs, which hold run indices and copied looks, are out of date.
    ++_runsVersion;
  }
  return _runs;
}

const Text::Placement& Text::PlacedIn(const Rect& rect) const {
  // Has to come before the comparison below, as it may raise _runsVersion. Changes of colour, size
  // and bold reach the placement only that way.
  const std::vector<TextRun>& runs = Runs();
  if (!_placement) _placement = std::make_unique<Placement>();
  Placement& p = *_placement;
  // Zero turns wrapping off in Layout.
  float maxWidth = wrap ? rect.width : 0;
  // The box bitwise, so a signed zero or a NaN never passes for the box placed before.
  if (p.runsVersion != _runsVersion || std::memcmp(&p.rect, &rect, sizeof rect) != 0 || p.maxWidth != maxWidth ||
      p.lineSpacing != lineSpacing || p.alignment != alignment || p.rightToLeft != isRightToLeftText ||
      p.fontGeneration != UIFont::generation()) {
    Layout(*this, runs, rect, maxWidth, p.glyphs, p.lines);
    p.runsVersion = _runsVersion;
    p.rect = rect;
    p.maxWidth = maxWidth;
    p.lineSpacing = lineSpacing;
    p.alignment = alignment;
    p.rightToLeft = isRightToLeftText;
    p.fontGeneration = UIFont::generation();
  }
  return p;
}

// Pen positions go through the whole map, but glyph size grows by the square root of its area
// factor: scales of 1 and 4 give 2.
void Text::Paint(UIPainter& painter, const Rect& rect, const Affine2D& toCanvas, float alpha) {
  if (text.empty()) return;
  const auto& glyphs = PlacedIn(rect).glyphs;
  // Text scales with the element but does not rotate.
  float scale = std::sqrt(std::fabs(toCanvas.a * toCanvas.d - toCanvas.b * toCanvas.c));
  // Remembered so the gradient can start at this text's own vertices and leave earlier ones alone.
  int first = painter.vertexCount();
  for (const Placed& g : glyphs) {
    if (g.codepoint == ' ') continue;
    // Tint and alpha are applied while painting, so fading or tinting does not cause a new layout.
    Color c{g.color.r * tint.r, g.color.g * tint.g, g.color.b * tint.b, g.color.a * tint.a * alpha};
    Vector2 pen = toCanvas.Apply({g.x, g.baseline});
    painter.Glyph(g.codepoint, pen, g.size * scale, c);
    // Bold is a second copy shifted right by 4% of the size, 2 units at size 50; the advance stays
    // the same.
    if (g.bold) painter.Glyph(g.codepoint, pen + Vector2{g.size * scale * 0.04f, 0}, g.size * scale, c);
  }
  // The gradient runs between the edges of the box, not of the lines, so short text shows just
  // part of it.
  if (enableVertexGradient)
    painter.Gradient(first, toCanvas.Apply(rect.max()).y, toCanvas.Apply(rect.min()).y, gradientTop, gradientBottom);
}

std::string Text::FindLinkAt(Vector2 screen) const {
  RectTransform* rt = rectTransform();
  Canvas* canvas = GetComponentInParent<Canvas>();
  if (!rt || !canvas) return {};
  Affine2D map = rt->localToCanvas(), inverse;
  if (!map.Inverse(inverse)) return {};
  // Screen pixels become canvas units first and then element space, where the glyphs were placed.
  Vector2 p = inverse.Apply(screen * (1.0f / canvas->rootCanvas()->scaleFactor()));
  const Placement& placed = PlacedIn(rt->rect());
  const auto& glyphs = placed.glyphs;
  const auto& runs = Runs();
  for (const Line& l : placed.lines) {
    // Undoes the layout step baseline = top - ascent. An empty line has no glyph to read it from,
    // and none to hit either.
    float top = glyphs.empty() || l.begin == l.end ? 0 : glyphs[l.begin].baseline + l.ascent;
    if (p.y > top || p.y < top - l.height) continue;
    // The first glyph hit decides, even outside a link, where its run's link is empty.
    for (size_t i = l.begin; i < l.end; ++i)
      if (p.x >= glyphs[i].x && p.x <= glyphs[i].x + glyphs[i].advance) return runs[glyphs[i].run].link;
  }
  return {};
}

}  // namespace engine
