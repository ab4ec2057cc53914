/*
 * Finds an image's pixel size from its first bytes, so large files need no decoding. The first
 * byte picks the PNG or JPEG reader, and that reader seeks back to the start and checks the full
 * signature itself. PNG has its size at a fixed place, while JPEG segments must be walked until a
 * frame header turns up.
 */
#include "engine/render/image_header.hpp"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

bool readPng(std::ifstream& in, int& w, int& h) {
  // 8 signature bytes, 4 of chunk length, 4 of chunk type, then width at 16 and height at 20, both
  // big-endian.
  unsigned char hdr[24];
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(hdr), sizeof hdr)) return false;
  static const unsigned char sig[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (std::memcmp(hdr, sig, 8) != 0 || std::memcmp(hdr + 12, "IHDR", 4) != 0) return false;
  auto be32 = [&](int at) {
    return (std::uint32_t{hdr[at]} << 24) | (std::uint32_t{hdr[at + 1]} << 16) | (std::uint32_t{hdr[at + 2]} << 8) |
           std::uint32_t{hdr[at + 3]};
  };
  const std::uint32_t pw = be32(16), ph = be32(20);
  if (pw == 0 || ph == 0 || pw > 1u << 20 || ph > 1u << 20) return false;
  w = static_cast<int>(pw);
  h = static_cast<int>(ph);
  return true;
}

bool readJpeg(std::ifstream& in, int& w, int& h) {
  in.seekg(0);
  auto byte = [&](int& out) {
    const int c = in.get();
    if (c == std::char_traits<char>::eof()) return false;
    out = c;
    return true;
  };
  int a, b;
  if (!byte(a) || !byte(b) || a != 0xFF || b != 0xD8) return false;
  for (int guard = 0; guard < 10000; ++guard) {
    int c;
    if (!byte(c)) return false;
    if (c != 0xFF) return false;
    int marker;
    // A marker may be preceded by any number of 0xFF fill bytes.
    do {
      if (!byte(marker)) return false;
    } while (marker == 0xFF);
    // These markers stand alone, with no length field to read.
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
    if (marker == 0xD9 || marker == 0xDA) return false;  // end of image or scan data before any frame header
    int l1, l2;
    if (!byte(l1) || !byte(l2)) return false;
    const int len = (l1 << 8) | l2;
    if (len < 2) return false;
    // C4, C8 and CC lie inside the range but are not frame headers.
    const bool frameHeader = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frameHeader) {
      int p, h1, h2, w1, w2;
      if (len < 7 || !byte(p) || !byte(h1) || !byte(h2) || !byte(w1) || !byte(w2)) return false;
      h = (h1 << 8) | h2;
      w = (w1 << 8) | w2;
      return w > 0 && h > 0;
    }
    // The length counts its own two bytes, already read: a length of 16 leaves 14 to skip.
    in.seekg(len - 2, std::ios::cur);
    if (!in) return false;
  }
  return false;
}

}  // namespace

bool readImageHeaderSize(const std::string& file, int& w, int& h) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  unsigned char first = 0;
  if (!in.read(reinterpret_cast<char*>(&first), 1)) return false;
  if (first == 0x89) return readPng(in, w, h);
  if (first == 0xFF) return readJpeg(in, w, h);
  return false;
}

}  // namespace engine
