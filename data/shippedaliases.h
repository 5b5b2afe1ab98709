// SPDX-License-Identifier: MIT
#pragma once
// The shipped alias file (data/vardomex.sym) as the build found it, made by
// vardomex-makeimage (the shipped_aliases library): a run of vardomex-cli
// whose alias file is still exactly this one searches these lines.
#include "catalogue/image.h"

extern const AliasImage ShippedAliases;
