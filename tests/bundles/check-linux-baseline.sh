#!/usr/bin/env bash
# Checks that Linux OFX modules load on the reference-platform baseline, glibc 2.28 with the
# C++ runtime of GCC 8 (the system libraries of RHEL/Rocky 8): reads each module's dynamic
# section and symbol versions and names every needed library, imported symbol or version
# requirement beyond that baseline, and every exported symbol other than the two OFX entry points.
# Usage: check-linux-baseline.sh <module>...
set -euo pipefail

# The newest version of each version namespace that the baseline's libraries define.
newest="GLIBC=2.28 GLIBCXX=3.4.25 CXXABI=1.3.11 GCC=8.0.0"
# The system libraries a module may need. ld-linux-x86-64.so.2 is glibc's dynamic loader, mapped
# into every process; the statically linked C++ runtime needs its __tls_get_addr for its
# per-thread exception state.
allowed_needed=(libc.so.6 libm.so.6 libstdc++.so.6 libgcc_s.so.1 libpthread.so.0 libdl.so.2 ld-linux-x86-64.so.2)
exports="OfxGetNumberOfPlugins OfxGetPlugin"

# Reads "<what> <version>" lines and prints "<what> <version>" for every version beyond the
# baseline: of an unknown namespace, not numbered, or numbered higher than the baseline's.
beyond_baseline() {
  awk -v newest="$newest" '
    BEGIN { n = split(newest, pairs, " "); for (i = 1; i <= n; i++) { split(pairs[i], kv, "="); limit[kv[1]] = kv[2] } }
    function higher(number, bound,   a, b, na, nb, i) {
      na = split(number, a, "."); nb = split(bound, b, ".")
      for (i = 1; i <= na || i <= nb; i++) if (a[i] + 0 != b[i] + 0) return a[i] + 0 > b[i] + 0
      return 0
    }
    {
      space = $2; sub(/_[^_]*$/, "", space); number = $2; sub(/^.*_/, "", number)
      if (!(space in limit) || number !~ /^[0-9]+(\.[0-9]+)*$/ || higher(number, limit[space])) print $1, $2
    }'
}

status=0
for module in "$@"; do
  name=$(basename "$module")
  [ -f "$module" ] || { echo "check-linux-baseline: $module: no such file" >&2; status=1; continue; }
  problems=()

  needed=$(readelf --dynamic --wide "$module" | sed -n 's/.*(NEEDED).*\[\(.*\)\]$/\1/p')
  for library in $needed; do
    [[ " ${allowed_needed[*]} " == *" $library "* ]] || problems+=("needs $library, not a baseline system library")
  done

  # Imports: "U name@VERSION", or "w name" for a weak reference without a version.
  imports=$(nm --dynamic --undefined-only "$module")
  while read -r symbol version; do
    problems+=("imports $symbol@$version, newer than the baseline")
  done < <(awk '$2 ~ /@/ { split($2, part, "@"); print part[1], part[2] }' <<<"$imports" | beyond_baseline)
  while read -r symbol; do
    problems+=("imports $symbol without a version, so it would bind to whatever the host provides")
  done < <(awk '$1 == "U" && $2 !~ /@/ { print $2 }' <<<"$imports")

  # The version requirements the loader checks before anything else, library by library.
  while read -r library version; do
    problems+=("requires $version of $library, newer than the baseline")
  done < <(readelf --version-info --wide "$module" | awk '
    /^Version needs section/ { needs = 1; next }
    /^Version .* section/ { needs = 0 }
    needs && match($0, /File: [^ ]+/) { file = substr($0, RSTART + 6, RLENGTH - 6) }
    needs && match($0, /Name: [^ ]+/) { print file, substr($0, RSTART + 6, RLENGTH - 6) }' | beyond_baseline)

  found_exports=$(nm --dynamic --defined-only "$module" | awk '{ print $3 }' | sort | xargs)
  [ "$found_exports" = "$exports" ] || problems+=("exports '$found_exports', not only $exports")

  if [ ${#problems[@]} -gt 0 ]; then
    printf "check-linux-baseline: $name %s\n" "${problems[@]}" >&2
    status=1
  else
    versions=$(awk '$2 ~ /@/ { sub(/^.*@/, "", $2); print $2 }' <<<"$imports" | sort -V |
      awk -F_ '{ last[$1] = $0 } END { for (space in last) print last[space] }' | sort | xargs)
    echo "ok: $name needs $(xargs <<<"$needed"); newest imports $versions; exports $exports"
  fi
done
exit $status
