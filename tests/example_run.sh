#!/usr/bin/env bash
# End-to-end run of the example scenarios: trn_examples writes the inputs,
# trnmodel runs on them, and the outputs are checked.
set -euo pipefail
gen="$1"
model="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/trn-e2e.XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Report records per region and projection year of the main and the summary section.
report_main=343
report_summary=195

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
    [ "$(grep -c 'Identified Worksheet, name:' "$work/console.txt")" -eq 13 ] ||
      fail "$scenario: the reader did not find the twelve input worksheets and the air worksheet"
    if [ "$debug" = 1 ]; then
      # Records of the derivations: freight tonnage, vehicle history, bus and
      # two/three-wheeler efficiency, passenger inputs by year, freight history,
      # bus fuel shares; the truck history only where the truck model is on.
      labels="hist_tonspgross_Output hldvmileage_write XEFFAvgBus rail_eff_check1 LF_LT_MT_HT bus_fuel_shr1"
      [ "$scenario" = trucks ] && labels="$labels Hist_heavy_truck"
      for l in $labels; do
        grep -q "^ *$l" "$dir/TR-Debug_abnorm.csv" || fail "$scenario: no diagnostic record $l"
      done
      grep -qiE 'nan|infinity' "$dir/TR-Debug_abnorm.csv" && {
        grep -iE -m5 'nan|infinity' "$dir/TR-Debug_abnorm.csv" >&2; fail "$scenario: a diagnostic record holds NaN or Infinity"; }
    else
      [ -s "$dir/TR-Debug_abnorm.csv" ] && fail "$scenario: diagnostic records written with the switch off"
    fi
    # Light-duty technology choice, vintage stock, stations and passenger fuel
    # use: their records, the sales shares of each class adding up to one in
    # every projection year, and no negative light-duty consumption.
    grep -q "LDV consumption in" "$work/console.txt" && fail "$scenario: negative light-duty consumption"
    if [ "$debug" = 1 ]; then
      for l in fuelecon_1 getavg1_dbg stock_debug1 stock_debug2 stock_import_debug stock_debug3 avg_eff_check \
               hist_stockshr_check station_ratios PassLDVCons_check 23_whl_cons bus_cons rail_passcons_check; do
        grep -q "^ *$l " "$dir/TR-Debug_abnorm.csv" || fail "$scenario: no diagnostic record $l"
      done
      # awk takes "NaN" for a number that compares equal to any other: each
      # value read is matched against a number's pattern first.
      awk '$1 == "stock_debug2" { if ($6 !~ /^-?[0-9.]+([Ee][-+]?[0-9]+)?$/) { print "not a share: " $0; bad = 1 }
                                  s[$2 " " $3 " " $4] += $6; n++ }
           END { if (n == 0) exit 1
                 for (k in s) if (s[k] < 0.9999 || s[k] > 1.0001) { print "year, region, class " k ": " s[k]; bad = 1 }
                 exit bad }' "$dir/TR-Debug_abnorm.csv" ||
        fail "$scenario: projected sales shares of a class do not sum to 1"
    fi
    # --- light-duty calibration -------------------------------------------
    # The first projection year's choice reproduces the 2021 sales shares of
    # each class and technology within a point in every region.
    if [ "$debug" = 1 ]; then
      awk '($1 == "stock_debug1" || $1 == "stock_debug2") && $6 !~ /^-?[0-9.]+([Ee][-+]?[0-9]+)?$/ { print "not a share: " $0; bad = 1 }
           $1 == "stock_debug1" && $2 == 2021 { h[$3 " " $4 " " $5] = $6 }
           $1 == "stock_debug2" && $2 == 2022 { p[$3 " " $4 " " $5] = $6 }
           END { for (k in h) if (!(k in p)) { print "no 2022 share of region, class, technology " k; bad = 1 }
                 for (k in p) { d = p[k] - h[k]; if (d < 0) d = -d
                   if (d > 0.01) { printf "region, class, technology %s: %.4f in 2021, %.4f in 2022\n", k, h[k], p[k]; bad = 1 } }
                 exit bad }' "$dir/TR-Debug_abnorm.csv" >&2 ||
        fail "$scenario: 2022 light-duty sales shares more than a point from 2021"
    fi
    # --- end of the light-duty calibration -------------------------------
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
      marine_years=$(( $(sed -n 's/^LastMYr *= *\([0-9]*\).*/\1/p' "$dir/FileCntl.txt") - 2009 ))
      awk -F',' -v want=$((16 * marine_years)) '/^ freightcons,/ { n++; if ($4 !~ /^ *[0-9.E+-]+ *$/ || $4 + 0 < 0) bad++ }
                 END { exit !(n == want && bad == 0) }' "$dir/TR-Debug_abnorm.csv" ||
        fail "$scenario: marine consumption missing, not finite or negative"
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
      # The fuel use a number (a "NaN" or "Infinity" fails the pattern) and not negative.
      awk '$1 == "check_FR_cons" { seen[$2] = 1; if ($7 !~ /^[0-9.]+([Ee][-+]?[0-9]+)?$/) bad = bad " " $2 "/" $3 }
           END { if (bad != "") { print "truck fuel use negative or not a number:" bad; exit 1 }
                 if (!(1 in seen) || !(4 in seen) || !(10 in seen)) { print "a switched region has no truck fuel use"; exit 1 } }' \
        "$dir/TR-Debug_abnorm.csv" >&2 || fail "$scenario: truck fuel use"
      # The first projection year goes on from the truck history: new trucks of
      # 2017 within a tenth of 2016 in every switched region, and the technology
      # shares of new trucks of 2017 within half a point of 2016.
      awk 'function num(x) { return x ~ /^-?[0-9.]+([Ee][-+]?[0-9]+)?$/ }
           ($1 == "stock_history" && !num($8)) || ($1 == "N_VSalesTR_B" && !num($5)) ||
           ($1 == "Shares" && !num($9)) || ($1 == "APMAX" && !num($6)) { print "not a number: " $0; bad = 1 }
           $1 == "stock_history" && $3 == 2016 && $5 == 1 { s16[$2] += $8 }
           $1 == "N_VSalesTR_B" && $3 == 2017 { s17[$2] += $5 }
           $1 == "Shares" && $6 == 2017 { prior[$5 " " $7 " " $8] = $9 }
           $1 == "APMAX" && $3 == 2017 { d = $6 - prior[$2 " " $4 " " $5]; if (d < 0) d = -d
                                         if (d > 0.005) { print "region, class, technology " $2 " " $4 " " $5 ": share " $6; bad = 1 } }
           END { for (r in s16) { q = s17[r] / s16[r]
                   if (q < 0.9 || q > 1.1) { printf "region %s: new trucks %.3f in 2016, %.3f in 2017\n", r, s16[r], s17[r]; bad = 1 } }
                 exit bad }' "$dir/TR-Debug_abnorm.csv" >&2 || fail "$scenario: the truck model breaks from the 2016 history"
      # New trucks go on smoothly: no year-on-year step above 5 % in a switched
      # region from 2017 to 2030.
      awk '$1 == "N_VSalesTR_B" && $3 >= 2016 && $3 <= 2030 { s[$2 " " $3] += $5; reg[$2] = 1 }
           $1 == "stock_history" && $3 == 2016 && $5 == 1 { s[$2 " 2016"] += $8 }
           END { for (r in reg) n++
                 if (n != 3) { print n " regions with new-truck sales, not 3"; exit 1 }
                 for (r in reg) for (y = 2017; y <= 2030; ++y) {
                   q = s[r " " y] / s[r " " (y - 1)]
                   if (!(q >= 0.95 && q <= 1.05)) { printf "region %s: new trucks %.3f in %d, %.3f in %d\n", r, s[r " " (y - 1)], y - 1, s[r " " y], y; bad = 1 } }
                 exit bad }' "$dir/TR-Debug_abnorm.csv" >&2 || fail "$scenario: new-truck sales step by more than 5 % in a year"
      [ "$(grep -c '^ *check_tonmimatching' "$dir/TR-Debug_abnorm.csv")" -eq 9 ] ||
        fail "$scenario: ton-miles per truck not matched for three regions and three size classes"
      grep -q "no 2016 ton-miles per truck" "$work/console.txt" && fail "$scenario: a size class without 2016 trucks"
    fi
    if [ "$scenario" = base ]; then
      grep -q "^ *Initial_curves" "$dir/TR-Debug_abnorm.csv" && fail "$scenario: the truck stock model ran without a switched region"
    fi
  done
  # Passenger model, region sections (the last run had the diagnostics on):
  # progress lines, every record, the stock by age of 2021 adding up to the
  # class stock, and a first projection year that continues the trend.
  grep -qx ' Entered PASSMDL, declared variables' "$work/console.txt" || fail "$scenario: no passenger progress line"
  grep -qx ' Completed PASSMDL' "$work/console.txt" || fail "$scenario: the passenger model did not complete"
  for l in survcurve_check_const survcurve_check_changing check_comml_surv, check_pkt_hist check_pkt_proj \
           check_pkt_bench_base check_pkt_bench_adj gdp_pop_inc stock_bench_check Used_imp_check Used_imp_tot_check \
           cumul_survimports1 cumul_survimports2 stock_lhyrpass_init 25+stock_debug1 stock_lhyrpass \
           hist_stock_bench_check salesproj_stockproj sales_projection_check check_vktperHHveh; do
    grep -q "^ $l " "$dir/TR-Debug_abnorm.csv" || fail "$scenario: no diagnostic record $l"
  done
  /usr/bin/python3 - "$dir/TR-Debug_abnorm.csv" <<'PY' || fail "$scenario: passenger stock, sales or travel break from the history"
