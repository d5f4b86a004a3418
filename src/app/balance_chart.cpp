/*
 * Builds the chart as one SVG string, painted from back to front because later elements cover
 * earlier ones: background, caption, grid, legend, interval band, curves, dots. BalanceChart first
 * scans the rows for the longest duration, since the right axis must be fixed before anything is
 * placed. It then makes one Axes, which the grid and the curves share, so that labels and data
 * line up. The helpers return fragments and keep no state.
 */
#include "app/balance_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace spire {

namespace {
constexpr double kWidth = 960, kHeight = 540;
// The margins hold the rate labels on the left, the duration labels on the right, the caption and
// legend on top and the level numbers below. They leave a plot of 810 by 410.
constexpr double kLeft = 70, kRight = 80, kTop = 70, kBottom = 60;
constexpr double kPlotWidth = kWidth - kLeft - kRight, kPlotHeight = kHeight - kTop - kBottom;
constexpr const char* kRateColour = "#1f6fb4";
constexpr const char* kTargetColour = "#444444";
constexpr const char* kDurationColour = "#e07b00";

std::string Format(const char* format, ...) {
  // vsnprintf cuts longer text at 511 characters, so this suits short pieces; text of unknown
  // length is joined on by the caller instead.
  char buffer[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  return buffer;
}

std::string EscapeXml(const std::string& text) {
  std::string out;
  // Each input character is looked at once, so the ampersand of an entity written here is not
  // escaped again.
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// A round top for the duration axis: 1, 2 or 5 times a power of ten, at least `value`.
double NiceCeiling(double value) {
  // No rows, or durations of zero, end up here. log10 has no use for them, and Axes::Duration
  // divides by the result, which must therefore be positive.
  if (value <= 0.0) return 1.0;
  // The power of ten at or below the value: 37 gives 10, and the steps 10, 20, 50 stop at 50; 0.3
  // gives 0.1 and stops at 0.5.
  const double power = std::pow(10.0, std::floor(std::log10(value)));
  for (double step : {1.0, 2.0, 5.0, 10.0})
    if (step * power >= value) return step * power;
  return 10.0 * power;
}

// Maps levels and values into the plot; each level sits in the middle of its own slot.
struct Axes {
  // durationTop must be above zero and lastLevel not below firstLevel, or the divisions below
  // break down.
  double firstLevel, lastLevel, durationTop;
  // Levels 0-29 get 30 slots of 27 each, so level 0 sits at 70 + 13.5 = 83.5. A single level lands
  // in the middle of the plot.
  double X(double level) const { return kLeft + (level - firstLevel + 0.5) / (lastLevel - firstLevel + 1) * kPlotWidth; }
  // SVG's y grows downwards, hence the 1 - rate: a rate of 1 is at y 70 and a rate of 0 at y 480.
  double Rate(double rate) const { return kTop + (1.0 - rate) * kPlotHeight; }
  double Duration(double seconds) const { return kTop + (1.0 - seconds / durationTop) * kPlotHeight; }
};

// `extra` goes into the tag as raw attributes. Points are appended one at a time, so the length of
// a curve is not bound by Format's buffer.
std::string Polyline(const std::vector<std::pair<double, double>>& points, const char* colour, const char* extra) {
  std::string svg = Format("<polyline fill=\"none\" stroke=\"%s\" stroke-width=\"2\" %s points=\"", colour, extra);
  for (const auto& [x, y] : points) svg += Format("%.1f,%.1f ", x, y);
  return svg + "\"/>\n";
}

std::string Grid(const Axes& axes, int levelStep) {
  std::string svg;
  for (int i = 0; i <= 5; ++i) {
    // Both axes share these six lines: at i = 3 the left label is 0.6 and, with a duration top of
    // 50, the right one is 30.
    const double rate = i / 5.0, y = axes.Rate(rate);
    svg += Format("<line x1=\"%.0f\" y1=\"%.1f\" x2=\"%.0f\" y2=\"%.1f\" stroke=\"#dddddd\"/>\n", kLeft, y,
                  kLeft + kPlotWidth, y);
    // Text is placed by its baseline; the extra 4 lowers it so that the number looks centred on
    // its line.
    svg += Format("<text x=\"%.0f\" y=\"%.1f\" text-anchor=\"end\">%.1f</text>\n", kLeft - 8, y + 4, rate);
    svg += Format("<text x=\"%.0f\" y=\"%.1f\" fill=\"%s\">%g</text>\n", kLeft + kPlotWidth + 8, y + 4,
                  kDurationColour, axes.durationTop * rate);
  }
  for (int level = static_cast<int>(axes.firstLevel); level <= axes.lastLevel; level += levelStep)
    svg += Format("<text x=\"%.1f\" y=\"%.0f\" text-anchor=\"middle\">%d</text>\n", axes.X(level),
                  kTop + kPlotHeight + 18, level);
  svg += Format("<rect x=\"%.0f\" y=\"%.0f\" width=\"%.0f\" height=\"%.0f\" fill=\"none\" stroke=\"#888888\"/>\n", kLeft,
                kTop, kPlotWidth, kPlotHeight);
  svg += Format("<text x=\"%.0f\" y=\"%.0f\" text-anchor=\"middle\">level</text>\n", kLeft + kPlotWidth / 2, kHeight - 14);
  svg += Format("<text transform=\"translate(20 %.0f) rotate(-90)\" text-anchor=\"middle\" fill=\"%s\">win rate</text>\n",
                kTop + kPlotHeight / 2, kRateColour);
  svg += Format("<text transform=\"translate(%.0f %.0f) rotate(90)\" text-anchor=\"middle\" fill=\"%s\">median "
                "duration (s)</text>\n", kWidth - 22, kTop + kPlotHeight / 2, kDurationColour);
  return svg;
}

std::string Legend() {
  struct Item {
    const char* colour;
    const char* dash;
    // An opacity below 1 also selects the swatch: a filled box like the band, where the others get
    // a line.
    double opacity;
    const char* text;
  };
  const Item items[] = {{kRateColour, "", 1.0, "win rate"},
                        {kRateColour, "", 0.25, "95% interval"},
                        {kTargetColour, "stroke-dasharray=\"6 4\"", 1.0, "target"},
                        {kDurationColour, "stroke-dasharray=\"2 3\"", 1.0, "median duration"}};
  std::string svg;
  double x = kLeft;
  for (const Item& item : items) {
    if (item.opacity < 1.0)
      svg += Format("<rect x=\"%.0f\" y=\"44\" width=\"24\" height=\"12\" fill=\"%s\" fill-opacity=\"%.2f\"/>\n", x,
                    item.colour, item.opacity);
    else
      svg += Format("<line x1=\"%.0f\" y1=\"50\" x2=\"%.0f\" y2=\"50\" stroke=\"%s\" stroke-width=\"2\" %s/>\n", x,
                    x + 24, item.colour, item.dash);
    svg += Format("<text x=\"%.0f\" y=\"54\">%s</text>\n", x + 30, item.text);
    // A fixed step, not a measured text width: the items start at 70, 240, 410 and 580, so a
    // longer label could run into its neighbour.
    x += 170;
  }
  return svg;
}
}  // namespace

double TargetWinRate(int level) {
  constexpr int kLastSure = 4, kLastTuned = 29;
  constexpr double kTargetAtLastTuned = 0.4;
  if (level <= kLastSure) return 1.0;
  if (level >= kLastTuned) return kTargetAtLastTuned;
  // Level 14 gives 1 - 0.6 * 10 / 25 = 0.76. The product with a double comes first, so the
  // division is not an integer one.
  return 1.0 - (1.0 - kTargetAtLastTuned) * (level - kLastSure) / (kLastTuned - kLastSure);
}

std::string BalanceChart(const BalancePlan& plan, const std::vector<LevelRow>& rows) {
  double longest = 0.0;
  int plays = 0;
  for (const LevelRow& row : rows) {
    longest = std::max(longest, row.medianDuration);
    plays += row.plays;
  }
  const Axes axes{static_cast<double>(plan.levelsFirst), static_cast<double>(plan.levelsLast), NiceCeiling(longest)};
  const int levelCount = plan.levelsLast - plan.levelsFirst + 1;
  // Rounds up so that at most 30 levels are labelled: 30 levels give step 1, 31 give step 2 and
  // 100 give step 4.
  const int levelStep = std::max(1, (levelCount + 29) / 30);

  std::string svg = Format("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%.0f\" height=\"%.0f\" viewBox=\"0 0 %.0f "
                           "%.0f\" font-family=\"sans-serif\" font-size=\"13\">\n",
                           kWidth, kHeight, kWidth, kHeight);
  svg += Format("<rect width=\"%.0f\" height=\"%.0f\" fill=\"white\"/>\n", kWidth, kHeight);
  // Joined with + because the cohort names can make the description longer than Format's buffer,
  // and escaped because they may hold markup characters.
  svg += "<text x=\"" + Format("%.0f", kLeft) + "\" y=\"26\" font-size=\"16\">Win rate per level: " +
         EscapeXml(plan.Describe()) + ", " + std::to_string(plays) + " plays</text>\n";
  svg += Grid(axes, levelStep);
  svg += Legend();

  // The outline follows the upper bounds in row order and returns along the lower ones in reverse.
  // With rows in level order it encloses the band without crossing itself.
  if (!rows.empty()) {
    std::string band = Format("<polygon fill=\"%s\" fill-opacity=\"0.25\" stroke=\"none\" points=\"", kRateColour);
    for (const LevelRow& row : rows) band += Format("%.1f,%.1f ", axes.X(row.level), axes.Rate(row.winRateHigh));
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
      band += Format("%.1f,%.1f ", axes.X(row->level), axes.Rate(row->winRateLow));
    svg += band + "\"/>\n";
  }
  std::vector<std::pair<double, double>> target, rate, duration;
  // Runs over the plan's levels, not the rows, so the target is drawn even where no play gave a
  // result.
  for (int level = plan.levelsFirst; level <= plan.levelsLast; ++level)
    target.push_back({axes.X(level), axes.Rate(TargetWinRate(level))});
  for (const LevelRow& row : rows) {
    rate.push_back({axes.X(row.level), axes.Rate(row.winRate)});
    duration.push_back({axes.X(row.level), axes.Duration(row.medianDuration)});
  }
  svg += Polyline(target, kTargetColour, "stroke-dasharray=\"6 4\"");
  svg += Polyline(duration, kDurationColour, "stroke-dasharray=\"2 3\"");
  // Drawn last of the three, so the win rate stays on top where curves meet.
  svg += Polyline(rate, kRateColour, "");
  // A polyline of one point draws nothing, so the dots keep a run of one level visible.
  for (const auto& [x, y] : rate)
    svg += Format("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"3.5\" fill=\"%s\"/>\n", x, y, kRateColour);
  return svg + "</svg>\n";
}

}  // namespace spire
