#!/usr/bin/env bash
# The install tree, staged with DESTDIR as a package build stages it:
#   layout       every file where Debian's layout for games puts it and nothing
#                else (no test, benchmark or tool), games/orvane a link to the
#                program in bin/, the sound folders whole, no run path into the
#                build, the desktop entry, metainfo and manual page clean under
#                their validators, the manual page naming the options --help
#                does, the icons whole PNGs of their sizes with see-through
#                corners
#   game-option  the staged program, started from an unrelated folder with a
#                bare environment and --game naming the staged data, reaches its
#                first frame and writes nothing into the data folder
#   in-place     the staged prefix mounted over the configured one in a private
#                mount namespace, so the program runs where it was installed:
#                started with no option from an unrelated folder it finds its
#                data only through the folder compiled into it (ORVANE_GAME_DIR)
#                and reaches its first frame
#   window       the staged program with --game on a virtual X display: its
#                window's class is the staged desktop entry's StartupWMClass and
#                it shows the title's icon, though no picture lies beside the
#                program in bin/
# Exit 77 (skipped) when in-place cannot have its namespace or prefix here, or
# window has no Xvfb.
set -euo pipefail
cmake_command=$1 build=$2 prefix=$3 game_dir=$4 demo=$5 case=$6 scale=${7:-1}
app=io.orvane.Orvane

work=$(mktemp -d "${TMPDIR:-/tmp}/orvane-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

stage=$work/stage
DESTDIR=$stage "$cmake_command" --install "$build" >"$work/install.log" 2>&1 || fail "install: $(cat "$work/install.log")"
root=$stage$prefix
title=$root/share/games/orvane/orvane
[ "$game_dir" = "$prefix/share/games/orvane/orvane" ] || fail "the program looks for its data in $game_dir, not under $prefix"

# The program in a bare environment: nothing of the caller's, its own home,
# runtime folder (one copy runs per user) and data folders.
first_frame() {
  local elsewhere=$work/elsewhere
  mkdir -p "$elsewhere" "$work/home" "$work/runtime"
  chmod 700 "$work/runtime"
  (cd "$elsewhere" && exec env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
    ${LSAN_OPTIONS:+LSAN_OPTIONS=$LSAN_OPTIONS} ${TSAN_OPTIONS:+TSAN_OPTIONS=$TSAN_OPTIONS} \
    ORVANE_BACKEND=headless ORVANE_EXIT_AFTER_FIRST_FRAME=1 timeout $((60 * scale)) "$@") >"$work/run.log" 2>&1
}
data_listing() { (cd "$title" && find . -printf '%p %s %T@\n' | sort); }

case $case in
layout)
  expected=$work/expected
  {
    printf '%s\n' bin/orvane games/orvane share/applications/$app.desktop share/doc/orvane/changelog.gz share/doc/orvane/copyright \
      share/games/orvane/orvane/orvane.arc share/games/orvane/orvane/orvane.bmp share/games/orvane/orvane/orvane.ini \
      share/man/man6/orvane.6.gz share/metainfo/$app.metainfo.xml
    for side in 48 128 256; do echo "share/icons/hicolor/${side}x$side/apps/$app.png"; done
    (cd "$demo" && find BGM SE VOICE -type f -name '*.WMA' | sed 's|^|share/games/orvane/orvane/|')
  } | sort >"$expected"
  (cd "$stage" && find . -type f -o -type l) | sed "s|^\./${prefix#/}/||" | sort >"$work/actual"
  diff -u "$expected" "$work/actual" >"$work/diff" || fail "installed files (- missing, + unexpected):
$(head -40 "$work/diff")"

  [ "$(readlink "$root/games/orvane")" = ../bin/orvane ] || fail "games/orvane is not a link to bin/orvane"
  ! readelf -d "$root/bin/orvane" | grep -E 'R(UN)?PATH' || fail "the installed program keeps a run path"
  desktop-file-validate "$root/share/applications/$app.desktop" || fail "desktop entry"
  grep -qx "Icon=$app" "$root/share/applications/$app.desktop" || fail "the desktop entry names another icon"
  appstreamcli validate --no-net --explain "$root/share/metainfo/$app.metainfo.xml" || fail "metainfo"
  # groff's warnings, asked for as lintian asks; then the page as a reader sees it.
  LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$root/share/man/man6/orvane.6.gz" \
    >/dev/null 2>"$work/man.err" || fail "manual page: $(cat "$work/man.err")"
  [ ! -s "$work/man.err" ] || fail "manual page: $(cat "$work/man.err")"
  manual=$(LC_ALL=C.UTF-8 MANWIDTH=80 man -l "$root/share/man/man6/orvane.6.gz" 2>/dev/null)
  grep -qF -- "$game_dir" <<<"$manual" || fail "the manual page does not name $game_dir"
  # The options are those the program's --help lists, no fewer and no more.
  options() { grep -oE -- '--[a-z][a-z-]*' | sort -u | tr '\n' ' '; }
  help=$("$root/bin/orvane" --help | options)
  [ "$(options <<<"$manual")" = "$help" ] || fail "the manual page names $(options <<<"$manual"), --help $help"
  for file in share/man/man6/orvane.6.gz share/doc/orvane/changelog.gz; do
    gzip -t "$root/$file" || fail "$file"
  done

  python3 - "$root" "$app" <<'PYTHON' || fail "icons"
