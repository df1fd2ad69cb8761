# bench/run's bookkeeping, apart from the measuring so that it can run on
# figures made up for it (tests/bench): which figures a run must measure, how
# each is noted, and the verdict at the end. Sourced by bash; it defines
#
#   bench_expected        the figures every run must measure
#   figure LINE           notes "NAME VALUE UNIT GOAL met|missed"
#   not_measured WHY      notes why a figure could not be measured
#   verdict V LIMIT [le]  "met" when V < LIMIT (V <= LIMIT with "le")
#   median                the median of the numbers on stdin, "nan" for none
#   run_naive PROGRAM SPRITES ASSETS
#                         the naive program's median frame over three runs,
#                         into naive_us (naive_rest: what else it said)
#   report_figures        the figures, one a line; status 1 with the reason
#                         when one is missing or not a number
#   die WHY               ends the run: status 1, the reason on stderr

bench_expected=(draw_vs_floor update_build_no_raster dressup_frame_growth heaviest_vs_naive
                launch_headless launch_window launch_window_xvfb window_xvfb_fps
                scene_change_frame scene_change_cpu scene_change_no_raster playthrough_peak
                dense_playthrough_peak dense_scene_change_ratio asset_generation playthroughs_growth)
bench_figures=()
bench_unmeasured=()

die() {
    echo "bench: $*" >&2
    exit 1
}

figure() {
    bench_figures+=("$*")
}

not_measured() {
    bench_unmeasured+=("$*")
}

verdict() {
    awk -v v="$1" -v l="$2" -v le="${3:-}" 'BEGIN { print ((le == "le" ? v <= l : v < l) ? "met" : "missed") }'
}

median() {
    sort -g | awk '{ a[NR] = $1 } END { if (NR == 0) print "nan"; else if (NR % 2) print a[(NR + 1) / 2]; else print (a[NR / 2] + a[NR / 2 + 1]) / 2 }'
}

# A finite decimal number ("nan", "inf" and an empty field are not).
is_number() {
    [[ $1 =~ ^-?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][-+]?[0-9]+)?$ ]]
}

run_naive() {  # PROGRAM SPRITES ASSETS
    local out
    out=$(mktemp)
    for _ in 1 2 3; do
        if ! "$1" "$2" "$3" >>"$out"; then
            rm -f "$out"
            die "the naive program failed ($1 $2 $3)"
        fi
    done
    local times
    times=$(awk '$1 == "naive-us" { print $2 }' "$out")
    naive_rest=$(head -n 1 "$out" | cut -d' ' -f3-)
    rm -f "$out"
    local t count=0
    for t in $times; do
        is_number "$t" || die "the naive program gave no time for its frame (\"naive-us $t\")"
        count=$((count + 1))
    done
    ((count == 3)) || die "the naive program gave $count frame times in three runs"
    naive_us=$(printf '%s\n' $times | median)
}

report_figures() {
    echo "== Figures"
    local f
    for f in "${bench_figures[@]}"; do echo "$f"; done
    local name missing=() fname value found
    for name in "${bench_expected[@]}"; do
        found=
        for f in "${bench_figures[@]}"; do
            read -r fname value _ <<<"$f"
            if [[ $fname == "$name" ]]; then
                if is_number "$value"; then found=1; else found=${value:-none}; fi
            fi
        done
        if [[ -z $found ]]; then
            missing+=("$name")
        elif [[ $found != 1 ]]; then
            missing+=("$name=$found")
        fi
    done
    if ((${#missing[@]})); then
        local why=
        if ((${#bench_unmeasured[@]})); then
            why=$(printf '%s; ' "${bench_unmeasured[@]}")
            why=" (${why%; })"
        fi
        die "not measured: ${missing[*]}$why"
    fi
}
