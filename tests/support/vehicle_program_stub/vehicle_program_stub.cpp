// A stand-in for the vehicle programs, which are separate programs the
// tests cannot have. Copied under a vehicle program's file name into that
// program's folder, it behaves as the program of that name does towards
// this one: it reads the engine curve file from its working folder and
// writes a result file of the kind its name says. What it writes follows
// from what it read, so a test can tell the curve arrived:
// - the headline value is worked out from the peak power of the curve;
// - the line a result kind keeps for the vehicle file names the switches
//   it was started with;
// - a curve file of the wrong length (66 lines, 81 for the fuel economy
//   program) or a start without "/E" is reported as an error line.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The file's lines, each without its CR LF.
std::vector<std::string> Lines(const char* name) {
  std::ifstream in(name, std::ios::binary);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// The largest power of the curve: the last of every three curve lines.
double PeakPower(const std::vector<std::string>& lines) {
  constexpr std::size_t kCurveLines = 60;
  double peak = 0;
  if (lines.size() < kCurveLines) return peak;
  for (std::size_t i = lines.size() - kCurveLines + 2; i < lines.size(); i += 3)
    peak = std::max(peak, std::atof(lines[i].c_str()));
  return peak;
}

std::string Fixed(double value, int places) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", places, value);
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string name = Upper(BaseName(argv[0]));
  std::string switches;
  bool edit = false;
  for (int i = 1; i < argc; ++i) {
    switches += std::string(" ") + argv[i];
    if (Upper(argv[i]) == "/E") edit = true;
  }

  const bool fuelEconomy = name.find("MILEONX") != std::string::npos;
  const std::vector<std::string> curve = Lines("engcurve.qrv");
  const std::size_t wanted = fuelEconomy ? 81 : 66;
  std::vector<std::string> errors;
  if (curve.size() != wanted)
    errors.push_back("Engine curve has " + std::to_string(curve.size()) + " lines, " +
                     std::to_string(wanted) + " expected.");
  if (curve.empty() || curve[0] != "VMP") errors.push_back("Engine curve is not marked VMP.");
  if (!edit) errors.push_back("Started without /E.");

  // A 3000 lb car over the quarter mile, by the usual rule of thumb.
  const double power = PeakPower(curve);
  const double et = power > 0 ? 5.825 * std::cbrt(3000.0 / power) : 0;

  std::vector<std::string> out;
  if (name.find("DVK") != std::string::npos || name.find("DVP") != std::string::npos) {
    out = {Fixed(et, 3), Fixed(power > 0 ? 234 * std::cbrt(power / 3000.0) : 0, 2),
           "1.52",       "1200",
           "1150",       "1/4 mile",
           "3000",       "4",
           "1",          "STUB" + switches};
  } else if (name.find("TRN") != std::string::npos) {
    out = {"7200", "4100", Fixed(et * 1.8, 3), "2640", "60", "12", "85.2", "STUB" + switches};
  } else if (fuelEconomy) {
    out = {Fixed(power > 0 ? 6000 / power : 0, 1),
           "Cruise MPG ready to show",
           "Highway 60 MPH",
           "Gear 4",
           "Converter locked",
           "Tires 26 in",
           "Axle 3.08",
           "Weight 3000 lb",
           "Drag .35",
           "Frontal 22 sq ft",
           "Idle .6 gal/hr",
           "STUB" + switches,
           "",
           ""};
  } else {
    out = {"STUB" + switches};
  }
  out.insert(out.end(), errors.begin(), errors.end());

  std::ofstream file("CircOutF.txt", std::ios::binary);
  for (const std::string& line : out) file << line << "\r\n";
  return file ? 0 : 1;
}
