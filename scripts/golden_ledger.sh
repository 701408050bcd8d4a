#!/usr/bin/env bash
# The golden ledgers: the patient player's seeded 30-minute runs on a fresh data folder (release build), one
# in the Head Factory (tests/golden/autoplay_30min.jsonl) and one in the New Factory, opened with
# --new-factory (tests/golden/new_factory_30min.jsonl), each compared line by line with its file. Every change
# to the game's pacing shows as a diff here; when it is meant (a new station, a rebalanced table), write the
# ledgers anew and commit them:
#   scripts/golden_ledger.sh            # compare (CI)
#   scripts/golden_ledger.sh --update   # write them anew
set -euo pipefail
cd "$(dirname "$0")/.."
bin=${DAIRY_BIN:-build/release/dairy}
if [[ ! -x "$bin" ]]; then
    cmake --preset release >/dev/null
    cmake --build --preset release --target dairy
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
# One run: its golden file, then the options that choose its world.
golden_run() {
    local golden=$1 name
    shift
    name=$(basename "$golden" .jsonl)
    "$bin" --headless --autoplay --seed 1 --seconds 1800 --clock-start 2026-01-05T09:00:00 "$@" \
        --data-dir "$work/$name" --ledger "$work/$name.jsonl" >/dev/null
    if [[ "${update:-}" == 1 ]]; then
        cp "$work/$name.jsonl" "$golden"
        echo "golden ledger written: $golden ($(wc -l <"$golden") lines)"
    elif ! diff -u "$golden" "$work/$name.jsonl"; then
        echo "golden ledger differs from $golden; if the change is meant: scripts/golden_ledger.sh --update" >&2
        failed=1
    else
        echo "golden ledger matches ($golden)"
    fi
}
[[ "${1:-}" == "--update" ]] && update=1
golden_run tests/golden/autoplay_30min.jsonl
golden_run tests/golden/new_factory_30min.jsonl --new-factory
exit "$failed"
