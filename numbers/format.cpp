#include "numbers/format.h"

void FormatScaledReal(const ScaledReal&, char* buffer, uint8_t, int16_t) { buffer[0] = 0; }
void FormulaNumberText(double, char* buffer) { buffer[0] = 0; }
void FixedText(const Real6&, uint8_t, char* buffer) { buffer[0] = 0; }
void StripTrailingZeros(char*) {}
void InsertGroupSeparators(char*, char, int) {}
