# SPDX-License-Identifier: MIT
# Extended-range numbers: the text-to-text path of one conversion against a
# plain double baseline, and the slowest addition.
add_executable(numbers_bench ${CMAKE_CURRENT_LIST_DIR}/numbers_bench.cpp)
target_link_libraries(numbers_bench PRIVATE numbers benchmark::benchmark)
