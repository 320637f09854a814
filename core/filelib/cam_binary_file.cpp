/*
 * Picks one lobe out of a binary cam file and copies its lifts in cam degrees 0 to 360. A version
 * byte sets the header length and record size, two counts follow the header, and the record chosen
 * by side gives the position of its lift block. Sizes are checked before the reads they cover, and
 * lifts is written only in the last loop, so a fault leaves the caller's array as it was.
 */
#include "filelib/cam_binary_file.h"

#include <cmath>
#include <cstring>
#include <string>

#include "platform/text_file.h"

namespace vm {
namespace {

int16_t ReadInt16(const std::string& bytes, std::size_t at) {
  auto b0 = static_cast<unsigned char>(bytes[at]), b1 = static_cast<unsigned char>(bytes[at + 1]);
  // The cast through uint16_t brings back the sign: bytes FF FF give -1, which the lobe search
  // needs to tell the sides apart.
  return static_cast<int16_t>(static_cast<uint16_t>(b0 | (b1 << 8)));
}

float ReadSingle(const std::string& bytes, std::size_t at) {
  uint32_t bits = 0;
  for (int i = 3; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>(bytes[at + i]);
  float value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

CamFileFault ReadBinaryCamFile(const std::filesystem::path& path, std::array<double, 361>& lifts,
                               int16_t camSideFlag) {
  auto data = ReadFileBytes(path);
  if (!data) return CamFileFault::Unreadable;
  const std::string& bytes = *data;
  if (bytes.size() < 8) return CamFileFault::Short;
  // A byte of 67 gives version 3 and a header of 1858 + 16 = 1874 bytes; 69 gives version 5 and
  // 1906.
  const int version = static_cast<unsigned char>(bytes[7]) - 64;
  std::size_t header = 1858;
  if (version >= 3) header += 16;
  if (version >= 5) header += 32;
  if (bytes.size() < header + 4) return CamFileFault::Short;
  const int scanCount = ReadInt16(bytes, header);
  const int recordCount = ReadInt16(bytes, header + 2);
  const std::size_t recordSize = version >= 4 ? 30 : 26;
  const std::size_t records = header + 4;
  // The counts come from the file: they must describe records inside it.
  if (scanCount < 0 || recordCount < 0 || scanCount > recordCount ||
      records + recordCount * recordSize > bytes.size())
    return CamFileFault::Short;
  int lobe = 0;
  for (int i = 1; i <= scanCount && lobe == 0; ++i) {
    int direction = ReadInt16(bytes, records + (i - 1) * recordSize + 2);
    // A direction of 0 matches neither side, so such a record is passed over.
    if ((camSideFlag == 0 && direction > 0) || (camSideFlag == 1 && direction < 0)) lobe = i;
  }
  if (lobe == 0) return CamFileFault::NoLobe;
  // The lift blocks start after all recordCount records, not just the scanCount searched; lobe
  // counts from 1, so lobe 2 lies 2880 bytes further on.
  const std::size_t block = records + recordCount * recordSize + 2880 * (lobe - 1);
  if (block + 361 * 4 > bytes.size()) return CamFileFault::Short;
  for (int i = 0; i <= 360; ++i) {
    double lift = ReadSingle(bytes, block + 4 * i);
    lifts[i] = std::isfinite(lift) && lift >= 0 && lift <= 3 ? lift : 0;
  }
  return CamFileFault::None;
}

}  // namespace vm
