# SPDX-License-Identifier: MIT
# vardomex-cli: the arithmetic of a VALUE, exact and rounded once, on the
# slowest values of the field's 255 characters found, beside a plain number.
# The batches and the whole process are timed by cli_vs_units.sh.
add_executable(cli_bench ${CMAKE_CURRENT_LIST_DIR}/expression_bench.cpp)
target_link_libraries(cli_bench PRIVATE cli_core benchmark::benchmark)
target_include_directories(cli_bench PRIVATE ${CMAKE_SOURCE_DIR})
