/*
 * Carries the lines of a file image into the engine's stores, or into the shell's preview buffer
 * and comments. Loading splits by component: 0 is a total engine, which sets names, specs, both
 * flow sides, comments and tail, while another number sets its own section and what that file
 * adds. Specs in the 2.10 layout pass through a scratch array indexed by old slot and are
 * converted from there; the preview copies them unconverted.
 */
#include "filelib/engine_file_load.h"

#include <array>

#include "filelib/spec_layout.h"

namespace vm {

namespace {

// Converted from the last section to the first; section 6 carries the cam
// and the valve-train dynamics, so 7 and 8 are not converted by themselves.
constexpr std::array<int, 13> kOldSectionOrder = {15, 14, 13, 12, 11, 10, 9, 6, 5, 4, 3, 2, 1};
constexpr int kOldSuperchargerTypeSlot = 114;

std::string Line(const std::vector<std::string>& lines, std::size_t i) {
  // A line past the end reads as blank, so a short part of the image clears its targets instead of
  // reading out of bounds.
  return i < lines.size() ? lines[i] : std::string();
}

void LoadTotalEngine(const EngineFileImage& image, EngineData& engine) {
  for (std::size_t i = 0; i < kFileComponents.size(); ++i) {
    engine.ComponentFileNames[static_cast<std::size_t>(kFileComponents[i])] = Line(image.names, i);
  }
  if (image.layout210) {
    std::array<std::string, 361> old;
    for (std::size_t s = 0; s < image.specs.size(); ++s) old[s] = image.specs[s];
    for (int section : kOldSectionOrder) ConvertSpecLayout(section, section, old, engine.SpecStore, 0);
    // Set after the loop, so this value stands whatever the conversions left in the slot.
    engine.SpecStore[static_cast<std::size_t>(SectionStart[9] - 1)] = old[kOldSuperchargerTypeSlot];
  } else {
    for (std::size_t s = 0; s < image.specs.size(); ++s) engine.SpecStore[s] = image.specs[s];
  }
  std::size_t j = 0;
  for (int side = 0; side < 2; ++side) {
    engine.FlowTableHeader1[static_cast<std::size_t>(side)] = Line(image.flow, j++);
    engine.FlowTableHeader2[static_cast<std::size_t>(side)] = Line(image.flow, j++);
    engine.FlowTableHeader3[static_cast<std::size_t>(side)] = Line(image.flow, j++);
    for (int column = 0; column < 2; ++column) {
      for (int row = 0; row < 8; ++row) engine.FlowTable[side][column][row] = Line(image.flow, j++);
    }
  }
  for (std::size_t i = 0; i < kFileComponents.size(); ++i) {
    engine.ComponentComments[static_cast<std::size_t>(kFileComponents[i])] = Line(image.comments, i);
  }
  // The tail came later to the format: a file without it keeps loading.
  for (std::size_t i = 0; i < 7; ++i) {
    engine.SpecStore[static_cast<std::size_t>(SectionStart[16]) + i] =
        i < image.tail.size() ? image.tail[i] : "0";
  }
}

void LoadComponent(const EngineFileImage& image, EngineData& engine) {
  const int c = image.component;
  if (image.layout210) {
    std::array<std::string, 361> old;
    for (std::size_t i = 0; i < image.specs.size(); ++i) {
      // The section goes to its old place, where the conversion looks for it; the rest of `old`
      // stays blank.
      old[static_cast<std::size_t>(OldSectionStart[static_cast<std::size_t>(c)]) + i] = image.specs[i];
    }
    ConvertSpecLayout(c, c, old, engine.SpecStore, 0);
  } else {
    for (std::size_t i = 0; i < image.specs.size(); ++i) {
      engine.SpecStore[static_cast<std::size_t>(SectionStart[static_cast<std::size_t>(c)]) + i] =
          image.specs[i];
    }
  }
  if (c == 2) {
    std::size_t j = 0;
    for (int side = 0; side < 2; ++side) {
      for (int row = 0; row < 8; ++row) {
        engine.FlowTable[side][0][row] = Line(image.flow, j++);
        engine.FlowTable[side][1][row] = Line(image.flow, j++);
      }
    }
  }
  if (c == 3) {
    for (std::size_t i = 0; i < image.added.size(); ++i) {
      engine.SpecStore[static_cast<std::size_t>(SectionStart[4]) + i] = image.added[i];
    }
  }
  if (c == 6) {
    // The last dynamics line is the supercharger type of the engine the cam
    // was saved with: read, never taken. Every line before it is taken, in
    // the earlier layout too (its fifteen go to the first fifteen slots).
    for (std::size_t i = 0; i + 1 < image.added.size(); ++i) {
      engine.SpecStore[static_cast<std::size_t>(SectionStart[8]) + i] = image.added[i];
    }
  }
  engine.ComponentComments[static_cast<std::size_t>(c)] = Line(image.comments, 0);
}

}  // namespace

void LoadImageIntoEngine(const EngineFileImage& image, EngineData& engine) {
  if (!image.complete) {
    // The filled copy must be marked complete, or this call would repeat without end.
    LoadImageIntoEngine(WithMissingLinesBlank(image), engine);
    return;
  }
  if (image.component == 0) {
    LoadTotalEngine(image, engine);
  } else {
    LoadComponent(image, engine);
  }
}

void PreviewImageComments(const EngineFileImage& image, ShellState& shell) {
  if (image.component == 0) {
    for (std::size_t i = 0; i < kFileComponents.size(); ++i) {
      shell.PreviewComments[static_cast<std::size_t>(kFileComponents[i])] = Line(image.comments, i);
    }
  } else {
    shell.PreviewComments[static_cast<std::size_t>(image.component)] = Line(image.comments, 0);
  }
}

void PreviewImage(const EngineFileImage& image, ShellState& shell) {
  auto& buffer = shell.LineBuffer;
  buffer.fill("");
  if (image.component == 0) {
    for (std::size_t i = 0; i < image.names.size(); ++i) buffer[i] = image.names[i];
    for (std::size_t s = 0; s < image.specs.size(); ++s) buffer[s + 7] = image.specs[s];
    // Must come before the flow lines: two sides of 19 fill 175 to 212 and so cover 196, which
    // holds slot 189.
    buffer[174] = buffer[196];
    for (std::size_t j = 0; j < image.flow.size(); ++j) buffer[175 + j] = image.flow[j];
    // 337 is slot 330 moved up by the same 7 as the other specs.
    for (std::size_t i = 0; i < 7; ++i) buffer[337 + i] = i < image.tail.size() ? image.tail[i] : "0";
  } else {
    for (std::size_t i = 0; i < image.specs.size(); ++i) buffer[i] = image.specs[i];
  }
  PreviewImageComments(image, shell);
}

}  // namespace vm
