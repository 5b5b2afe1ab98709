#include "numbers/parse.h"

void ReadNumber(const char*, long double& value, int16_t& err) { value = 0; err = 0; }
void ReadInteger(const char*, int32_t& value, int16_t& err) { value = 0; err = 0; }
void ParseScaledReal(const char*, ScaledReal& out, int16_t& err, bool) { out = ScaledReal{}; err = 0; }
