# SPDX-License-Identifier: MIT
# The references that the tests, the fuzz targets and the benchmarks compare
# the program's routines with, one static library each, built only for what
# links them.
vardomex_library(reference_parse SOURCES ${CMAKE_CURRENT_LIST_DIR}/numbers/referenceparse.cpp LIBS numbers)
vardomex_library(reference_format SOURCES ${CMAKE_CURRENT_LIST_DIR}/numbers/format_reference.cpp LIBS numbers)
vardomex_library(reference_scanner SOURCES ${CMAKE_CURRENT_LIST_DIR}/catalogue/referencescanner.cpp
  LIBS catalogue)
set_target_properties(reference_parse reference_format reference_scanner PROPERTIES EXCLUDE_FROM_ALL ON)
