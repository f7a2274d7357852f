#!/usr/bin/env bash
# The real program on a virtual X display: once the logos have passed and the
# start menu shows, a real pointer click on "はじめから" leaves the menu and the
# story's first page shows its message window.
set -euo pipefail
program=$1

source "$(dirname "$0")/virtual_display.sh"
source "$(dirname "$0")/game_window.sh"
start_game "$program"

# 1. The start menu shows once the logos have passed.
await 300 "the start menu" menu_shown

# 2. A real click on "はじめから" leaves the menu for the story.
click_at 501 236
story_shown() { ! menu_shown && message_window_shown; }
await 200 "the story after the click on はじめから" story_shown

# 3. Shift+Escape still ends it with 0.
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers shift+Escape
expect_exit_zero "Shift+Escape"
echo "start menu click test passed"
