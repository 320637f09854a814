#!/usr/bin/env bash
# The layer check on a small tree of its own: quiet on includes that point
# down or stay in their folder, and naming the file that includes upward or
# sits in a folder outside every layer.
set -uo pipefail
check="$(cd "$(dirname "$0")/../.." && pwd)/scripts/check-layers"
tree="$(mktemp -d)"
trap 'rm -rf "$tree"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

mkdir -p "$tree/platform" "$tree/engine" "$tree/sim/models" "$tree/sim/run" "$tree/app"
echo '#pragma once' > "$tree/platform/text_file.h"
printf '#include "platform/text_file.h"\n#include <string>\n' > "$tree/engine/engine_data.h"
printf '#include "engine/engine_data.h"\n#include "sim/models/duct.h"\n' > "$tree/sim/run/cycle.cpp"
echo '#include "sim/run/cycle.h"' > "$tree/app/main_exit.cpp"
echo '#pragma once' > "$tree/sim/models/duct.h"

out=$("$check" "$tree") || fail "a tree that only includes downward was refused: $out"

echo '  #  include "sim/run/cycle.h"' >> "$tree/sim/models/duct.h"
out=$("$check" "$tree") && fail "an upward include passed"
[[ "$out" == *"sim/models/duct.h: includes sim/run/cycle.h"* ]] || fail "the message does not name the file: $out"
[[ $(grep -c . <<<"$out") -eq 1 ]] || fail "more than the one upward include reported: $out"

sed -i '$d' "$tree/sim/models/duct.h"
mkdir -p "$tree/gadgets"
echo '#pragma once' > "$tree/gadgets/widget.h"
out=$("$check" "$tree") && fail "a folder outside every layer passed"
[[ "$out" == *"gadgets/widget.h: its folder is in no layer"* ]] || fail "unplaced folder not named: $out"
echo "layer check: all cases behave"
