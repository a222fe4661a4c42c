#!/usr/bin/env bash
# The game's command line as run.sh makes it: a dictionary the player names is the one the game
# opens, on a first run too; the bundled one comes only when none is named or remembered.
#   game-arguments-test.sh SOURCE_DIR
set -eu
source "$1/scripts/game-arguments.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
here=/home/player
bin=$work/bin
mkdir -p "$bin"
failures=0

# check WHAT SETTINGS EXPECTED ARGUMENT...: EXPECTED is the command line, its arguments joined
# by "|"; SETTINGS the garvo.ini there is ("" for none).
check() {
    local what=$1 settings=$2 expected=$3
    shift 3
    rm -f "$bin/garvo.ini"
    [ -z "$settings" ] || printf '%s\r\n' "[Misc]" "$settings" >"$bin/garvo.ini"
    game_arguments "$bin" "$@"
    local got
    got=$(IFS='|'; printf '%s' "${game_args[*]}")
    if [ "$got" != "$expected" ]; then
        echo "FAIL: $what: got '$got', expected '$expected'" >&2
        failures=$((failures + 1))
    fi
}

default="/d=$bin/Dictionnaires/Francais.dat"
check "first run" "" "$default"
check "first run, another argument" "" "$default|-x" -x
check "first run, a dictionary named" "" "/d=$here/mots/Animaux.dat" /d=mots/Animaux.dat
check "first run, /D= in capitals" "" "/d=/srv/Mots.dat|-x" /D=/srv/Mots.dat -x
check "first run, named after another argument" "" "-x|/d=/srv/Mots.dat" -x /d=/srv/Mots.dat
check "first run, an empty /d=" "" "/d=" /d=
check "a remembered dictionary" "LastFile=/srv/Last.dat" ""
check "a remembered one and a named one" "LastFile=/srv/Last.dat" "/d=$here/a.dat" /d=a.dat
check "an empty LastFile" "LastFile=" "$default"

[ "$failures" -eq 0 ] || exit 1
echo "run.sh gives the game the dictionary named, else the remembered one, else the bundled one"
