// SPDX-License-Identifier: MIT
#pragma once
// The shipped unit catalogue (data/vardomex.dat) as the build found it,
// made by vardomex-makeimage (the shipped_catalogue library): a run of
// vardomex-cli whose catalogue file is still exactly this one takes its
// records without scanning the file.
#include "catalogue/image.h"

extern const CatalogueImage ShippedCatalogue;
