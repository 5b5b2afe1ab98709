# SPDX-License-Identifier: MIT
# Sourced by the window benchmarks once $BIN is set and a display is open:
# a scratch folder $WORK holding a copy of the program folder in $WORK/app,
# made the working folder, and openbox managing the display. The manager,
# the program started as $APP and the folder go on exit.
WORK=$(mktemp -d)
APP= WM=
trap '[ -n "$APP" ] && kill $APP 2>/dev/null && wait $APP 2>/dev/null; [ -n "$WM" ] && kill $WM 2>/dev/null; rm -rf "$WORK"' EXIT
openbox --startup "touch $WORK/ready" >/dev/null 2>&1 & WM=$!
until [ -e "$WORK/ready" ]; do sleep 0.02; done
cp -r "$BIN"/. "$WORK/app"
cd "$WORK/app"
