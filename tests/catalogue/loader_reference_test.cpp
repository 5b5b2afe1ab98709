// SPDX-License-Identifier: MIT
// The block loader against the reference scanner: the same categories,
// names, factors (to the bit), info numbers, special indices, faults and
// fault offsets, from memory and through files that cross its blocks.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "catalogue/catalogue.h"
#include "numbers/parse.h"
#include "tests/catalogue/referencescanner.h"
#include "tests/catalogue/reportcatcher.h"

namespace {

// "" when scanning bytes gives what the reference gives.
std::string ScanDifference(const std::string& bytes) {
  UnitCatalogue catalogue;
  CatalogueFault fault;
  ScanCatalogue(bytes.data(), bytes.size(), catalogue, fault);
  std::string difference = CompareWithReference(catalogue, fault, ReferenceScan(bytes.data(), bytes.size()));
  FreeCatalogue(catalogue);
  return difference;
}

std::string Shipped() {
  std::ifstream in(std::string(VARDOMEX_SOURCE_DIR) + "/data/vardomex.dat", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// A factor token of many shapes, read where it stands in the line: up to 25
// digits around a point, exponents near the ends of the number reader's
// table of powers, signs, hexadecimal exponents and malformed ones.
std::string RandomFactor(std::mt19937& random) {
  std::string token;
  if (random() % 4 == 0) token += "+-"[random() % 2];
  int before = random() % 14, after = random() % 14;
  if (random() % 5 == 0) token += std::string(random() % 4, '0');
  for (int i = 0; i < before; ++i) token += char('0' + random() % 10);
  if (random() % 3) {
    token += '.';
    for (int i = 0; i < after; ++i) token += char('0' + random() % 10);
  }
  switch (random() % 9) {
    case 5:  // across the ends of the number reader's table of powers
      token += "e" + std::to_string(int(random() % 121) - 60);
      break;
    case 0:
      token += "e" + std::to_string(int(random() % 61) - 30);
      break;
    case 1:
      token += "E+" + std::to_string(random() % 400);
      break;
    case 2:
      token += "e-" + std::to_string(random() % 5000);
      break;
    case 3:
      token += random() % 2 ? "e$1F" : "E";
      break;
    case 4:
      token += "e" + std::string(random() % 4, '0') + std::to_string(random() % 30);
      break;
    default:
      break;
  }
  if (random() % 50 == 0) token += "x";
  return token;
}

// A token as RandomFactor makes it, kept only when the number reader takes
// it, so that a whole catalogue of them loads and every factor is compared.
std::string RandomValidFactor(std::mt19937& random) {
  for (;;) {
    std::string token = RandomFactor(random);
    long double value = 0;
    int16_t err = 0;
    if (!token.empty()) ReadNumber(token.c_str(), value, err);
    if (!token.empty() && err == 0 && std::isfinite(static_cast<double>(value))) return token;
  }
}

std::string RandomCatalogue(std::mt19937& random, int categories, int units) {
  std::string bytes;
  const char* ends[] = {"\r\n", "\n", "\r"};
  for (int c = 0; c < categories; ++c) {
    bytes += "CCategory " + std::to_string(c) + "\\" + ends[random() % 3];
    for (int u = 0; u < units; ++u) {
      // One unit in eight reciprocal, where the mark fits the token.
      std::string factor = RandomValidFactor(random);
      if (random() % 8 == 0 && factor.size() <= 62) factor += "/x";
      bytes += " Unit " + std::to_string(u) + "\\" + factor + " " + std::to_string(int(random() % 140000) - 70000) +
               ends[random() % 3];
    }
  }
  return bytes + "Z";
}

TEST(LoaderAgainstReference, CraftedFiles) {
  const std::string shipped = Shipped();
  ASSERT_GT(shipped.size(), 1000u);
  std::string all;
  for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
  const std::string inputs[] = {
      shipped,
      "",
      "Z",
      "C",
      "CA\\\r\n U\\",
      "CA\\\r\n U\\1",
      "CA\\\r\n U\\1 ",
      "CA\\\r\n U\\" + std::string(64, '1') + " " + std::string(32, '2'),
      "CA\\\r\n U\\" + std::string(65, '1') + " 2",
      "CA\\\r\n U\\1 " + std::string(33, '2'),
      "CA\\\r\n U\\1 -2147483648 U\\1 2147483648",
      "CA\\\r\n U\\0.1e-4999 1\r\n V\\1e4998 1\r\n",
      "CA\\\r\n U\\9999999999999999999 1\r\n V\\99999999999999999999 2\r\n W\\18446744073709551616 3\r\n",
      "CA\\\r\n U\\0.0000000000000000000000000001 1\r\n V\\1e27 1\r\n W\\1e28 1\r\n X\\1e-27 1\r\n",
      "CA\\\r\n U\\1e48 1\r\n V\\1e49 1\r\n W\\1e-48 1\r\n X\\1e-49 1\r\n Y\\9999999999999999999e29 1\r\n",
      "CA\\\r\n U\\8.2718061255302767E-25 1\r\n V\\1.6605390671738467E-24 1\r\n W\\0.9999999999999999999e-47 1\r\n",
      "CA\\\r\n U\\. 1\r\n V\\-. 1\r\n W\\- 1\r\n X\\+ 1\r\n Y\\.e5 1\r\n",
      "CA\\\r\n U\\1e$10 1\r\n V\\1E-0 $FFFF\r\n W\\-0 -0\r\n",
      "CA\\" + std::string(40, 'x') + "\r\n " + std::string(31, 'y') + "\\1 1\r\n",
      "C" + std::string(30, 'n') + "\\\r\n " + std::string(30, 'u') + "\\2 3\r\nZ",
      all,
      all + all,
      std::string(70000, ' '),
      "CA\\\r\n U\\" + std::string(70000, ' ') + "1 2",
      // Unit lines of every shape the one-pass line reader takes or must
      // leave: points, zeros, digit counts around 64 bits, token lengths
      // around 32, info numbers, blanks and line ends between the parts.
      "CA\\\r\n U\\0..5 1\r\n U\\1.2.3 1\r\n U\\00 1\r\n U\\0. 1\r\n U\\5. 1\r\n U\\.5 1\r\n U\\000.000 1\r\n"
      " U\\0000000000000000000001.5 1\r\n U\\1234567890123456789 1\r\n U\\12345678901234567890 1\r\n"
      " U\\0.1234567890123456789 1\r\n U\\123456789.0123456789 1\r\n U\\1234567890123456789.0 1\r\n"
      " U\\." + std::string(47, '0') + "1 1\r\n U\\." + std::string(48, '0') + "1 1\r\n U\\1." + std::string(29, '0') + " 1\r\n"
      " U\\1." + std::string(30, '0') + " 1\r\n U\\1." + std::string(31, '0') + " 1\r\n U\\12345678 1\r\n U\\123456789 1\r\n"
      " U\\1 123456789\r\n U\\1 1234567890\r\n U\\1 -5\r\n U\\1 +5\r\n U\\1 0005\r\n U\\1 99999\r\n U\\1 5x\r\n"
      " U\\1e5 1\r\n U\\1E+15 1\r\n U\\2.5e-3 1\r\n U\\1e 1\r\n U\\1e+ 1\r\n U\\1e00005 1\r\n U\\1e0005 1\r\n"
      " U\\e5 1\r\n U\\.e5 1\r\n U\\1.5e48 1\r\n U\\1e49 1\r\n U\\15e48 1\r\n U\\0.5e-48 1\r\n U\\1e5e5 1\r\n"
      " U\\1.2e3.4 1\r\n U\\1E-0 1\r\n U\\000.00100e-2 1\r\n U\\12345678901234567890e-5 1\r\n U\\1.5E-3x 1\r\n"
      " U\\-1.5 1\r\n U\\+2 1\r\n U\\1x 1\r\n U\\\t\x01 7 \t8\x00 tail\r\n U\\7\r8\r\n U\\7 8\rV\r\n"
      " U\\\r\n7 8\r\n U\\7\n8\r\n U\\7 8\n\n U\\7 8" + std::string(60, ' ') + "\r\n"
      " " + std::string(30, 'n') + "\\7 8\r\n " + std::string(31, 'n') + "\\7 8\r\n a\r\nb\\7 8\r\n",
  };
  // Every input again with a long comment after it, so that its lines are
  // far from the end of the bytes, where the one-pass line reader takes them.
  const std::string tail = "\r\n*" + std::string(200, 'c') + "\r\n";
  for (const std::string& bytes : inputs) {
    EXPECT_EQ(ScanDifference(bytes), "") << testing::PrintToString(bytes.substr(0, 80));
    EXPECT_EQ(ScanDifference(bytes + tail), "") << testing::PrintToString(bytes.substr(0, 80));
  }
}

TEST(LoaderAgainstReference, RandomFactorsAndMutatedFiles) {
  std::mt19937 random(20261223);
  // The old limits and the present ones, filled.
  for (int round = 0; round < 60; ++round) {
    int categories = round % 4 ? 35 : 64, units = round % 4 ? 100 : 250;
    std::string bytes = RandomCatalogue(random, categories, units);
    ASSERT_EQ(ReferenceScan(bytes.data(), bytes.size()).Categories.size(), size_t(categories));
    ASSERT_EQ(ScanDifference(bytes), "") << "round " << round;
  }
  // The shipped file with bytes changed, inserted and cut: faults land in
  // every kind of record.
  const std::string shipped = Shipped();
  const char alphabet[] = "CTRDBZ* \\\r\n019.eE$-+x/";
  for (int round = 0; round < 300; ++round) {
    std::string bytes = shipped;
    for (int k = random() % 6; k >= 0; --k) {
      size_t at = random() % bytes.size();
      char c = random() % 2 ? alphabet[random() % (sizeof alphabet - 1)] : static_cast<char>(random());
      switch (random() % 3) {
        case 0:
          bytes[at] = c;
          break;
        case 1:
          bytes.insert(at, 1, c);
          break;
        default:
          bytes.erase(at, random() % 40);
          break;
      }
    }
    if (random() % 4 == 0) bytes.resize(random() % bytes.size());
    ASSERT_EQ(ScanDifference(bytes), "") << "round " << round;
  }
}

// Loads bytes from a file; the report it ended with, or status 0 and the
// difference from the reference.
std::string LoadDifference(const std::string& bytes) {
  std::string path = testing::TempDir() + "/loader_" + std::to_string(getpid()) + ".dat";
  std::ofstream(path, std::ios::binary) << bytes;
  ReferenceCatalogue reference = ReferenceScan(bytes.data(), bytes.size());
  CatchReports catcher;
  UnitCatalogue catalogue;
  std::string difference;
  try {
    LoadCatalogue(path.c_str(), catalogue);
    difference = CompareWithReference(catalogue, CatalogueFault{0, nullptr, 0}, reference);
    FreeCatalogue(catalogue);
  } catch (const SeenReport& report) {
    if (report.Status != reference.Fault.Status) difference = "status " + std::to_string(report.Status);
    char offset[8];
    std::snprintf(offset, sizeof offset, ":%04X.", unsigned(reference.Fault.Offset & 0xFFFF));
    if (!reference.Fault.Text && report.Text.find(offset) == std::string::npos) difference = "report " + report.Text;
  }
  std::remove(path.c_str());
  return difference;
}

TEST(LoaderAgainstReference, FilesAcrossBlocks) {
  std::mt19937 random(7);
  // Large catalogues with long comment lines, so that names, tokens and
  // line ends fall on every side of a block's end.
  for (int round = 0; round < 12; ++round) {
    std::string bytes;
    for (int c = 0; c < 35; ++c) {
      bytes += "CC" + std::to_string(c) + "\\\r\n";
      for (int u = 0; u < 100; ++u) {
        bytes += "*" + std::string(random() % 300, 'c') + (random() % 2 ? "\r\n" : "\n");
        bytes += " Unit\\" + std::string(random() % 3, '\n') + RandomValidFactor(random) + " " + std::to_string(u) + "\r\n";
      }
    }
    if (round % 3 == 0) bytes.resize(bytes.size() - random() % 5000);
    ASSERT_GT(bytes.size(), 3u * 64 * 1024);
    if (round % 3) {
      ASSERT_EQ(ReferenceScan(bytes.data(), bytes.size()).Categories.size(), 35u);
    }
    ASSERT_EQ(LoadDifference(bytes), "") << "round " << round;
  }
  // Names, tokens and line ends at every place around the end of the first
  // block (4 KiB).
  const std::string token = "12345678901234567890.000000000000000000000000000001";
  for (size_t lead = 4096 - 100; lead <= 4096; ++lead) {
    std::string bytes = "CA\\\r\n" + std::string(lead, 'x') + " Unit\\" + token + " 7\r\n V\\2.5 8\r\nZ";
    ASSERT_EQ(LoadDifference(bytes), "") << lead;
  }
  // A fault far into the file reports the reference's offset.
  std::string late = "CA\\\r\n" + std::string(200000, '*') + "\r\n U\\1.2.3 4\r\n";
  EXPECT_EQ(LoadDifference(late), "");
  EXPECT_EQ(LoadDifference(std::string(131072 - 3, 'x') + "CA\\"), "");
}

}  // namespace
