// SPDX-License-Identifier: MIT
#pragma once
// The image of image_fixture.dat, made by the build as the shipped
// catalogue's is: names and bytes that need every kind of escape.
#include "catalogue/image.h"

extern const CatalogueImage FixtureImage;
