#!/usr/bin/env bash
# gallery.sh OUTDIR [LONGSHOT]: pictures of every level of the content, drawn by the real game, so a
# reviewer sees the whole game in a minute. Per level MAP,MODE,LEVEL (file names MAP-MODE-LEVEL-*.png):
#   start   the level's start view, before BEGIN HUNT
#   scope   a player's taps: BEGIN HUNT, the objective's GO, the scope button (at 1X)
#   kill    the bot plays the level (--autoplay, replayed frame for frame from its headless run) and the
#           picture is taken eight seconds before the result: the slow-motion replay of the last shot
#           (the bullet camera), or for a level without one, its last moments
#   result  the same run half a second after the result is in (the result panel, once there is one)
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
  # The bot's headless run tells when the level ends; the window runs replay it frame for frame.
  line=$("$exe" --headless --data-dir "$work/data-$file-bot" --start "$level" --autoplay 2>/dev/null | grep "^level " || true)
  frames=$(echo "$line" | sed -n 's/.*(\([0-9]*\) frames).*/\1/p')
  if [ -n "$frames" ]; then
    shot "$file-kill" "$level" $((frames > 480 ? frames - 480 : frames - 1)) --autoplay
    shot "$file-result" "$level" $((frames + 30)) --autoplay
    echo "  bot: ${line#level $level: }"
  else
    echo "  $file: the bot could not play the level to its end" >&2
  fi
done
