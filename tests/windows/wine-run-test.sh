#!/usr/bin/env bash
# wine-run.sh against a stand-in `wine` that plays wine's own rare failures: a start that cannot
# map the shared user data (status 1, nothing run) and the loader's abort at exit (status 127).
# The program runs again for those alone, at most three times, and the caller sees the output
# and status of the last run only, without the virtual channel's lines.
# Cases: <failure>|<failing runs first>|<then status>|<then stderr>|<runs>|<status seen>
# Usage: wine-run-test.sh <wine-run.sh> <work-dir>
set -euo pipefail
wine_run=$1 work=$2
rm -rf "$work"
mkdir -p "$work/bin" "$work/prefix"
printf '%s\n' "err:virtual:virtual_alloc_first_teb wine: failed to map the shared user data: c0000018" \
  >"$work/start.line"
printf '%s\n' "Inconsistency detected by ld.so: dl-fini.c: 87: _dl_fini: Assertion \`ns != LM_ID_BASE || i == nloaded' failed!" \
  >"$work/exit.line"
cat >"$work/bin/wine" <<STANDIN
#!/usr/bin/env bash
runs=\$(( \$(cat "$work/runs" 2>/dev/null || echo 0) + 1 ))
echo "\$runs" >"$work/runs"
read -r failure failing <"$work/failing"
if [ "\$runs" -le "\$failing" ]; then
  [ "\$failure" = start ] || echo "out \$runs"
  cat "$work/\$failure.line" >&2
  [ "\$failure" = start ] && exit 1 || exit 127
fi
echo "out \$runs"
cat "$work/then.err" >&2
exit "\$(cat "$work/then.status")"
STANDIN
chmod +x "$work/bin/wine"

cases=(
  "exit|0|0|done|1|0"
  "exit|1|0|done|2|0"
  "start|2|3|refused|3|3"
  "exit|5|0|done|3|127"
  "start|5|0|done|3|1"
  "exit|0|127|wine: could not load kernel32.dll|1|127"
  "start|0|1||1|1"
  "exit|0|0|err:virtual:map_view a line of wine's own|1|0"
)
failures=0
for case in "${cases[@]}"; do
  IFS='|' read -r failure failing then_status then_err expected_runs expected_status <<<"$case"
  echo "$failure $failing" >"$work/failing"
  echo "$then_status" >"$work/then.status"
  printf '%s' "$then_err" >"$work/then.err"
  [ -z "$then_err" ] || echo >>"$work/then.err"
  rm -f "$work/runs" "$work/prefix/reruns.log"
  status=0
  PATH="$work/bin:$PATH" "$wine_run" "$work/prefix" program.exe >"$work/out" 2>"$work/err" || status=$?
  runs=$(cat "$work/runs")
  expected_out="out $runs" expected_err=$then_err
  if [ "$runs" -le "$failing" ]; then
    expected_err=
    [ "$failure" = start ] && expected_out= || expected_err=$(cat "$work/exit.line")
  fi
  [[ $expected_err != err:virtual:* ]] || expected_err=
  noted=0
  [ ! -f "$work/prefix/reruns.log" ] || noted=$(wc -l <"$work/prefix/reruns.log")
  problems=()
  [ "$runs" = "$expected_runs" ] || problems+=("ran $runs times, not $expected_runs")
  [ "$status" = "$expected_status" ] || problems+=("status $status, not $expected_status")
  [ "$(cat "$work/out")" = "$expected_out" ] || problems+=("stdout: $(cat "$work/out")")
  [ "$(cat "$work/err")" = "$expected_err" ] || problems+=("stderr: $(cat "$work/err")")
  [ "$noted" = $((expected_runs - 1)) ] || problems+=("$noted repeats noted")
  if [ ${#problems[@]} -gt 0 ]; then
    echo "FAIL ($case): ${problems[*]}" >&2
    failures=$((failures + 1))
  fi
done
[ $failures = 0 ] || exit 1
echo "wine-run.sh: ${#cases[@]} cases"