import sys
sales, stock, pkm, bad = {}, {}, {}, []
for line in open(sys.argv[1]):
    f = line.split()
    if not f:
        continue
    if f[0] == "sales_projection_check":
        y, r, c = int(f[1]), int(f[2]), int(f[3])
        sales[r, y, c] = float(f[6])
        if y == 2021 and abs(float(f[7]) - float(f[4])) > 1e-5 * abs(float(f[4])):
            bad.append(f"stock by age of region {r} class {c} adds to {f[7]}, not {f[4]}")
    elif f[0] == "stock_lhyrpass" and int(f[4]) == 2:
        sales.setdefault((int(f[2]), int(f[1]) - 1, int(f[3])), float(f[7]))
    elif f[0] == "stock_bench_check":
        stock[int(f[2]), int(f[1]), int(f[3])] = float(f[4])
    elif f[0] in ("check_pkt_hist", "check_pkt_proj") and f[3] == "1":
        pkm[int(f[2]), int(f[1])] = float(f[5] if f[0] == "check_pkt_proj" else f[4])
for r in range(1, 17):
    for name, t in (("sales", lambda y: sales[r, y, 1] + sales[r, y, 2]),
                    ("stock", lambda y: stock[r, y, 1] + stock[r, y, 2]), ("LDV travel", lambda y: pkm[r, y])):
        trend, first = t(2021) / t(2020), t(2022) / t(2021)
        if abs(first - trend) > 0.03:
            bad.append(f"region {r}: {name} changes by {first:.3f} in 2022 after {trend:.3f} in 2021")
