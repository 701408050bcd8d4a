#!/usr/bin/env bash
# The golden ledger: the patient player's seeded 30-minute run on a fresh data folder (release build),
# compared line by line with tests/golden/autoplay_30min.jsonl. Every change to the game's pacing shows as a
# diff here; when it is meant (a new station, a rebalanced table), write the ledger anew and commit it:
#   scripts/golden_ledger.sh            # compare (CI)
#   scripts/golden_ledger.sh --update   # write it anew
set -euo pipefail
cd "$(dirname "$0")/.."
golden=tests/golden/autoplay_30min.jsonl
bin=${DAIRY_BIN:-build/release/dairy}
if [[ ! -x "$bin" ]]; then
    cmake --preset release >/dev/null
    cmake --build --preset release --target dairy
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$bin" --headless --autoplay --seed 1 --seconds 1800 --clock-start 2026-01-05T09:00:00 \
    --data-dir "$work/data" --ledger "$work/ledger.jsonl" >/dev/null
if [[ "${1:-}" == "--update" ]]; then
    cp "$work/ledger.jsonl" "$golden"
    echo "golden ledger written: $golden ($(wc -l <"$golden") lines)"
elif ! diff -u "$golden" "$work/ledger.jsonl"; then
    echo "golden ledger differs from $golden; if the change is meant: scripts/golden_ledger.sh --update" >&2
    exit 1
else
    echo "golden ledger matches ($golden)"
fi
