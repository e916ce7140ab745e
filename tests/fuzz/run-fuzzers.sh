#!/usr/bin/env bash
# Builds the installer's libFuzzer targets with clang and runs each for a bounded time on a
# copy of the committed seed corpus.
# Usage: run-fuzzers.sh <build-dir> <seconds-per-target>
set -euo pipefail
build=$1
seconds=$2
here=$(cd "$(dirname "$0")" && pwd)
source_root=$(cd "$here/../.." && pwd)
compiler=${CLANGXX:-clang++}
flags=(-std=c++20 -O1 -g -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined -I"$source_root")
installer_sources=(
  "$source_root/installer/entry_names.cpp"
  "$source_root/installer/manifest.cpp"
  "$source_root/installer/package_reader.cpp"
  "$source_root/installer/wide_text.cpp"
  "$source_root/installer/native/sha256_openssl.cpp"
)
mkdir -p "$build"
export TESSARO_FUZZ_WORK=$build/files
rm -rf "$TESSARO_FUZZ_WORK"
status=0
for target in package_reader:package manifest:manifest; do
  name=${target%%:*}
  corpus=${target##*:}
  binary=$build/fuzz_$name
  "$compiler" "${flags[@]}" "$here/fuzz_$name.cpp" "${installer_sources[@]}" -lcrypto -o "$binary"
  work=$build/corpus-$name
  rm -rf "$work" "$build/artifacts-$name"
  mkdir -p "$work" "$build/artifacts-$name"
  cp "$here/corpus/$corpus"/* "$work/"
  echo "fuzzing $name for ${seconds}s"
  if ! "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
      -artifact_prefix="$build/artifacts-$name/" -print_final_stats=1 "$work" 2>"$build/fuzz_$name.log"; then
    echo "fuzz_$name found a fault; the input is in $build/artifacts-$name" >&2
    tail -40 "$build/fuzz_$name.log" >&2
    status=1
  else
    grep -E 'stat::number_of_executed_units|Done' "$build/fuzz_$name.log" || true
  fi
done
rm -rf "$TESSARO_FUZZ_WORK"
exit $status
