# SPDX-License-Identifier: MIT
# The window program: one keystroke in the From field through the headless
# dialog manager (EN_CHANGE, the recalculation, the To field). The whole
# process start-up is timed by shell_startup.sh.
add_executable(shell_bench ${CMAKE_CURRENT_LIST_DIR}/shell_keystroke_bench.cpp)
target_link_libraries(shell_bench PRIVATE shell benchmark::benchmark)
target_compile_definitions(shell_bench PRIVATE VARDOMEX_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
