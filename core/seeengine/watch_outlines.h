#pragma once
// The port and valve outlines of the See-Engine chamber: read from the shape
// outline files (x, y pairs in valve diameters) and placed in the chamber's
// drawing frame in inches, stretched so that the chamber walls meet the head
// surface whatever the valve-to-head distance.
#include <filesystem>
#include <string>
#include <vector>

#include "seeengine/watch_values.h"

namespace vm {

// Points numbered from 1 as in the file; element 0 is never read from one.
struct Outline {
  std::vector<double> x;
  std::vector<double> y;
  int Points() const { return static_cast<int>(x.size()) - 1; }
};

struct WatchOutlines {
  Outline intakePort;
  Outline intakeValve;
  Outline exhaustPort;
  Outline exhaustValve;
};

// What a file must hold for the roles its points play, and what is read.
inline constexpr int kPortMaxPoints = 40;
inline constexpr int kValveMaxPoints = 20;
inline constexpr int kIntakePortMinPoints = 37;
inline constexpr int kExhaustPortMinPoints = 25;
inline constexpr int kValveMinPoints = 14;

// Reads up to `maxPoints` points; false with `message` naming the file when
// it is missing, holds something that is not a number, or has fewer than
// `minPoints` points.
bool ReadOutlineFile(const std::filesystem::path& path, int maxPoints, int minPoints,
                     Outline& outline, std::string& message);

// The files of the folder `text` below the program folder.
struct OutlineFiles {
  Outline intakePort;   // intport.dat
  Outline exhaustPort;  // exhport.dat
  Outline valve;        // valve.dat
};
bool ReadOutlineFiles(const std::filesystem::path& folder, OutlineFiles& files,
                      std::string& message);

// Places the outlines for `geometry` with valve diameters in inches.
WatchOutlines PlaceOutlines(const OutlineFiles& files, const WatchGeometry& geometry,
                            double intakeDiameter, double exhaustDiameter);

}  // namespace vm
