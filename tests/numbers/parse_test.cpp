#include <gtest/gtest.h>

#include "numbers/parse.h"