print("\n".join(bad), file=sys.stderr)
sys.exit(1 if bad else 0)
PY
  # --- passenger travel and stock balance ----------------------------------
  # The stock by technology adds up to the class stock within 1 %, the LDV
  # travel the fleet delivers stays within 5 % of the demand, and bus travel
  # grows by no more than a quarter a year, in every region and report year.
  /usr/bin/python3 - "$dir/TR-Debug_norm.csv" <<'PY' || fail "$scenario: passenger stock, unmet travel or bus travel"
import sys
v = {}
for line in open(sys.argv[1]):
    f = line.rstrip("\n").split(",")
    if len(f) == 7 and f[3].strip().isdigit() and int(f[3]) <= 16:
        v[f[2], int(f[3]), int(f[5])] = float(f[6])
techs = ("MG", "DS", "EL", "HY", "LPG", "NG", "Oth", "PHEV")
bad = []
years = sorted({y for (n, _, y) in v if n == "Vehicle Stocks (million)"})
for r in range(1, 17):
    for y in years:
        stock = sum(v["LDV Stock " + t, r, y] for t in techs)
        total = v["Vehicle Stocks (million)", r, y]
        if not abs(stock - total) <= 0.01 * total:
            bad.append(f"region {r} {y}: stock by technology {stock:.3f}, class stock {total:.3f}")
        if y >= 2021:
            share = v["UnMet VKT (Vehicle km)", r, y] / v["Provisional LDV VKT - from Travel Demand (Vehicle km)", r, y]
            if not abs(share) <= 0.05:
                bad.append(f"region {r} {y}: unmet LDV travel {share:.4f} of the demand")
            pct = v["UnMet VKT % (Percent)", r, y]
            if not abs(pct) <= 0.05:
                bad.append(f"region {r} {y}: reported unmet LDV travel {pct}")
        if y > years[0]:
            bus, last = v["Passenger Travel Bus (billion miles)", r, y], v["Passenger Travel Bus (billion miles)", r, y - 1]
            if not bus <= 1.25 * last:
                bad.append(f"region {r} {y}: bus travel {bus:.1f} after {last:.1f}")
