#include <gtest/gtest.h>

#include "numbers/scaledreal.h"
