#!/usr/bin/env bash
# Runs one fuzzing entry point of tests/fuzz under libFuzzer with the sanitizers, from its committed seed
# corpus, for SECONDS (default 60): scripts/fuzz.sh READER [SECONDS]. Findings are written to build/fuzz/.
# Needs clang 16 (clang 14 rejects code the engine uses); it is installed with apt-get when missing.
set -euo pipefail
cd "$(dirname "$0")/.."

readers=()
for source in tests/fuzz/*_fuzz.cpp; do
  name=${source##*/}
  readers+=("${name%_fuzz.cpp}")
done
if (($# < 1 || $# > 2)) || [[ ! " ${readers[*]} " == *" $1 "* ]] || [[ ! ${2:-60} =~ ^[0-9]+$ ]]; then
  echo "usage: scripts/fuzz.sh READER [SECONDS]; readers: ${readers[*]}" >&2
  exit 2
fi
reader=$1
seconds=${2:-60}

scripts/setup.sh
if ! command -v clang++-16 >/dev/null || [[ ! -e /usr/lib/llvm-16/lib/clang/16/lib/linux/libclang_rt.fuzzer-x86_64.a ]]; then
  echo "fuzz: installing clang-16"
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends clang-16 libclang-rt-16-dev
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "fuzz_$reader"
corpus=build/fuzz/corpus/$reader
findings=build/fuzz/findings/$reader
mkdir -p "$corpus" "$findings"
# New inputs go to the build's corpus; the committed seeds are only read.
exec "build/fuzz/fuzz_$reader" -max_total_time="$seconds" -timeout=10 -max_len=16384 -print_final_stats=1 \
  -artifact_prefix="$findings/" "$corpus" "tests/fuzz/corpus/$reader"
