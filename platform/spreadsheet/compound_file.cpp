#include "platform/spreadsheet/compound_file.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace nw {
namespace {

constexpr std::size_t kSector = 512;
constexpr std::size_t kEntriesPerSector = kSector / 4;
constexpr std::size_t kHeaderFatSlots = 109;
constexpr std::size_t kMinStandardStream = 4096;

constexpr std::uint32_t kFree = 0xFFFFFFFF;         // FREESECT, also NOSTREAM in the directory
constexpr std::uint32_t kEndOfChain = 0xFFFFFFFE;   // ENDOFCHAIN
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;    // FATSECT
constexpr std::uint32_t kDifatSector = 0xFFFFFFFC;  // DIFSECT

void Put16(std::string& out, std::size_t at, std::uint16_t v) {
  out[at] = static_cast<char>(v & 0xFF);
  out[at + 1] = static_cast<char>(v >> 8);
}
void Put32(std::string& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

// One 128-byte directory entry at `at`.
void PutEntry(std::string& out, std::size_t at, std::string_view name, std::uint8_t type, std::uint32_t child,
              std::uint32_t start, std::uint32_t size) {
  for (std::size_t i = 0; i < name.size(); ++i) Put16(out, at + 2 * i, static_cast<unsigned char>(name[i]));
  Put16(out, at + 64, static_cast<std::uint16_t>(2 * (name.size() + 1)));
  out[at + 66] = static_cast<char>(type);
  out[at + 67] = 1;            // black
  Put32(out, at + 68, kFree);  // left sibling
  Put32(out, at + 72, kFree);  // right sibling
  Put32(out, at + 76, child);
  Put32(out, at + 116, start);
  Put32(out, at + 120, size);
}

std::size_t DifatSectorsFor(std::size_t fatSectors) {
  return fatSectors <= kHeaderFatSlots ? 0 : (fatSectors - kHeaderFatSlots + 126) / 127;
}

}  // namespace

std::string CompoundFile(std::string_view name, std::string_view stream) {
  const std::size_t streamSize = std::max(stream.size(), kMinStandardStream);
  const std::size_t streamSectors = (streamSize + kSector - 1) / kSector;
  // The FAT covers every sector, its own and the DIFAT's included.
  std::size_t fatSectors = 1;
  while (fatSectors * kEntriesPerSector < streamSectors + 1 + fatSectors + DifatSectorsFor(fatSectors))
    ++fatSectors;
  const std::size_t difatSectors = DifatSectorsFor(fatSectors);
  const std::size_t dirSector = streamSectors;
  const std::size_t firstFat = dirSector + 1;
  const std::size_t firstDifat = firstFat + fatSectors;
  const std::size_t totalSectors = firstDifat + difatSectors;

  std::string out(kSector * (1 + totalSectors), '\0');
  auto sectorAt = [](std::size_t sector) { return kSector * (1 + sector); };

  // Header.
  static const unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  for (int i = 0; i < 8; ++i) out[i] = static_cast<char>(kSignature[i]);
  Put16(out, 0x18, 0x003E);  // minor version
  Put16(out, 0x1A, 0x0003);  // major version 3
  Put16(out, 0x1C, 0xFFFE);  // little-endian
  Put16(out, 0x1E, 9);       // 512-byte sectors
  Put16(out, 0x20, 6);       // 64-byte mini sectors
  Put32(out, 0x2C, static_cast<std::uint32_t>(fatSectors));
  Put32(out, 0x30, static_cast<std::uint32_t>(dirSector));
  Put32(out, 0x38, static_cast<std::uint32_t>(kMinStandardStream));
  Put32(out, 0x3C, kEndOfChain);  // no mini FAT
  Put32(out, 0x44, difatSectors ? static_cast<std::uint32_t>(firstDifat) : kEndOfChain);
  Put32(out, 0x48, static_cast<std::uint32_t>(difatSectors));
  for (std::size_t i = 0; i < kHeaderFatSlots; ++i)
    Put32(out, 0x4C + 4 * i, i < fatSectors ? static_cast<std::uint32_t>(firstFat + i) : kFree);

  // The stream, zero-padded.
  out.replace(sectorAt(0), stream.size(), stream);

  // Directory: the root storage and the one stream.
  const std::size_t dir = sectorAt(dirSector);
  PutEntry(out, dir, "Root Entry", 5, 1, kEndOfChain, 0);
  PutEntry(out, dir + 128, name, 2, kFree, 0, static_cast<std::uint32_t>(streamSize));
  for (std::size_t e = 2; e < 4; ++e) {
    Put32(out, dir + 128 * e + 68, kFree);
    Put32(out, dir + 128 * e + 72, kFree);
    Put32(out, dir + 128 * e + 76, kFree);
  }

  // FAT.
  std::vector<std::uint32_t> fat(fatSectors * kEntriesPerSector, kFree);
  for (std::size_t s = 0; s < streamSectors; ++s)
    fat[s] = s + 1 < streamSectors ? static_cast<std::uint32_t>(s + 1) : kEndOfChain;
  fat[dirSector] = kEndOfChain;
  for (std::size_t i = 0; i < fatSectors; ++i) fat[firstFat + i] = kFatSector;
  for (std::size_t i = 0; i < difatSectors; ++i) fat[firstDifat + i] = kDifatSector;
  for (std::size_t i = 0; i < fat.size(); ++i) Put32(out, sectorAt(firstFat) + 4 * i, fat[i]);

  // DIFAT sectors: the FAT sectors the header has no room for, 127 to a sector plus the link.
  for (std::size_t d = 0; d < difatSectors; ++d) {
    const std::size_t at = sectorAt(firstDifat + d);
    for (std::size_t i = 0; i < 127; ++i) {
      const std::size_t fatIndex = kHeaderFatSlots + 127 * d + i;
      Put32(out, at + 4 * i, fatIndex < fatSectors ? static_cast<std::uint32_t>(firstFat + fatIndex) : kFree);
    }
    Put32(out, at + 4 * 127,
          d + 1 < difatSectors ? static_cast<std::uint32_t>(firstDifat + d + 1) : kEndOfChain);
  }
  return out;
}

}  // namespace nw
