#include "flow_bench_writer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vm::testing {
namespace {

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

bool CodeSet(const FlowBenchSpec& spec, int line) {
  const auto found = spec.header.find(line);
  return found != spec.header.end() && std::nearbyint(std::atof(found->second.c_str())) >= 1;
}

void Line(std::string& out, const std::string& text) { out += text + "\r\n"; }

}  // namespace

std::string FlowBenchFileText(const FlowBenchSpec& spec) {
  std::string out;
  Line(out, spec.signature);
  const std::size_t points = spec.ports.empty() ? 0 : spec.ports.front().readings.size();
  Line(out, std::to_string(spec.portCount.value_or(static_cast<int>(spec.ports.size()))));
  Line(out, std::to_string(spec.liftPointCount.value_or(static_cast<int>(points))));
  for (int h = 0; h < 251; ++h) {
    const auto found = spec.header.find(h);
    Line(out, found == spec.header.end() ? std::string() : found->second);
  }
  const bool shortLines = CodeSet(spec, 71);
  const bool longLines = CodeSet(spec, 78);
  for (const FlowBenchPortSpec& port : spec.ports) {
    Line(out, port.offset + ",\"" + port.firstText + "\",\"" + port.secondText + "\"");
    for (const auto& [lift, flow] : port.readings) {
      for (int k = 0; k < 13; ++k)
        Line(out, k == 0 ? lift : k == 7 ? flow : "88.8" + std::to_string(k));
      for (int k = 13; k < 38; ++k)
        if ((k <= 20 && shortLines) || (k > 20 && longLines)) Line(out, "77.7" + std::to_string(k));
    }
  }
  for (int k = 0; k < 4; ++k) Line(out, "66.6");
  auto block = [&](const std::vector<std::string>& lines) {
    for (const std::string& text : lines) Line(out, text);
    if (spec.endMarkers) Line(out, "-9999");
  };
  block(spec.testComments);
  const auto flag = spec.header.find(129);
  if (flag != spec.header.end() && std::atof(flag->second.c_str()) == 2) block(spec.headComments);
  return out;
}

FlowBenchPortSpec EvenPort(int count, double firstLift, double lastLift, double firstFlow,
                           double lastFlow) {
  FlowBenchPortSpec port;
  for (int i = 0; i < count; ++i) {
    const double t = count > 1 ? static_cast<double>(i) / (count - 1) : 0;
    port.readings.emplace_back(Number(firstLift + t * (lastLift - firstLift)),
                               Number(firstFlow + t * (lastFlow - firstFlow)));
  }
  return port;
}

FlowBenchSpec DerivedOneCylinderTest() {
  FlowBenchSpec spec;
  spec.header = {{30, "0"},    {31, "2.0"},  {36, "150"},  {39, "5"},     {40, "0"},  {41, "1.60"},
                 {46, "60"},   {49, "4"},     {54, "10"},   {55, "Smith"}, {60, "28"}, {61, "28"},
                 {125, "250"}, {126, ".500"}, {127, "170"}, {128, ".500"}, {129, "2"}};
  spec.ports = {EvenPort(5, .1, .5, 100, 250), EvenPort(5, .1, .5, 70, 170)};
  spec.ports[0].firstText = "Stock port";
  spec.ports[0].secondText = "Exhaust as cast";
  spec.testComments = {"Bench 2, 28 inches", "", "Clay radius on the inlet"};
  spec.headComments = {"Ported by the shop"};
  return spec;
}

}  // namespace vm::testing
