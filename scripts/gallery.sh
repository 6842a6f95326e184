#!/usr/bin/env bash
# gallery.sh OUTDIR [LONGSHOT]: pictures of every level of the content, drawn by the real game, so a
# reviewer sees the whole game in a minute. Per level MAP,MODE,LEVEL (file names MAP-MODE-LEVEL-*.png):
#   start   the level's start view, before BEGIN HUNT
#   scope   a player's taps: BEGIN HUNT, the objective's GO, the scope button (at 1X)
#   kill    the bot plays the level (--autoplay, replayed frame for frame from its headless run) and the
#           picture is taken a second after its last shot: the slow-motion replay of the last shot (the
#           bullet camera), or for a level without one, the shot's effect
#   result  the same run at the frame the bot taps NEXT LEVEL: the level-complete card, read in full
# The bot's runs have no advertisements (--ads nofill), so that the pictures show the game itself.
# LONGSHOT defaults to build/release/app/longshot (what ./play builds). Without a display the script
# starts its own virtual one (xvfb-run). Pictures are 1280x720; each run has a data folder of its own.
set -euo pipefail
out=${1:?usage: scripts/gallery.sh OUTDIR [LONGSHOT]}
root=$(cd "$(dirname "$0")/.." && pwd)
exe=${2:-$root/build/release/app/longshot}
[ -x "$exe" ] || { echo "gallery: no game at $exe (run ./play once, or pass the executable)" >&2; exit 2; }
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  command -v xvfb-run >/dev/null || { echo "gallery: no display and no xvfb-run" >&2; exit 2; }
  exec xvfb-run -a -s "-screen 0 1280x720x24" "$0" "$out" "$exe"
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export MESA_SHADER_CACHE_DISABLE=true ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
cd "$root"

# Every level in menu order: the headless bot plays them all (a few seconds) and names each.
levels=$("$exe" --headless --data-dir "$work/data-all" --autoplay --all 2>/dev/null | sed -n 's/^level \([0-9]*,[0-9]*,[0-9]*\):.*/\1/p' || true)
[ -n "$levels" ] || { echo "gallery: the game lists no levels" >&2; exit 1; }

cat > "$work/scope.txt" <<'EOF'
at 20 tap 0.5 0.19    # BEGIN HUNT
at 200 tap 0.5 0.29   # GO on the objective panel
at 230 tap 0.72 0.15  # the scope button
EOF

shot() {  # shot NAME LEVEL FRAME ARGS...
  local name=$1 level=$2 frame=$3
  shift 3
  mkdir -p "$work/data-$name"
  if "$exe" --data-dir "$work/data-$name" --start "$level" --size 1280x720 --screenshot "$out/$name.png" \
       --at "$frame" "$@" > "$work/$name.log" 2>&1; then
    echo "  $out/$name.png"
  else
    echo "  $name: no picture ($(tail -1 "$work/$name.log"))" >&2
  fi
}

for level in $levels; do
  file=${level//,/-}
  echo "level $level"
  shot "$file-start" "$level" 60
  shot "$file-scope" "$level" 260 --script "$work/scope.txt"
  # The bot's headless run (its log) tells when it fires last and when it taps NEXT LEVEL; the window
  # runs replay it frame for frame.
  "$exe" --headless --data-dir "$work/data-$file-bot" --start "$level" --autoplay --ads nofill --verbose \
    > "$work/$file-bot.log" 2>&1 || true
  line=$(grep "^level " "$work/$file-bot.log" || true)
  fired=$(sed -n 's/^bot: frame \([0-9]*\): fires.*/\1/p' "$work/$file-bot.log" | tail -1)
  next=$(sed -n 's/^bot: frame \([0-9]*\): taps "NEXT LEVEL".*/\1/p' "$work/$file-bot.log" | head -1)
  if [ -n "$fired" ] && [ -n "$next" ]; then
    shot "$file-kill" "$level" $((fired + 60)) --autoplay --ads nofill
    shot "$file-result" "$level" "$next" --autoplay --ads nofill
    echo "  bot: ${line#level $level: }"
  else
    echo "  $file: the bot could not play the level to its end" >&2
  fi
done