print("\n".join(bad[:20]), file=sys.stderr)
sys.exit(1 if bad else 0)
PY
  # --- end of passenger travel and stock balance ---------------------------
  # --- real-world magnitudes ---------------------------------------------
  # The base scenario against rounded public statistics of 2021 (each within
  # a fifth) and the bands of public outlooks to 2050; no two regions share
  # one international marine series.
  if [ "$scenario" = base ]; then
    /usr/bin/python3 - "$dir/TR-Debug_norm.csv" <<'PY' || fail "$scenario: the example away from real-world magnitudes"
import sys
v = {}
for line in open(sys.argv[1]):
    f = line.rstrip("\n").split(",")
    if len(f) == 7:
        v[f[2], int(f[3]), int(f[5])] = float(f[6])
def world(title, y):
    return sum(v[title, r, y] for r in range(1, 17))
total = "Total Fuel Consumption by Fuel (tbtus)"
marine = "Total Freight International Maritime (tbtus)"
labels = "USA CAN MXC EUR JPN ANZ SKO RUS URA CHI IND OAS MID AFR BRZ CSA".split()
energy2021 = dict(zip(labels, (26500, 2400, 2500, 16500, 2900, 1800, 1800, 3400, 2000, 13500, 4200, 9000, 6500, 5000,
                               3500, 3300)))
bad = []
def near(what, got, want):
    if not abs(got / want - 1) <= 0.20:
        bad.append(f"{what}: {got:.1f}, public figure {want}")
for r, label in enumerate(labels, 1):
    near(f"{label} transport energy 2021", v[total, r, 2021], energy2021[label])
near("world jet fuel 2019", v["Jet Fuel (JF) (tbtus)", 17, 2019], 15500)
near("world jet fuel 2021", v["Jet Fuel (JF) (tbtus)", 17, 2021], 10800)
near("world international marine 2021", world(marine, 2021), 8300)
near("world light-duty sales 2021 (million)", world("Historical Sales (million)", 2021), 75)
near("world aircraft 2021", world("Air - Aircraft Stock - Total", 2021), 26000)
def within(what, got, lo, hi):
    if not lo <= got <= hi:
        bad.append(f"{what}: {got:.3f}, outlooks {lo} to {hi}")
within("world 2050 / 2021", v[total, 17, 2050] / v[total, 17, 2021], 1.25, 1.50)
for label, lo, hi in (("CHI", 1.2, 1.6), ("IND", 2.0, 3.2), ("AFR", 1.8, 2.6), ("USA", 0.85, 1.15), ("EUR", 0.85, 1.15),
                      ("JPN", 0.85, 1.15)):
    r = labels.index(label) + 1
    within(f"{label} 2050 / 2021", v[total, r, 2050] / v[total, r, 2021], lo, hi)
