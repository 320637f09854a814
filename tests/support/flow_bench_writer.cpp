/*
 * Turns a FlowBenchSpec into the CRLF text of a flow-bench file and builds a map of such files.
 * FlowBenchFileText only formats: the counts and header codes go out as the spec gives them, even
 * where they disagree with the ports. EvenPort makes the readings, DerivedOneCylinderTest the base
 * spec, and FourCylinderHead starts from that base. FlowBenchFolderFiles alters these specs for
 * its variants and returns their texts by path, writing nothing to disk.
 */
#include "flow_bench_writer.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace vm::testing {
namespace {

std::string Number(double value) {
  char text[32];
  // Four significant digits, trailing zeros dropped: 137.5 stays "137.5" and a computed .30
  // becomes "0.3", the text the search for the cut file's end relies on.
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

bool CodeSet(const FlowBenchSpec& spec, int line) {
  const auto found = spec.header.find(line);
  // A missing line or one that is no number counts as not set. The value is rounded first, by
  // default with halves going to the even number, so "0.5" is not set and "0.6" is.
  return found != spec.header.end() && std::nearbyint(std::atof(found->second.c_str())) >= 1;
}

void Line(std::string& out, const std::string& text) { out += text + "\r\n"; }

}  // namespace

std::string FlowBenchFileText(const FlowBenchSpec& spec) {
  std::string out;
  Line(out, spec.signature);
  // The first port's readings stand for every port's, so ports of unequal length would not match
  // the count written.
  const std::size_t points = spec.ports.empty() ? 0 : spec.ports.front().readings.size();
  Line(out, std::to_string(spec.portCount.value_or(static_cast<int>(spec.ports.size()))));
  Line(out, std::to_string(spec.liftPointCount.value_or(static_cast<int>(points))));
  // Header values are known by their position alone, so a line the spec lacks is written empty;
  // leaving it out would shift all that follow.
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
    // The marker is written for an empty list too, so the block still has an end.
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
    // A single reading takes the first values, without dividing by zero. For 5 readings from 100
    // to 250, i = 1 gives t = .25 and a flow of 137.5.
    const double t = count > 1 ? static_cast<double>(i) / (count - 1) : 0;
    port.readings.emplace_back(Number(firstLift + t * (lastLift - firstLift)),
                               Number(firstFlow + t * (lastFlow - firstFlow)));
  }
  return port;
}

FlowBenchSpec DerivedOneCylinderTest() {
  FlowBenchSpec spec;
  spec.header = {{30, "0"},    {31, "2.0"},   {36, "150"},  {39, "5"},     {40, "0"},  {41, "1.60"},
                 {46, "60"},   {49, "4"},     {54, "10"},   {55, "Smith"}, {60, "28"}, {61, "28"},
                 {125, "250"}, {126, ".500"}, {127, "170"}, {128, ".500"}, {129, "2"}};
  spec.ports = {EvenPort(5, .1, .5, 100, 250), EvenPort(5, .1, .5, 70, 170)};
  spec.ports[0].firstText = "Stock port";
  spec.ports[0].secondText = "Exhaust as cast";
  spec.testComments = {"Bench 2, 28 inches", "", "Clay radius on the inlet"};
  spec.headComments = {"Ported by the shop"};
  return spec;
}

namespace {

// A four-cylinder two-valve head with its head section, ten lift points.
FlowBenchSpec FourCylinderHead(const char* head, const char* code71, const char* code78) {
  FlowBenchSpec spec = DerivedOneCylinderTest();
  spec.header[54] = head;
  spec.header[71] = code71;
  spec.header[78] = code78;
  // The base's two ports go, and their texts with them. Eight take their place, two for each
  // cylinder, with flows raised by the cylinder's index so that no two ports read alike.
  spec.ports.clear();
  for (int c = 0; c < 4; ++c) {
    spec.ports.push_back(EvenPort(10, .05, .5, 40 + c, 250 + c));
    spec.ports.push_back(EvenPort(10, .05, .5, 30 + c, 180 + c));
  }
  return spec;
}

}  // namespace

