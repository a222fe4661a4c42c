#!/usr/bin/env bash
# Installs what is missing, builds both programs in build/ and starts one of them from the
# build's program folder (build/bin). On the first run, and whenever no dictionary was opened
# before, the game opens the bundled French dictionary, unless one is named with /d=.
#   ./run.sh                 the game (its dictionary button starts the utility)
#   ./run.sh lexorim [FILE]  the dictionary utility, on FILE when given
set -euo pipefail
here=$(pwd)
cd "$(dirname "$0")"

source ./scripts/packages.sh
source ./scripts/game-arguments.sh
source ./scripts/build-programs.sh
ensure_packages

cmake -S . -B build -G Ninja >/dev/null
build_programs build
bin="$(pwd)/build/bin"

if [ "${1:-}" = "lexorim" ]; then
    shift
    args=()
    for argument in "$@"; do
        args+=("$(absolute "$argument")")
    done
    exec "$bin/lexorim" "${args[@]}"
fi

game_arguments "$bin" "$@"
exec "$bin/garvo" "${game_args[@]}"
