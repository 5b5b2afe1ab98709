#include "numbers/scaledreal.h"

Real6 ToReal6(long double) { return Real6{}; }
bool FitsReal6(long double) { return true; }
long double FromReal6(const Real6&) { return 0; }
bool IsZeroReal6(const Real6& r) { return r.Bytes[0] == 0; }
void ScaledNormalise(ScaledReal&, int16_t& err) { err = 0; }
void AlignExponents(ScaledReal&, ScaledReal&) {}
void ScaledAdd(ScaledReal&, const ScaledReal&, int16_t& err) { err = 0; }
void ScaledMultiply(ScaledReal&, const ScaledReal&, int16_t& err) { err = 0; }
void ScaledNegate(ScaledReal&) {}
void ScaledReciprocal(ScaledReal&, int16_t& err) { err = 0; }
Real6 PowerOfTen(int16_t) { return Real6{}; }
