# Sourced by play.sh: what of the window's command line the headless demo
# takes when there is no display.
#
#   headless_demo_args ARGS...
#
# sets the arrays demo_args (for `mygame --headless --demo`) and dropped (the
# window's own options, which the demo has no use for), and demo_shots (the
# gallery's folder). The demo plays from the title screen at its own pace, so
# --demo, --scene and --quit-after (with their values) are dropped; the
# frame, the seed, the assets, the shots folder and --verbose go on, and so
# does anything else, for the game to judge.
headless_demo_args() {
    demo_args=() dropped=() demo_shots=shots/demo
    local shots_given=0
    while [[ $# -gt 0 ]]; do
        case $1 in
            --demo) dropped+=("$1") ;;
            --scene | --quit-after)
                dropped+=("$1")
                if [[ $# -gt 1 ]]; then
                    dropped+=("$2")
                    shift
                fi
                ;;
            --scene=* | --quit-after=*) dropped+=("$1") ;;
            --shots)
                demo_args+=("$1")
                shots_given=1
                if [[ $# -gt 1 ]]; then
                    demo_args+=("$2")
                    demo_shots=$2
                    shift
                fi
                ;;
            --shots=*)
                demo_args+=("$1")
                shots_given=1
                demo_shots=${1#--shots=}
                ;;
            *) demo_args+=("$1") ;;
        esac
        shift
    done
    [[ $shots_given -eq 1 ]] || demo_args+=(--shots "$demo_shots")
}