within("world jet fuel 2050 / 2019", v["Jet Fuel (JF) (tbtus)", 17, 2050] / v["Jet Fuel (JF) (tbtus)", 17, 2019], 1.5, 2.1)
within("world international marine 2050 / 2021", world(marine, 2050) / world(marine, 2021), 1.3, 1.7)
series = {}
for r, label in enumerate(labels, 1):
    key = tuple(v[marine, r, y] for y in range(2010, 2051))
    if key in series:
        bad.append(f"{label} has the international marine series of {series[key]}")
    series.setdefault(key, label)
print("\n".join(bad), file=sys.stderr)
sys.exit(1 if bad else 0)
PY
  fi
  # --- end of real-world magnitudes ---------------------------------------
  [ "$(grep -c '^\*\*Enter Tran$' "$dir/AllOut.txt")" -eq 2 ] || fail "$scenario: AllOut.txt lacks two Enter lines"
  [ "$(grep -c '^\*\*Exit Tran$' "$dir/AllOut.txt")" -eq 2 ] || fail "$scenario: AllOut.txt lacks two Exit lines"
  grep -q '^TR_debug_abnorm.csv WRITE on$' "$dir/AllOut.txt" || fail "$scenario: the debug run did not say so in AllOut.txt"
  # --- result step and report ---
  # Every record has seven fields; each region's projection years from 2022 on
  # have the same number of records, the air model's included (the truck
  # comparison adds 59); the world
  # records come once a year; the transport gasoline written back into the
  # restart file is the report's regional total, in every region and year.
  norm="$dir/TR-Debug_norm.csv"
  bad=$(awk -F, 'NF != 7' "$norm" | wc -l)
  [ "$bad" -eq 0 ] || { awk -F, 'NF != 7' "$norm" | head -3 >&2; fail "$scenario: $bad report records without 7 fields"; }
  bad=$(awk -F, '$7 ~ /[Nn][Aa][Nn]|[Ii][Nn][Ff]|\*/' "$norm" | wc -l)
  [ "$bad" -eq 0 ] || { awk -F, '$7 ~ /[Nn][Aa][Nn]|[Ii][Nn][Ff]|\*/' "$norm" | head -3 >&2; fail "$scenario: $bad report values NaN, infinite or asterisks"; }
  per_year=$((134 + report_main + 36 + 28 + 7 + report_summary))  # after the air model's 134
  [ "$scenario" = trucks ] && per_year=$((per_year + 59))
  counts=$(awk -F, '$6 >= 2022 && $4 + 0 <= 16 { n[$4 + 0 "," $6]++ } END { for (k in n) print n[k] }' "$norm" | sort -u)
  [ "$counts" = "$per_year" ] || fail "$scenario: records per region and projection year are $(echo $counts), not $per_year"
  [ "$(awk -F, '$4 + 0 == 17' "$norm" | wc -l)" -eq $((12 * 41)) ] || fail "$scenario: not 12 world records a year"
  if [ -n "${TRN_BUILD:-}" ] && ls "$TRN_BUILD"/python/quor_fort*.so >/dev/null 2>&1; then
    PYTHONPATH="$TRN_BUILD/python" /usr/bin/python3 - "$dir/restart.rlx" "$norm" <<'PY' || fail "$scenario: qmgtr differs from the report's total"
import sys
import numpy as np
import quor_fort as qf
qf.quorsys.readrestart(sys.argv[1])
qmgtr = qf.fconblk.qmgtr
seen = 0
for line in open(sys.argv[2]):
    f = line.rstrip("\n").split(",")
    if f[2] != "Total Motor Gas (MG) (tbtus)":
        continue
    r, y = int(f[3]), int(f[5])
    want = "%12.3f" % float(np.float32(qmgtr[r - 1, y - 2001]))
    if want != f[6]:
        sys.exit(f"region {r} year {y}: restart {want!r}, report {f[6]!r}")
    seen += 1
