#!/usr/bin/env bash
# End-to-end run of the example scenarios: trn_examples writes the inputs,
# trnmodel runs on them, and the outputs are checked.
set -euo pipefail
gen="$1"
model="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/trn-e2e.XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

for scenario in base trucks; do
  dir="$work/$scenario"
  "$gen" "$dir" "$scenario"
  cp "$dir/restart.rlx" "$work/restart.before"
  # A debug run too: the diagnostic records of the input derivations appear.
  for debug in 0 1; do
    sed -i "s/^TranAbnormDebug = .*/TranAbnormDebug = $debug/" "$dir/FileCntl.txt"
    (cd "$dir" && "$model" >"$work/console.txt" 2>"$work/stderr.txt") || {
      cat "$work/stderr.txt" >&2; tail -20 "$work/console.txt" >&2
      fail "$scenario (debug $debug): trnmodel ended with status $?"; }
    grep -q "not found" "$work/console.txt" && { grep -B2 -A3 "not found" "$work/console.txt" >&2; fail "$scenario: a range was not found"; }
    grep -q "WARNING" "$work/console.txt" && { grep -A8 "WARNING" "$work/console.txt" | head -40 >&2; fail "$scenario: a size warning"; }
    [ -f "$dir/TR-Debug_norm.csv" ] || fail "$scenario: no report file"
    [ -f "$dir/TR-Debug_abnorm.csv" ] || fail "$scenario: no diagnostic file"
    [ "$(grep -c 'Identified Worksheet, name:' "$work/console.txt")" -eq 12 ] ||
      fail "$scenario: the reader did not find all twelve worksheets"
    if [ "$debug" = 1 ]; then
      # Records of the derivations: freight tonnage, vehicle history, bus and
      # two/three-wheeler efficiency, passenger inputs by year, freight history,
      # bus fuel shares; the truck history only where the truck model is on.
      labels="hist_tonspgross_Output hldvmileage_write XEFFAvgBus rail_eff_check1 LF_LT_MT_HT bus_fuel_shr1"
      [ "$scenario" = trucks ] && labels="$labels Hist_heavy_truck"
      for l in $labels; do
        grep -q "^ *$l" "$dir/TR-Debug_abnorm.csv" || fail "$scenario: no diagnostic record $l"
      done
      grep -qiE 'nan|infinity' "$dir/TR-Debug_abnorm.csv" && fail "$scenario: a diagnostic record holds NaN or Infinity"
    else
      [ -s "$dir/TR-Debug_abnorm.csv" ] && fail "$scenario: diagnostic records written with the switch off"
    fi
    # International marine: its console lines; with the switch on, every record
    # it writes and mode 6 consumption ("freightcons" records, the total in the
    # fourth field) finite and non-negative for every region and year.
    grep -q '^ Entered INTLMARINEMDL, declared variables$' "$work/console.txt" || fail "$scenario: no marine entry line"
    grep -q '^ Completed INTLMARINEMDL$' "$work/console.txt" || fail "$scenario: no marine completion line"
    grep -q '^ Crude production is <= zero in region  *5  in year  *2021$' "$work/console.txt" ||
      fail "$scenario: no zero crude production line for JPN"
    if [ "$debug" = 1 ]; then
      for l in coal_exp_check, coal_exp_check2, intlmar_noncoalcrude1, intlmar_noncoalcrude2, bunkering_check \
               intl_fuellogit_on, freightcons,; do
        grep -q "^ $l" "$dir/TR-Debug_abnorm.csv" || fail "$scenario: no marine record $l"
      done
      awk -F',' '/^ freightcons,/ { n++; if ($4 !~ /^ *[0-9.E+-]+ *$/ || $4 + 0 < 0) bad++ }
                 END { exit !(n == 16 * 41 && bad == 0) }' "$dir/TR-Debug_abnorm.csv" ||
        fail "$scenario: marine consumption missing, not finite or negative"
    fi
  done
  [ "$(grep -c '^\*\*Enter Tran$' "$dir/AllOut.txt")" -eq 2 ] || fail "$scenario: AllOut.txt lacks two Enter lines"
  [ "$(grep -c '^\*\*Exit Tran$' "$dir/AllOut.txt")" -eq 2 ] || fail "$scenario: AllOut.txt lacks two Exit lines"
  grep -q '^TR_debug_abnorm.csv WRITE on$' "$dir/AllOut.txt" || fail "$scenario: the debug run did not say so in AllOut.txt"
  # Until the models write results back, the restart file comes back unchanged
  # (the history copy writes the values the forecast block already holds).
  cmp -s "$work/restart.before" "$dir/restart.rlx" || fail "$scenario: the restart file changed"
  echo "scenario $scenario: ok"
done
echo "1 passed, 0 failed"