import struct, sys, zlib
root, app = sys.argv[1], sys.argv[2]
for side in (48, 128, 256):
    path = f"{root}/share/icons/hicolor/{side}x{side}/apps/{app}.png"
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", f"{path}: no PNG signature"
    at, chunks, idat = 8, [], b""
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        assert crc == zlib.crc32(kind + body), f"{path}: bad CRC in {kind}"
        chunks.append(kind)
        if kind == b"IDAT":
            idat += body
        if kind == b"IHDR":
            w, h, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
        at += 12 + length
    assert chunks[0] == b"IHDR" and chunks[-1] == b"IEND", f"{path}: chunks {chunks}"
    assert (w, h, depth, colour, interlace) == (side, side, 8, 6, 0), f"{path}: {w}x{h} depth {depth} colour {colour}"
    raw = zlib.decompress(idat)
    stride = 1 + 4 * side
    assert len(raw) == side * stride and all(raw[y * stride] == 0 for y in range(side)), f"{path}: pixel rows"
    alpha = lambda x, y: raw[y * stride + 1 + 4 * x + 3]
    rgb = {bytes(raw[y * stride + 1 + 4 * x:y * stride + 4 + 4 * x]) for y in range(side) for x in range(side)}
    assert alpha(0, 0) == 0 and alpha(side - 1, side - 1) == 0, f"{path}: corners not see-through"
    assert alpha(side // 2, side // 2) == 255, f"{path}: middle not opaque"
    assert len(rgb) > side, f"{path}: {len(rgb)} colours, no picture"
    print(f"icon {side}: {len(data)} bytes, {len(rgb)} colours")
PYTHON
  echo "layout: $(wc -l <"$work/actual") files as expected, validators clean"
  ;;
game-option)
  before=$(data_listing)
  first_frame "$root/bin/orvane" --game "$title" || fail "no first frame (exit $?): $(tail -20 "$work/run.log")"
  [ "$(data_listing)" = "$before" ] || fail "the program wrote into its data folder"
  echo "game-option: first frame from $work/elsewhere"
  ;;
in-place)
  case $prefix in
  / | /usr) echo "skipped: the prefix $prefix holds the system's own libraries, it is not mounted over"; exit 77 ;;
  esac
  [ -d "$prefix" ] || { echo "skipped: no $prefix to mount over"; exit 77; }
  unshare --user --map-root-user --mount true 2>/dev/null || { echo "skipped: no private mount namespace here"; exit 77; }
  before=$(data_listing)
  first_frame unshare --user --map-root-user --mount sh -c 'mount --bind "$1" "$2" && exec "$2/bin/orvane"' sh "$root" "$prefix" ||
    fail "no first frame (exit $?): $(tail -20 "$work/run.log")"
  [ "$(data_listing)" = "$before" ] || fail "the program wrote into its data folder"
  echo "in-place: first frame of $prefix/bin/orvane with its data in $game_dir"
  ;;
window)
  command -v Xvfb >/dev/null || { echo "skipped: no Xvfb here"; exit 77; }
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$work/display" >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  program_pid=
  trap 'kill $program_pid $xvfb_pid 2>/dev/null || true; rm -rf "$work"' EXIT
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
  [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -1 "$work/display")"
  mkdir -p "$work/elsewhere" "$work/home" "$work/runtime"
  chmod 700 "$work/runtime"
  (cd "$work/elsewhere" && exec env -i PATH=/usr/bin:/bin HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
    DISPLAY="$DISPLAY" SDL_AUDIODRIVER=dummy ORVANE_BACKEND=sdl \
    ${LSAN_OPTIONS:+LSAN_OPTIONS=$LSAN_OPTIONS} ${TSAN_OPTIONS:+TSAN_OPTIONS=$TSAN_OPTIONS} \
    "$root/bin/orvane" --game "$title") >"$work/run.log" 2>&1 &
  program_pid=$!
  window=
  for _ in $(seq $((300 * scale))); do
    window=$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | head -1 || true)
    [ -n "$window" ] && break
    kill -0 "$program_pid" 2>/dev/null || fail "the program ended before its window mapped: $(tail -20 "$work/run.log")"
    sleep 0.1
  done
  [ -n "$window" ] || fail "the window did not map: $(tail -20 "$work/run.log")"
  class=$(grep '^StartupWMClass=' "$root/share/applications/$app.desktop" | cut -d= -f2)
  wm_class=$(xprop -id "$window" WM_CLASS)
  [ -n "$class" ] && [ "$wm_class" = "WM_CLASS(STRING) = \"$class\", \"$class\"" ] ||
    fail "$wm_class; the desktop entry's StartupWMClass is '$class'"
  # The property's first two numbers are the first picture's width and height.
  read -r _ icon_width icon_height <<<"$(xprop -id "$window" -f _NET_WM_ICON 32c ' $0 $1' _NET_WM_ICON)"
  [ "${icon_width:-0}" -gt 0 ] 2>/dev/null && [ "${icon_height:-0}" -gt 0 ] || fail "the window has no icon"
  kill -TERM "$program_pid"
  code=0
  wait "$program_pid" || code=$?
  [ "$code" -eq 0 ] || fail "exit code $code at the session's end: $(tail -20 "$work/run.log")"
  echo "window: class $class as the desktop entry's, an icon of ${icon_width}x$icon_height from the title's folder"
  ;;
*) fail "no case $case" ;;
esac