if seen != 16 * 41:
    sys.exit(f"{seen} records of the gasoline total")
PY
    # The restart file's 2021 history of each region's fuels is what the
    # models compute for 2021: within 5 %, jet fuel (set by the air
    # workbook's own calibration) within 10 %.
    PYTHONPATH="$TRN_BUILD/python" /usr/bin/python3 - "$dir/restart.rlx" <<'PY' || fail "$scenario: 2021 fuel use away from the restart history"
import sys
import quor_fort as qf
qf.quorsys.readrestart(sys.argv[1])
bad = []
for fuel in ("mg", "ds", "jf", "rs", "sp", "op", "lg", "el", "ng"):
    q, h = getattr(qf.fconblk, f"q{fuel}tr"), getattr(qf.hconblk, f"qh{fuel}tr")
    for r in range(16):
        model, hist = float(q[r, 2021 - 2001]), float(h[r, 2021 - 1980])
        if not abs(model / hist - 1) <= (0.10 if fuel == "jf" else 0.05):
            bad.append(f"region {r + 1} q{fuel}tr 2021: models {model:.1f}, history {hist:.1f}")
print("\n".join(bad), file=sys.stderr)
sys.exit(1 if bad else 0)
PY
  fi
  # --- air model ---------------------------------------------------------
  # The restart file keeps its size; the air blocks carry the air results of
  # 2001 to LastMYr (checked through the Python module where it is built).
  [ "$(stat -c %s "$work/restart.before")" -eq "$(stat -c %s "$dir/restart.rlx")" ] ||
    fail "$scenario: the restart file changed its size"
  air="$dir/tranair.txt"
  [ -f "$air" ] && [ -f "$dir/airage.csv" ] && [ ! -s "$dir/airage.csv" ] || fail "$scenario: tranair.txt or an empty airage.csv missing"
  [ "$(head -1 "$air")" = " COVIDMULT_REF check" ] || fail "$scenario: tranair.txt does not start with the COVID check table"
  [ "$(grep -c '^        [0-9]\{4\} CHECKPOINT: Completed subroutine TAREPORT$' "$air")" -eq 56 ] ||
    fail "$scenario: tranair.txt lacks a TAREPORT checkpoint for each of the 56 air years"
  [ "$(grep -c '^FTMAC, \|^ASMAC, ' "$air")" -eq 1792 ] || fail "$scenario: the capacity tables are not 1,792 lines"
  [ "$(grep -c '^\(USA\|CAN\|MXC\|EUR\|JPN\|ANZ\|SKO\|RUS\|URA\|CHI\|IND\|OAS\|MID\|AFR\|BRZ\|CSA\), [12], [0-9]\{4\}, ' "$air")" -eq 1792 ] ||
    fail "$scenario: the 2050 table of drivers is not 1,792 lines"
  # One table of each kind per year of the fleet (2022-2050): the freighter
  # need, the freighter moves, the passenger need and the 48 sales lines.
  for want in "Aircraft supply v demand - year region iatyp CARGOAC_NEEDED STKPASS_CARGO 29" \
              "Fill cargo capacity need \[CARGOAC_NEEDED\] 29" \
              "Aircraft supply v demand - year region iatyp PASSAC_NEEDED STKPASS_ACTIVE 29" \
              ": Sales of [A-Z]\{3\} in [A-Z]\{2\}: 1392" "QJETR_NUS - History DLW years 1" "^ Energy check$ 1"; do
    [ "$(grep -c "${want% *}" "$air")" -eq "${want##* }" ] || fail "$scenario: tranair.txt lacks ${want##* } lines of ${want% *}"
  done
  grep -q 'Unparked .*passenger\|Unparked .*freighters in' "$air" && grep -q 'Converted .*parked passenger' "$air" &&
    grep -q 'Parked .*freighters in' "$air" && grep -q '^  Adjusting projected .. ASMAC for region' "$air" ||
    fail "$scenario: the fleet moves of the example are missing from tranair.txt"
  grep -q "check air" "$air" && fail "$scenario: a check air line"
  grep -qiE 'nan|infinity|\*\*\*' "$air" && { grep -iE -m5 'nan|infinity|\*\*\*' "$air" >&2; fail "$scenario: tranair.txt holds NaN, Infinity or asterisks"; }
  awk -F, -v s="$scenario" 'NR <= 87904 { if ($3 !~ /^Air - / && $3 != "gdp per capita") { print s ": record " NR " is not an air record"; exit 1 }
      if ($7 ~ /NaN|Inf|\*/) { print s ": air record " NR " holds " $7; exit 1 }
      if ($3 ~ /^Air - Jet fuel/ && $7 + 0 < 0) { print s ": negative jet fuel in record " NR; exit 1 } }
    NR == 87905 && ($3 ~ /^Air - / || $3 == "gdp per capita") { print s ": more than 134 x 16 x 41 air records"; exit 1 }
    END { if (NR < 87904) { print s ": fewer than 134 x 16 x 41 air records"; exit 1 } }' "$dir/TR-Debug_norm.csv" >&2 ||
    fail "$scenario: the air records"
  # Passenger-aircraft purchases: from 2026 each year within a quarter of the
  # year before in every region, and 1,000 to 2,500 a year in the world over
  # 2025-2030.
  /usr/bin/python3 - "$dir/TR-Debug_norm.csv" <<'PY' || fail "$scenario: passenger-aircraft purchases"
