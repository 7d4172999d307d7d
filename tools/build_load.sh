# A load on every core, as on a CI machine or a laptop that builds something else at the same
# time: the program built again and again from nothing in a scratch folder, as many jobs as
# cores, in a process group of its own so that it stops whole. Sourced.
#
#   start_build_load SOURCE_DIR [QT_MAJOR_VERSION]    sets load_pid and load_scratch
#   stop_build_load

load_pid=""
load_scratch=""

start_build_load() {
    local source_dir=$1 qt=${2:-}
    load_scratch=$(mktemp -d)
    cmake -S "$source_dir" -B "$load_scratch" -DBUILD_TESTING=OFF ${qt:+-DQT_MAJOR_VERSION=$qt} \
        >"$load_scratch/configure.log" 2>&1 ||
        { echo "the load build did not configure: $(tail -n 5 "$load_scratch/configure.log")"; return 1; }
    setsid bash -c 'while :; do cmake --build "$0" -j"$(nproc)" --clean-first >/dev/null 2>&1 || sleep 1; done' \
        "$load_scratch" &
    load_pid=$!
    echo "load: the program rebuilt from nothing in a loop, -j$(nproc), in $load_scratch"
}

stop_build_load() {
    [ -n "$load_pid" ] && kill -- -"$load_pid" 2>/dev/null && wait "$load_pid" 2>/dev/null
    [ -n "$load_scratch" ] && rm -rf "$load_scratch"
    load_pid="" load_scratch=""
}
