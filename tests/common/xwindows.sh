# SPDX-License-Identifier: MIT
# Sourced by the tests that drive a real X window: waiting for windows by
# title (an extended regular expression), polled in short steps for at
# most about 9 seconds.

# wait_visible TITLE: prints the id of a visible window whose title matches.
wait_visible() {
  local id
  for _ in $(seq 450); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.02
  done
  return 1
}

# wait_gone TITLE: returns once no visible window's title matches.
wait_gone() {
  for _ in $(seq 450); do
    [ -z "$(xdotool search --onlyvisible --name "$1" 2>/dev/null)" ] && return 0
    sleep 0.02
  done
  return 1
}
