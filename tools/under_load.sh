#!/usr/bin/env bash
# Runs a command while another build of the project keeps every core busy the whole time
# (tools/build_load.sh), and says how long it took: for example .ci/run on a busy machine.
# The command's exit status is passed on.
#
#   tools/under_load.sh COMMAND [ARGUMENT...]
set -uo pipefail
[ $# -ge 1 ] || { echo "usage: $0 COMMAND [ARGUMENT...]" >&2; exit 2; }
source_dir=$(realpath "$(dirname "$0")/..")
. "$source_dir/tools/build_load.sh"
trap stop_build_load EXIT
trap 'exit 1' INT TERM HUP
start_build_load "$source_dir" || exit 1
start=$SECONDS
"$@"
status=$?
echo "under load: \"$*\" ended with status $status after $(((SECONDS - start) / 60)) min $(((SECONDS - start) % 60)) s"
exit $status