import sys
buy = {}
for line in open(sys.argv[1]):
    f = line.rstrip("\n").split(",")
    if f[2] == "Air - Passenger Aircraft Sales - Total" and int(f[3]) <= 16:
        buy[int(f[3]), int(f[5])] = float(f[6])
bad = []
for r in range(1, 17):
    for y in range(2026, 2051):
        if not abs(buy[r, y] - buy[r, y - 1]) <= 0.25 * buy[r, y - 1]:
            bad.append(f"region {r} {y}: {buy[r, y]:.1f} purchases after {buy[r, y - 1]:.1f}")
for y in range(2025, 2031):
    world = sum(buy[r, y] for r in range(1, 17))
    if not 1000 <= world <= 2500:
        bad.append(f"world {y}: {world:.0f} purchases")
print("\n".join(bad[:20]), file=sys.stderr)
sys.exit(1 if bad else 0)
PY
  if [ -n "${TRN_BUILD:-}" ] && ls "$TRN_BUILD"/python/quor_fort*.so >/dev/null 2>&1; then
    (cd "$dir" && PYTHONPATH="$TRN_BUILD/python" /usr/bin/python3 - <<'PY') || fail "$scenario: the air blocks of the restart file"
import sys
import numpy as np
import quor_fort as qf
qf.quorsys.readrestart("restart.rlx")
reg, tech = qf.trairregionblk, qf.trairtechblk
ok = True
for name in ("airpassengerrevenuemilesdomestic", "airpassengerrevenuemilesinternational",
             "airpassengerseatmilesdemanded", "airfreightrevenuemiles", "airqjftrcommercial"):
    a = getattr(reg, name)  # (16, 2001:2050)
    if not (np.isfinite(a).all() and (a > 0).all()):
        print(name, "is not positive everywhere in 2001-2050"); ok = False
for name in ("airefficiencynew", "airefficiencystock"):
    a = getattr(tech, name)[:4, :]
    if not (np.isfinite(a).all() and (a > 0).all()):
        print(name, "rows 1-4 are not positive in 2001-2050"); ok = False
for year in (2005, 2015, 2019, 2020, 2021):
    q = reg.airqjftrcommercial[:, year - 2001].sum()
    h = qf.hconblk.qhjftr[:, year - 1980].sum()
    if abs(q / h - 1) > 0.10:
        print(year, "air jet fuel", q, "against the history", h); ok = False
sys.exit(0 if ok else 1)
PY
  fi
  # --- end of the air model ----------------------------------------------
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
