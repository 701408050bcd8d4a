#!/usr/bin/env bash
# Builds everything with the sanitizers and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
werror=OFF
[[ -n "${CI:-}" ]] && werror=ON
cmake --preset debug -DDAIRY_WERROR="$werror" >/dev/null
cmake --build --preset debug
ctest --preset debug "$@"
# The committed configuration must match its generator, and the generator its own checks.
python3 -m unittest discover -s tools/config_gen