std::map<std::string, std::string> FlowBenchFolderFiles() {
  std::map<std::string, std::string> files;
  files["svl.exe"] = "not a program\r\n";
  std::string pref = "Flow bench settings\r\nBench 2\r\n";
  // Four lines of five comma-separated values; the first is 0,0,0,4,0.
  for (int i = 0; i < 20; ++i)
    pref += (i == 3 ? "4" : "0") + std::string(i % 5 == 4 ? "\r\n" : ",");
  files["pref"] = pref + "Units\r\nCustomer\r\n";

  const std::string group = "SVLDAT/Racing Heads/";
  files[group + "DERIVED.SVL"] = FlowBenchFileText(DerivedOneCylinderTest());
  files[group + "HEAD13.SVL"] = FlowBenchFileText(FourCylinderHead("9", "0", "0"));
  files[group + "HEAD21.SVL"] = FlowBenchFileText(FourCylinderHead("11", "1", "0"));
  files[group + "HEAD38.SVL"] = FlowBenchFileText(FourCylinderHead("12", "5", "3"));
  FlowBenchSpec unusual = FourCylinderHead("13", "0", "0");
  for (int k = 0; k < 10; ++k) unusual.ports[1].readings[static_cast<std::size_t>(k)].second = ".2";
  unusual.ports[3].readings[0].second = ".1";
  files[group + "UNUSUAL.SVL"] = FlowBenchFileText(unusual);
  FlowBenchSpec noHead = DerivedOneCylinderTest();
  // The spec still holds its head comments, but this code keeps them out of the text.
  noHead.header[129] = "1";
  noHead.header[54] = "14";
  files[group + "NOHEAD.SVL"] = FlowBenchFileText(noHead);

  FlowBenchSpec wrong = DerivedOneCylinderTest();
  wrong.signature = "SVL-QRV*2.00";
  files[group + "OLDSIG.SVL"] = FlowBenchFileText(wrong);
  const std::string whole = FlowBenchFileText(FourCylinderHead("15", "0", "0"));
  // The pattern is 14 characters long, so adding 12 keeps everything up to "88.81" and drops its
  // line end. The text stops in the last port's sixth reading, after 2 of its 13 lines.
  files[group + "CUT.SVL"] = whole.substr(0, whole.rfind("\r\n0.3\r\n88.81\r\n") + 12);
  FlowBenchSpec ports = DerivedOneCylinderTest();
  // Only the count line changes: two ports still follow it.
  ports.portCount = 18;
  files[group + "PORTS18.SVL"] = FlowBenchFileText(ports);
  FlowBenchSpec points = DerivedOneCylinderTest();
  points.liftPointCount = 31;
  files[group + "POINTS31.SVL"] = FlowBenchFileText(points);
  FlowBenchSpec lifts = DerivedOneCylinderTest();
  lifts.ports.clear();
  for (int c = 0; c < 4; ++c) {
    // Steps of .001 that go on from port to port: .001 to .026, then .027 to .052, up to .104, so
    // these four ports share no lift.
    lifts.ports.push_back(EvenPort(26, .001 + c * .026, .026 + c * .026, 100, 200));
    lifts.ports.push_back(EvenPort(26, .1, .5, 70, 170));
  }
  // 104 lifts less two measured twice.
  lifts.ports[6].readings[24].first = lifts.ports[6].readings[0].first;
  lifts.ports[6].readings[25].first = lifts.ports[6].readings[1].first;
  files[group + "LIFTS102.SVL"] = FlowBenchFileText(lifts);
  files[group + "readme.txt"] = "Tests of the season\r\n";

  files["SVLDAT/Street/STOCK.SVL"] = FlowBenchFileText(DerivedOneCylinderTest());
  return files;
}

}  // namespace vm::testing
