// One visible page of the script list: 60 lines tagged with their command's
// colour, then split into the pieces that are drawn. Goal: 1 ms or less.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "extension/ScriptListColors.h"

namespace {

// The command picks the theme colour, and the text is what gets drawn.
struct PageLine {
  std::string command;
  std::string text;
};

std::vector<PageLine> Page() {
  const PageLine samples[] = {
      {"ShowMessage", "@> Text: Welcome to the village of Haldmoor, traveller!"},
      {"AddLineToMessage", " : Text: The inn is just down the road."},
      {"ChangeSwitch", "@> Control Switches: [0012:Met the elder] = ON"},
      {"Fork", "@> Conditional Branch: Switch [0012:Met the elder] is ON"},
      {"Wait", "@> Wait: 1.0 seconds"},
      {"ForkElseCase", " : Else"},
      {"ForkEnd", " : Branch End"},
      {"Comment", "@> Comment: the elder's second visit"},
  };
  std::vector<PageLine> page;
  for (int i = 0; i < 60; ++i) {
    PageLine line = samples[i % 8];
    line.text = std::string(size_t(2 * (i % 5)), ' ') + line.text;
    page.push_back(line);
  }
  return page;
}

void BM_ColourAPageOf60Lines(benchmark::State& state) {
  const std::vector<PageLine> page = Page();
  const kestrel::ColorTheme theme;
  const kestrel::LineColors colors{kestrel::Rgb(0, 0, 0), kestrel::Rgb(0, 120, 215),
                                   kestrel::Rgb(255, 255, 255)};
  for (auto _ : state) {
    size_t pieces = 0;
    for (size_t i = 0; i < page.size(); ++i) {
      // Each line has its colour tag appended and then split off again, so both making and parsing
      // the tag are timed.
      const std::string listText = page[i].text + kestrel::MakeColorTag(theme.ColorOf(page[i].command));
      const kestrel::DeviceColor background = kestrel::ScriptListBackground(
          int32_t(i), kestrel::Rgb(255, 255, 255), kestrel::Rgb(255, 255, 255), false);
      auto tagged = kestrel::SplitColorTag(listText);
      const kestrel::DrawnLine line = kestrel::LayOutScriptLine(
          tagged ? tagged->text : std::string_view(listText),
          tagged ? std::optional(kestrel::FromRrggbb(tagged->rrggbb)) : std::nullopt,
          i == 3 ? colors.highlight : background, colors);
      pieces += line.pieces.size();
    }
    benchmark::DoNotOptimize(pieces);
  }
}
BENCHMARK(BM_ColourAPageOf60Lines)->Unit(benchmark::kMicrosecond);

}  // namespace
