# SPDX-License-Identifier: MIT
# Extended-range numbers: the text-to-text path of one conversion against a
# plain double baseline, the writing of values beside the earlier way of
# writing them (the reference of the tests), the reading of texts whose
# magnitudes change beside the same text read again, and the slowest
# addition.
add_executable(numbers_bench ${CMAKE_CURRENT_LIST_DIR}/numbers_bench.cpp)
target_link_libraries(numbers_bench PRIVATE numbers reference_format benchmark::benchmark)
target_include_directories(numbers_bench PRIVATE ${CMAKE_SOURCE_DIR})
