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
      # The freight diffusion's growth of light and medium trucks is infinite where their
      # ceiling is zero (no natural-gas refuelling), and the share then keeps nine tenths.
      awk '!($1 == "share_ng_check" && $4 <= 2)' "$dir/TR-Debug_abnorm.csv" | grep -qiE 'nan|infinity' &&
        fail "$scenario: a diagnostic record holds NaN or Infinity"
    else
      [ -s "$dir/TR-Debug_abnorm.csv" ] && fail "$scenario: diagnostic records written with the switch off"
    fi
    # Freight model: its progress lines, no negative truck fuel, and each of its
    # records, one per region and year (and fuel and class), only in the debug run.
    grep -qx ' Entered FreightMdl, declared variables' "$work/console.txt" || fail "$scenario: freight model did not start"
    grep -qx ' Completed FreightMdl' "$work/console.txt" || fail "$scenario: freight model did not complete"
    grep -q 'Negative fuel' "$work/console.txt" && { grep -A2 'Negative fuel' "$work/console.txt" | head >&2; fail "$scenario: negative truck fuel"; }
    if [ "$debug" = 1 ]; then
      lmyr="$(sed -n 's/^LastMYr *= *\([0-9]*\).*/\1/p' "$dir/FileCntl.txt")"
      proj=$((lmyr - 2021)) all=$((lmyr - 2009))
      for want in "oldfreight_sizeclassTonMiShr $((16 * proj))" "ngmodel_fuelprc $((16 * all))" \
                  "ngmodel_mht $((16 * proj))" "share_ng_check $((16 * proj * 5))" \
                  "share_ng_check2 $((16 * proj * 3))" "frttrk_fuelshr $((16 * all * 30))"; do
        set -- $want
        got="$(grep -c "^ $1 " "$dir/TR-Debug_abnorm.csv" || true)"
        [ "$got" -eq "$2" ] || fail "$scenario: $got freight records $1, not $2"
      done
    fi
    # Truck stock model: with the switch on, every record of its stages, and a
    # finite, non-negative truck fuel use in each switched region (1, 4, 10);
    # no truck stock records without a switched region.
    if [ "$debug" = 1 ] && [ "$scenario" = trucks ]; then
      while IFS= read -r l; do
        grep -q "^ *$l" "$dir/TR-Debug_abnorm.csv" || fail "$scenario: no truck stock record '$l'"
      done <<'LABELS'
Initial_curves 
check_fr_tpdo_hist 
fut_tpdo4 
fut_TonspgrossOutput 
fut_TRshares 
FR_across_sectors 
fut_AvDist_TM 
check_frtonmishr 
b42020_curves 
af2020_curves 
Vintaged_newmpg_stock 
bench_stockb4 
bench_stockaf 
stock_history 
check_initStock 
check_tonmimatching 
N_StockTR 
N_checkTonGap 
N_VSalesTR_B 
N_StockTR1 
VMTFinal_TR 
debug_vmtagetr 
benchVMT_b4 
benchVMT_af 
debug_sales 
debug_xeffavg1 
debug_xeffavg2 
stock_projection 
check_PctStockTR 
check_FR_cons 
Shares from prior year 
checkEffStandard 
FCPM 
FCPY 
ACC 
TAC 
FW 
IFS 
SBMS 
APMIN 
Check_LimitTrShr 
APMAX 
LABELS
      # The fixed-format records: the label right-aligned in 30 columns, a blank, then I4 fields.
      awk 'BEGIN { n = split("Initial_curves fut_tpdo4 fut_TonspgrossOutput fut_TRshares FR_across_sectors fut_AvDist_TM", l, " ")
                   for (i = 1; i <= n; ++i) fixed[l[i]] = 1 }
           $1 in fixed { seen++; head = substr($0, 1, 30); sub(/ $/, "", head)
                         if (substr(head, length(head) - length($1) + 1) != $1 || substr($0, 31, 1) != " " ||
                             substr($0, 32, 4) !~ /^ *[0-9]+$/) { print "not in its format: " $0; exit 1 } }
           END { if (seen == 0) { print "no fixed-format truck records"; exit 1 } }' "$dir/TR-Debug_abnorm.csv" >&2 ||
        fail "$scenario: a fixed-format truck record"
      awk '$1 == "check_FR_cons" { seen[$2] = 1; if ($7 + 0 < 0) bad = bad " " $2 "/" $3 }
           END { if (bad != "") { print "negative truck fuel use:" bad; exit 1 }
                 if (!(1 in seen) || !(4 in seen) || !(10 in seen)) { print "a switched region has no truck fuel use"; exit 1 } }' \
        "$dir/TR-Debug_abnorm.csv" >&2 || fail "$scenario: truck fuel use"
      [ "$(grep -c '^ *check_tonmimatching' "$dir/TR-Debug_abnorm.csv")" -eq 9 ] ||
        fail "$scenario: ton-miles per truck not matched for three regions and three size classes"
      grep -q "no 2016 ton-miles per truck" "$work/console.txt" && fail "$scenario: a size class without 2016 trucks"
    fi
    if [ "$scenario" = base ]; then
      grep -q "^ *Initial_curves" "$dir/TR-Debug_abnorm.csv" && fail "$scenario: the truck stock model ran without a switched region"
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
# Freight model, scenario "hm": the refinery case of ANZ writes its notice and
# drawing to the run log for 2021 and 2022; a name of another case writes none.
for scen in hm HM; do
  dir="$work/case-$scen"
  "$gen" "$dir" base
  sed -i "s/^ScenName = .*/ScenName = $scen/" "$dir/FileCntl.txt"
  (cd "$dir" && "$model" >"$work/console.txt" 2>"$work/stderr.txt") || { cat "$work/stderr.txt" >&2; fail "scenario $scen: trnmodel failed"; }
  n="$(grep -c 'refinery gross output in ANZ overwritten. Intended for UVO2023 ONLY.$' "$dir/AllOut.txt" || true)"
  want=0; [ "$scen" = hm ] && want=2
  [ "$n" -eq "$want" ] || fail "scenario $scen: $n refinery notices in AllOut.txt, not $want"
  [ "$(wc -l <"$dir/AllOut.txt")" -eq $((2 + 11 * want)) ] || fail "scenario $scen: AllOut.txt has $(wc -l <"$dir/AllOut.txt") lines"
done
echo "freight scenario case: ok"
echo "1 passed, 0 failed"
