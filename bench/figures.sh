# bench/run's bookkeeping, apart from the measuring so that it can run on
# figures made up for it (tests/bench): which figures a run must measure, how
# each is noted, and the verdict at the end. Sourced by bash; it defines
#
#   bench_expected        the figures every run must measure
#   figure LINE           notes "NAME VALUE UNIT GOAL met|missed"
#   not_measured WHY      notes why a figure could not be measured
#   verdict V LIMIT [le]  "met" when V < LIMIT (V <= LIMIT with "le")
#   median                the median of the numbers on stdin, "nan" for none
#   result_of FILE KEY    what follows "result: KEY " in a benchmark's output;
#                         the run ends (saying so) when there is no such line
#   run_naive PROGRAM SPRITES ASSETS
#                         one run of the naive program: its median frame into
#                         naive_us (naive_rest: what else it said)
#   heaviest_rounds BENCH SCENE NAIVE SPRITES ASSETS ROUNDS
#                         our heaviest frame (BENCH heaviest SCENE SPRITES)
#                         and the naive program's of the same sprites, in
#                         ROUNDS rounds whose first program takes turns: the
#                         median of the rounds' ratios into heaviest_ratio,
#                         each round's times into heaviest_rest
#   report_figures        the figures, one a line; status 1 with the reason
#                         when one is missing or not a number
#   die WHY               ends the run: status 1, the reason on stderr

bench_expected=(draw_vs_floor update_build_no_raster dressup_frame_growth heaviest_vs_naive
                launch_headless launch_window launch_window_xvfb window_xvfb_fps
                scene_change_frame scene_change_cpu scene_change_no_raster playthrough_peak
                dense_playthrough_peak dense_scene_change_ratio phone_frame_median phone_frame_p99
                phone_scene_change_cpu tallest_playthrough_peak burst_cost asset_generation playthroughs_growth)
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

result_of() {  # FILE KEY
    local line
    line=$(sed -n "s/^result: $2 //p" "$1" | head -n 1)
    [[ -n $line ]] || die "$(basename "$1") gave no $2 (\"result: $2 ...\")"
    echo "$line"
}

run_naive() {  # PROGRAM SPRITES ASSETS
    local out
    out=$("$1" "$2" "$3") || die "the naive program failed ($1 $2 $3)"
    naive_us=$(awk '$1 == "naive-us" { print $2; exit }' <<<"$out")
    naive_rest=$(head -n 1 <<<"$out" | cut -d' ' -f3-)
    is_number "$naive_us" || die "the naive program gave no time for its frame (\"naive-us $naive_us\")"
}

heaviest_rounds() {  # BENCH SCENE NAIVE SPRITES ASSETS ROUNDS
    local round ours ratios=() out
    heaviest_rest=
    for ((round = 1; round <= $6; round++)); do
        # The sprites come from our first run, so the naive program goes
        # second in the first round.
        if ((round % 2 == 0)); then run_naive "$3" "$4" "$5"; fi
        out=$("$1" heaviest "$2" "$4") || die "our heaviest frame failed ($1 heaviest $2)"
        ours=$(awk '$1 == "ours-us" { print $2; exit }' <<<"$out")
        is_number "$ours" || die "our heaviest frame gave no time (\"ours-us $ours\")"
        if ((round % 2 == 1)); then run_naive "$3" "$4" "$5"; fi
        is_number "$naive_us" && awk -v n="$naive_us" 'BEGIN { exit !(n > 0) }' ||
            die "the naive program's frame took no time (\"naive-us $naive_us\")"
        ratios+=("$(awk -v o="$ours" -v n="$naive_us" 'BEGIN { printf "%.3f", o / n }')")
        heaviest_rest+="${heaviest_rest:+; }ours $ours us, naive $naive_us us"
    done
    heaviest_rest+=" $naive_rest"
    heaviest_ratio=$(printf '%s\n' "${ratios[@]}" | median)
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
