#!/usr/bin/env bash
# The layering rules of docs/DESIGN.md ("Layers") as a check: prints every include that breaks
# one, as file:line, and exits non-zero when there is any. It reads the sources only (about a
# second), so CI runs it before building.
#
# - engine/ includes only engine/ headers, and its folders only those before them in the order
#   core, render, io, input, audio, host, ui, frame (the platform backends sit beside it all);
# - the service library (src/ads, config, services, widgets) includes nothing of the game but
#   the JSON helpers it shares with it; what it needs of the game goes through
#   services/GameLink.h;
# - SDL's headers appear only under engine/platform (tests of the SDL backend and the tools,
#   which may use anything, aside); src/ includes no library that only the engine wraps.
set -uo pipefail
shopt -s lastpipe  # report() runs at the end of pipelines and must set `failed` here
cd "$(dirname "$0")/.."

failed=0
# Reports every line of the grep output given on stdin under a heading, if there is any.
report() {
  local rule="$1" lines
  lines="$(cat)"
  [ -z "$lines" ] && return 0
  echo "check-includes: $rule:"
  echo "$lines" | sed 's/^/  /'
  failed=1
}

sources() { find "$@" -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.c' \) 2>/dev/null | sort; }
include='^[[:space:]]*#[[:space:]]*include[[:space:]]*'
# The quoted includes of the files named on stdin, as file:line:text.
quoted() { xargs -r grep -nHE "$include\"" /dev/null; }

# engine/ never includes the product, the programs, the tools or the tests.
sources engine | quoted | grep -vE '#[[:space:]]*include[[:space:]]*"engine/' |
  report "engine/ includes a header from outside engine/"

# Each engine folder includes only itself and the folders before it.
order=(core render io input audio host ui frame)
for i in "${!order[@]}"; do
  above=("${order[@]:i+1}")
  [ ${#above[@]} -eq 0 ] && continue
  pattern="\"engine/($(IFS='|'; echo "${above[*]}"))/"
  sources "engine/${order[i]}" | quoted | grep -E "$pattern" |
    report "engine/${order[i]} includes a folder after it in the order ${order[*]}"
done
sources engine/core engine/render engine/io engine/input engine/audio engine/host engine/ui \
  engine/frame | quoted | grep -E '"engine/platform/' | grep -vE '"engine/platform/web/' |
  report "engine/ includes a platform backend (only the browser's page hooks are allowed)"

# The service library reaches the game only through the JSON helpers it shares with it.
game='(puzzle|outline|tutorial|content|app|screens|storage|host|program|tools|tests)'
shared='"storage/(JsonTools|JsonFields|JsonFieldList|JsonHelper)\.h"'
sources src/ads src/config src/services src/widgets | quoted |
  grep -E "#[[:space:]]*include[[:space:]]*\"$game/" | grep -vE "$shared" |
  report "the service library includes game code (use services/GameLink.h)"

# The product never includes the programs, the tools or the tests.
sources src | quoted | grep -E '"(program|tools|tests)/' |
  report "src/ includes a program, tool or test header"

# SDL only in the platform backends.
sdl="$include[<\"]SDL"
{
  sources engine | grep -v '^engine/platform/'
  sources src program bench fuzz
} | xargs -r grep -nHE "$sdl" /dev/null | report "SDL included outside engine/platform"

# The libraries the engine wraps stay behind its interfaces.
wrapped="$include<(sqlite3\\.h|curl/|zip\\.h|png\\.h|gif_lib\\.h)"
sources src program | xargs -r grep -nHE "$wrapped" /dev/null |
  report "a library the engine wraps included outside engine/"

[ "$failed" -eq 0 ] && echo "check-includes: the layering holds"
exit "$failed"
