// SPDX-License-Identifier: MIT
// Writes the 16 x 16 theme icon, drawn by hand as pixels (the larger sizes
// are rendered from vardomex.svg, where the ruler's marks would blur at
// this size): writeicon FILE. The PNG encoder is written here (a small
// deflate with fixed codes), so no image library is needed and the output
// is the same on every machine.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int Size = 16;

// The picture of vardomex.svg: a two-way arrow over a ruler on a blue tile.
// '.' transparent, 'k' outline, 'b' upper face, 'c' lower face, 'w' arrow,
// 'r' ruler outline, 'y' ruler, 'd' ruler marks.
const char* const Art[Size] = {
    "..kkkkkkkkkkkk..",
    ".kbbbbbbbbbbbbk.",
    "kbbbwbbbbbbwbbbk",
    "kbbwwbbbbbbwwbbk",
    "kbwwwwwwwwwwwwbk",
    "kbwwwwwwwwwwwwbk",
    "kbbwwbbbbbbwwbbk",
    "kbbbwbbbbbbwbbbk",
    "kbbbbbbbbbbbbbbk",
    "kcrrrrrrrrrrrrck",
    "kcrydydydydyyrck",
    "kcrydyyydyyyyrck",
    "kcryyyyyyyyyyrck",
    "kcrrrrrrrrrrrrck",
    ".kcccccccccccck.",
    "..kkkkkkkkkkkk..",
};

// As RGBA.
uint32_t ColourOf(char c) {
  switch (c) {
    case 'k': return 0x0C2152FFu;
    case 'b': return 0x3266C6FFu;
    case 'c': return 0x2450A8FFu;
    case 'w': return 0xFFFFFFFFu;
    case 'r': return 0x2B2000FFu;
    case 'y': return 0xF2D33CFFu;
    case 'd': return 0x5A4200FFu;
    default: return 0x00000000u;
  }
}

using Bytes = std::vector<uint8_t>;

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void PutBig32(Bytes& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void Chunk(Bytes& png, const char* type, const Bytes& data) {
  PutBig32(png, static_cast<uint32_t>(data.size()));
  Bytes body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  png.insert(png.end(), body.begin(), body.end());
  PutBig32(png, Crc32(body.data(), body.size()));
}

// Deflate bits, least significant first.
struct BitWriter {
  Bytes Out;
  uint32_t Buffer = 0;
  int Count = 0;
  void Put(uint32_t bits, int n) {
    Buffer |= bits << Count;
    Count += n;
    for (; Count >= 8; Count -= 8, Buffer >>= 8) Out.push_back(static_cast<uint8_t>(Buffer));
  }
  // Huffman codes go most significant bit first.
  void PutCode(uint32_t code, int n) {
    for (int i = n - 1; i >= 0; --i) Put((code >> i) & 1u, 1);
  }
  void Flush() {
    if (Count > 0) Put(0, 8 - Count);
  }
};

// A symbol of the fixed Huffman literal/length code.
void PutSymbol(BitWriter& bits, int symbol) {
  if (symbol < 144) bits.PutCode(0x30u + static_cast<uint32_t>(symbol), 8);
  else if (symbol < 256) bits.PutCode(0x190u + static_cast<uint32_t>(symbol - 144), 9);
  else if (symbol < 280) bits.PutCode(static_cast<uint32_t>(symbol - 256), 7);
  else bits.PutCode(0xC0u + static_cast<uint32_t>(symbol - 280), 8);
}

void PutMatch(BitWriter& bits, int length, int distance) {
  static const int LengthBase[] = {3, 4, 5, 6, 7, 8, 9, 10, 11, 13, 15, 17, 19, 23, 27,
                                   31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
  static const int LengthExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
  static const int DistanceBase[] = {1, 2, 3, 4, 5, 7, 9, 13, 17, 25, 33, 49, 65, 97, 129, 193,
                                     257, 385, 513, 769, 1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
  static const int DistanceExtra[] = {0, 0, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
  int l = 28;
  while (LengthBase[l] > length) --l;
  PutSymbol(bits, 257 + l);
  bits.Put(static_cast<uint32_t>(length - LengthBase[l]), LengthExtra[l]);
  int d = 29;
  while (DistanceBase[d] > distance) --d;
  bits.PutCode(static_cast<uint32_t>(d), 5);
  bits.Put(static_cast<uint32_t>(distance - DistanceBase[d]), DistanceExtra[d]);
}

// A zlib stream of one fixed-Huffman deflate block. Matches are looked for
// only one pixel and one row back, which is where an icon repeats itself.
Bytes Zlib(const Bytes& raw, int rowBytes) {
  BitWriter bits;
  bits.Out = {0x78, 0x01};
  bits.Put(1, 1);  // final block
  bits.Put(1, 2);  // fixed Huffman codes
  const int distances[] = {4, rowBytes};
  for (size_t i = 0; i < raw.size();) {
    int best = 0, bestDistance = 0;
    for (int distance : distances) {
      if (static_cast<size_t>(distance) > i) continue;
      int n = 0;
      while (n < 258 && i + static_cast<size_t>(n) < raw.size() && raw[i + n] == raw[i + n - distance]) ++n;
      if (n > best) best = n, bestDistance = distance;
    }
    if (best >= 3) {
      PutMatch(bits, best, bestDistance);
      i += static_cast<size_t>(best);
    } else {
      PutSymbol(bits, raw[i++]);
    }
  }
  PutSymbol(bits, 256);
  bits.Flush();
  uint32_t a = 1, b = 0;
  for (uint8_t c : raw) {
    a = (a + c) % 65521;
    b = (b + a) % 65521;
  }
  PutBig32(bits.Out, (b << 16) | a);
  return bits.Out;
}

// The picture as RGBA rows, each led by PNG's filter byte 0.
Bytes Scanlines() {
  Bytes raw;
  for (int y = 0; y < Size; ++y) {
    raw.push_back(0);
    for (int x = 0; x < Size; ++x)
      for (int shift = 24; shift >= 0; shift -= 8) raw.push_back(static_cast<uint8_t>(ColourOf(Art[y][x]) >> shift));
  }
  return raw;
}

Bytes Png() {
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  Bytes header;
  PutBig32(header, Size);
  PutBig32(header, Size);
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, not interlaced
  Chunk(png, "IHDR", header);
  Chunk(png, "IDAT", Zlib(Scanlines(), Size * 4 + 1));
  Chunk(png, "IEND", {});
  return png;
}

bool Write(const std::string& path, const void* data, size_t size) {
  std::FILE* out = std::fopen(path.c_str(), "wb");
  if (out == nullptr) return false;
  bool ok = std::fwrite(data, 1, size, out) == size;
  return std::fclose(out) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: writeicon FILE\n");
    return 2;
  }
  Bytes png = Png();
  return Write(argv[1], png.data(), png.size()) ? 0 : 1;
}
