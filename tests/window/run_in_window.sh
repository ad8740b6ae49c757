#!/usr/bin/env bash
# Runs a command under a virtual X display, so the game opens a real window with the renderer
# players get (SDL's default, accelerated), not the software renderer of headless runs. Installs
# the display server first when it is missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
if ! command -v xvfb-run >/dev/null 2>&1 || ! command -v xauth >/dev/null 2>&1; then
  "$root/scripts/deps.sh"
fi
exec env -u SDL_VIDEODRIVER -u SDL_RENDER_DRIVER SDL_AUDIODRIVER=dummy \
  xvfb-run -a -s "-screen 0 1280x2048x24" "$@"
