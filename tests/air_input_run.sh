#!/usr/bin/env bash
# Whole runs on the example with single cells of the air workbook changed: a
# capacity, 2021 stock, load factor or fuel-use alignment of 0 where a fleet
# step divides by it, a market share outside 0 to 1, or any cell that is not a
# number or infinite, stops the run at load with status 2 and a
# message naming the workbook, range, region, type (or market) and year, and
# leaves the restart file as it was; a capacity of 0 for a type without fleet
# and demand runs to the end.
set -euo pipefail
gen="$1"
model="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/trn-air.XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$gen" "$work/example" base >/dev/null

# set_cells FILE NAME:ROW:COL=VALUE ...: ROW and COL count within the named
# range from 1; COL may be "*" for the whole row of the range.
set_cells() {
  /usr/bin/python3 - "$@" <<'PY'
import re, sys
path, edits = sys.argv[1], sys.argv[2:]
text = open(path).read()
for e in edits:
    where, value = e.split("=")
    name, row, col = where.split(":")
    m = re.search(r'ss:Name="%s" ss:RefersTo="=trnair!R(\d+)C(\d+):R(\d+)C(\d+)"' % re.escape(name), text)
    if not m:
        sys.exit("no range " + name)
    r0, c0, c1 = int(m.group(1)), int(m.group(2)), int(m.group(4))
    srow = r0 + int(row) - 1
    cols = range(c0, c1 + 1) if col == "*" else [c0 + int(col) - 1]
    rm = re.search(r'<Row ss:Index="%d">(.*?)</Row>' % srow, text, re.S)
    body = rm.group(1)
    for c in cols:
        body, k = re.subn(r'(<Cell ss:Index="%d"><Data ss:Type="Number">)[^<]*(</Data>)' % c,
                          lambda x: x.group(1) + value + x.group(2), body)
        if k != 1:
            sys.exit("no cell R%dC%d in %s" % (srow, c, name))
    text = text[:rm.start(1)] + body + text[rm.end(1):]
open(path, "w").write(text)
PY
}

# Rows of a (region, type) range: (type - 1) * 16 + region; of LOAD_FACTOR:
# (market - 1) * 16 + region. Columns of the year ranges: year - 1994.
# Runs the example in $work/case with the given cells changed; the status in $status.
run_changed() {
  dir="$work/case"
  rm -rf "$dir"
  cp -r "$work/example" "$dir"
  set_cells "$dir/trnair.xml" "$@"
  status=0
  (cd "$dir" && "$model" >"$work/console.txt" 2>"$work/stderr.txt") || status=$?
}

run_case() {
  local what="$1" want_status="$2" want_text="$3"
  shift 3
  local dir status
  run_changed "$@"
  [ "$status" -eq "$want_status" ] || { cat "$work/stderr.txt" >&2; fail "$what: status $status, not $want_status"; }
  if [ "$want_status" -ne 0 ]; then
    grep -qF "trnair.xml: $want_text" "$work/stderr.txt" || { cat "$work/stderr.txt" >&2; fail "$what: the message lacks '$want_text'"; }
    cmp -s "$dir/restart.rlx" "$work/example/restart.rlx" || fail "$what: the restart file was written"
  else
    grep -qiE 'nan|infinity' "$dir/tranair.txt" && fail "$what: tranair.txt holds NaN or Infinity"
    awk -F, '$3 ~ /^Air - / && $7 ~ /NaN|Inf/ { exit 1 }' "$dir/TR-Debug_norm.csv" || fail "$what: an air record holds NaN or Infinity"
  fi
  echo "$what: ok"
}

run_case "freighter capacity 0 in 2030" 2 "range FTMAC for region USA, type NB, year 2030: the value 0 is not positive:" \
  "FTMAC:1:36=0"
run_case "seat-mile capacity 0 in 2035" 2 "range ASMAC for region EUR, type WB, year 2035: the value 0 is not positive:" \
  "ASMAC:20:41=0"
run_case "freighter capacity 0 in 2021" 2 "range FTMAC for region USA, type WB, year 2021: the value 0 is not positive:" \
  "FTMAC:17:27=0"
run_case "2021 passenger stock 0" 2 "range STKPA for region USA, type NB, year 2021: the value 0 is not positive:" \
  "STKPA:1:27=0"
run_case "one load factor 0" 2 "range LOAD_FACTOR for region CHI, market int, year 2040: the value 0 is not positive:" \
  "LOAD_FACTOR:26:46=0"
run_case "a negative passenger share" 2 "range SHR_RPMD for region USA, type NB, year 2030: the value -1 is outside 0 to 1" \
  "SHR_RPMD:1:36=-1"
# A cell that is not a number or infinite, in any range, stops the load.
run_case "2021 freighters by age NaN" 2 "range STKCAVINT for region RUS, type RJ, age 11: the value NaN is not a number" \
  "STKCAVINT:40:11=NaN"
run_case "parked passenger aircraft by age infinite" 2 \
  "range STKPPVINT for region IND, type WB, age 6: the value inf is infinite" "STKPPVINT:27:6=INF"
run_case "belly freight share NaN" 2 "range PCT_BELLY_PLOAD for type WB, market int, year 2040: the value NaN is not a number" \
  "PCT_BELLY_PLOAD:5:46=NaN"
run_case "COVID multiplier NaN" 2 "range COVIDMULT_REF for region CHI, market dom, year 2021: the value NaN is not a number" \
  "COVIDMULT_REF:10:3=NaN"
run_case "passenger-mile intercept infinite" 2 "range intercept_rpm for region MXC, market int: the value -inf is infinite" \
  "intercept_rpm:3:2=-INF"
# A share above 1 and a fuel-use alignment of 0 are outside their domains.
run_case "freight share 1e30" 2 "range SHR_FTMD for region CHI, type RJ, year 2042: the value 1e+30 is outside 0 to 1" \
  "SHR_FTMD:42:48=1e30"
run_case "stock alignment 0" 2 "range STK_ALIGN_MULT for region USA, type RJ, year 2025: the value 0 is not positive:" \
  "STK_ALIGN_MULT:33:6=0"
# JPN regional-jet freighters: no freight share, no 2021 freighters, no capacity.
run_case "capacity 0 without fleet or demand" 0 "" \
  "FTMAC:37:*=0" "SHR_FTMD:37:*=0" "SHR_FTMI:37:*=0" "STKCA:37:*=0" "STKCP:37:*=0" \
  "STKCAVINT:37:*=0" "STKCPVINT:37:*=0"
echo "air input checks: ok"
