// SPDX-License-Identifier: MIT
#include "cli/digits.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "numbers/format.h"
#include "numbers/textbuffer.h"

namespace {

// Reads "-D.DDDE-X": sign, digits without the point, exponent.
bool ReadScientific(const char* text, bool& negative, std::string& digits, int& exponent) {
  negative = *text == '-';
  const char* at = text + negative;
  digits.clear();
  for (; (*at >= '0' && *at <= '9') || *at == '.'; ++at) {
    if (*at != '.') digits += *at;
  }
  if (digits.empty() || *at != 'E') return false;
  char* end = nullptr;
  exponent = int(std::strtol(at + 1, &end, 10));
  return end != at + 1 && *end == '\0';
}

// The digits at exponent as a decimal text: "9460", "0.00946", "9.46".
std::string DecimalLayout(const std::string& digits, int exponent) {
  int n = int(digits.size());
  if (exponent >= n - 1) return digits + std::string(size_t(exponent - n + 1), '0');
  if (exponent >= 0) return digits.substr(0, size_t(exponent + 1)) + "." + digits.substr(size_t(exponent + 1));
  return "0." + std::string(size_t(-exponent - 1), '0') + digits;
}

}  // namespace

void SignificantLayout(char* text, int16_t format) {
  bool negative = false;
  std::string digits;
  int exponent = 0;
  if (format == 1 || !ReadScientific(text, negative, digits, exponent)) return;
  // The same bounds as the window's formats: Automatic is decimal from
  // 10^-6 to below 10^11, Decimal and Decimal with Commas up to what their
  // fields hold.
  bool scientific = format == 0 ? exponent > 10 || exponent < -6
                    : format == 3 ? exponent + exponent / 3 > 21
                                  : exponent > 21;
  char buffer[TextBufferSize];
  if (scientific) {
    std::strcpy(buffer, text);
    if (format == 0) {
      // Trailing zeros of the mantissa only.
      char* e = std::strchr(buffer, 'E');
      std::string exponentText = e;
      *e = '\0';
      StripTrailingZeros(buffer);
      std::strcat(buffer, exponentText.c_str());
    }
  } else {
    std::string layout = (negative ? "-" : "") + DecimalLayout(digits, exponent);
    std::strcpy(buffer, layout.c_str());
    if (format == 0) StripTrailingZeros(buffer);
    if (format == 3) InsertGroupSeparators(buffer, ',', 3);
  }
  std::strcpy(text, buffer);
}
