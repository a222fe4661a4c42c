# The command lines run.sh gives the programs; sourced by run.sh and by its test. HERE is the
# folder the command was typed in.

# A file named relative to where the command was typed, as run.sh changes folder.
absolute() {
    case "$1" in
        /*) printf '%s' "$1" ;;
        *) printf '%s' "$here/$1" ;;
    esac
}

# game_arguments BIN ARGUMENT...: sets the array game_args to the game's command line in the
# program folder BIN. Each dictionary named with /d= is made absolute. The game takes the first
# argument that holds a /d= (any case), so the bundled French dictionary comes only when the
# player named none and the game has none to reopen (LastFile empty in its settings).
game_arguments() {
    local bin=$1 argument named=
    shift
    game_args=()
    for argument in "$@"; do
        case "$argument" in
            *[/][dD]=*) named=1 ;;
        esac
        case "$argument" in
            [/][dD]=?*) game_args+=("/d=$(absolute "${argument:3}")") ;;
            *) game_args+=("$argument") ;;
        esac
    done
    if [ -z "$named" ] && ! grep -qiE '^LastFile=[^[:space:]]' "$bin/garvo.ini" 2>/dev/null; then
        game_args=("/d=$bin/Dictionnaires/Francais.dat" "${game_args[@]}")
    fi
}
