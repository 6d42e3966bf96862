/*
 * Measures and paints the label and value pairs that a callback gives for one session.
 * Construction, a cursor move and a range change each fetch that session's lines and pass them to
 * fitTo(), which can widen the floater but not narrow it. Painting fetches the lines again, so
 * between calls only the session number and the width are kept. Measuring and painting use the
 * same margins and label width, so they have to change together.
 */
#include "analysis/technical/ui/lines_floater.h"

#include <QFontMetrics>
#include <algorithm>

#include "analysis/technical/ui/chart_colours.h"
#include "platform/fonts.h"
#include "util/messages.h"

namespace meron {

namespace {

constexpr int kLabelX = 10;
constexpr int kTopY = 5;
constexpr int kGap = 6;

int widestLabel(const std::vector<FloaterLine>& lines) {
  QFontMetrics bold(ApplicationBoldFont());
  int widest = 0;
  for (const FloaterLine& line : lines)
    widest = std::max(widest, bold.horizontalAdvance(floaterLabel(line)));
  return widest;
}

int lineCount(const FloaterLinesOf& linesOf, int sample) {
  return std::max<int>(2, static_cast<int>(linesOf(sample).size()));
}

}  // namespace

QString floaterLabel(const FloaterLine& line) {
  return line.labelText != 0 ? QString::fromStdString(LoadText(line.labelText))
                             : QString::fromStdString(line.labelName);
}

// The base class is initialised first, so lineCount() still reads the parameter before it is moved
// into linesOf_. The body must use the member.
LinesFloater::LinesFloater(FloaterLinesOf linesOf, int sample)
    : InfoFloater(lineCount(linesOf, sample), 0), linesOf_(std::move(linesOf)), session_(sample) {
  fitTo(linesOf_(sample));
}

void LinesFloater::fitTo(const std::vector<FloaterLine>& lines) {
  QFontMetrics normal(ApplicationFont());
  int widestValue = normal.horizontalAdvance(QStringLiteral("00-00-0000"));
  for (const FloaterLine& line : lines)
    widestValue =
        std::max(widestValue, normal.horizontalAdvance(QString::fromStdString(line.value)));
  // With a widest label of 60 pixels and a widest value of 70 this gives 10 + 60 + 6 + 70 + 10 =
  // 156.
  const int wanted = kLabelX + widestLabel(lines) + kGap + widestValue + kLabelX;
  if (wanted > width()) resize(wanted, height());
}

void LinesFloater::showIndex(int index) {
  session_ = index;
  fitTo(linesOf_(index));
  InfoFloater::showIndex(index);
}

int LinesFloater::setRange(int first, int last) {
  // A session outside the range on either side goes to the right end: with 50 to 90 visible, both
  // 40 and 95 become 90.
  if (session_ < first || session_ > last) session_ = last;
  fitTo(linesOf_(session_));
  update();
  return session_;
}

void LinesFloater::paintLines(DrawingSurface& dc) {
  const std::vector<FloaterLine> lines = linesOf_(session_);
  const int valueX = kLabelX + widestLabel(lines) + kGap;
  dc.setTextAlign(kAlignLeft | kAlignTop);
  int y = kTopY;
  for (const FloaterLine& line : lines) {
    dc.setTextColour(inkColour(line.ink));
    dc.setFont(ApplicationBoldFont());
    dc.text(kLabelX, y, floaterLabel(line));
    dc.setFont(ApplicationFont());
    dc.text(valueX, y, QString::fromStdString(line.value));
    y += kTextHeight;
  }
}

}  // namespace meron
